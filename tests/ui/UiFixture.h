#pragma once
// A fresh database with a small table of items, a query over it with cached
// updates and a data source, as the screens bind their controls.

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataSource.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

struct UiFixture {
    TestDb t;
    db::Database database;
    db::Query query;
    db::UpdateSql update;
    ui::DataSource source;

    explicit UiFixture(const QStringList &extra = {})
    {
        t.exec("CREATE TABLE ui_itens (id integer PRIMARY KEY, nome varchar(20), valor numeric(12,2),"
               " data date, obs varchar(1024), ativo char(1), tipo integer)");
        t.exec("INSERT INTO ui_itens VALUES"
               " (1, 'PARAFUSO', 1234.5, '2024-03-01', 'linha 1', '1', 1),"
               " (2, 'PORCA', 10, NULL, NULL, '0', 2),"
               " (3, 'ARRUELA', NULL, '2024-01-31', E'a\\nb\\nc', '0', 1)");
        for (const QString &sql : extra)
            t.exec(sql);
        database.setHandle(&t.db());
        query.setDatabase(&database);
        query.setSqlText("SELECT id, nome, valor, data, obs, ativo, tipo FROM ui_itens ORDER BY id");
        update.insertSql = {"INSERT INTO ui_itens (id, nome, valor, data, obs, ativo, tipo)",
                            "VALUES (:ID, :NOME, :VALOR, :DATA, :OBS, :ATIVO, :TIPO)"};
        update.modifySql = {"UPDATE ui_itens SET nome = :NOME, valor = :VALOR, data = :DATA, obs = :OBS,",
                            "ativo = :ATIVO, tipo = :TIPO WHERE id = :OLD_ID"};
        update.deleteSql = {"DELETE FROM ui_itens WHERE id = :OLD_ID"};
        query.setUpdateObject(&update);
        query.setCachedUpdates(true);
        query.open();
        source.setDataSet(&query);
    }
};

// Shows a top-level window and waits until it is active, so that focus
// changes behave as for a user.
inline bool showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}
