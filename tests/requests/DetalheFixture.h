#pragma once
// The request detail screen over a fresh ERP database as the user ANA, on
// the two queries its callers hand it: the batch list's one-request query
// (a loose request) and the batch detail's request query with the defaults
// of a new request of a batch.

#include "Digitacao.h"
#include "TestDb.h"
#include "batches/ListaLoteSql.h"
#include "batches/SolicitacoesLoteSql.h"
#include "data/Sessao.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/MessageBox.h"
#include "requests/U_Detalhe_Solicitacao_Compra_Usuario.h"
#include "tests/framework/Sessao.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <memory>

// The batch list's query of one loose request, with its update object.
class AvulsaQuery : public db::Query {
public:
    db::UpdateSql upd;
    AvulsaQuery()
    {
        setDatabaseName(QStringLiteral("Data_Base"));
        setSql(batches::ListaLoteSql::solicitacaoCompraPadrao());
        setCachedUpdates(true);
        batches::configuraUpdSolicitacaoCompra(upd, false);
        setUpdateObject(&upd);
    }
    void abre(const QVariant &id)
    {
        close();
        paramByName(QStringLiteral("id_solicitacao_compra")).setValue(id);
        open();
    }
};

// The batch detail's request query; a new row takes the defaults of a
// request of batch 5 (company 1, warehouse 1, requester 1).
class SolicitacoesLoteQuery : public db::Query {
public:
    db::UpdateSql upd;
    int tipo = 1;
    SolicitacoesLoteQuery()
    {
        setDatabaseName(QStringLiteral("Data_Base"));
        setSql(batches::sqlSolicitacoesDoLote());
        setCachedUpdates(true);
        batches::configuraUpdSolicitacaoCompra(upd, true);
        setUpdateObject(&upd);
        afterInsert = [this](db::Query &q) {
            auto f = [&q](const char *n) -> db::Field & { return q.fieldByName(QString::fromLatin1(n)); };
            f("ID_SOLICITACAO_LOTE").setAsInteger(5);
            f("CODIGO_EMPRESA").setAsInteger(1);
            f("ANO_SOLICITACAO").setAsInteger(QDate::currentDate().year());
            f("NUMERO_SOLICITACAO").setAsInteger(nextNumero++);
            f("DATA").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
            f("TIPO").setAsInteger(tipo);
            f("FORMA").setAsInteger(1);
            f("ORIGEM").setAsString(QStringLiteral("L"));
            f("CODIGO_ALMOXARIFADO").setAsInteger(1);
            f("CODIGO_FUNCIONARIO").setAsInteger(1);
            f("PRIORIDADE").setAsInteger(0);
        };
    }
    void abre(int lote = 5)
    {
        close();
        paramByName(QStringLiteral("id_solicitacao_lote")).setAsInteger(lote);
        open();
    }
    int nextNumero = 70001;
};

struct DetalheFixture {
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    QStringList errors;

    void setUp()
    {
        t = std::make_unique<TestDb>(QStringLiteral("ANA"));
        database = motorSobre(*t);
        coletaErros(errors);
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    }
    void tearDown()
    {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        ui::setExceptionHandler({});
        database.reset();
        t.reset();
    }
    // The surrogate key of the demo request with that number.
    QVariant idDaSolicitacao(int numero)
    {
        return t->scalar(QStringLiteral("SELECT id_solicitacao_compra FROM velta_mat.solicitacao_compra"
                                        " WHERE numero_solicitacao = %1")
                             .arg(numero));
    }
    // Changes the configuration row, as a new session would find it.
    void config(const QString &sets)
    {
        t->exec(QStringLiteral("UPDATE velta.config_velta SET ") + sets);
        data::Sessao::esquece();
    }
    void configPadrao()
    {
        config(QStringLiteral("utiliza_baixa_solicit_compra = 1, plano_contas_unificado = 1,"
                              " utiliza_replicacao_dados = 0, data_solicitacao_compra = 1, utiliza_lead_time = 1"));
    }
};

// Shows the screen (not modally) on the query in its current state.
inline void mostra(TF_Detalhe_Solicitacao_Compra_Usuario &form, db::Query &q)
{
    form.MainTable = &q;
    form.show();
    form.activateWindow();
    QApplication::processEvents();
}

inline QStringList textos(const ui::MessageBoxScript &s)
{
    QStringList l;
    for (const auto &m : s.shown())
        l << m.text;
    return l;
}
