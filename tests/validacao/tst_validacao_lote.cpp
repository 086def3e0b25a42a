// The checks a request of a batch passes when it is saved, driven through the
// post of the batch detail's request query over a fresh ERP database as ANA:
// each refusal with its message, dialog type and focus, and nothing written;
// the approval-authority rules between the items of a batch; what the checks
// derive on the request; and a complete save.

#include "ValidacaoFixture.h"
#include "data/Sessao.h"
#include "platform/ui/MessageBox.h"

#include <QTest>
#include <functional>

using Preparo = std::function<void(ValidacaoFixture &)>;
// Registers the preparation function type with Qt's metatype system so that QTest data columns can
// hold it and QFETCH can read it back.
Q_DECLARE_METATYPE(Preparo)

namespace {

using Campo = batches::DetalheSolicitacaoLote::Campo;
// Sentinel for rows whose refusal focuses no field; recusas turns it into an empty expected focus
// list instead of a one-element one.
constexpr int kSemFoco = -1;

// The expected messages contain accented characters, so every literal is decoded as UTF-8.
QString u(const char *s) { return QString::fromUtf8(s); }

// Returns a step that runs raw SQL on the fixture's database when the row is prepared, which is
// after the new request has been started. Only the pointer is captured, so it is given string
// literals that live for the whole run.
Preparo admin(const char *sql)
{
    return [sql](ValidacaoFixture &f) {
        f.base.t->exec(u(sql));
        data::Sessao::esquece(); // what the session read may have changed
    };
}

// Composes two steps, a before b; three steps nest as e(e(x, y), z). Order matters: a row's SQL
// changes run before the field values that depend on them are set.
Preparo e(Preparo a, Preparo b)
{
    return [a, b](ValidacaoFixture &f) {
        a(f);
        b(f);
    };
}

// Swaps the material on the request being entered, leaving every other field of the passing
// request as it was.
Preparo material(int codigo)
{
    return [codigo](ValidacaoFixture &f) { f.material(codigo); };
}

// Sets one field by name; rows pass an empty QVariant to leave a field blank, as the rows for
// PREVISAO_ENTREGA, CODIGO_EMPENHO and CODIGO_FUNCIONARIO do.
Preparo valor(const char *campo, const QVariant &v)
{
    return [campo, v](ValidacaoFixture &f) { f.campo(campo).setValue(v); };
}

// Takes a QVariant rather than an int so that a row can pass a null cost object.
Preparo objetoCusto(const QVariant &codigo)
{
    return [codigo](ValidacaoFixture &f) { f.objetoCusto(codigo); };
}

// Stores another item in the batch before the one under test, for the rows that compare items. The
// cost object goes as text, as the rows pass it ("10", "12" or "NULL").
Preparo itemGravado(int materialDoItem, const char *objeto, int tipo)
{
    return [=](ValidacaoFixture &f) { f.itemGravado(materialDoItem, u(objeto), tipo); };
}

// No-op preparation, used where the passing request is saved unchanged.
const Preparo nada = [](ValidacaoFixture &) {};
// Turns off the approval-authority checks for company 1; rows that would otherwise be refused for
// lacking a rule combine it with their own change.
const Preparo alcadasDesligadas = admin("UPDATE velta_mat.parametro_materiais SET ativar_alcadas_compras = 0"
                                        " WHERE codigo_empresa = 1");

} // namespace

// Drives the batch detail's save checks without the request screen, one data row per case, all on
// the shared fixture.
class TstValidacaoLote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and every data row, so each row starts from the fresh
    // database that prepara's setUp builds.
    void cleanup() { fx.tearDown(); }

    // Rows of batch type, preparation, expected message, dialog type and expected focus field, one
    // per refusal.
    void recusas_data();
    void recusas();
    // Rows in which an earlier stored item decides whether the new one's approval rules match; an
    // empty message means a save is expected.
    void alcadas_data();
    void alcadas();
    // Rows that save and then read back what the checks derived on the stored row.
    void derivacoes_data();
    void derivacoes();
    // Saves the untouched passing request and compares every column that was written.
    void gravacaoCompleta();
    // A refused save keeps what was derived on the row, and a second save derives again from the
    // new material.
    void falhaDeixaDerivadosEDerivaDeNovo();
    // Re-saving a stored request keeps the approval state it was stored with, even after its
    // material's identification has changed.
    void solicitacaoGravadaMantemAprovacao();

private:
    // A batch of the type on the batch detail, with the request that passes
    // every check being entered and then changed by preparo.
    void prepara(int tipoLote, const Preparo &preparo);

    // Shared by all test functions; set up per row by prepara, or directly in
    // solicitacaoGravadaMantemAprovacao, and torn down by cleanup.
    ValidacaoFixture fx;
};

void TstValidacaoLote::prepara(int tipoLote, const Preparo &preparo)
{
    // The batch type is fixed before the screen opens, so the checks read it from the batch.
    fx.setUp(tipoLote);
    fx.mostra();
    // Every step below reads or writes the screen through tela, so it must exist.
    QVERIFY(fx.tela);
    // The request screen hides the accounting group for stock requests
    // under the unified chart of accounts.
    fx.tela->grupoConsumo = tipoLote != 1;
    // The passing request is entered first and preparo runs afterwards, so a row changes only what
    // it needs and overrides the defaults.
    fx.novaSolicitacao();
    preparo(fx);
}

// --- One refusal per check ----------------------------------------------------------

void TstValidacaoLote::recusas_data()
{
    // Dialog type and focus are plain ints because each row stores them converted from their
    // enums.
    QTest::addColumn<int>("tipoLote");
    QTest::addColumn<Preparo>("preparo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("foco");

    // Kept as ints so the rows match the int(type) comparison in recusas.
    const int aviso = int(ui::MsgType::Warning), erro = int(ui::MsgType::Error);
    const int almox = int(Campo::Almoxarifado), objeto = int(Campo::ObjetoCusto), conta = int(Campo::Conta);

    // A direct-application batch, type 2, that already holds a stock item, type 1, refuses the new
    // item before any field check, so nothing gets focus.
    QTest::newRow("tipos misturados no lote")
        << 2 << itemGravado(1001, "NULL", 1)
        << u("Não é permitido misturar itens de \"Aplicação Direta\" e \"Estoque\"  no mesma solicitação de compras")
        << aviso << kSemFoco;
    // Cost object 20 has no approval rule of the direct-application kind.
    QTest::newRow("objeto de custo sem regra de alçada")
        << 2 << objetoCusto(20)
        << u("Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras "
             "tipo \"Aplicação Direta\" para o \nObjeto de Custo: 20 - Filial - Vendas")
        << aviso << kSemFoco;
    // Removing the rule of family 2, group 1, the default material's group, leaves a stock batch
    // without a rule for it.
    QTest::newRow("grupo sem regra de alçada")
        << 1 << admin("DELETE FROM velta_ger.alcada_wf_grupo WHERE codigo_familia = 2 AND codigo_grupo = 1")
        << u("Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras "
             "tipo \"Estoque\" para a Família: 2 - Manutenção e o Grupo: 1 - Rolamentos e Lubrificação")
        << aviso << kSemFoco;
    // Warehouse 4 holds the material, but belongs to a company ANA cannot see.
    QTest::newRow("material fora do almoxarifado")
        << 2 << e([](ValidacaoFixture &f) { f.tela->baixa = 1; }, valor("CODIGO_ALMOXARIFADO", 4))
        << u("Material não pertence ao almoxarifado informado, verifique!") << int(ui::MsgType::Information) << almox;
    // Each of these rows only swaps the material; the refusal focuses the warehouse field.
    QTest::newRow("material bloqueado") << 2 << material(1009)
                                        << u("Não é possível realizar esta operação com um material bloqueado !")
                                        << erro << almox;
    QTest::newRow("família não permitida ao usuário")
        << 2 << material(1008) << u("Material inexistente ou não permitido!") << erro << almox;
    QTest::newRow("grupo desativado")
        << 2 << material(1006)
        << u("Não será possível comprar este material, pois o grupo do mesmo está desativado! \n(FAMILIA = 2 - "
             "Manutenção; GRUPO = 3 - Elétricos Descontinuados)")
        << erro << almox;
    // ANA is first allowed to request family 4, so material 1008 gets past the refusal of the row
    // before and reaches the product check.
    QTest::newRow("produto")
        << 2
        << e(admin(
                 "UPDATE velta_mat.grupo_usuario SET solicita_compra = 1 WHERE usuario = 'ANA' AND codigo_familia = 4"),
             material(1008))
        << u("ATENÇÃO: Informe um material válido, pois este, é um produto !") << erro << almox;
    // A stock batch, type 1, accepts only stock materials, and 1005 is refused here.
    QTest::newRow("aplicação direta num lote de estoque")
        << 1 << material(1005)
        << u("Material imcompatível com o tipo de solicitação\nPara o tipo de soliticação:\n1) ESTOQUE: somente serão "
             "aceitos materiais de estoque\n2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação "
             "direta")
        << erro << almox;
    // 1012 lacks a default conversion unit.
    QTest::newRow("sem unidade padrão") << 2 << material(1012)
                                        << u("ATENÇÃO: Este material não possui uma unidade conversão default !")
                                        << erro << almox;
    const QString naoLiberado
        = u("ATENÇÃO: Este material não está liberado para compra.\nPor favor entre em contato com "
            "o Departamento de Compras.");
    // Two causes share one message: 1013 has no visa, and in the next row the default material
    // 1004 loses its identification.
    QTest::newRow("sem visto") << 2 << material(1013) << naoLiberado << erro << almox;
    // Removes the identification of material 1004, the one the passing request uses.
    QTest::newRow("sem identificação")
        << 2 << admin("UPDATE velta_mat.material SET codigo_identificacao = NULL WHERE codigo_material = 1004")
        << naoLiberado << erro << almox;
    // 1014's identification does not allow purchasing.
    QTest::newRow("identificação que não compra")
        << 2 << material(1014)
        << u("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! ") << erro
        << almox;
    // An active flag of 2 is refused with the same message as a deactivated group.
    QTest::newRow("grupo nem ativo nem desativado")
        << 2 << admin("UPDATE velta_mat.grupo SET ativo = 2 WHERE codigo_familia = 2 AND codigo_grupo = 1")
        << u("Não será possível comprar este material, pois o grupo do mesmo está desativado! \n(FAMILIA = 2 - "
             "Manutenção; GRUPO = 1 - Rolamentos e Lubrificação)")
        << erro << almox;
    // With the approval checks off, employee 1 stripped of a cost object and the request's own
    // cleared, no cost object is left to take; a derivation row shows the user's object being
    // taken when it exists.
    QTest::newRow("usuário sem objeto de custo")
        << 2
        << e(e(alcadasDesligadas,
               admin("UPDATE velta_rh.funcionario SET codigo_objeto_custo = NULL WHERE codigo_funcionario = 1")),
             objetoCusto(QVariant()))
        << u("ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!") << erro << objeto;
    // Cost object 11 is not among ANA's allowed objects.
    QTest::newRow("objeto de custo não permitido ao usuário")
        << 2 << objetoCusto(11)
        << u("ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !") << erro
        << objeto;
    // Quantity zero is refused and the focus goes back to the quantity field.
    QTest::newRow("quantidade zero") << 2 << valor("QUANTIDADE", 0) << u("A quantidade deve ser maior ZERO !") << erro
                                     << int(Campo::Quantidade);
    // Account 31102 does not allow the passing request's cost object.
    QTest::newRow("objeto de custo fora do rateio da conta")
        << 2 << valor("CODIGO_EMPENHO", 31102)
        << u("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ") << erro << objeto;
    // Account 31201 is not visible to the financial module.
    QTest::newRow("conta que não é financeira")
        << 2 << valor("CODIGO_EMPENHO", 31201)
        << u("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
             "Plano de Contas! ")
        << erro << conta;
    // A blank forecast date still fails the date comparison; the message shows it as empty
    // parentheses.
    QTest::newRow("sem previsão de entrega")
        << 2 << valor("PREVISAO_ENTREGA", QVariant())
        << u("A data de solicitação (02/03/2026)\nnão pode ser maior do que a\ndata prevista para entrega ().") << aviso
        << int(Campo::PrevisaoEntrega);
    // 23:59 on 1 March is still earlier than the 2 March request date shown in the message, so the
    // comparison is by day.
    QTest::newRow("previsão na véspera do lote")
        << 2 << valor("PREVISAO_ENTREGA", QDateTime(QDate(2026, 3, 1), QTime(23, 59)))
        << u("A data de solicitação (02/03/2026)\nnão pode ser maior do que a\ndata prevista para entrega "
             "(01/03/2026).")
        << aviso << int(Campo::PrevisaoEntrega);
    // Under the unified chart of accounts a blank account gets this message.
    QTest::newRow("sem conta contábil") << 2 << valor("CODIGO_EMPENHO", QVariant())
                                        << u("É necessário informar a Conta contábil!") << erro << conta;
    // With the unified chart off in the database and on the screen (plano = 0), the same blank
    // field gets the commitment message instead.
    QTest::newRow("sem empenho") << 2
                                 << e(e(admin("UPDATE velta.config_velta SET plano_contas_unificado = 0"),
                                        [](ValidacaoFixture &f) { f.tela->plano = 0; }),
                                      valor("CODIGO_EMPENHO", QVariant()))
                                 << u("É necessário informar o Empenho !") << erro << conta;
    // A blank requester is refused and focuses the requester field.
    QTest::newRow("sem solicitante") << 2 << valor("CODIGO_FUNCIONARIO", QVariant())
                                     << u("Precisa digitar Solicitante !") << erro << int(Campo::Solicitante);
    // 1015 passes every earlier check and has no stock record anywhere.
    QTest::newRow("sem registro de estoque")
        << 2 << material(1015)
        << u("ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!") << erro
        << kSemFoco;
}

// Each refusal must show exactly one box with only an Ok button, focus at most the expected field,
// keep the row in insert and write nothing.
void TstValidacaoLote::recusas()
{
    QFETCH(int, tipoLote);
    QFETCH(Preparo, preparo);
    QFETCH(QString, mensagem);
    QFETCH(int, tipo);
    QFETCH(int, foco);

    prepara(tipoLote, preparo);
    // Counted before the save so that the final comparison shows nothing was written.
    const int antes = fx.solicitacoesGravadas();
    // Created after preparation, right before the save whose boxes are checked.
    ui::MessageBoxScript script;
    QVERIFY(!fx.grava());
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown()[0].text, mensagem);
    QCOMPARE(int(script.shown()[0].type), tipo);
    QCOMPARE(script.shown()[0].buttons, ui::MsgButtons::Ok);
    // Builds the expected focus list, empty for the sentinel and otherwise one field.
    QList<Campo> focos;
    if (foco != kSemFoco)
        focos << Campo(foco);
    QCOMPARE(fx.tela->focos, focos);
    // The refused request stays in insert so the user can correct it.
    QCOMPARE(fx.q().state(), db::State::Insert);
    QCOMPARE(fx.solicitacoesGravadas(), antes);
}

// --- Approval-authority rules between the items of a batch --------------------------------

void TstValidacaoLote::alcadas_data()
{
    // The preparations here mostly add a stored item, then change the new one.
    QTest::addColumn<int>("tipoLote");
    QTest::addColumn<Preparo>("preparo");
    QTest::addColumn<QString>("mensagem"); // empty: the request is written

    // Deletes every approval rule, to show that switched-off checks need neither rules nor
    // matching types.
    const Preparo semRegras = admin("DELETE FROM velta_ger.alcada_wf");
    // Even a mixed-type batch with no rules saves when the checks are off.
    QTest::newRow("desligadas: nem regras nem tipos")
        << 2 << e(e(alcadasDesligadas, semRegras), itemGravado(1001, "NULL", 1)) << QString();
    // A company with no parameter row behaves as if the checks were off.
    QTest::newRow("empresa sem parâmetro")
        << 2
        << e(e(admin("DELETE FROM velta_mat.parametro_materiais WHERE codigo_empresa = 1"), semRegras),
             itemGravado(1001, "NULL", 1))
        << QString();
    // The first item of a batch only needs a rule to exist; cost object 13 has nothing to diverge
    // from.
    QTest::newRow("primeiro item: basta haver regra") << 2 << objetoCusto(13) << QString();
    // Same cost object 10 as the stored item, hence the same levels.
    QTest::newRow("mesmos níveis") << 2 << itemGravado(1004, "10", 2) << QString();
    // Stored with cost object 10, new with 11: the fixed levels differ.
    QTest::newRow("níveis fixos divergentes")
        << 2 << e(itemGravado(1004, "10", 2), objetoCusto(11))
        << u("Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto de "
             "Custo "
             "11 - Manutenção Industrial diverge da regra dos ítens já incluídos!");
    // Object 12 adds a by-value band that the stored item's object 10 lacks.
    QTest::newRow("faixa por valor a mais")
        << 2 << e(itemGravado(1004, "10", 2), objetoCusto(12))
        << u("Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para o "
             "Objeto de Custo 12 - Produção diverge da regra dos ítens já incluídos!");
    // The reverse order is accepted: stored with 12, new with 10, whose rules are a subset, so
    // direction matters.
    QTest::newRow("subconjunto das regras do item de referência")
        << 2 << e(itemGravado(1004, "12", 2), objetoCusto(10)) << QString();
    // The group rows use a stock batch; 1003 in warehouse 1 shares the stored 1001's levels.
    QTest::newRow("grupo: mesmos níveis")
        << 1 << e(e(itemGravado(1001, "NULL", 1), material(1003)), valor("CODIGO_ALMOXARIFADO", 1)) << QString();
    // The new item keeps the default 1004; the message names its family 2, group 1.
    QTest::newRow("grupo: níveis fixos divergentes")
        << 1 << itemGravado(1001, "NULL", 1)
        << u("Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família 2 - "
             "Manutenção e Grupo 1 - Rolamentos e Lubrificação diverge da regra dos ítens já incluídos!");
    // Stored 1004, new 1012 from family 2, group 2, whose group rule adds a by-value band.
    QTest::newRow("grupo: faixa por valor a mais")
        << 1 << e(itemGravado(1004, "NULL", 1), material(1012))
        << u("Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para a "
             "Família 2 - Manutenção e Grupo 2 - Ferramentas e EPI diverge da regra dos ítens já incluídos!");
}

// An empty message requires a silent save adding one row; otherwise one Warning, no focus, and
// nothing written.
void TstValidacaoLote::alcadas()
{
    QFETCH(int, tipoLote);
    QFETCH(Preparo, preparo);
    QFETCH(QString, mensagem);

    prepara(tipoLote, preparo);
    const int antes = fx.solicitacoesGravadas();
    ui::MessageBoxScript script;
    const bool gravou = fx.grava();
    if (mensagem.isEmpty()) {
        // On failure prints the first box's text, which value(0) makes empty when nothing was
        // shown, to name the check that refused.
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.shown().value(0).text));
        QVERIFY(gravou);
        QCOMPARE(fx.solicitacoesGravadas(), antes + 1);
    } else {
        QVERIFY(!gravou);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].text, mensagem);
        QCOMPARE(script.shown()[0].type, ui::MsgType::Warning);
        QVERIFY(fx.tela->focos.isEmpty());
        QCOMPARE(fx.solicitacoesGravadas(), antes);
    }
}

// --- What the checks derive ------------------------------------------------------------

void TstValidacaoLote::derivacoes_data()
{
    // Each row's expected values are the stored approval state, account, budget cost object and
    // unit.
    QTest::addColumn<int>("tipoLote");
    QTest::addColumn<Preparo>("preparo");
    QTest::addColumn<QString>("aprovado");
    QTest::addColumn<bool>("aprovadoAgora"); // DATA_APROVACAO the server's clock, AUTORIZANTE the user
    QTest::addColumn<QVariant>("empenho");
    QTest::addColumn<QVariant>("objeto");
    QTest::addColumn<QString>("unidade");

    // Null expectation: that column must be stored as NULL.
    const QVariant nulo;
    // Material 1002 in warehouse 1 is approved at once (S) and keeps unit UN.
    QTest::newRow("identificação sem confirmação: aprovada")
        << 2 << e(material(1002), valor("CODIGO_ALMOXARIFADO", 1)) << u("S") << true << QVariant(31101) << QVariant(10)
        << u("UN");
    // The default 1004 with UN entered is stored with PC and awaits approval (P).
    QTest::newRow("identificação com confirmação: aguardando") << 2 << valor("CODIGO_UNIDADE_MEDIDA", u("UN")) << u("P")
                                                               << false << QVariant(31101) << QVariant(10) << u("PC");
    // Whatever was entered: the group's account and the warehouse's cost object.
    QTest::newRow("estoque: conta do grupo, objeto do almoxarifado")
        << 1 << objetoCusto(12) << u("P") << false << QVariant(11301) << QVariant(11) << u("PC");
    // With group accounts per company, the stock account comes out as 31104 rather than the 11301
    // of the row before.
    QTest::newRow("estoque: conta do grupo na empresa")
        << 1
        << admin("UPDATE velta.config_velta SET utiliza_grupo_contas = 1;"
                 "UPDATE velta_mat.grupo_conta_contabil SET conta_estoque = 104"
                 " WHERE codigo_familia = 2 AND codigo_grupo = 1 AND codigo_empresa = 1")
        << u("P") << false << QVariant(31104) << QVariant(11) << u("PC");
    // No cost object is entered, so the user's object 10 is taken because the account requires
    // one.
    QTest::newRow("conta exige objeto: o do usuário") << 2 << e(alcadasDesligadas, objetoCusto(nulo)) << u("P") << false
                                                      << QVariant(31101) << QVariant(10) << u("PC");
    // Account 31104 takes no cost object, so the stored one is cleared to NULL.
    QTest::newRow("conta sem objeto de custo: limpo")
        << 2 << valor("CODIGO_EMPENHO", 31104) << u("P") << false << QVariant(31104) << nulo << u("PC");
}

// Saves, then reads each derived column of the only request in the batch.
void TstValidacaoLote::derivacoes()
{
    QFETCH(int, tipoLote);
    QFETCH(Preparo, preparo);
    QFETCH(QString, aprovado);
    QFETCH(bool, aprovadoAgora);
    QFETCH(QVariant, empenho);
    QFETCH(QVariant, objeto);
    QFETCH(QString, unidade);

    prepara(tipoLote, preparo);
    ui::MessageBoxScript script;
    // Prints the first box's text if the save is refused.
    QVERIFY2(fx.grava(), qPrintable(script.shown().value(0).text));
    // The batch starts empty, so this condition selects the one request just saved.
    const QString chave = QStringLiteral(" FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = %1")
                              .arg(ValidacaoFixture::kLote);
    // Reads one column of that request from the database.
    auto gravado = [&](const char *coluna) { return fx.base.t->scalar(u("SELECT ") + u(coluna) + chave); };
    QCOMPARE(gravado("aprovado").toString(), aprovado);
    if (aprovadoAgora) {
        // Seconds between the server clock and the stored approval time; the 120-second bound
        // allows for a slow run.
        const qint64 defasagem
            = fx.base.t->scalar(u("SELECT abs(extract(epoch FROM sysdate() - data_aprovacao))") + chave).toLongLong();
        QVERIFY2(defasagem < 120, qPrintable(QString::number(defasagem)));
        QCOMPARE(gravado("autorizante").toString(), u("ANA"));
    } else {
        QVERIFY(gravado("data_aprovacao").isNull());
        QVERIFY(gravado("autorizante").isNull());
    }
    // Compares nullness first, so that a NULL is never read as 0 by toInt.
    QCOMPARE(gravado("codigo_empenho").isNull(), empenho.isNull());
    if (!empenho.isNull())
        QCOMPARE(gravado("codigo_empenho").toInt(), empenho.toInt());
    QCOMPARE(gravado("codigo_objeto_custo_orcamento").isNull(), objeto.isNull());
    if (!objeto.isNull())
        QCOMPARE(gravado("codigo_objeto_custo_orcamento").toInt(), objeto.toInt());
    QCOMPARE(gravado("codigo_unidade_medida").toString(), unidade);
}

// --- Whole saves ---------------------------------------------------------------------------

void TstValidacaoLote::gravacaoCompleta()
{
    // The untouched passing request of a direct-application batch.
    prepara(2, nada);
    // Number and year are read before saving, to be compared with what was stored.
    const QString numero = fx.campo("NUMERO_SOLICITACAO").asString();
    const QString ano = fx.campo("ANO_SOLICITACAO").asString();
    ui::MessageBoxScript script;
    QVERIFY(fx.grava());
    QVERIFY(script.shown().isEmpty());
    QVERIFY(fx.tela->focos.isEmpty());
    // The account check ran on the entered account, and its entry's
    // leave-field handler once.
    QCOMPARE(fx.tela->contasVerificadas, QList<double>{31101});
    // The account's leave-field handler ran exactly once during the save.
    QCOMPARE(fx.tela->saidasConta, 1);

    // concat_ws skips NULLs, so coalesce turns them into -1 or '-' and keeps each column in its
    // place.
    const QString linha
        = fx.base.t
              ->scalar(QStringLiteral("SELECT concat_ws('|', ano_solicitacao, numero_solicitacao, codigo_empresa,"
                                      " to_char(data, 'DD/MM/YYYY HH24:MI'), codigo_material, quantidade,"
                                      " codigo_unidade_medida, to_char(previsao_entrega, 'DD/MM/YYYY'), tipo, forma,"
                                      " origem, id_solicitacao_lote, codigo_funcionario, codigo_almoxarifado,"
                                      " coalesce(prioridade, -1), coalesce(codigo_objeto_custo_orcamento, -1), "
                                      "coalesce(codigo_objeto_custo, -1),"
                                      " coalesce(codigo_empenho, -1), aprovado, coalesce(autorizante, '-'),"
                                      " coalesce(to_char(data_aprovacao, 'DD/MM/YYYY'), '-'))"
                                      " FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = %1")
                           .arg(ValidacaoFixture::kLote))
              .toString();
    // Expected: material 1004, quantity 5, unit PC, account 31101, objects 10 and 10, state P, and
    // no approver or approval date.
    QCOMPARE(linha,
             QStringList({ano,       numero,      u("1"),  u("02/03/2026 00:00"),
                          u("1004"), u("5.0000"), u("PC"), u("02/03/2026"),
                          u("2"),    u("1"),      u("L"),  QString::number(ValidacaoFixture::kLote),
                          u("3"),    u("2"),      u("0"),  u("10"),
                          u("10"),   u("31101"),  u("P"),  u("-"),
                          u("-")})
                 .join(QLatin1Char('|')));
}

// The quantity check comes after the derivations, so a refusal leaves them on the row in edit.
void TstValidacaoLote::falhaDeixaDerivadosEDerivaDeNovo()
{
    // Only the quantity is wrong; every other check passes.
    prepara(2, valor("QUANTIDADE", 0));
    {
        // Scoped so that the second script records only the second save.
        ui::MessageBoxScript script;
        QVERIFY(!fx.grava());
        QCOMPARE(script.shown().value(0).text, u("A quantidade deve ser maior ZERO !"));
    }
    // What was derived before the quantity check stays on the row in edit.
    QCOMPARE(fx.q().state(), db::State::Insert);
    // The default unit and pending state were derived before the refusal.
    QCOMPARE(fx.campo("CODIGO_UNIDADE_MEDIDA").asString(), u("PC"));
    QCOMPARE(fx.campo("APROVADO").asString(), u("P"));
    QCOMPARE(fx.solicitacoesGravadas(), 0);

    // Another material, now one approved at once: derived again.
    fx.material(1002);
    // Warehouse 1, as in the derivation row for 1002 that is approved at once.
    fx.campo("CODIGO_ALMOXARIFADO").setAsInteger(1);
    // A quantity above zero lets the second save pass.
    fx.campo("QUANTIDADE").setAsFloat(3);
    ui::MessageBoxScript script;
    QVERIFY2(fx.grava(), qPrintable(script.shown().value(0).text));
    // S, UN and ANA concatenate to SUNANA, showing state, unit and approver all derived again.
    QCOMPARE(fx.base.t
                 ->scalar(QStringLiteral("SELECT aprovado || codigo_unidade_medida || autorizante"
                                         " FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = %1")
                              .arg(ValidacaoFixture::kLote))
                 .toString(),
             u("SUNANA"));
}

// A stored pending request, edited and saved again after its material's identification changed.
void TstValidacaoLote::solicitacaoGravadaMantemAprovacao()
{
    // setUp alone: no new request is started, only the stored one is edited.
    fx.setUp(2);
    // Inserted pending (P) with no approval date and no approver.
    fx.base.t->exec(
        QStringLiteral(
            "INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data,"
            " codigo_material, quantidade, codigo_unidade_medida, previsao_entrega, tipo, forma, origem,"
            " id_solicitacao_lote, codigo_funcionario, codigo_almoxarifado, codigo_objeto_custo_orcamento,"
            " codigo_empenho, aprovado, data_aprovacao, autorizante)"
            " VALUES (2026, 990010, 1, date '2026-03-02', 1004, 1, 'PC', date '2026-03-05', 2, 1, 'L', %1, 3, 2, 10,"
            " 31101, 'P', NULL, NULL)")
            .arg(ValidacaoFixture::kLote));
    // Material 1004's identification no longer asks for confirmation.
    fx.base.t->exec(
        QStringLiteral("UPDATE velta_mat.identificacao SET confirma = 0 WHERE codigo_identificacao = "
                       "(SELECT codigo_identificacao FROM velta_mat.material WHERE codigo_material = 1004)"));
    // Shown after the insert so the request query picks up the stored row.
    fx.mostra();
    // As prepara sets it for a type 2 batch.
    fx.tela->grupoConsumo = true;
    // The inserted request must be the only row.
    QCOMPARE(fx.q().recordCount(), 1);
    // Editing, not inserting, is what keeps the stored approval state.
    fx.q().edit();
    fx.campo("QUANTIDADE").setAsFloat(7);
    ui::MessageBoxScript script;
    QVERIFY2(fx.grava(), qPrintable(script.shown().value(0).text));
    // Material 1004's identification now approves at once, yet the request
    // saved again keeps the state it was stored with. (An approved request
    // is not changed by the module at all: the database refuses it.)
    QCOMPARE(
        fx.base.t
            ->scalar(QStringLiteral("SELECT concat_ws('|', aprovado, to_char(data_aprovacao, 'DD/MM/YYYY HH24:MI'),"
                                    " autorizante, quantidade) FROM velta_mat.solicitacao_compra"
                                    " WHERE numero_solicitacao = 990010"))
            .toString(),
        u("P|7.0000"));
}

// Generates main(), running each test function and each data row in turn.
QTEST_MAIN(TstValidacaoLote)
#include "tst_validacao_lote.moc"
