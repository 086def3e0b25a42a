#pragma once
// A table of our own in a fresh ERP database with texts that are awkward in
// SQL (quotes, wildcards, backslashes, comment markers, accents), numbers and
// dates; the "Data_Base" database object over it; errors that reach the
// handler.

#include "TestDb.h"
#include "data/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/ExceptionHandler.h"
#include "tests/framework/Sessao.h"

#include <QStringList>
#include <memory>

struct Fixture {
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    QStringList errors;

    void setUp()
    {
        fmt::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        t = std::make_unique<TestDb>();
        t->exec(QStringLiteral("CREATE TABLE velta.tst_filtro (codigo numeric(10) PRIMARY KEY, nome varchar(40), "
                               "valor numeric(12,2), data timestamp(0) without time zone);"
                               "INSERT INTO velta.tst_filtro VALUES"
                               " (1, 'Parafuso', 10.50, '2024-01-15'),"
                               " (2, 'D''Ávila', 20, '2024-02-01'),"
                               " (3, '50% off', 30, '2024-03-10'),"
                               " (4, '50 off', 40, '2024-03-11'),"
                               " (5, 'a_b', 50, null),"
                               " (6, 'axb', 60, '2023-12-31'),"
                               " (7, 'c:\\temp\\x', 70, '2024-01-15'),"
                               " (8, 'x; DELETE FROM velta.tst_filtro', 80, '2024-01-16'),"
                               " (9, 'linha -- comentário', 90, '2024-01-17'),"
                               " (10, 'a/*b*/c', 100, '2024-01-18'),"
                               " (11, 'São João ção', -5.25, '2024-01-19'),"
                               " (12, null, 0, '2024-01-20'),"
                               " (13, ':codigo', 130, '2024-01-21');"));
        database = motorSobre(*t);
        coletaErros(errors);
    }

    void tearDown()
    {
        ui::setExceptionHandler({});
        database.reset();
        t.reset();
    }

    // Everything in the table, to prove a filter changed nothing.
    QString snapshot()
    {
        return t
            ->scalar(QStringLiteral("SELECT string_agg(codigo || '|' || coalesce(nome, '~') || '|' || valor || '|' "
                                    "|| coalesce(data::text, '~'), ';' ORDER BY codigo) FROM velta.tst_filtro"))
            .toString();
    }
};

// The list's main query over the table: markers for the filter and the sort.
inline void montaLista(db::Query &q)
{
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql({QStringLiteral("select codigo, nome, valor, data"), QStringLiteral("from velta.tst_filtro"),
              QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
              QStringLiteral("order by codigo")});
}

// The codes (first column) of the rows a query holds, in its order.
inline QList<int> codigos(db::Query &q)
{
    QList<int> c;
    for (int row = 0; row < q.recordCount(); ++row)
        c << q.rowValue(row, 0).toInt(); // the code comes first
    return c;
}
