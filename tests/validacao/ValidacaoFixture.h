#pragma once
// The batch detail over a fresh ERP database as the user ANA, with a request
// screen of the test's own in place of the real one: it reports the screen's
// configuration, shows the request's own values in its entries, stands in
// for the account check with the account's row of the request's company, and
// records where the checks put the focus.

#include "../batches/LoteDetalheFixture.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "platform/db/Field.h"
#include "platform/db/TempQuery.h"

#include <QApplication>
#include <QDate>

class TelaSolicitacaoTeste : public batches::DetalheSolicitacaoLote {
public:
    // The configuration the screen read when shown.
    int baixa = 0;
    int plano = 1;
    bool grupoConsumo = true;
    // What the checks did on the screen.
    QList<Campo> focos;
    QList<double> contasVerificadas;
    int saidasConta = 0;

    TelaSolicitacaoTeste()
    {
        m_conta.setDatabaseName(QStringLiteral("Data_Base"));
        m_conta.setSql(
            {QStringLiteral("SELECT cc.codigo_conta_contabil, cc.possui_centro_custo,"),
             QStringLiteral("       (SELECT count(*) FROM velta_fis.conta_contabil_objeto_custo co"),
             QStringLiteral("         WHERE co.codigo_conta_contabil = cc.codigo_conta_contabil) possui_objeto_custo"),
             QStringLiteral("  FROM velta_fis.conta_contabil cc"),
             QStringLiteral(" WHERE cc.conta = :conta AND cc.codigo_empresa = :empresa")});
    }

    void setOrigem(const QString &) override { }
    void setModoOperacao(tModoOperacao) override { }
    void NovoRegistro(db::Query &) override { }
    void AlteraRegistro(db::Query &) override { }
    void ExcluiRegistro(db::Query &, bool, int) override { }

    int utilizaBaixaSolicitCompra() const override { return baixa; }
    int planoContasUnificado() const override { return plano; }
    bool classificacaoConsumoVisivel() const override { return grupoConsumo; }
    void verificaContaContabil(double codigo_empenho) override
    {
        contasVerificadas << codigo_empenho;
        m_conta.close();
        m_conta.paramByName(QStringLiteral("conta")).setAsFloat(codigo_empenho);
        m_conta.paramByName(QStringLiteral("empresa"))
            .setValue(m_solicitacao->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        m_conta.open();
    }
    db::Query &contaContabil() override { return m_conta; }
    void saiContaContabil() override { ++saidasConta; }
    QString textoCampo(Campo campo) const override
    {
        auto texto
            = [this](const char *nome) { return m_solicitacao->fieldByName(QString::fromLatin1(nome)).asString(); };
        switch (campo) {
        case Campo::Almoxarifado: return texto("CODIGO_ALMOXARIFADO");
        case Campo::ObjetoCusto: return texto("CODIGO_OBJETO_CUSTO_ORCAMENTO");
        case Campo::Quantidade: return texto("QUANTIDADE");
        case Campo::Conta: return texto("CODIGO_EMPENHO");
        case Campo::Solicitante: return texto("CODIGO_FUNCIONARIO");
        case Campo::PrevisaoEntrega: {
            const QVariant v = m_solicitacao->fieldByName(QStringLiteral("PREVISAO_ENTREGA")).value();
            return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        }
        }
        return {};
    }
    void focaCampo(Campo campo) override { focos << campo; }

    void setSolicitacao(db::Query *q) { m_solicitacao = q; }

private:
    db::Query *m_solicitacao = nullptr;
    db::Query m_conta;
};

// A batch of company 1 (warehouse 2, requester 3, date 02/03/2026) on the
// batch detail, with a new request being entered on Q_SolicitacaoCompra.
struct ValidacaoFixture {
    LoteDetalheFixture base;
    std::unique_ptr<LoteQuery> lote;
    std::unique_ptr<TF_SolicitacaoCompraLoteDetalhe> form;
    TelaSolicitacaoTeste *tela = nullptr; // owned by the form
    static constexpr int kLote = 8101;

    void setUp(int tipoLote)
    {
        base.setUp();
        base.loteVazio(kLote);
        base.t->exec(QStringLiteral("UPDATE velta_mat.solicitacao_lote SET tipo = %1 WHERE id_solicitacao_lote = %2")
                         .arg(tipoLote)
                         .arg(kLote));
        batches::registraDetalheSolicitacaoLote([this](QWidget *) {
            auto t = std::make_unique<TelaSolicitacaoTeste>();
            tela = t.get();
            return t;
        });
    }

    // Shows the batch detail on the batch in edit.
    void mostra()
    {
        lote = std::make_unique<LoteQuery>();
        form = std::make_unique<TF_SolicitacaoCompraLoteDetalhe>();
        lote->abre(kLote);
        lote->edit();
        form->MainTable = lote.get();
        form->show();
        QApplication::processEvents();
        tela->setSolicitacao(&form->Q_SolicitacaoCompra);
    }

    void tearDown()
    {
        if (form)
            form->hide();
        form.reset();
        lote.reset();
        base.tearDown();
    }

    db::Query &q() { return form->Q_SolicitacaoCompra; }
    db::Field &campo(const char *nome) { return q().fieldByName(QString::fromLatin1(nome)); }

    // What the request screen fills when the material is entered: the
    // material with its family and group, codes and names.
    void material(int codigo)
    {
        campo("CODIGO_MATERIAL").setAsInteger(codigo);
        db::TempQuery m;
        m->addSql(QStringLiteral("SELECT m.codigo_familia, f.nome familia, m.codigo_grupo, g.nome grupo"
                                 "  FROM velta_mat.material m"
                                 "  JOIN velta_mat.familia f ON f.codigo_familia = m.codigo_familia"
                                 "  JOIN velta_mat.grupo g ON g.codigo_familia = m.codigo_familia"
                                 "   AND g.codigo_grupo = m.codigo_grupo"
                                 " WHERE m.codigo_material = :m"));
        m->paramByName(QStringLiteral("m")).setAsInteger(codigo);
        m->open();
        for (const char *nome : {"codigo_familia", "familia", "codigo_grupo", "grupo"})
            campo(nome).setValue(m->fieldByName(QString::fromLatin1(nome)).value());
    }

    // The cost object with the description the screen shows beside it.
    void objetoCusto(const QVariant &codigo)
    {
        campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").setValue(codigo);
        campo("DESC_OBJETO_CUSTO_ORCAMENTO")
            .setValue(codigo.isNull() ? QVariant()
                                      : base.t->scalar(QStringLiteral("SELECT descricao FROM velta_ger.objeto_custo"
                                                                      " WHERE codigo_objeto_custo = %1")
                                                           .arg(codigo.toInt())));
    }

    // A new request that passes every check in a batch of type 2: material
    // 1004 in warehouse 2, cost object 10, account 31101, delivery on the
    // batch's day.
    void novaSolicitacao()
    {
        q().append();
        material(1004);
        campo("QUANTIDADE").setAsFloat(5);
        campo("PREVISAO_ENTREGA").setValue(QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        campo("CODIGO_EMPENHO").setAsInteger(31101);
        objetoCusto(10);
    }

    // The request screen's save: post (the checks run), apply and commit in
    // a transaction; on failure roll back and leave the request in edit.
    // True when the request was written.
    bool grava()
    {
        db::Database &d = q().database();
        if (!d.inTransaction())
            d.startTransaction();
        auto desfaz = [&] {
            if (d.inTransaction())
                d.rollback();
            q().edit();
        };
        try {
            q().post();
            q().applyUpdates();
            d.commit();
        } catch (const Abort &) {
            desfaz();
            return false;
        } catch (...) {
            desfaz();
            throw;
        }
        q().commitUpdates();
        return true;
    }

    int solicitacoesGravadas()
    {
        return base.t
            ->scalar(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra"
                                    " WHERE id_solicitacao_lote = %1")
                         .arg(kLote))
            .toInt();
    }

    // A stored request of the batch: the reference item of the
    // approval-authority rules.
    void itemGravado(int material, const QString &objetoCusto, int tipo, int numero = 990001)
    {
        base.t->exec(QStringLiteral("INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                                    " codigo_empresa, data, codigo_material, quantidade, tipo, origem,"
                                    " id_solicitacao_lote, codigo_objeto_custo_orcamento, codigo_almoxarifado)"
                                    " VALUES (2026, %1, 1, date '2026-03-02', %2, 1, %3, 'L', %4, %5, 2)")
                         .arg(numero)
                         .arg(material)
                         .arg(tipo)
                         .arg(kLote)
                         .arg(objetoCusto));
    }
};
