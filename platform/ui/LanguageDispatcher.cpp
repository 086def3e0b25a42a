#include "LanguageDispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

namespace ui {

namespace {

int clamped(int language)
{
    return language < LanguageDispatcher::Portuguese || language > LanguageDispatcher::NumOfLanguages
        ? int(LanguageDispatcher::Portuguese)
        : language;
}

void missingCatalog(const QString &path)
{
    std::fprintf(stderr, "Catálogo de tradução não encontrado: %s; os textos ficam em português.\n", qPrintable(path));
}

// The module's catalog of the language, or null (Portuguese, or not found).
std::unique_ptr<QTranslator> moduleTranslator(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    auto t = std::make_unique<QTranslator>();
    if (!t->load(path)) {
        missingCatalog(path);
        return nullptr;
    }
    return t;
}

// Qt's catalog of the locale's language ("qtbase_pt_BR", falling back to
// "qtbase_pt"), or null for English, whose texts Qt's are written in.
std::unique_ptr<QTranslator> qtTranslator(const QLocale &locale)
{
    if (locale.language() == QLocale::English)
        return nullptr;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto t = std::make_unique<QTranslator>();
    if (!t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        std::fprintf(stderr,
                     "Catálogo de tradução do Qt não encontrado em %s para %s; os textos do Qt ficam em inglês.\n",
                     qPrintable(folder), qPrintable(locale.name()));
        return nullptr;
    }
    return t;
}

void replace(std::unique_ptr<QTranslator> &installed, std::unique_ptr<QTranslator> next)
{
    if (installed)
        QCoreApplication::removeTranslator(installed.get());
    installed = std::move(next);
    if (installed)
        QCoreApplication::installTranslator(installed.get());
}

} // namespace

LanguageDispatcher::LanguageDispatcher(QString catalog, QObject *parent)
    : QObject(parent), m_catalog(std::move(catalog))
{
}

// The translators remove themselves from the application when they are
// destroyed; the host's own translators stay as they are.
LanguageDispatcher::~LanguageDispatcher() { QLocale::setDefault(m_hostLocale); }

QStringList LanguageDispatcher::langNames()
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

QLocale LanguageDispatcher::localeOf(int language)
{
    switch (clamped(language)) {
    case Spanish: return QLocale(QLocale::Spanish, QLocale::Spain);
    case English: return QLocale(QLocale::English, QLocale::UnitedKingdom);
    default: return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

QString LanguageDispatcher::catalogPath(int language) const
{
    switch (language) {
    case Spanish: return QStringLiteral(":/i18n/%1_es.qm").arg(m_catalog);
    case English: return QStringLiteral(":/i18n/%1_en.qm").arg(m_catalog);
    default: return {};
    }
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    language = clamped(language);
    const QLocale locale = localeOf(language);
    QLocale::setDefault(locale);
    replace(m_qtTranslator, qtTranslator(locale));
    replace(m_translator, moduleTranslator(catalogPath(language)));
    m_active = language;

    // The application posts LanguageChange to the top-level widgets; deliver
    // it now so that every open form shows the new language on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    Q_EMIT activeLanguageChanged(m_active);
}

} // namespace ui
