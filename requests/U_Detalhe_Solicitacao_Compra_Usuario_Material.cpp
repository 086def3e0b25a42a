// The request detail screen: the handlers of the type, the material and the
// service order (the material's rules are requests::RegrasMaterial).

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

// Handles the application type, material and service-order fields of the request detail screen. A
// click on the type radio group re-runs the dependent rules in a fixed order: type validation,
// accounting group, the commitment exit (only when the consumption classification is shown), the
// material exit, then the service-order adjustment. When there is no commitment, that click also
// clears the budget cost object. The material lookup is filtered by the stock-withdrawal setting,
// the stock type and the request's warehouse. The service-order exit resolves the typed number
// against open orders only.
void TF_Detalhe_Solicitacao_Compra_Usuario::AdrockDBRadioGroup1Click()
{
    ValidaTipoAplicacao();
    ajustaGrupoContabil();
    if (classificacaoConsumoVisivel())
        DBEdit14Exit(DBEdit14);
    DBEdit2Exit(DBEdit2);
    if (campo("CODIGO_EMPENHO").isNull() && classificacaoConsumoVisivel())
        atribui("CODIGO_OBJETO_CUSTO_ORCAMENTO", QVariant());
    ajustaOrdemServicoPorTipo();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit2Exit(QObject *) { m_regrasMaterial.saiMaterial(); }

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton6Click()
{
    DBEdit2->setFocus(Qt::OtherFocusReason);
    const db::Field &almox = campo("CODIGO_ALMOXARIFADO");
    // A Null warehouse is passed as nullopt rather than 0, so pesquisaMaterialLookup can tell "no
    // warehouse" apart from a real code.
    const std::optional<qint64> almoxarifado = almox.isNull() ? std::nullopt : std::optional<qint64>(almox.asInteger());
    const QString sql
        = requests::sql::pesquisaMaterialLookup(Utiliza_Baixa_Solicit_Compra == 1, tipoEstoque(), almoxarifado);
    framework::aplicaPesquisa(MainTable, DBEdit2, F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch),
                              [this] { DBEdit2Exit(DBEdit2); });
}

void TF_Detalhe_Solicitacao_Compra_Usuario::btnOrdemServicoClick()
{
    edtOrdemServico->setFocus(Qt::OtherFocusReason);
    // This search is opened with columns 1, 3, 3, unlike the 1, 2, 3 used by the material and
    // account lookups.
    framework::aplicaPesquisa(MainTable, edtOrdemServico,
                              F_PesquisaGlobal5->Open(requests::sql::pesquisaOrdemServico(), 1, 3, 3, pgWordSearch),
                              [this] { edtOrdemServicoExit(edtOrdemServico); });
}

void TF_Detalhe_Solicitacao_Compra_Usuario::edtOrdemServicoExit(QObject *)
{
    // A blank code clears the description and skips the query, with no message.
    if (edtOrdemServico->text().trimmed().isEmpty()) {
        txtOrdemServico->clear();
        return;
    }
    db::TempQuery q;
    q->setSql(requests::sql::ordemServicoAberta());
    q->paramByName(QStringLiteral("sequencial_ordem_servico"))
        .setAsInteger(framework::codigoDigitado(edtOrdemServico->text()));
    q->open();
    // A row means the order exists and ordemServicoAberta matched it; its description is shown
    // beside the code.
    if (!q->isEmpty()) {
        txtOrdemServico->setText(q->fieldByName(QStringLiteral("descricao_ordem_servico")).asString());
        return;
    }
    // Not found or closed: the typed code stays in the edit, focus returns to it and the
    // description is cleared.
    ui::messageDlg(tr("Ordem de Serviço Inexistente ou Encerrada!"), ui::MsgType::Error, ui::MsgButtons::Ok);
    edtOrdemServico->setFocus(Qt::OtherFocusReason);
    txtOrdemServico->clear();
}
