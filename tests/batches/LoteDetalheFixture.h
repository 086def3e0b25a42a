#pragma once
// The batch detail over a fresh ERP database as the user ANA: a batch query
// of the test's own, shaped like the batch list's (the batch row with the
// names shown beside its codes and the closing situation), written through
// the batch's insert, modify and delete; and a request detail screen that
// records what the batch detail asks of it.

#include "TestDb.h"
#include "batches/DetalheSolicitacaoLote.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/ExceptionHandler.h"
#include "tests/framework/Sessao.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

// The batch row (:id) with the names shown beside its codes and its
// closing situation, the SQL expression `situacao`.
inline QStringList sqlLinhaDoLote(const QString &situacao)
{
    return {QStringLiteral("SELECT l.*, emp.razao_social descricao_empresa, alm.nome descricao_almoxarifado,"),
            QStringLiteral("       func.nome nome_funcionario, ") + situacao + QStringLiteral(" situacao_fechamento"),
            QStringLiteral("  FROM velta_mat.solicitacao_lote l"),
            QStringLiteral("  LEFT JOIN velta_fis.empresa emp ON emp.codigo_empresa = l.codigo_empresa"),
            QStringLiteral("  LEFT JOIN velta_mat.almoxarifado alm ON alm.codigo_almoxarifado = l.codigo_almoxarifado"),
            QStringLiteral("  LEFT JOIN velta_rh.funcionario func ON func.codigo_funcionario = l.codigo_funcionario"),
            QStringLiteral(" WHERE l.id_solicitacao_lote = :id")};
}

class LoteQuery : public db::Query {
public:
    db::UpdateSql upd;

    LoteQuery()
    {
        setObjectName(QStringLiteral("MainTable"));
        setDatabaseName(QStringLiteral("Data_Base"));
        setSql(sqlLinhaDoLote(QStringLiteral("CASE WHEN l.usuario_fechamento IS NULL AND l.data_fechamento IS NULL"
                                             " THEN 'ABERTA' ELSE 'FECHADA' END")));
        setCachedUpdates(true);
        setUpdateObject(&upd);
        const QString colunas = QStringLiteral(
            "CODIGO_EMPRESA, DATA_SOLICITACAO, DESCRICAO, DATA_CRIACAO, USUARIO_CRIACAO, ORIGEM, TIPO, "
            "CODIGO_ALMOXARIFADO, CODIGO_FUNCIONARIO, SEQUENCIAL_ORDEM_SERVICO, PRIORIDADE, USO_INTERNO");
        upd.insertSql = {QStringLiteral("insert into VELTA_MAT.SOLICITACAO_LOTE (ID_SOLICITACAO_LOTE, ") + colunas
                             + QLatin1Char(')'),
                         QStringLiteral("values (:ID_SOLICITACAO_LOTE, :CODIGO_EMPRESA, TRUNC(:DATA_SOLICITACAO), "
                                        ":DESCRICAO, :DATA_CRIACAO, :USUARIO_CRIACAO, :ORIGEM, :TIPO, "
                                        ":CODIGO_ALMOXARIFADO, :CODIGO_FUNCIONARIO, :SEQUENCIAL_ORDEM_SERVICO, "
                                        ":PRIORIDADE, :USO_INTERNO)")};
        upd.modifySql
            = {QStringLiteral("update VELTA_MAT.SOLICITACAO_LOTE set CODIGO_EMPRESA = :CODIGO_EMPRESA,"
                              " DATA_SOLICITACAO = TRUNC(:DATA_SOLICITACAO), DESCRICAO = :DESCRICAO,"
                              " TIPO = :TIPO, CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,"
                              " CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO,"
                              " SEQUENCIAL_ORDEM_SERVICO = :SEQUENCIAL_ORDEM_SERVICO,"
                              " PRIORIDADE = :PRIORIDADE, USO_INTERNO = :USO_INTERNO,"
                              " DATA_FECHAMENTO = :DATA_FECHAMENTO, USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO"),
               QStringLiteral("where ID_SOLICITACAO_LOTE = :OLD_ID_SOLICITACAO_LOTE")};
        upd.deleteSql = {QStringLiteral(
            "delete from VELTA_MAT.SOLICITACAO_LOTE where ID_SOLICITACAO_LOTE = :OLD_ID_SOLICITACAO_LOTE")};
        // The list's defaults of a new batch.
        afterInsert = [this](db::Query &q) {
            q.fieldByName(QStringLiteral("ID_SOLICITACAO_LOTE")).setAsInteger(nextId++);
            q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(1);
            q.fieldByName(QStringLiteral("DATA_SOLICITACAO")).setValue(QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
            q.fieldByName(QStringLiteral("ORIGEM")).setAsString(QStringLiteral("L"));
            q.fieldByName(QStringLiteral("TIPO")).setAsInteger(1);
            q.fieldByName(QStringLiteral("PRIORIDADE")).setAsInteger(0);
        };
    }

    // Opens the query on one batch (0: no row, for a new batch).
    void abre(int id)
    {
        close();
        paramByName(QStringLiteral("id")).setAsInteger(id);
        open();
    }

    int nextId = 9001;
};

// What the batch detail asked of the request detail screen.
struct ChamadasDetalhe {
    QStringList chamadas;                    // "origem L", "modo 0", "novo", "altera", "exclui"
    std::function<void(db::Query &)> aoNovo; // runs inside NovoRegistro
    std::function<void(db::Query &)> aoAlterar;
    int criados = 0;
};

class DetalheGravador : public batches::DetalheSolicitacaoLote {
public:
    explicit DetalheGravador(ChamadasDetalhe &c) : m_c(c) { ++m_c.criados; }
    void setOrigem(const QString &o) override { m_c.chamadas << QStringLiteral("origem ") + o; }
    void setModoOperacao(tModoOperacao m) override { m_c.chamadas << QStringLiteral("modo %1").arg(int(m)); }
    void NovoRegistro(db::Query &q) override
    {
        m_c.chamadas << QStringLiteral("novo");
        if (m_c.aoNovo)
            m_c.aoNovo(q);
    }
    void AlteraRegistro(db::Query &q) override
    {
        m_c.chamadas << QStringLiteral("altera");
        if (m_c.aoAlterar)
            m_c.aoAlterar(q);
    }
    void ExcluiRegistro(db::Query &, bool, int) override { m_c.chamadas << QStringLiteral("exclui"); }
    // The batch screen's own tests save no request through this recorder.
    int utilizaBaixaSolicitCompra() const override { return 0; }
    int planoContasUnificado() const override { return 0; }
    bool classificacaoConsumoVisivel() const override { return false; }
    void verificaContaContabil(double) override { m_c.chamadas << QStringLiteral("verifica"); }
    db::Query &contaContabil() override { return m_conta; }
    void saiContaContabil() override { m_c.chamadas << QStringLiteral("sai conta"); }
    QString textoCampo(Campo) const override { return {}; }
    void focaCampo(Campo) override { }

private:
    ChamadasDetalhe &m_c;
    db::Query m_conta;
};

struct LoteDetalheFixture {
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    QStringList errors;

    void setUp()
    {
        t = std::make_unique<TestDb>(QStringLiteral("ANA"));
        database = motorSobre(*t);
        coletaErros(errors);
    }

    void tearDown()
    {
        batches::registraDetalheSolicitacaoLote({});
        ui::setExceptionHandler({});
        database.reset();
        t.reset();
    }

    // An open batch of company 1 without requests; its identifier.
    int loteVazio(int id = 8001)
    {
        t->exec(QStringLiteral("INSERT INTO velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa,"
                               " data_solicitacao, descricao, tipo, codigo_funcionario, codigo_almoxarifado)"
                               " VALUES (%1, 1, date '2026-03-02', 'LOTE DE TESTE', 2, 3, 2)")
                    .arg(id));
        return id;
    }
};
