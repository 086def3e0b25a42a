#include "ReordenaSql.h"

#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Guard.h"

namespace framework {

QString identificadorCitado(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void reordenaSql(db::Query &query, const QString &field, const QString &direction, MarcadorWhere quando)
{
    // The name as the database spelled it: a quoted identifier must match
    // it exactly, while grids name fields without regard to case.
    const db::Field *known = query.isActive() ? query.findField(field) : nullptr;
    const QString name = known ? known->fieldName() : field;
    QStringList lines = query.sql();
    const bool temWhere = lines.join(QLatin1Char('\n')).contains(marcadorWhere());
    qsizetype ultimo = -1;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].contains(marcadorOrderBy())) {
            ultimo = i;
            break;
        }
    }
    if (ultimo >= 0)
        lines.erase(lines.begin() + ultimo, lines.end());
    const bool acrescentaWhere = quando == MarcadorWhere::SemOrderBy ? ultimo < 0 : !temWhere;
    if (acrescentaWhere)
        lines << marcadorWhere();
    QString orderBy = QStringLiteral("ORDER BY ") + identificadorCitado(name);
    if (!direction.isEmpty())
        orderBy += QLatin1Char(' ') + direction;
    lines << marcadorOrderBy() << orderBy;
    const QStringList antes = query.sql();
    query.setSql(lines);
    try {
        query.open();
    } catch (...) {
        // A sort the statement does not take leaves the list as it was.
        query.setSql(antes);
        try {
            query.open();
        } catch (...) {
            // The sort's error is the one to report.
        }
        throw;
    }
}

void cliqueTitulo(ui::DBGrid &grid, int column, MarcadorWhere quando)
{
    ui::WaitCursor wait;
    ui::DataSource *source = grid.dataSource();
    if (!source || !source->dataSet() || column < 0 || column >= grid.columnCount())
        return;
    reordenaSql(*source->dataSet(), grid.column(column).fieldName, QString(), quando);
}

} // namespace framework
