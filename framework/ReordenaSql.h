#pragma once
// Re-sorting a query by a grid column: the sort clause lives after the line
// "/* Clausula ORDER BY */" and is regenerated on every re-sort; the filter
// conditions follow "/* Clausula WHERE */".

#include <QString>

class QWidget;
namespace db {
class Query;
}
namespace ui {
class DBGrid;
}

namespace framework {

inline const QString marcadorWhere() { return QStringLiteral("/* Clausula WHERE */"); }
inline const QString marcadorOrderBy() { return QStringLiteral("/* Clausula ORDER BY */"); }

// When the WHERE marker is appended before the sort section:
// - SemOrderBy: whenever the SQL had no sort section yet (consultation forms);
// - SemMarcador: whenever the SQL has no WHERE marker anywhere (list forms).
enum class MarcadorWhere { SemOrderBy, SemMarcador };

// A field name as a quoted identifier (double quotes inside doubled).
QString identificadorCitado(const QString &name);

// Drops the last ORDER BY marker line and everything after it, appends the
// WHERE marker as `quando` says, then the ORDER BY marker and
// "ORDER BY <field>" (plus " <direction>" when given), and opens the query.
// The field is written as the open query names it (its case may differ).
// When the new statement fails, the query gets its former statement back
// (and is opened again) before the error propagates.
void reordenaSql(db::Query &query, const QString &field, const QString &direction, MarcadorWhere quando);

// The re-sort of a title click on a plain data grid: the column's field, the
// grid's query, hourglass cursor throughout.
void cliqueTitulo(ui::DBGrid &grid, int column, MarcadorWhere quando);

} // namespace framework
