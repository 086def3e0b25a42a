#pragma once
// A fresh ERP database as the user ANA, a request query of the test's own
// written through cached updates, and a small request screen that hosts the
// attachment tab the way the request detail screen does.

#include "TestDb.h"
#include "framework/C_DetailGrid2.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/FormSupport.h"
#include "requests/AnexosSolicitacao.h"
#include "tests/framework/Sessao.h"

#include <QDateTime>
#include <QStringList>
#include <QVBoxLayout>
#include <functional>
#include <memory>

// One request by year and number; a new one gets year 2026, number 7001 on.
class SolicitacaoQuery : public db::Query {
public:
    db::UpdateSql upd;
    int proximoNumero = 7001;
    std::function<void(db::Query &)> validacao; // the caller's save-time checks

    SolicitacaoQuery()
    {
        setObjectName(QStringLiteral("Q_SolicitacaoCompra"));
        setDatabaseName(QStringLiteral("Data_Base"));
        setSql({QStringLiteral("select s.* from velta_mat.solicitacao_compra s"),
                QStringLiteral(" where s.ano_solicitacao = :ano and s.numero_solicitacao = :numero")});
        setCachedUpdates(true);
        setUpdateObject(&upd);
        upd.insertSql
            = {QStringLiteral("insert into velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                              " codigo_empresa, data, codigo_material, quantidade, aprovado, codigo_almoxarifado)"),
               QStringLiteral("values (:ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :CODIGO_EMPRESA, :DATA,"
                              " :CODIGO_MATERIAL, :QUANTIDADE, :APROVADO, :CODIGO_ALMOXARIFADO)")};
        upd.modifySql = {QStringLiteral("update velta_mat.solicitacao_compra set quantidade = :QUANTIDADE"),
                         QStringLiteral(" where ano_solicitacao = :OLD_ANO_SOLICITACAO"
                                        " and numero_solicitacao = :OLD_NUMERO_SOLICITACAO")};
        upd.deleteSql
            = {QStringLiteral("delete from velta_mat.solicitacao_compra where ano_solicitacao = :OLD_ANO_SOLICITACAO"
                              " and numero_solicitacao = :OLD_NUMERO_SOLICITACAO")};
        afterInsert = [this](db::Query &q) {
            q.fieldByName(QStringLiteral("ANO_SOLICITACAO")).setAsInteger(2026);
            q.fieldByName(QStringLiteral("NUMERO_SOLICITACAO")).setAsInteger(proximoNumero++);
            q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(1);
            q.fieldByName(QStringLiteral("DATA")).setValue(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
            q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setAsInteger(1001);
            q.fieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(3);
            q.fieldByName(QStringLiteral("APROVADO")).setAsString(QStringLiteral("P"));
            q.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsInteger(1);
        };
        beforePost = [this](db::Query &q) {
            if (validacao)
                validacao(q);
        };
    }

    // Opens the query on one request (no row when it does not exist).
    void abre(int ano, int numero)
    {
        close();
        paramByName(QStringLiteral("ano")).setAsInteger(ano);
        paramByName(QStringLiteral("numero")).setAsInteger(numero);
        open();
    }
};

// The request screen as far as the tab needs it: the base detail form with
// the tab in its client area.
class TelaAnexos : public TF_DetailGrid2 {
public:
    AnexosSolicitacao *anexos;

    TelaAnexos()
    {
        setObjectName(QStringLiteral("F_TelaAnexos"));
        resize(760, 300);
        anexos = new AnexosSolicitacao(*this, clientArea());
        auto *layout = new QVBoxLayout(clientArea());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(anexos);
    }
};

struct AnexosFixture {
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    QStringList errors; // texts that reached the error handler

    void setUp()
    {
        errors.clear();
        t = std::make_unique<TestDb>(QStringLiteral("ANA"));
        database = motorSobre(*t);
        coletaErros(errors);
    }

    void tearDown()
    {
        ui::setExceptionHandler({});
        database.reset();
        t.reset();
    }

    // A request of company 1, material 1001, warehouse 1, dated 10/03/2026.
    void solicitacao(int numero, int ano = 2026)
    {
        t->exec(QStringLiteral("INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                               " codigo_empresa, data, codigo_material, quantidade, aprovado, codigo_almoxarifado)"
                               " VALUES (%1, %2, 1, timestamp '2026-03-10 00:00', 1001, 3, 'P', 1)")
                    .arg(ano)
                    .arg(numero));
    }

    // An attachment of the request with the given name and content; its key.
    int anexo(int numero, const QString &nome, const QByteArray &conteudo, int ano = 2026)
    {
        const int id = t->scalar(QStringLiteral("SELECT nextval('velta_mat.sq_solicitacao_compra_anexos')")).toInt();
        t->exec(QStringLiteral(
                    "INSERT INTO velta_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos,"
                    " ano_solicitacao, numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor, usuario, data)"
                    " VALUES (%1, %2, %3, '%4', decode('%5', 'hex'), 1, 'ANA', date '2026-03-10')")
                    .arg(id)
                    .arg(ano)
                    .arg(numero)
                    .arg(QString(nome).replace(QLatin1Char('\''), QStringLiteral("''")),
                         QString::fromLatin1(conteudo.toHex())));
        return id;
    }

    int contaAnexos(const QString &where = QStringLiteral("true"))
    {
        return t->scalar(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra_anexos WHERE ") + where)
            .toInt();
    }
};
