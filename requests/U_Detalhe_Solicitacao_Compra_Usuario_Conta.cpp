// The request detail screen: the handlers of the account (commitment or
// accounting account) and of the cost object of the consumption
// classification (their rules are requests::RegrasConta).

#include "U_Detalhe_Solicitacao_Compra_Usuario.h"

#include "SolicitacaoSql.h"
#include "data/U_Rotinas.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "framework/EntradaCodigo.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

// Handles the commitment (empenho) and cost-object fields of the request detail screen.
// HabilitaEmpenhoUsuario runs the alteraEmpenho query for the logged-in user and enables the
// commitment edit, its lookup button and its label from the Empenho column. Each lookup button
// does the same steps in order: it focuses its edit, builds a search SQL, opens F_PesquisaGlobal5
// and hands the chosen row to aplicaPesquisa on MainTable, passing the field's exit handler as the
// follow-up. The exit handlers delegate to m_regrasConta. The cost-object search is narrowed to an
// accounting account only under the unified chart of accounts.
void TF_Detalhe_Solicitacao_Compra_Usuario::preparaAlteraEmpenho(db::Query &q)
{
    q.setSql(requests::sql::alteraEmpenho());
    q.paramByName(QStringLiteral("username")).setAsString(RetornaUsuario());
}

void TF_Detalhe_Solicitacao_Compra_Usuario::HabilitaEmpenhoUsuario()
{
    db::TempQuery q;
    preparaAlteraEmpenho(*q);
    q->open();
    // The flag is false both when the user has no row and when Empenho holds anything other than
    // 1.
    const bool pode = !q->isEmpty() && q->fieldByName(QStringLiteral("Empenho")).asInteger() == 1;
    DBEdit14->setEnabled(pode);
    SpeedButton5->setEnabled(pode);
    // With no row the label keeps whatever enabled state it already had; only the edit and the
    // button are forced off.
    if (!q->isEmpty())
        lblEmpenho->setEnabled(pode);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::verifica_conta_contabil(double codigo_empenho)
{
    m_regrasConta.verificaContaContabil(codigo_empenho);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit14Exit(QObject *) { m_regrasConta.saiConta(); }

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton5Click()
{
    // The material's family and group filter the account search below, so a blank material is
    // refused first, with a warning on DBEdit2.
    if (DBEdit2->text().trimmed().isEmpty())
        framework::recusaEntrada(DBEdit2, tr("Material deve ser informado antes de selecionar o empenho!"),
                                 ui::MsgType::Warning);
    DBEdit14->setFocus(Qt::OtherFocusReason);
    db::TempQuery m;
    // Looks up the family and group of the code typed in DBEdit2, parsed by codigoDigitado.
    m->setSql(requests::sql::familiaGrupoMaterial());
    m->paramByName(QStringLiteral("cod_material")).setAsInteger(framework::codigoDigitado(DBEdit2->text()));
    m->open();
    // Builds the account search from the unified-chart flag, the request's company and the
    // material's family and group.
    const QString sql = requests::sql::pesquisaConta(plano_contas_unificado == 1, campo("CODIGO_EMPRESA").asInteger(),
                                                     m->fieldByName(QStringLiteral("codigo_familia")).asInteger(),
                                                     m->fieldByName(QStringLiteral("codigo_grupo")).asInteger());
    // Search columns 1, 2 and 3 in word-search mode. DBEdit14Exit is passed as the follow-up, so a
    // picked account goes through the same rules as a typed one.
    framework::aplicaPesquisa(MainTable, DBEdit14, F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch),
                              [this] { DBEdit14Exit(DBEdit14); });
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit12Exit(QObject *) { m_regrasConta.saiObjetoCusto(); }

// Gives callers outside the UI events a way to run the cost-object exit rules.
void TF_Detalhe_Solicitacao_Compra_Usuario::saiObjetoCusto() { DBEdit12Exit(DBEdit12); }

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton4Click()
{
    DBEdit12->setFocus(Qt::OtherFocusReason);
    // When this stays empty, pesquisaObjetoCusto is given no account.
    std::optional<qint64> conta;
    if (plano_contas_unificado == 1) {
        // Q_ContaContabil is read right after this check, for the request's current commitment
        // code.
        verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
        // The account is passed only when possui_objeto_custo is above 1. For example, 2 passes
        // codigo_conta_contabil, while 1, 0 or an empty query leave conta empty.
        if (!Q_ContaContabil.isEmpty()
            && Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asInteger() > 1)
            conta = Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil")).asInteger();
    }
    framework::aplicaPesquisa(MainTable, DBEdit12,
                              F_PesquisaGlobal5->Open(requests::sql::pesquisaObjetoCusto(conta), 1, 2, 3, pgWordSearch),
                              [this] { DBEdit12Exit(DBEdit12); });
}
