#include "LanguageDispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>
#include <cstdio>

namespace ui {

LanguageDispatcher::LanguageDispatcher(QString catalog, QObject *parent)
    : QObject(parent), m_catalog(std::move(catalog))
{
}

// The translator removes itself from the application when it is destroyed.
LanguageDispatcher::~LanguageDispatcher() = default;

QStringList LanguageDispatcher::langNames()
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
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
    if (language < Portuguese || language > NumOfLanguages)
        language = Portuguese;

    std::unique_ptr<QTranslator> next;
    const QString path = catalogPath(language);
    if (!path.isEmpty()) {
        next = std::make_unique<QTranslator>();
        if (!next->load(path)) {
            std::fprintf(stderr, "Catálogo de tradução não encontrado: %s; os textos ficam em português.\n",
                         qPrintable(path));
            next.reset();
        }
    }

    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator = std::move(next);
    if (m_translator)
        QCoreApplication::installTranslator(m_translator.get());
    m_active = language;

    // The application posts LanguageChange to the top-level widgets; deliver
    // it now so that every open form shows the new language on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    Q_EMIT activeLanguageChanged(m_active);
}

} // namespace ui
