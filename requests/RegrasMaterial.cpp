#include "RegrasMaterial.h"

#include "SolicitacaoSql.h"
#include "TelaSolicitacao.h"
#include "data/Sessao.h"
#include "data/U_Rotinas.h"
#include "framework/EntradaCodigo.h"
#include "platform/db/Query.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/MessageBox.h"

namespace requests {

using Codigo = TelaSolicitacao::Codigo;

RegrasMaterial::RegrasMaterial(TelaSolicitacao &tela, Consultas consultas) : m_tela(tela), m_q(consultas) { }

void RegrasMaterial::validaTipoAplicacao()
{
    db::TempQuery q;
    q->setSql(sql::tipoAplicacao());
    q->paramByName(QStringLiteral("cod_material")).setValue(m_tela.campo("CODIGO_MATERIAL").value());
    q->open();
    if (q->isEmpty())
        return;
    const bool servico = q->fieldByName(QStringLiteral("TIPO_MATERIAL")).asString() == QLatin1String("S");
    if (!servico && q->fieldByName(QStringLiteral("APLICACAO_DIRETA")).asInteger() == 1 && m_tela.tipoEstoque()) {
        m_tela.atribui("TIPO", 2);
        framework::recusaEntrada(m_tela.tipo(), tr("Para o material informado, o tipo de Aplicação deve ser Direta."),
                                 ui::MsgType::Warning);
    }
}

void RegrasMaterial::saiMaterial()
{
    ui::DBEdit *entrada = m_tela.entrada(Codigo::Material);
    auto recusa = [entrada](const QString &texto) { framework::recusaEntrada(entrada, texto, ui::MsgType::Error); };
    if (entrada->text().trimmed().isEmpty()) {
        m_tela.atribui("MATERIAL", QVariant());
        if (m_tela.solicitacao().state() == db::State::Insert)
            m_tela.atribui("PREVISAO_ENTREGA", QVariant());
        return;
    }
    const qint64 material = framework::codigoDigitado(entrada->text());

    // 1. Blocked.
    if (MaterialBloqueado(m_tela.campo("codigo_material").asFloat()))
        recusa(tr("Não é possível realizar esta operação com um material bloqueado !"));

    // 2. A stock row of the type and warehouse.
    const QString almoxarifado = m_tela.entrada(Codigo::Almoxarifado)->text();
    const bool porAlmoxarifado = !almoxarifado.trimmed().isEmpty();
    db::TempQuery estoque;
    estoque->setSql(sql::materialEstoque(m_tela.tipoEstoque(), porAlmoxarifado));
    estoque->paramByName(QStringLiteral("COD_MATERIAL")).setAsInteger(material);
    if (porAlmoxarifado)
        estoque->paramByName(QStringLiteral("CODIGO_ALMOXARIFADO"))
            .setAsInteger(framework::codigoDigitado(almoxarifado));
    estoque->open();
    if (estoque->isEmpty())
        recusa(m_tela.utilizaBaixaSolicitCompra() == 1
                   ? tr("Material não cadastrado para o almoxarifado informado ou não Existente !")
                   : tr("Material não Existente !"));

    // 3. The user's right to request the family and group.
    m_q.validacao.close();
    m_q.validacao.paramByName(QStringLiteral("cod_material")).setAsInteger(material);
    m_q.validacao.open();
    if (m_q.validacao.isEmpty())
        recusa(tr("Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "
                  "\"Solicitar Compra\" no cadastro de grupos de Família!"));

    // 4. The default account; 5. the cost object already on the request.
    propoeContaPadrao(estoque->fieldByName(QStringLiteral("CODIGO_FAMILIA")).asInteger(),
                      estoque->fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger());
    m_tela.saiObjetoCusto();

    // 6. Names (a material without its family, group, unit or
    // identification has no row: its names are emptied).
    db::Query &nomes = m_q.pesquisaMaterial;
    nomes.close();
    nomes.paramByName(QStringLiteral("material")).setValue(m_tela.campo("codigo_material").value());
    nomes.open();
    for (const char *nome : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA"})
        m_tela.atribui(nome, nomes.fieldByName(QString::fromLatin1(nome)).value());
    for (const char *nome : {"CODIGO_FAMILIA", "CODIGO_GRUPO"})
        if (m_tela.solicitacao().findField(QString::fromLatin1(nome)))
            m_tela.atribui(nome, nomes.fieldByName(QString::fromLatin1(nome)).value());

    // 7. Purchasable: only what the material's identification releases
    // (no identification releases nothing).
    if (nomes.fieldByName(QStringLiteral("EFETUA_COMPRA")).asInteger() == 0)
        recusa(tr("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "));

    // 8. Panel; 9. delivery forecast.
    m_tela.AtualizaEstoqueConsumo(double(material));
    if (m_tela.solicitacao().state() == db::State::Insert)
        atualizaPrevisaoEntrega();
}

void RegrasMaterial::propoeContaPadrao(qint64 familia, qint64 grupo)
{
    m_q.checagem.close();
    m_q.checagem.paramByName(QStringLiteral("familia")).setAsInteger(familia);
    m_q.checagem.paramByName(QStringLiteral("grupo")).setAsInteger(grupo);
    m_q.checagem.open();
    const bool estoque = m_tela.tipoEstoque();
    if (m_q.checagem.fieldByName(QStringLiteral("CONTADOR")).asInteger() != 0 && !estoque)
        return;
    db::Query &contas = m_q.verificaConta;
    contas.close();
    contas.setSql(sql::verificaContaContabil(false));
    contas.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(m_tela.campo("Codigo_empresa").asInteger());
    contas.paramByName(QStringLiteral("CODIGO_GRUPO")).setAsInteger(grupo);
    contas.paramByName(QStringLiteral("CODIGO_FAMILIA")).setAsInteger(familia);
    contas.open();
    if (contas.recordCount() != 1 && !estoque)
        return;
    // An empty list proposes no account: a code that is no account could
    // never be saved.
    const QVariant conta = contas.isEmpty() ? QVariant() : contas.fieldByName(QStringLiteral("CÓDIGO")).value();
    m_tela.atribui("codigo_empenho", conta);
    m_tela.saiContaContabil();
}

void RegrasMaterial::atualizaPrevisaoEntrega()
{
    // A column of the configuration row: read once a session.
    const QVariant leadTime = data::Sessao::lembra(QStringLiteral("CONFIG_VELTA.UTILIZA_LEAD_TIME"), [] {
        db::TempQuery config;
        config->setSql(sql::utilizaLeadTime());
        config->open();
        return config->fieldByName(QStringLiteral("UTILIZA_LEAD_TIME")).value();
    });
    if (leadTime.toInt() == 1) {
        m_q.leadTime.close();
        m_q.leadTime.paramByName(QStringLiteral("material")).setValue(m_tela.campo("codigo_material").value());
        m_q.leadTime.open();
        const qint64 dias
            = m_q.leadTime.isEmpty() ? 0 : m_q.leadTime.fieldByName(QStringLiteral("LEAD_TIME")).asInteger();
        const db::Field &data = m_tela.campo("DATA");
        m_tela.atribui("PREVISAO_ENTREGA", data.isNull() ? QVariant() : QVariant(data.asDateTime().addDays(dias)));
        m_tela.previsaoEntrega()->setEnabled(false);
    } else {
        m_tela.previsaoEntrega()->setEnabled(true);
        m_tela.atribui("PREVISAO_ENTREGA", QVariant());
    }
}

} // namespace requests
