/*
 * Finds the language asked for on the command line and loads the matching catalog from constant
 * data into a translator; a Portuguese request, or a catalog that fails to load, leaves m_loaded
 * false so install does nothing.
 */
#include "HostLanguage.h"

#include "HostCatalogs.h"

#include <QCoreApplication>

namespace host {

int requestedLanguage(const QStringList &args)
{
    QString value;
    for (int i = 0; i < args.size(); ++i) {
        // A later occurrence overrides an earlier one; a trailing "--language" with no value is
        // ignored.
        if (args[i] == QLatin1String("--language") && i + 1 < args.size())
            value = args[i + 1];
        else if (args[i].startsWith(QLatin1String("--language=")))
            value = args[i].mid(11);
    }
    if (value == QLatin1String("2"))
        return 2;
    if (value == QLatin1String("3"))
        return 3;
    return 1;
}

HostLanguage::HostLanguage(int language)
{
    const Catalog catalog = language == 2 ? spanishCatalog() : language == 3 ? englishCatalog() : Catalog{};
    m_loaded = catalog.size > 0 && m_translator.load(catalog.data, catalog.size);
}

void HostLanguage::install()
{
    if (m_loaded)
        QCoreApplication::installTranslator(&m_translator);
}

} // namespace host
