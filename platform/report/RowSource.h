#pragma once
// The rows a report prints, independent of where they come from.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace report {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // Field names are matched without regard to case.
    virtual bool hasField(const QString &fieldName) const = 0;
    // Value of a field in a row (0..rowCount()-1). Throws ReportError for a
    // field that does not exist.
    virtual QVariant value(int row, const QString &fieldName) const = 0;
};

// Rows held in memory: column names and one value list per row.
class TableRowSource : public RowSource {
public:
    explicit TableRowSource(const QStringList &fieldNames);

    void addRow(const QVariantList &values); // one value per field, in order
    int rowCount() const override { return int(m_rows.size()); }
    bool hasField(const QString &fieldName) const override;
    QVariant value(int row, const QString &fieldName) const override;

private:
    QHash<QString, int> m_columns; // upper-case name -> column
    std::vector<QVariantList> m_rows;
};

} // namespace report
