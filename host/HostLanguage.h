#pragma once
// The host's own texts (its --help and its start-up errors) in the language
// chosen by --language: 1 Portuguese, the language they are written in
// (QCoreApplication::translate with the context "erp-host"); 2 Spanish and
// 3 English from the host's catalogs, compiled into the host as constant
// data. The catalog is installed in the application that is running: the
// one that reads the options and, after it, the one of the screens.

#include <QStringList>
#include <QTranslator>

namespace host {

// The language --language asks for (either "--language N" or
// "--language=N"); 1 when it is absent or not 1, 2 or 3, as the options
// then refuse it in Portuguese.
int requestedLanguage(const QStringList &args);

class HostLanguage {
public:
    explicit HostLanguage(int language);
    HostLanguage(const HostLanguage &) = delete;
    HostLanguage &operator=(const HostLanguage &) = delete;
    // Installs the catalog in the running application (nothing for Portuguese).
    void install();

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace host
