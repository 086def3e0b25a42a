#pragma once
// Switches the user-interface language of every translated form at once.
//
// Language 1 is Portuguese, the language the forms are written in (their tr()
// source texts); 2 is Spanish and 3 English, each a Qt translation catalog
// embedded as a resource (":/i18n/<catalog>_es.qm", "_en.qm"). Selecting a
// language installs its translator in the application; Qt then sends
// LanguageChange to every widget, and each translated form retranslates its
// texts in changeEvent().
//
// Qt's own texts (the file and print dialogs, the entries' context menu,
// the standard buttons) come from Qt's catalog of the language ("qtbase_pt_BR",
// "qtbase_es" in Qt's translations folder), installed with the module's own;
// English needs none. The language also chooses the default QLocale, which
// the display formats and the reading of typed numbers follow: Brazilian
// Portuguese, Spanish of Spain and English with the day before the month
// (en_GB), so that dates read the same way in the three. The dispatcher
// removes only the translators it installed and, when it goes, gives back
// the default locale it found.

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

namespace ui {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };
    static constexpr int NumOfLanguages = 3;

    explicit LanguageDispatcher(QString catalog, QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    // "Portuguese", "Spanish", "English" (languages 1, 2, 3).
    static QStringList langNames();
    // The locale of a language (a number outside 1..3 is Portuguese).
    static QLocale localeOf(int language);

    int activeLanguage() const { return m_active; }
    // A number outside 1..3 selects Portuguese. Forms that exist already
    // have retranslated when this returns.
    void setActiveLanguage(int language);

    // Resource path of the catalog of a language; empty for Portuguese.
    QString catalogPath(int language) const;

Q_SIGNALS:
    void activeLanguageChanged(int language);

private:
    QString m_catalog;
    int m_active = Portuguese;
    QLocale m_hostLocale; // the default locale before the first switch
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

} // namespace ui
