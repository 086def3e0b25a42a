#pragma once
// A fresh database with the data engine's "Data_Base" attached to the test
// connection, the way the module adopts the host's connection.

#include "TestDb.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <QSqlQuery>

struct DbFixture {
    TestDb t;
    db::Database database;

    explicit DbFixture(const QStringList &setup = {})
    {
        for (const QString &sql : setup)
            t.exec(sql);
        database.setHandle(&t.db());
    }

    quint64 statements() { return database.connection().statementCount(); }

    // A query on the fixture's database with cached updates and an update
    // object over table itens(id, nome, valor).
    static void makeEditable(db::Query &q, db::UpdateSql &upd)
    {
        upd.insertSql = {"INSERT INTO itens (id, nome, valor)", "VALUES (:ID, :NOME, :VALOR)"};
        upd.modifySql = {"UPDATE itens SET id = :ID, nome = :NOME, valor = :VALOR", "WHERE id = :OLD_ID"};
        upd.deleteSql = {"DELETE FROM itens WHERE id = :OLD_ID"};
        q.setUpdateObject(&upd);
        q.setCachedUpdates(true);
    }
};

// Column values of a query's rows, in order, joined as "1,2,3".
inline QString columnOf(db::Query &q, const QString &field)
{
    QStringList out;
    const int c = q.fieldByName(field).index();
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.rowValue(r, c).toString();
    return out.join(QLatin1Char(','));
}

inline const QStringList kItens = {
    "CREATE TABLE itens (id integer PRIMARY KEY, nome varchar(30), valor numeric(12,2))",
    "INSERT INTO itens VALUES (1, 'um', 1.5), (2, 'dois', 2), (3, 'tres', NULL)",
};
