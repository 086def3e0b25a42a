/*
 * Carries out the request screen's material rules. saiMaterial is the main path: it queues the
 * reads it needs on a ReadAhead batch and sends them, then runs its numbered checks in order,
 * sending a second batch as soon as the stock row gives the family and group. The prepara helpers
 * set the same statements and values on the batch and on the screen's own queries, so both ask for
 * the same rows. validaTipoAplicacao and preparaPainelEstoque each stand alone.
 */
#include "RegrasMaterial.h"

#include "SolicitacaoSql.h"
#include "TelaSolicitacao.h"
#include "data/Sessao.h"
#include "data/U_Rotinas.h"
#include "framework/EntradaCodigo.h"
#include "platform/db/Query.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/MessageBox.h"

namespace requests {

using Codigo = TelaSolicitacao::Codigo;

RegrasMaterial::RegrasMaterial(TelaSolicitacao &tela, Consultas consultas) : m_tela(tela), m_q(consultas) { }

void RegrasMaterial::validaTipoAplicacao()
{
    // A material with no row passes without any check.
    db::TempQuery q;
    q->setSql(sql::tipoAplicacao());
    q->paramByName(QStringLiteral("cod_material")).setValue(m_tela.campo("CODIGO_MATERIAL").value());
    q->open();
    if (q->isEmpty())
        return;
    const bool servico = q->fieldByName(QStringLiteral("TIPO_MATERIAL")).asString() == QLatin1String("S");
    // Refuses only when all three hold: not a service (TIPO_MATERIAL not "S"), APLICACAO_DIRETA
    // equal to 1, and a request of stock type; TIPO is set to 2 before the refusal.
    if (!servico && q->fieldByName(QStringLiteral("APLICACAO_DIRETA")).asInteger() == 1 && m_tela.tipoEstoque()) {
        m_tela.atribui("TIPO", 2);
        framework::recusaEntrada(m_tela.tipo(), tr("Para o material informado, o tipo de Aplicação deve ser Direta."),
                                 ui::MsgType::Warning);
    }
}

void RegrasMaterial::saiMaterial()
{
    ui::DBEdit *entrada = m_tela.entrada(Codigo::Material);
    // Every refusal of this check is an error aimed at the material entry.
    auto recusa = [entrada](const QString &texto) { framework::recusaEntrada(entrada, texto, ui::MsgType::Error); };
    // An empty entry only clears the material's name and, for a new request, the forecast; no
    // check runs.
    if (entrada->text().trimmed().isEmpty()) {
        m_tela.atribui("MATERIAL", QVariant());
        if (m_tela.solicitacao().state() == db::State::Insert)
            m_tela.atribui("PREVISAO_ENTREGA", QVariant());
        return;
    }
    const qint64 material = framework::codigoDigitado(entrada->text());
    const QString almoxarifado = m_tela.entrada(Codigo::Almoxarifado)->text();
    // An empty warehouse entry means no warehouse filter, and preparaEstoque then picks the
    // statement without one.
    const std::optional<qint64> noAlmoxarifado = almoxarifado.trimmed().isEmpty()
        ? std::nullopt
        : std::optional<qint64>(framework::codigoDigitado(almoxarifado));
    // First batch: the reads that need only the material code, sent before any check runs.
    db::ReadAhead adiante;
    leAntes(adiante, material, noAlmoxarifado);
    adiante.send();

    // 1. Blocked.
    if (MaterialBloqueado(m_tela.campo("codigo_material").asFloat()))
        recusa(tr("Não é possível realizar esta operação com um material bloqueado !"));

    // 2. A stock row of the type and warehouse.
    db::TempQuery estoque;
    // Prepared exactly as it was queued in leAntes: same statement, same values.
    preparaEstoque(*estoque, material, noAlmoxarifado);
    estoque->open();
    if (estoque->isEmpty())
        recusa(m_tela.utilizaBaixaSolicitCompra() == 1
                   ? tr("Material não cadastrado para o almoxarifado informado ou não Existente !")
                   : tr("Material não Existente !"));
    // What the family and group decide (step 4) is read ahead with the
    // next read.
    const qint64 familia = estoque->fieldByName(QStringLiteral("CODIGO_FAMILIA")).asInteger();
    const qint64 grupo = estoque->fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger();
    // Second batch: the group's count and the company's account list for this family and group,
    // the same reads propoeContaPadrao runs next.
    preparaChecagem(adiante.add(sql::checagem()), familia, grupo);
    preparaContas(adiante.add(sql::verificaContaContabil(false)), familia, grupo);
    adiante.send();

    // 3. The user's right to request the family and group.
    m_q.validacao.close();
    // No row for this material refuses it with the permission message.
    m_q.validacao.paramByName(QStringLiteral("cod_material")).setAsInteger(material);
    m_q.validacao.open();
    if (m_q.validacao.isEmpty())
        recusa(tr("Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "
                  "\"Solicitar Compra\" no cadastro de grupos de Família!"));

    // 4. The default account; 5. the cost object already on the request.
    propoeContaPadrao(familia, grupo);
    // Checks the cost object now on the request, after the account proposal may have changed it.
    m_tela.saiObjetoCusto();

    // 6. Names (a material without its family, group, unit or
    // identification has no row: its names are emptied).
    db::Query &nomes = m_q.pesquisaMaterial;
    nomes.close();
    nomes.paramByName(QStringLiteral("material")).setValue(m_tela.campo("codigo_material").value());
    nomes.open();
    for (const char *nome : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA"})
        m_tela.atribui(nome, nomes.fieldByName(QString::fromLatin1(nome)).value());
    // The family and group codes are copied only when the request's dataset has those fields.
    for (const char *nome : {"CODIGO_FAMILIA", "CODIGO_GRUPO"})
        if (m_tela.solicitacao().findField(QString::fromLatin1(nome)))
            m_tela.atribui(nome, nomes.fieldByName(QString::fromLatin1(nome)).value());

    // 7. Purchasable: only what the material's identification releases
    // (no identification releases nothing).
    if (nomes.fieldByName(QStringLiteral("EFETUA_COMPRA")).asInteger() == 0)
        recusa(tr("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "));

    // 8. Panel; 9. delivery forecast.
    m_tela.AtualizaEstoqueConsumo(double(material));
    // Recalculated only for a new request, the same state in which leAntes queues the lead-time
    // read.
    if (m_tela.solicitacao().state() == db::State::Insert)
        atualizaPrevisaoEntrega();
}

void RegrasMaterial::leAntes(db::ReadAhead &adiante, qint64 material, std::optional<qint64> almoxarifado) const
{
    // Queued in order: blocked, stock, permission, names, panel and, for a new request only, lead
    // time.
    preparaMaterialBloqueado(adiante.add(), double(material));
    preparaEstoque(adiante.add(), material, almoxarifado);
    adiante.add(sql::validacao()).paramByName(QStringLiteral("cod_material")).setAsInteger(material);
    adiante.add(sql::pesquisaMaterial()).paramByName(QStringLiteral("material")).setValue(double(material));
    preparaPainelEstoque(adiante.add(), m_tela.solicitacao(), double(material));
    if (m_tela.solicitacao().state() == db::State::Insert) // the forecast's lead time, when the company uses it
        adiante.add(m_q.leadTime.sql()).paramByName(QStringLiteral("material")).setValue(double(material));
}

void RegrasMaterial::preparaEstoque(db::Query &q, qint64 material, std::optional<qint64> almoxarifado) const
{
    // The statement depends on the request's stock type and on whether a warehouse is given; the
    // warehouse value is set only in that case.
    q.setSql(sql::materialEstoque(m_tela.tipoEstoque(), almoxarifado.has_value()));
    q.paramByName(QStringLiteral("COD_MATERIAL")).setAsInteger(material);
    if (almoxarifado)
        q.paramByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsInteger(*almoxarifado);
}

void RegrasMaterial::preparaChecagem(db::Query &q, qint64 familia, qint64 grupo)
{
    q.paramByName(QStringLiteral("familia")).setAsInteger(familia);
    q.paramByName(QStringLiteral("grupo")).setAsInteger(grupo);
}

void RegrasMaterial::preparaContas(db::Query &q, qint64 familia, qint64 grupo) const
{
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(m_tela.campo("Codigo_empresa").asInteger());
    q.paramByName(QStringLiteral("CODIGO_GRUPO")).setAsInteger(grupo);
    q.paramByName(QStringLiteral("CODIGO_FAMILIA")).setAsInteger(familia);
}

void RegrasMaterial::propoeContaPadrao(qint64 familia, qint64 grupo)
{
    // Proposes for a non-stock request only when the group's count is 0 and exactly one account is
    // allowed; a stock-type request always proposes, taking the current row's code, or nothing
    // when the list is empty.
    m_q.checagem.close();
    preparaChecagem(m_q.checagem, familia, grupo);
    m_q.checagem.open();
    const bool estoque = m_tela.tipoEstoque();
    if (m_q.checagem.fieldByName(QStringLiteral("CONTADOR")).asInteger() != 0 && !estoque)
        return;
    db::Query &contas = m_q.verificaConta;
    contas.close();
    contas.setSql(sql::verificaContaContabil(false));
    preparaContas(contas, familia, grupo);
    contas.open();
    // Example: a non-stock request with three allowed accounts gets no proposal and keeps its
    // account as it is.
    if (contas.recordCount() != 1 && !estoque)
        return;
    // An empty list proposes no account: a code that is no account could
    // never be saved.
    const QVariant conta = contas.isEmpty() ? QVariant() : contas.fieldByName(QStringLiteral("CÓDIGO")).value();
    m_tela.atribui("codigo_empenho", conta);
    // Writing the account is followed by the screen's account exit handling on it.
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
    // Only the value 1 switches the lead time on: the forecast is the request's date plus
    // LEAD_TIME days (0 with no row), and its entry is locked, so day 3 plus 10 days gives day 13.
    // Otherwise the entry is unlocked and the forecast emptied.
    if (leadTime.toInt() == 1) {
        m_q.leadTime.close();
        m_q.leadTime.paramByName(QStringLiteral("material")).setValue(m_tela.campo("codigo_material").value());
        m_q.leadTime.open();
        const qint64 dias
            = m_q.leadTime.isEmpty() ? 0 : m_q.leadTime.fieldByName(QStringLiteral("LEAD_TIME")).asInteger();
        const db::Field &data = m_tela.campo("DATA");
        // A request with no date gets no forecast.
        m_tela.atribui("PREVISAO_ENTREGA", data.isNull() ? QVariant() : QVariant(data.asDateTime().addDays(dias)));
        m_tela.previsaoEntrega()->setEnabled(false);
    } else {
        m_tela.previsaoEntrega()->setEnabled(true);
        m_tela.atribui("PREVISAO_ENTREGA", QVariant());
    }
}

// Takes every value from the request's current row; a request with no warehouse sends 0 as the
// warehouse.
void preparaPainelEstoque(db::Query &q, const db::Query &solicitacao, double material)
{
    auto campo = [&solicitacao](const char *nome) -> const db::Field & {
        return solicitacao.fieldByName(QString::fromLatin1(nome));
    };
    const db::Field &almox = campo("CODIGO_ALMOXARIFADO");
    q.setSql(sql::painelEstoque());
    q.paramByName(QStringLiteral("codigo_almoxarifado")).setAsFloat(almox.isNull() ? 0 : almox.asFloat());
    q.paramByName(QStringLiteral("codigo_material")).setAsFloat(material);
    q.paramByName(QStringLiteral("data_solicitacao")).setValue(campo("DATA").value());
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(campo("CODIGO_EMPRESA").value());
    q.paramByName(QStringLiteral("ano_solicitacao")).setValue(campo("ANO_SOLICITACAO").value());
    q.paramByName(QStringLiteral("numero_solicitacao")).setValue(campo("NUMERO_SOLICITACAO").value());
}

} // namespace requests
