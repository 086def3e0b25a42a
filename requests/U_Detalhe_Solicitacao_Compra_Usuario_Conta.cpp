// The request detail screen: the account (commitment or accounting account)
// and the cost object of the consumption classification.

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
#include <QTimer>

using requests::campos::inteiroDe;

void TF_Detalhe_Solicitacao_Compra_Usuario::HabilitaEmpenhoUsuario()
{
    db::TempQuery q;
    q->setSql(requests::sql::alteraEmpenho());
    q->paramByName(QStringLiteral("username")).setAsString(RetornaUsuario());
    q->open();
    const bool pode = !q->isEmpty() && q->fieldByName(QStringLiteral("Empenho")).asInteger() == 1;
    DBEdit14->setEnabled(pode);
    SpeedButton5->setEnabled(pode);
    if (!q->isEmpty())
        lblEmpenho->setEnabled(pode);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::verifica_conta_contabil(double codigo_empenho)
{
    Q_ContaContabil.close();
    Q_ContaContabil.paramByName(QStringLiteral("codigo_empenho")).setAsFloat(codigo_empenho);
    Q_ContaContabil.paramByName(QStringLiteral("codigo_empresa")).setValue(campo("codigo_empresa").value());
    Q_ContaContabil.open();
    if (!editando2())
        MainTable->edit();

    auto numero = [this](const char *nome) {
        return Q_ContaContabil.isEmpty() ? 0.0 : Q_ContaContabil.fieldByName(QString::fromLatin1(nome)).asFloat();
    };
    const double centroCusto = numero("possui_centro_custo");
    if (centroCusto == 1 && numero("possui_objeto_custo") == 1) {
        campo("CODIGO_OBJETO_CUSTO_ORCAMENTO")
            .setValue(Q_ContaContabil.fieldByName(QStringLiteral("codigo_objeto_custo")).value());
        campo("DESC_OBJETO_CUSTO_ORCAMENTO").setValue(Q_ContaContabil.fieldByName(QStringLiteral("descricao")).value());
        SpeedButton4->setEnabled(false);
        DBEdit12->setReadOnly(true);
    } else if (centroCusto != 0) {
        const bool livre = campo("APROVADO").asString() != QLatin1String("S");
        SpeedButton4->setEnabled(livre);
        DBEdit12->setReadOnly(!livre);
    } else {
        campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").clear();
        campo("DESC_OBJETO_CUSTO_ORCAMENTO").clear();
        SpeedButton4->setEnabled(false);
        DBEdit12->setReadOnly(true);
    }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit14Exit(QObject *)
{
    if (DBEdit14->text().trimmed().isEmpty() || tipoEstoque())
        return;
    const bool unificado = plano_contas_unificado == 1;

    // Existence.
    if (DBEdit2->text().trimmed().isEmpty()) {
        atribui("CODIGO_EMPENHO", QVariant());
        // Stopping puts the focus back into the account entry; the material
        // entry takes it right after (the emptied account checks nothing).
        QTimer::singleShot(0, DBEdit2, [material = DBEdit2] { material->setFocus(Qt::OtherFocusReason); });
        recusa(DBEdit2,
               unificado ? tr("Material deve ser informado antes de selecionar  a Conta contábil !")
                         : tr("Material deve ser informado antes de selecionar o empenho !"),
               false);
    }
    const qint64 conta = inteiroDe(DBEdit14->text());
    {
        db::TempQuery q;
        q->setSql(requests::sql::empenho());
        q->paramByName(QStringLiteral("empenho")).setAsInteger(conta);
        q->open();
        if (q->isEmpty()) {
            atribui("DESCRICAO_EMPENHO", QVariant());
            recusa(DBEdit14, unificado ? tr("Conta contábil inexistente !") : tr("Empenho Inexistente !"), true);
        }
        if (q->fieldByName(QStringLiteral("ativo")).asInteger() == 0)
            recusa(DBEdit14, tr("Empenho Desativado!!"), false);
    }
    atribui("DESCRICAO_EMPENHO",
            BuscaValor(QStringLiteral("VELTA_GER.EMPENHO"), QStringLiteral("descricao"),
                       QStringLiteral("codigo_empenho"), QString(), campo("CODIGO_EMPENHO").value()));
    if (unificado)
        verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());

    // Fit to the material.
    const qint64 material = inteiroDe(DBEdit2->text());
    db::TempQuery m;
    m->setSql(requests::sql::familiaGrupoMaterial());
    m->paramByName(QStringLiteral("cod_material")).setAsInteger(material);
    if (!unificado && classificacaoConsumoVisivel()) {
        m->open();
        if (m->isEmpty())
            return;
        Q_Checagem3.close();
        Q_Checagem3.paramByName(QStringLiteral("familia"))
            .setValue(m->fieldByName(QStringLiteral("codigo_familia")).value());
        Q_Checagem3.paramByName(QStringLiteral("grupo"))
            .setValue(m->fieldByName(QStringLiteral("codigo_grupo")).value());
        Q_Checagem3.paramByName(QStringLiteral("empenho")).setAsInteger(conta);
        Q_Checagem3.open();
        if (!Q_Checagem3.isEmpty() && !Q_Checagem3.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).isNull()) {
            atribui("CODIGO_OBJETO_CUSTO_ORCAMENTO",
                    Q_Checagem3.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).value());
            DBEdit12Exit(DBEdit12);
        }
        return;
    }
    if (!tipoAplicacaoDireta())
        return;
    m->open();
    if (m->isEmpty())
        recusa(DBEdit2, tr("Material não Existente !"), true);

    auto abreContas = [&](bool umCodigo) {
        Q_Verifica_conta_contabil.close();
        Q_Verifica_conta_contabil.setSql(requests::sql::verificaContaContabil(umCodigo));
        Q_Verifica_conta_contabil.paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setAsInteger(campo("CODIGO_EMPRESA").asInteger());
        Q_Verifica_conta_contabil.paramByName(QStringLiteral("CODIGO_GRUPO"))
            .setAsInteger(m->fieldByName(QStringLiteral("codigo_grupo")).asInteger());
        Q_Verifica_conta_contabil.paramByName(QStringLiteral("CODIGO_FAMILIA"))
            .setAsInteger(m->fieldByName(QStringLiteral("codigo_familia")).asInteger());
        if (umCodigo)
            Q_Verifica_conta_contabil.paramByName(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(conta);
        Q_Verifica_conta_contabil.open();
    };
    abreContas(true);
    if (!Q_Verifica_conta_contabil.isEmpty())
        return;
    abreContas(false);
    QString aviso;
    if (Q_Verifica_conta_contabil.isEmpty())
        aviso = tr("Código conta contábil informado não existe");
    else if (Q_Verifica_conta_contabil.fieldByName(QStringLiteral("mensagem")).asString() == QLatin1String("1"))
        aviso = tr("Conta contábil inválida para o material informado (Material: ") + campo("Material").asString()
            + QStringLiteral(").") + QLatin1Char('\r')
            + tr("Só serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do cadastro do grupo "
                 "deste material(Grupo: ")
            + campo("grupo").asString() + QStringLiteral(").");
    else
        aviso = tr("Conta contábil inválida para esta empresa");
    atribui("DESCRICAO_EMPENHO", QVariant());
    recusa(DBEdit14, aviso, false);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton5Click()
{
    if (DBEdit2->text().trimmed().isEmpty())
        recusa(DBEdit2, tr("Material deve ser informado antes de selecionar o empenho!"), false);
    DBEdit14->setFocus(Qt::OtherFocusReason);
    db::TempQuery m;
    m->setSql(requests::sql::familiaGrupoMaterial());
    m->paramByName(QStringLiteral("cod_material")).setAsInteger(inteiroDe(DBEdit2->text()));
    m->open();
    const QString sql = requests::sql::pesquisaConta(plano_contas_unificado == 1, campo("CODIGO_EMPRESA").asInteger(),
                                                     m->fieldByName(QStringLiteral("codigo_familia")).asInteger(),
                                                     m->fieldByName(QStringLiteral("codigo_grupo")).asInteger());
    framework::aplicaPesquisa(MainTable, DBEdit14, F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch),
                              [this] { DBEdit14Exit(DBEdit14); });
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit12Exit(QObject *)
{
    if (DBEdit12->text().trimmed().isEmpty() || !classificacaoConsumoVisivel())
        return;
    db::TempQuery q;
    q->setSql(requests::sql::objetoCusto());
    q->paramByName(QStringLiteral("objeto")).setAsInteger(inteiroDe(DBEdit12->text()));
    q->open();
    if (q->isEmpty()) {
        atribui("DESC_OBJETO_CUSTO_ORCAMENTO", QVariant());
        recusa(DBEdit12, tr("Objeto de Custo Inexistente !"), true);
    }
    if (q->fieldByName(QStringLiteral("Ativo")).asInteger() == 0)
        recusa(DBEdit12, tr("Objeto de Custo não esta Ativo!!"), false);
    atribui("DESC_OBJETO_CUSTO_ORCAMENTO",
            BuscaValor(QStringLiteral("VELTA_GER.OBJETO_CUSTO"), QStringLiteral("descricao"),
                       QStringLiteral("codigo_objeto_custo"), QString(),
                       campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").value()));
}

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton4Click()
{
    DBEdit12->setFocus(Qt::OtherFocusReason);
    std::optional<qint64> conta;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
        if (!Q_ContaContabil.isEmpty()
            && Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asInteger() > 1)
            conta = Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil")).asInteger();
    }
    framework::aplicaPesquisa(MainTable, DBEdit12,
                              F_PesquisaGlobal5->Open(requests::sql::pesquisaObjetoCusto(conta), 1, 2, 3, pgWordSearch),
                              [this] { DBEdit12Exit(DBEdit12); });
}
