/*
 * Reads an INI file into language sections of key and text pairs, and answers texts from the
 * selected section. A file-scope pointer holds the one installed localizer that gridText asks.
 * loadFromFile builds the sections in a local list and replaces the old ones only once the file
 * has opened. It then clamps the selected index again and turns activation off when no section was
 * found.
 */
#include "GridLocalizer.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace ui {

namespace {

const GridLocalizer *g_installed = nullptr;

QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Latin-1 decodes every byte, so a file that is not valid UTF-8 still loads.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // A UTF-8 byte order mark decodes to U+FEFF; without removing it the first line would not
    // start with '[' and the first section header would be lost.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

bool GridLocalizer::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    QVector<Section> sections;
    const QStringList lines = decode(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.append(Section{line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without '=' (-1) or with an empty key (0, as in "=x") is skipped, as is any pair
        // before the first section.
        if (eq <= 0 || sections.isEmpty())
            continue;
        // The value keeps its inner text as written; a repeated key in one section keeps the later
        // value.
        sections.last().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    m_sections = std::move(sections);
    // A new file with fewer languages moves the index into range, for example index 2 with two
    // sections becomes 1.
    setLanguageIndex(m_index);
    if (m_sections.isEmpty())
        m_active = false;
    return true;
}

QStringList GridLocalizer::languages() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

void GridLocalizer::setLanguageIndex(int index)
{
    m_index = m_sections.isEmpty() ? 0 : std::clamp(index, 0, int(m_sections.size()) - 1);
}

void GridLocalizer::setActive(bool active) { m_active = active && !m_sections.isEmpty(); }

QString GridLocalizer::text(const QString &key, const QString &builtIn) const
{
    if (!m_active)
        return builtIn;
    // m_index is in range here because being active requires at least one section and every change
    // of sections clamps the index.
    const auto &texts = m_sections[m_index].texts;
    const auto it = texts.constFind(key);
    return it == texts.constEnd() ? builtIn : *it;
}

void GridLocalizer::install(const GridLocalizer *localizer) { g_installed = localizer; }

const GridLocalizer *GridLocalizer::installed() { return g_installed; }

QString gridText(const QString &key, const QString &builtIn)
{
    return g_installed ? g_installed->text(key, builtIn) : builtIn;
}

} // namespace ui
