// The request detail screen: the rules of the type, the material, the
// delivery forecast and the service order.

#include "U_Detalhe_Solicitacao_Compra_Usuario.h"

#include "DetalheSolicitacaoCampos.h"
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

using requests::campos::inteiroDe;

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

void TF_Detalhe_Solicitacao_Compra_Usuario::ValidaTipoAplicacao()
{
    db::TempQuery q;
    q->setSql(requests::sql::tipoAplicacao());
    q->paramByName(QStringLiteral("cod_material")).setValue(campo("CODIGO_MATERIAL").value());
    q->open();
    if (q->isEmpty())
        return;
    const bool servico = q->fieldByName(QStringLiteral("TIPO_MATERIAL")).asString() == QLatin1String("S");
    if (!servico && q->fieldByName(QStringLiteral("APLICACAO_DIRETA")).asInteger() == 1 && tipoEstoque()) {
        atribui("TIPO", 2);
        recusa(AdrockDBRadioGroup1, tr("Para o material informado, o tipo de Aplicação deve ser Direta."), false);
    }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit2Exit(QObject *)
{
    if (DBEdit2->text().trimmed().isEmpty()) {
        atribui("MATERIAL", QVariant());
        if (MainTable->state() == db::State::Insert)
            atribui("PREVISAO_ENTREGA", QVariant());
        return;
    }
    const qint64 material = inteiroDe(DBEdit2->text());

    // 1. Blocked.
    if (MaterialBloqueado(campo("codigo_material").asFloat()))
        recusa(DBEdit2, tr("Não é possível realizar esta operação com um material bloqueado !"), true);

    // 2. A stock row of the type and warehouse.
    const bool porAlmoxarifado = !DBEdit13->text().trimmed().isEmpty();
    db::TempQuery estoque;
    estoque->setSql(requests::sql::materialEstoque(tipoEstoque(), porAlmoxarifado));
    estoque->paramByName(QStringLiteral("COD_MATERIAL")).setAsInteger(material);
    if (porAlmoxarifado)
        estoque->paramByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsInteger(inteiroDe(DBEdit13->text()));
    estoque->open();
    if (estoque->isEmpty())
        recusa(DBEdit2,
               Utiliza_Baixa_Solicit_Compra == 1
                   ? tr("Material não cadastrado para o almoxarifado informado ou não Existente !")
                   : tr("Material não Existente !"),
               true);

    // 3. The user's right to request the family and group.
    q_validacao.close();
    q_validacao.paramByName(QStringLiteral("cod_material")).setAsInteger(material);
    q_validacao.open();
    if (q_validacao.isEmpty())
        recusa(DBEdit2,
               tr("Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "
                  "\"Solicitar Compra\" no cadastro de grupos de Família!"),
               true);

    // 4. The default account; 5. the cost object already on the request.
    propoeContaPadrao(estoque->fieldByName(QStringLiteral("CODIGO_FAMILIA")).asInteger(),
                      estoque->fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger());
    DBEdit12Exit(DBEdit12);

    // 6. Names (a material without its family, group, unit or
    // identification has no row: its names are emptied).
    Q_Pesquisa_Material.close();
    Q_Pesquisa_Material.paramByName(QStringLiteral("material")).setValue(campo("codigo_material").value());
    Q_Pesquisa_Material.open();
    for (const char *nome : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA"})
        atribui(nome, Q_Pesquisa_Material.fieldByName(QString::fromLatin1(nome)).value());
    for (const char *nome : {"CODIGO_FAMILIA", "CODIGO_GRUPO"})
        if (MainTable->findField(QString::fromLatin1(nome)))
            atribui(nome, Q_Pesquisa_Material.fieldByName(QString::fromLatin1(nome)).value());

    // 7. Purchasable: only what the material's identification releases
    // (no identification releases nothing).
    if (Q_Pesquisa_Material.fieldByName(QStringLiteral("EFETUA_COMPRA")).asInteger() == 0)
        recusa(DBEdit2,
               tr("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "), true);

    // 8. Panel; 9. delivery forecast.
    AtualizaEstoqueConsumo(double(material));
    if (MainTable->state() == db::State::Insert)
        atualizaDelivery();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::propoeContaPadrao(qint64 familia, qint64 grupo)
{
    Q_Checagem.close();
    Q_Checagem.paramByName(QStringLiteral("familia")).setAsInteger(familia);
    Q_Checagem.paramByName(QStringLiteral("grupo")).setAsInteger(grupo);
    Q_Checagem.open();
    const bool estoque = tipoEstoque();
    if (Q_Checagem.fieldByName(QStringLiteral("CONTADOR")).asInteger() != 0 && !estoque)
        return;
    Q_Verifica_conta_contabil.close();
    Q_Verifica_conta_contabil.setSql(requests::sql::verificaContaContabil(false));
    Q_Verifica_conta_contabil.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setAsInteger(campo("Codigo_empresa").asInteger());
    Q_Verifica_conta_contabil.paramByName(QStringLiteral("CODIGO_GRUPO")).setAsInteger(grupo);
    Q_Verifica_conta_contabil.paramByName(QStringLiteral("CODIGO_FAMILIA")).setAsInteger(familia);
    Q_Verifica_conta_contabil.open();
    if (Q_Verifica_conta_contabil.recordCount() != 1 && !estoque)
        return;
    // An empty list proposes no account: a code that is no account could
    // never be saved.
    const QVariant conta = Q_Verifica_conta_contabil.isEmpty()
        ? QVariant()
        : Q_Verifica_conta_contabil.fieldByName(QStringLiteral("CÓDIGO")).value();
    atribui("codigo_empenho", conta);
    DBEdit14Exit(DBEdit14);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::atualizaDelivery()
{
    db::TempQuery config;
    config->setSql(requests::sql::utilizaLeadTime());
    config->open();
    if (config->fieldByName(QStringLiteral("UTILIZA_LEAD_TIME")).asInteger() == 1) {
        Q_Lead_Time.close();
        Q_Lead_Time.paramByName(QStringLiteral("material")).setValue(campo("codigo_material").value());
        Q_Lead_Time.open();
        const qint64 dias
            = Q_Lead_Time.isEmpty() ? 0 : Q_Lead_Time.fieldByName(QStringLiteral("LEAD_TIME")).asInteger();
        const db::Field &data = campo("DATA");
        atribui("PREVISAO_ENTREGA", data.isNull() ? QVariant() : QVariant(data.asDateTime().addDays(dias)));
        AdrockDBDateTimeEdit2->setEnabled(false);
    } else {
        AdrockDBDateTimeEdit2->setEnabled(true);
        atribui("PREVISAO_ENTREGA", QVariant());
    }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton6Click()
{
    DBEdit2->setFocus(Qt::OtherFocusReason);
    const db::Field &almox = campo("CODIGO_ALMOXARIFADO");
    const std::optional<qint64> almoxarifado = almox.isNull() ? std::nullopt : std::optional<qint64>(almox.asInteger());
    const QString sql
        = requests::sql::pesquisaMaterialLookup(Utiliza_Baixa_Solicit_Compra == 1, tipoEstoque(), almoxarifado);
    framework::aplicaPesquisa(MainTable, DBEdit2, F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch),
                              [this] { DBEdit2Exit(DBEdit2); });
}

void TF_Detalhe_Solicitacao_Compra_Usuario::btnOrdemServicoClick()
{
    edtOrdemServico->setFocus(Qt::OtherFocusReason);
    framework::aplicaPesquisa(MainTable, edtOrdemServico,
                              F_PesquisaGlobal5->Open(requests::sql::pesquisaOrdemServico(), 1, 3, 3, pgWordSearch),
                              [this] { edtOrdemServicoExit(edtOrdemServico); });
}

void TF_Detalhe_Solicitacao_Compra_Usuario::edtOrdemServicoExit(QObject *)
{
    if (edtOrdemServico->text().trimmed().isEmpty()) {
        txtOrdemServico->clear();
        return;
    }
    db::TempQuery q;
    q->setSql(requests::sql::ordemServicoAberta());
    q->paramByName(QStringLiteral("sequencial_ordem_servico")).setAsInteger(inteiroDe(edtOrdemServico->text()));
    q->open();
    if (!q->isEmpty()) {
        txtOrdemServico->setText(q->fieldByName(QStringLiteral("descricao_ordem_servico")).asString());
        return;
    }
    ui::messageDlg(tr("Ordem de Serviço Inexistente ou Encerrada!"), ui::MsgType::Error, ui::MsgButtons::Ok);
    edtOrdemServico->setFocus(Qt::OtherFocusReason);
    txtOrdemServico->clear();
}
