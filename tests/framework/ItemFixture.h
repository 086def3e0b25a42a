#pragma once
// A small table of items of our own in a fresh ERP database, the caller's
// query over it with cached updates, and the errors that reach the handler.

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/ExceptionHandler.h"
#include "tests/framework/Sessao.h"

#include <QStringList>
#include <memory>

struct ItemFixture {
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    QStringList errors; // texts that reached the error handler

    void setUp()
    {
        t = std::make_unique<TestDb>();
        t->exec(QStringLiteral(
            "CREATE TABLE velta.tst_item (codigo numeric(10) PRIMARY KEY, nome varchar(40) NOT NULL, obs varchar(200));"
            "GRANT ALL ON velta.tst_item TO \"VELTA_USER\";"));
        database = motorSobre(*t);
        coletaErros(errors);
    }

    void tearDown()
    {
        ui::setExceptionHandler({});
        database.reset();
        t.reset();
    }

    // Three items, 1 to 3.
    void reset()
    {
        t->exec(QStringLiteral("DELETE FROM velta.tst_item;"
                               "INSERT INTO velta.tst_item VALUES (1, 'Parafuso', null), (2, 'Porca', null), "
                               "(3, 'Arruela', 'zincada');"));
        errors.clear();
    }

    int count(const QString &where = QStringLiteral("true"))
    {
        return t->scalar(QStringLiteral("SELECT count(*) FROM velta.tst_item WHERE ") + where).toInt();
    }
};

// The caller's query: items by code, new codes from 100 on.
class ItemQuery : public db::Query {
public:
    db::UpdateSql upd;
    int nextCode = 100;

    ItemQuery()
    {
        setObjectName(QStringLiteral("Q_Item"));
        setDatabaseName(QStringLiteral("Data_Base"));
        setSql({QStringLiteral("select codigo, nome, obs from velta.tst_item"), QStringLiteral("order by codigo")});
        setCachedUpdates(true);
        setUpdateObject(&upd);
        upd.insertSql
            = {QStringLiteral("insert into velta.tst_item (codigo, nome, obs) values (:CODIGO, :NOME, :OBS)")};
        upd.modifySql = {QStringLiteral("update velta.tst_item set codigo = :CODIGO, nome = :NOME, obs = :OBS"),
                         QStringLiteral("where codigo = :OLD_CODIGO")};
        upd.deleteSql = {QStringLiteral("delete from velta.tst_item where codigo = :OLD_CODIGO")};
        afterInsert = [this](db::Query &q) { q.fieldByName(QStringLiteral("CODIGO")).setAsInteger(nextCode++); };
    }
};
