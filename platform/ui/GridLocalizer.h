#pragma once
// The grid and editor controls' own texts (menus, filter boxes, messages),
// optionally replaced from an INI file:
//
//   [Portuguese]
//   sGridNoDataInfo=<Sem dados>
//   [Spanish]
//   sGridNoDataInfo=<Sin datos>
//
// Each section is one language, in the order the file defines them. A
// control asks text(key, builtIn); while the localizer is inactive, or the
// selected language lacks the key, the control's built-in text is kept.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ui {

class GridLocalizer {
public:
    // Reads the file (UTF-8, or Latin-1 when it is not valid UTF-8). Returns
    // false, and keeps what was loaded before, when it cannot be read.
    bool loadFromFile(const QString &path);

    // Languages (section names) in file order.
    QStringList languages() const;
    int languageCount() const { return int(m_sections.size()); }

    // Zero-based; clamped to the languages present.
    void setLanguageIndex(int index);
    int languageIndex() const { return m_index; }

    bool active() const { return m_active; }
    // Activation needs at least one language.
    void setActive(bool active);

    QString text(const QString &key, const QString &builtIn) const;

    // The localizer the grids ask (null: none); the owner installs it and
    // removes it before it goes.
    static void install(const GridLocalizer *localizer);
    static const GridLocalizer *installed();

private:
    struct Section {
        QString name;
        QHash<QString, QString> texts;
    };
    QVector<Section> m_sections;
    int m_index = 0;
    bool m_active = false;
};

// A grid's own text: the installed localizer's, else `builtIn`.
QString gridText(const QString &key, const QString &builtIn);

} // namespace ui
