/*
 * Carries out the request screen's account rules over the screen's own queries. saiConta runs when
 * the account entry is left: it refuses an account typed before the material, checks that the code
 * exists and is active through confereCodigo, fills the cost object through verificaContaContabil
 * in the unified chart, then checks the account against the material's family and group by one of
 * two paths. saiObjetoCusto checks the cost-object entry in the same way. preparaVerificacao gives
 * the direct read and the read-ahead copy the same values, so both ask for the same row.
 */
#include "RegrasConta.h"

#include "SolicitacaoSql.h"
#include "TelaSolicitacao.h"
#include "framework/EntradaCodigo.h"
#include "platform/db/Query.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/MessageBox.h"

#include <QTimer>

namespace requests {

using Codigo = TelaSolicitacao::Codigo;

// Keeps only references to the screen and its queries, so both must outlive this object.
RegrasConta::RegrasConta(TelaSolicitacao &tela, Consultas consultas) : m_tela(tela), m_q(consultas) { }

// Sets the two values the account statement needs: the commitment code passed in and the company
// taken from the screen.
void RegrasConta::preparaVerificacao(db::Query &conta, double codigo_empenho) const
{
    conta.paramByName(QStringLiteral("codigo_empenho")).setAsFloat(codigo_empenho);
    conta.paramByName(QStringLiteral("codigo_empresa")).setValue(m_tela.campo("codigo_empresa").value());
}

void RegrasConta::leAntesVerificacao(db::ReadAhead &adiante, double codigo_empenho) const
{
    // Queues the same statement with the same values on the read-ahead batch.
    preparaVerificacao(adiante.add(sql::contaContabil()), codigo_empenho);
}

void RegrasConta::verificaContaContabil(double codigo_empenho)
{
    db::Query &conta = m_q.contaContabil;
    // Closed before new values are set, so the query runs again for this code and is not left on
    // an earlier row.
    conta.close();
    preparaVerificacao(conta, codigo_empenho);
    conta.open();
    db::Query &solicitacao = m_tela.solicitacao();
    // The request is put into edit mode before the fields below are written.
    if (!solicitacao.isEditing())
        solicitacao.edit();

    // An empty result reads as 0 for both flags, which falls into the last branch and clears the
    // cost object.
    auto numero = [&conta](const char *nome) {
        return conta.isEmpty() ? 0.0 : conta.fieldByName(QString::fromLatin1(nome)).asFloat();
    };
    const double centroCusto = numero("possui_centro_custo");
    // Three cases: centre and object both 1 copy the account's cost object and lock the entry; any
    // other non-zero centre leaves the object as it is and unlocks the entry only while APROVADO
    // is not "S"; a centre of 0 clears the object and locks the entry.
    if (centroCusto == 1 && numero("possui_objeto_custo") == 1) {
        m_tela.campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")
            .setValue(conta.fieldByName(QStringLiteral("codigo_objeto_custo")).value());
        m_tela.campo("DESC_OBJETO_CUSTO_ORCAMENTO").setValue(conta.fieldByName(QStringLiteral("descricao")).value());
        m_tela.liberaObjetoCusto(false);
    } else if (centroCusto != 0) {
        m_tela.liberaObjetoCusto(m_tela.campo("APROVADO").asString() != QLatin1String("S"));
    } else {
        m_tela.campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").clear();
        m_tela.campo("DESC_OBJETO_CUSTO_ORCAMENTO").clear();
        m_tela.liberaObjetoCusto(false);
    }
}

void RegrasConta::saiConta()
{
    ui::DBEdit *entrada = m_tela.entrada(Codigo::Conta);
    // An empty entry, or a request of stock type, is not checked here.
    if (entrada->text().trimmed().isEmpty() || m_tela.tipoEstoque())
        return;
    // Only the value 1 counts as unified: it chooses the messages and whether
    // verificaContaContabil runs.
    const bool unificado = m_tela.planoContasUnificado() == 1;
    ui::DBEdit *entradaMaterial = m_tela.entrada(Codigo::Material);

    // Existence.
    if (entradaMaterial->text().trimmed().isEmpty()) {
        m_tela.atribui("CODIGO_EMPENHO", QVariant());
        // Stopping puts the focus back into the account entry; the material
        // entry takes it right after (the emptied account checks nothing).
        QTimer::singleShot(0, entradaMaterial, [entradaMaterial] { entradaMaterial->setFocus(Qt::OtherFocusReason); });
        framework::recusaEntrada(entradaMaterial,
                                 unificado ? tr("Material deve ser informado antes de selecionar  a Conta contábil !")
                                           : tr("Material deve ser informado antes de selecionar o empenho !"),
                                 ui::MsgType::Warning);
    }
    // Checks the typed code against the commitment statement, with separate messages for a code
    // that is missing and one that is inactive, and takes its name from the descricao column into
    // DESCRICAO_EMPENHO.
    framework::confereCodigo(m_tela.solicitacao(), entrada,
                             {.consulta = sql::empenho(),
                              .parametroCodigo = QStringLiteral("empenho"),
                              .mensagem = unificado ? tr("Conta contábil inexistente !") : tr("Empenho Inexistente !"),
                              .tipo = ui::MsgType::Error,
                              .limpaRecusado = true,
                              .colunaAtivo = QStringLiteral("ativo"),
                              .mensagemInativo = tr("Empenho Desativado!!"),
                              .campoNome = QStringLiteral("DESCRICAO_EMPENHO"),
                              .colunaNome = QStringLiteral("descricao"),
                              .tabela = QStringLiteral("VELTA_GER.EMPENHO"),
                              .colunaChave = QStringLiteral("codigo_empenho")});
    // Runs after the existence check and reads the code now stored in CODIGO_EMPENHO, not the
    // entry's text.
    if (unificado)
        verificaContaContabil(m_tela.campo("CODIGO_EMPENHO").asFloat());

    // Fit to the material.
    const qint64 conta = framework::codigoDigitado(entrada->text());
    // The material's family and group statement is prepared once here and opened only in the
    // branch that needs it.
    db::TempQuery m;
    m->setSql(sql::familiaGrupoMaterial());
    m->paramByName(QStringLiteral("cod_material")).setAsInteger(framework::codigoDigitado(entradaMaterial->text()));
    // Non-unified chart with the consumption classification shown: a material with no family row
    // ends the check quietly; otherwise the cost object set for this family, group and account, if
    // any, is filled in and checked. No other fit check runs on this path.
    if (!unificado && m_tela.classificacaoConsumoVisivel()) {
        m->open();
        if (m->isEmpty())
            return;
        db::Query &objeto = m_q.checagem3;
        objeto.close();
        objeto.paramByName(QStringLiteral("familia"))
            .setValue(m->fieldByName(QStringLiteral("codigo_familia")).value());
        objeto.paramByName(QStringLiteral("grupo")).setValue(m->fieldByName(QStringLiteral("codigo_grupo")).value());
        objeto.paramByName(QStringLiteral("empenho")).setAsInteger(conta);
        objeto.open();
        if (!objeto.isEmpty() && !objeto.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).isNull()) {
            m_tela.atribui("CODIGO_OBJETO_CUSTO_ORCAMENTO",
                           objeto.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).value());
            m_tela.saiObjetoCusto();
        }
        return;
    }
    // Otherwise the fit is checked only for a request of direct application.
    if (!m_tela.tipoAplicacaoDireta())
        return;
    m->open();
    if (m->isEmpty())
        framework::recusaEntrada(entradaMaterial, tr("Material não Existente !"), ui::MsgType::Error);

    db::Query &contas = m_q.verificaConta;
    // With umCodigo true, asks whether this exact account is among those the company, group and
    // family allow; with false it lists the allowed accounts, and that list only chooses the
    // message.
    auto abreContas = [&](bool umCodigo) {
        contas.close();
        contas.setSql(sql::verificaContaContabil(umCodigo));
        contas.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(m_tela.campo("CODIGO_EMPRESA").asInteger());
        contas.paramByName(QStringLiteral("CODIGO_GRUPO"))
            .setAsInteger(m->fieldByName(QStringLiteral("codigo_grupo")).asInteger());
        contas.paramByName(QStringLiteral("CODIGO_FAMILIA"))
            .setAsInteger(m->fieldByName(QStringLiteral("codigo_familia")).asInteger());
        if (umCodigo)
            contas.paramByName(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(conta);
        contas.open();
    };
    // The account is among the allowed ones, so it is accepted.
    abreContas(true);
    if (!contas.isEmpty())
        return;
    abreContas(false);
    // An empty list gives the not-exists message; a row whose mensagem is "1" gives the message
    // about the group's configured accounts, naming the material and the group; any other row
    // gives the not-valid-for-this-company message.
    QString aviso;
    if (contas.isEmpty())
        aviso = tr("Código conta contábil informado não existe");
    else if (contas.fieldByName(QStringLiteral("mensagem")).asString() == QLatin1String("1"))
        aviso = tr("Conta contábil inválida para o material informado (Material: ")
            + m_tela.campo("Material").asString() + QStringLiteral(").") + QLatin1Char('\r')
            + tr("Só serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do cadastro do grupo "
                 "deste material(Grupo: ")
            + m_tela.campo("grupo").asString() + QStringLiteral(").");
    else
        aviso = tr("Conta contábil inválida para esta empresa");
    // The description is emptied before the refusal, so a refused account shows no name.
    m_tela.atribui("DESCRICAO_EMPENHO", QVariant());
    framework::recusaEntrada(entrada, aviso, ui::MsgType::Warning);
}

void RegrasConta::saiObjetoCusto()
{
    // Only checked while the consumption classification is shown.
    if (!m_tela.classificacaoConsumoVisivel())
        return;
    // The same existence and activity check as the account's, with the name going into
    // DESC_OBJETO_CUSTO_ORCAMENTO and limpaVazio set to false.
    framework::confereCodigo(m_tela.solicitacao(), m_tela.entrada(Codigo::ObjetoCusto),
                             {.consulta = sql::objetoCusto(),
                              .parametroCodigo = QStringLiteral("objeto"),
                              .mensagem = tr("Objeto de Custo Inexistente !"),
                              .tipo = ui::MsgType::Error,
                              .limpaRecusado = true,
                              .colunaAtivo = QStringLiteral("Ativo"),
                              .mensagemInativo = tr("Objeto de Custo não esta Ativo!!"),
                              .campoNome = QStringLiteral("DESC_OBJETO_CUSTO_ORCAMENTO"),
                              .colunaNome = QStringLiteral("descricao"),
                              .tabela = QStringLiteral("VELTA_GER.OBJETO_CUSTO"),
                              .colunaChave = QStringLiteral("codigo_objeto_custo"),
                              .limpaVazio = false});
}

} // namespace requests
