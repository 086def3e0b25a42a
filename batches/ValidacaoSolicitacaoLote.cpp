/*
 * Checks one purchase request of a batch before it is saved, stopping the save with a message and
 * an Abort exception at the first check that fails. valida first queues the reads the checks will
 * need in a ReadAhead and sends them together. It then runs the approval-authority rules
 * (RegrasDeAlcada), followed by a fixed chain of material, approval, cost-object, account, date,
 * requester and stock checks, each opening its own query built by prepara, the same builder
 * leAntes uses. Some checks also write fields of the request (unit, approval state, cost object,
 * account) that later checks read, so their order matters.
 */
#include "ValidacaoSolicitacaoLote.h"

#include "ValidacaoSql.h"

#include "data/U_Rotinas.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/MessageBox.h"

#include <QDate>
#include <QStringList>

namespace batches {

namespace {

// Shows the message with one OK button and throws Abort so the save stops. Unlike recusa, no field
// of the detail screen is focused, which is why RegrasDeAlcada and the last stock check use it.
[[noreturn]] void interrompe(const QString &texto, ui::MsgType tipo)
{
    ui::messageDlg(texto, tipo, ui::MsgButtons::Ok);
    throw Abort();
}

// --- Approval-authority rules ---------------------------------------------------

// The company's switch of the rules, for the request's company.
void preparaAlcadas(db::Query &q, const db::Query &solicitacao)
{
    // A NULL company binds as NULL, otherwise as a whole number. Both ativas and the read-ahead go
    // through here, so they build the same query.
    const db::Field &empresa = solicitacao.fieldByName(QStringLiteral("CODIGO_EMPRESA"));
    q.setSql(ValidacaoSql::parametroAlcadas());
    q.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(empresa.isNull() ? QVariant() : QVariant(empresa.asInteger()));
}

// The messages of one kind of item, already carrying its codes and names.
struct MensagensDeAlcada {
    // semRegra is used when the item has no rule at all, niveisDivergem when its fixed levels
    // differ and valoresDivergem when its value bands differ; confere reports them in that order.
    QString semRegra, niveisDivergem, valoresDivergem;
};

// Checks that the new item has rules and that its rule set adds nothing to
// the reference item's (the batch's first stored request). The comparison
// is one-way: a subset of the reference item's rules passes.
class RegrasDeAlcada {
    Q_DECLARE_TR_FUNCTIONS(RegrasDeAlcada)
public:
    RegrasDeAlcada(const db::Query &solicitacao, db::Query &primeiroItem)
        : m_solicitacao(solicitacao), m_primeiroItem(primeiroItem)
    {
    }

    // With the switch off nothing is checked. Otherwise the reference item is read first, which
    // may already abort on mixed types. A direct-application item (TIPO 2) is compared by cost
    // object, and any other type by family and group.
    void verifica()
    {
        if (!ativas())
            return;
        leReferencia();
        if (aplicacaoDireta())
            confere(ValidacaoSql::regraPorObjetoCusto(), {m_refObjeto}, mensagensObjetoCusto());
        else
            confere(ValidacaoSql::regraPorGrupo(), {m_refFamilia, m_refGrupo}, mensagensGrupo());
    }

    // What verifica reads before it knows the reference item: the switch,
    // the reference item and whether the new item has rules.
    void leAntes(db::ReadAhead &adiante) const
    {
        // The three reads are added in the order verifica opens them. preparaReferencia only binds
        // the batch id, so the reference read gets its SQL copied from m_primeiroItem here.
        preparaAlcadas(adiante.add(), m_solicitacao);
        preparaReferencia(adiante.add(m_primeiroItem.sql()));
        preparaExiste(adiante.add(), regra());
    }

private:
    // Only TIPO 2 counts as direct application; 1 and any other value go by family and group.
    bool aplicacaoDireta() const { return valor("TIPO").asInteger() == 2; }
    TipoDeRegra regra() const
    {
        return aplicacaoDireta() ? ValidacaoSql::regraPorObjetoCusto() : ValidacaoSql::regraPorGrupo();
    }
    // The new item's own columns of its kind of rule, as whole numbers.
    QVariantList item() const
    {
        // The list is matched to regra.chaves by position in preparaExiste and preparaDiverge, so
        // its order must follow the keys of the rule kind.
        return inteiros(aplicacaoDireta()
                            ? QVariantList{valor("CODIGO_OBJETO_CUSTO_ORCAMENTO").value()}
                            : QVariantList{valor("CODIGO_FAMILIA").value(), valor("CODIGO_GRUPO").value()});
    }

    const db::Field &valor(const char *nome) const { return m_solicitacao.fieldByName(QString::fromLatin1(nome)); }

    QVariant empresa() const
    {
        const db::Field &f = valor("CODIGO_EMPRESA");
        return f.isNull() ? QVariant() : QVariant(f.asInteger());
    }

    bool ativas() const
    {
        db::TempQuery q;
        preparaAlcadas(*q, m_solicitacao);
        q->open();
        // The rules count as active only when the company has a switch row whose first column is
        // 1; a company without a row is treated as off.
        return !q->isEmpty() && q->field(0).asInteger() == 1;
    }

    // The batch's reference item; mixing types in one batch is refused.
    void preparaReferencia(db::Query &q) const
    {
        // Only the parameter is set here; the SQL is whatever the given query already carries.
        q.paramByName(QStringLiteral("id_solicitacao_lote")).setValue(codigoOuNulo("ID_SOLICITACAO_LOTE"));
    }

    void leReferencia()
    {
        // Closed and rebound so that open runs again for the current batch id rather than reusing
        // an earlier result.
        m_primeiroItem.close();
        preparaReferencia(m_primeiroItem);
        m_primeiroItem.open();
        // A batch with no stored request has no reference; confere then only checks that the new
        // item has a rule.
        m_temReferencia = !m_primeiroItem.isEmpty();
        if (!m_temReferencia)
            return;
        m_primeiroItem.first();
        auto ref
            = [this](const char *nome) { return m_primeiroItem.fieldByName(QString::fromLatin1(nome)).asInteger(); };
        m_refObjeto = ref("codigo_objeto_custo_orcamento");
        m_refFamilia = ref("codigo_familia");
        m_refGrupo = ref("codigo_grupo");
        // The types of the reference item and the new one must match, e.g. a reference of type 1
        // and a new item of type 2 are refused before any rule is compared.
        if (ref("tipo") != valor("TIPO").asInteger())
            interrompe(
                tr("Não é permitido misturar itens de \"Aplicação Direta\" e \"Estoque\"  no mesma solicitação de "
                   "compras"),
                ui::MsgType::Warning);
    }

    QVariant codigoOuNulo(const char *nome) const
    {
        const db::Field &f = valor(nome);
        return f.isNull() ? QVariant() : QVariant(f.asInteger());
    }

    MensagensDeAlcada mensagensObjetoCusto() const
    {
        const QString co = valor("CODIGO_OBJETO_CUSTO_ORCAMENTO").asString();
        const QString desc = valor("DESC_OBJETO_CUSTO_ORCAMENTO").asString();
        return {tr("Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de "
                   "compras tipo \"Aplicação Direta\" para o \nObjeto de Custo: %1 - %2")
                    .arg(co, desc),
                tr("Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto "
                   "de Custo %1 - %2 diverge da regra dos ítens já incluídos!")
                    .arg(co, desc),
                tr("Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) "
                   "para o Objeto de Custo %1 - %2 diverge da regra dos ítens já incluídos!")
                    .arg(co, desc)};
    }

    MensagensDeAlcada mensagensGrupo() const
    {
        const QString fam = valor("CODIGO_FAMILIA").asString();
        const QString famn = valor("FAMILIA").asString();
        const QString grp = valor("CODIGO_GRUPO").asString();
        const QString grpn = valor("GRUPO").asString();
        return {tr("Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de "
                   "compras tipo \"Estoque\" para a Família: %1 - %2 e o Grupo: %3 - %4")
                    .arg(fam, famn, grp, grpn),
                tr("Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família "
                   "%1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!")
                    .arg(fam, famn, grp, grpn),
                tr("Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) "
                   "para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!")
                    .arg(fam, famn, grp, grpn)};
    }

    // The item's own columns as whole numbers (NULL stays NULL).
    static QVariantList inteiros(const QVariantList &valores)
    {
        QVariantList r;
        for (const QVariant &v : valores)
            r << (v.isNull() ? QVariant() : QVariant(qint64(qRound64(v.toDouble()))));
        return r;
    }

    void confere(const TipoDeRegra &regra, const QVariantList &referencia, const MensagensDeAlcada &m)
    {
        if (m_temReferencia) { // both comparisons go with the first read
            db::ReadAhead adiante;
            // false queues the fixed-level comparison and true the value-band one, the same order
            // in which diverge is called below.
            for (const bool porValor : {false, true})
                preparaDiverge(adiante.add(), regra, porValor, referencia);
            adiante.send();
        }
        // A missing rule is reported before any comparison, so an item without rules never reaches
        // the divergence checks.
        if (!existeRegra(regra))
            interrompe(m.semRegra, ui::MsgType::Warning);
        if (!m_temReferencia)
            return;
        // Any row returned means the new item has a rule row the reference lacks; having fewer
        // rules than the reference passes.
        if (diverge(regra, false, referencia))
            interrompe(m.niveisDivergem, ui::MsgType::Warning);
        if (diverge(regra, true, referencia))
            interrompe(m.valoresDivergem, ui::MsgType::Warning);
    }

    void preparaExiste(db::Query &q, const TipoDeRegra &regra) const
    {
        const QVariantList novo = item();
        q.setSql(ValidacaoSql::regraExiste(regra));
        q.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa());
        // Key i takes the new item's value i, so item() must yield one value per key of the rule
        // kind.
        for (int i = 0; i < regra.chaves.size(); ++i)
            q.paramByName(regra.chaves[i]).setValue(novo[i]);
    }

    bool existeRegra(const TipoDeRegra &regra) const
    {
        db::TempQuery q;
        preparaExiste(*q, regra);
        q->open();
        return !q->isEmpty();
    }

    // Rows of the new item's rules (fixed levels, or value bands) that the
    // reference item's rules lack.
    void preparaDiverge(db::Query &q, const TipoDeRegra &regra, bool porValor, const QVariantList &referencia) const
    {
        const QVariantList novo = item();
        q.setSql(ValidacaoSql::regraDiverge(regra, porValor));
        q.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa());
        for (int i = 0; i < regra.chaves.size(); ++i) {
            // The _1 parameters carry the new item and the _2 parameters the reference; swapping
            // them would turn the subset test around.
            q.paramByName(regra.chaves[i] + QStringLiteral("_1")).setValue(novo[i]);
            q.paramByName(regra.chaves[i] + QStringLiteral("_2")).setValue(referencia[i]);
        }
    }

    bool diverge(const TipoDeRegra &regra, bool porValor, const QVariantList &referencia) const
    {
        db::TempQuery q;
        preparaDiverge(*q, regra, porValor, referencia);
        q->open();
        return !q->isEmpty();
    }

    const db::Query &m_solicitacao;
    db::Query &m_primeiroItem;
    bool m_temReferencia = false;
    // These stay 0 until leReferencia finds a reference, and they are only used when
    // m_temReferencia is set.
    qint64 m_refObjeto = 0, m_refFamilia = 0, m_refGrupo = 0;
};

} // namespace

// Prepares the query RegrasDeAlcada reads as the batch's reference item. Only the database and SQL
// are set here; the batch id is bound for each request in preparaReferencia.
void preparaDadosPrimeiroItemIncluido(db::Query &query)
{
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(ValidacaoSql::primeiroItemIncluido());
}

// The username parameter of this query is bound each time objetoCustoExigidoPelaConta runs, never
// here.
void preparaFuncionario(db::Query &query)
{
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(ValidacaoSql::funcionarioDoUsuario(QStringLiteral("2073")));
}

ValidacaoSolicitacaoLote::ValidacaoSolicitacaoLote(Contexto contexto) : m_c(std::move(contexto)) { }

void ValidacaoSolicitacaoLote::valida()
{
    // The chain's reads, on the record as it stands, go ahead together;
    // each check then decides in its turn (a read a check changed the values
    // of goes to the server then).
    db::ReadAhead adiante;
    // leAntes must follow the conditions of the chain below so that the queued reads are the ones
    // the checks open.
    leAntes(adiante);
    adiante.send();
    // The authority rules run first, so a mixed-type or rule failure is reported before any
    // material check.
    RegrasDeAlcada(m_c.solicitacao, m_c.primeiroItem).verifica();
    if (m_c.detalhe.utilizaBaixaSolicitCompra() == 1)
        materialNoAlmoxarifado();
    // The order is needed. materialPermitido stores the family and group names that grupoAtivo's
    // message shows. liberadoParaCompra stores m_confirma and m_agora, which situacaoAprovacao
    // uses.
    materialDesbloqueado();
    materialPermitido();
    materialNaoEProduto();
    materialCompativelComOTipo();
    unidadePadrao();
    liberadoParaCompra();
    grupoAtivo();
    situacaoAprovacao();
    if (m_c.detalhe.planoContasUnificado() == 1 && classificacaoConsumo())
        objetoCustoExigidoPelaConta();
    // A cost object filled in just above by objetoCustoExigidoPelaConta is also checked here,
    // since the field is read after that step.
    if (!campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").isNull() && classificacaoConsumo())
        objetoCustoPermitidoAoUsuario();
    quantidadePositiva();
    if (m_c.detalhe.planoContasUnificado() == 1 && classificacaoConsumo())
        regrasDaConta();
    // For a type 1 request the account and cost object are overwritten from the material's stock
    // and the warehouse, after the cost-object checks above have already run.
    if (campo("TIPO").asInteger() == 1)
        contaEObjetoCustoDoEstoque();
    // The detail screen's leave-account handling runs whenever an account is typed, before the
    // date and account checks.
    saiContaInformada();
    previsaoNaoAnteriorAoLote();
    if (classificacaoConsumo())
        contaInformada();
    solicitanteInformado();
    estoqueCadastrado();
}

void ValidacaoSolicitacaoLote::leAntes(db::ReadAhead &adiante)
{
    RegrasDeAlcada(m_c.solicitacao, m_c.primeiroItem).leAntes(adiante);
    QList<Leitura> leituras;
    // Reads are added in the order the checks use them; the blocked-material read is only queued
    // when a block callback was given.
    if (m_c.detalhe.utilizaBaixaSolicitCompra() == 1)
        leituras << Leitura::MaterialNoAlmoxarifado;
    if (m_c.materialBloqueado)
        preparaMaterialBloqueado(adiante.add(), campo("CODIGO_MATERIAL").asFloat());
    leituras << Leitura::MaterialPermitido << Leitura::MaterialProduto << Leitura::MaterialTipo
             << Leitura::UnidadePadrao << Leitura::LiberacaoParaCompra << Leitura::GrupoAtivo;
    // This is the same condition that guards objetoCustoExigidoPelaConta and regrasDaConta in
    // valida. The reads of regrasDaConta are not queued here and go to the server when it runs.
    const bool unificado = m_c.detalhe.planoContasUnificado() == 1 && classificacaoConsumo();
    if (unificado)
        leituras << Leitura::ContaExigeObjetoCusto;
    // This is decided on the cost object as it stands before the chain. An object filled in later
    // is read when objetoCustoPermitidoAoUsuario runs.
    if (!campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").isNull() && classificacaoConsumo())
        leituras << Leitura::ObjetoCustoDoUsuario;
    if (campo("TIPO").asInteger() == 1)
        leituras << Leitura::ContaDoEstoque << Leitura::ObjetoCustoDoAlmoxarifado;
    leituras << Leitura::EstoqueCadastrado;
    for (const Leitura l : std::as_const(leituras))
        prepara(l, adiante.add());
}

// The single builder of each kind of read, shared by leAntes and the checks. The parameter names
// differ in spelling and case from read to read, so copy them as they stand.
void ValidacaoSolicitacaoLote::prepara(Leitura leitura, db::Query &q)
{
    switch (leitura) {
    case Leitura::MaterialNoAlmoxarifado:
        // The SQL chosen depends on whether the request is of type 1.
        q.setSql(ValidacaoSql::materialNoAlmoxarifado(campo("TIPO").asInteger() == 1));
        ligaCodigo(q.paramByName(QStringLiteral("cod_material")), "CODIGO_MATERIAL");
        ligaCodigo(q.paramByName(QStringLiteral("codigo_almoxarifado")), "CODIGO_ALMOXARIFADO");
        break;
    case Leitura::MaterialPermitido:
        q.setSql(ValidacaoSql::materialPermitido());
        ligaCodigo(q.paramByName(QStringLiteral("CODIGO_MATERIAL")), "CODIGO_MATERIAL");
        break;
    case Leitura::MaterialProduto:
        q.setSql(ValidacaoSql::materialProduto());
        ligaCodigo(q.paramByName(QStringLiteral("material")), "CODIGO_MATERIAL");
        break;
    case Leitura::MaterialTipo:
        q.setSql(ValidacaoSql::materialTipo());
        ligaCodigo(q.paramByName(QStringLiteral("cod_material")), "CODIGO_MATERIAL");
        break;
    case Leitura::UnidadePadrao:
        q.setSql(ValidacaoSql::unidadePadrao());
        ligaCodigo(q.paramByName(QStringLiteral("material")), "CODIGO_MATERIAL");
        break;
    case Leitura::LiberacaoParaCompra:
        q.setSql(ValidacaoSql::liberacaoParaCompra());
        ligaCodigo(q.paramByName(QStringLiteral("material")), "CODIGO_MATERIAL");
        break;
    case Leitura::GrupoAtivo:
        q.setSql(ValidacaoSql::grupoAtivo());
        ligaCodigo(q.paramByName(QStringLiteral("CODIGO_MATERIAL")), "CODIGO_MATERIAL");
        break;
    case Leitura::ContaExigeObjetoCusto:
        q.setSql(ValidacaoSql::contaExigeObjetoCusto());
        ligaCodigo(q.paramByName(QStringLiteral("codigo_empenho")), "CODIGO_EMPENHO");
        ligaCodigo(q.paramByName(QStringLiteral("codigo_empresa")), "CODIGO_EMPRESA");
        break;
    case Leitura::ObjetoCustoDoUsuario:
        q.setSql(ValidacaoSql::objetoCustoDoUsuario());
        ligaCodigo(q.paramByName(QStringLiteral("Codigo_Objeto_Custo")), "CODIGO_OBJETO_CUSTO_ORCAMENTO");
        // Bound as text from the cached user name, not from a field of the request.
        q.paramByName(QStringLiteral("username")).setAsString(usuario());
        break;
    case Leitura::ContaDoEstoque:
        q.setSql(ValidacaoSql::contaDoEstoque());
        ligaCodigo(q.paramByName(QStringLiteral("codigo_material")), "CODIGO_MATERIAL");
        ligaCodigo(q.paramByName(QStringLiteral("codigo_empresa")), "CODIGO_EMPRESA");
        break;
    case Leitura::ObjetoCustoDoAlmoxarifado:
        q.setSql(ValidacaoSql::objetoCustoDoAlmoxarifado());
        ligaCodigo(q.paramByName(QStringLiteral("codigo_almoxarifado")), "CODIGO_ALMOXARIFADO");
        break;
    case Leitura::EstoqueCadastrado:
        q.setSql(ValidacaoSql::estoqueCadastrado());
        ligaCodigo(q.paramByName(QStringLiteral("CODIGO_ALMOXARIFADO")), "CODIGO_ALMOXARIFADO");
        ligaCodigo(q.paramByName(QStringLiteral("CODIGO_MATERIAL")), "CODIGO_MATERIAL");
        break;
    }
}

// --- Helpers ------------------------------------------------------------------

db::Field &ValidacaoSolicitacaoLote::campo(const char *nome) const
{
    // Returns the request record's own field, so writes through it change the row being saved.
    return m_c.solicitacao.fieldByName(QString::fromLatin1(nome));
}

void ValidacaoSolicitacaoLote::ligaCodigo(db::Param &param, const char *nome) const
{
    // A NULL code binds as NULL rather than as a number.
    const db::Field &f = campo(nome);
    if (f.isNull())
        param.setValue(QVariant());
    else
        param.setAsInteger(f.asInteger());
}

bool ValidacaoSolicitacaoLote::classificacaoConsumo() const { return m_c.detalhe.classificacaoConsumoVisivel(); }

// Cached after the first call; an empty name from RetornaUsuario is asked for again on each call.
const QString &ValidacaoSolicitacaoLote::usuario()
{
    if (m_usuario.isEmpty())
        m_usuario = RetornaUsuario();
    return m_usuario;
}

// Because this always throws, no code after a recusa call runs; the checks rely on that, e.g.
// moving to the first row only after an empty result was refused.
void ValidacaoSolicitacaoLote::recusa(const QString &texto, ui::MsgType tipo, Campo campo)
{
    ui::messageDlg(texto, tipo, ui::MsgButtons::Ok);
    m_c.detalhe.focaCampo(campo);
    throw Abort();
}

// Uses the family and group stored by materialPermitido, which runs before grupoAtivo in valida.
QString ValidacaoSolicitacaoLote::mensagemGrupoDesativado() const
{
    return tr("Não será possível comprar este material, pois o grupo do mesmo está desativado! \n(FAMILIA = %1 - %2; "
              "GRUPO = %3 - %4)")
        .arg(m_codigoFamilia, m_familia, m_codigoGrupo, m_grupo);
}

// --- Material -----------------------------------------------------------------

void ValidacaoSolicitacaoLote::materialNoAlmoxarifado()
{
    db::TempQuery q;
    prepara(Leitura::MaterialNoAlmoxarifado, *q);
    q->open();
    // No row means the material is not stocked in the chosen warehouse.
    if (q->isEmpty())
        recusa(tr("Material não pertence ao almoxarifado informado, verifique!"), ui::MsgType::Information,
               Campo::Almoxarifado);
}

void ValidacaoSolicitacaoLote::materialDesbloqueado()
{
    // A refusal needs both a callback and a true answer for the material code; without a callback
    // the check passes.
    if (m_c.materialBloqueado && m_c.materialBloqueado(campo("CODIGO_MATERIAL").asFloat()))
        recusa(tr("Não é possível realizar esta operação com um material bloqueado !"), ui::MsgType::Error,
               Campo::Almoxarifado);
}

void ValidacaoSolicitacaoLote::materialPermitido()
{
    db::TempQuery q;
    prepara(Leitura::MaterialPermitido, *q);
    q->open();
    if (q->isEmpty())
        recusa(tr("Material inexistente ou não permitido!"), ui::MsgType::Error, Campo::Almoxarifado);
    // Reached only with a row, since an empty result was refused above.
    q->first();
    m_codigoFamilia = q->fieldByName(QStringLiteral("codigo_familia")).asString();
    m_familia = q->fieldByName(QStringLiteral("familia")).asString();
    m_codigoGrupo = q->fieldByName(QStringLiteral("codigo_grupo")).asString();
    m_grupo = q->fieldByName(QStringLiteral("grupo")).asString();
    // A group flagged inactive is refused here already; grupoAtivo later makes its own read as
    // well.
    if (q->fieldByName(QStringLiteral("grupo_ativo")).asInteger() == 0)
        recusa(mensagemGrupoDesativado(), ui::MsgType::Error, Campo::Almoxarifado);
}

void ValidacaoSolicitacaoLote::materialNaoEProduto()
{
    db::TempQuery q;
    prepara(Leitura::MaterialProduto, *q);
    q->open();
    // Any row means the material is a product, which a request may not take.
    if (!q->isEmpty())
        recusa(tr("ATENÇÃO: Informe um material válido, pois este, é um produto !"), ui::MsgType::Error,
               Campo::Almoxarifado);
}

void ValidacaoSolicitacaoLote::materialCompativelComOTipo()
{
    db::TempQuery q;
    prepara(Leitura::MaterialTipo, *q);
    q->open();
    // No row places no restriction. Only a direct-application material (aplicacao_direta 1) in a
    // stock request (TIPO 1) is refused; stock material fits both types.
    if (q->isEmpty())
        return;
    q->first();
    if (q->fieldByName(QStringLiteral("aplicacao_direta")).asInteger() == 1 && campo("TIPO").asInteger() == 1)
        recusa(tr("Material imcompatível com o tipo de solicitação\nPara o tipo de soliticação:\n1) ESTOQUE: somente "
                  "serão aceitos materiais de estoque\n2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais "
                  "de aplicação direta"),
               ui::MsgType::Error, Campo::Almoxarifado);
}

void ValidacaoSolicitacaoLote::unidadePadrao()
{
    db::TempQuery q;
    prepara(Leitura::UnidadePadrao, *q);
    q->open();
    if (q->isEmpty())
        recusa(tr("ATENÇÃO: Este material não possui uma unidade conversão default !"), ui::MsgType::Error,
               Campo::Almoxarifado);
    q->first();
    // The request's unit is overwritten with the material's default conversion unit.
    campo("CODIGO_UNIDADE_MEDIDA").setAsString(q->fieldByName(QStringLiteral("unidade_medida")).asString());
}

void ValidacaoSolicitacaoLote::liberadoParaCompra()
{
    db::TempQuery q;
    prepara(Leitura::LiberacaoParaCompra, *q);
    q->open();
    q->first();
    // Both values are kept for situacaoAprovacao and are read before the release checks can
    // refuse.
    m_confirma = q->fieldByName(QStringLiteral("confirma_compra")).asInteger();
    m_agora = q->fieldByName(QStringLiteral("data_aprovacao")).asDateTime();
    // No row (a material without identification) reads as not released.
    if (q->fieldByName(QStringLiteral("data_visto")).isNull())
        recusa(tr("ATENÇÃO: Este material não está liberado para compra.\nPor favor entre em contato com o "
                  "Departamento de Compras."),
               ui::MsgType::Error, Campo::Almoxarifado);
    // A material seen by purchasing is still refused when efetua_compra is 0.
    if (q->fieldByName(QStringLiteral("efetua_compra")).asInteger() == 0)
        recusa(tr("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "),
               ui::MsgType::Error, Campo::Almoxarifado);
}

void ValidacaoSolicitacaoLote::grupoAtivo()
{
    db::TempQuery q;
    prepara(Leitura::GrupoAtivo, *q);
    q->open();
    if (q->isEmpty())
        recusa(mensagemGrupoDesativado(), ui::MsgType::Error, Campo::Almoxarifado);
}

// --- Approval state -------------------------------------------------------------

void ValidacaoSolicitacaoLote::situacaoAprovacao()
{
    db::Field &aprovado = campo("APROVADO");
    db::Field &data = campo("DATA_APROVACAO");
    db::Field &autorizante = campo("AUTORIZANTE");
    // A request counts as new while no approval state is stored for it. The
    // state a failed save derived is not stored: it is derived again, so a
    // material changed since then gets its own state.
    if (!aprovado.oldValue().toString().isEmpty())
        return;
    aprovado.clear();
    data.clear();
    autorizante.clear();
    // With confirma_compra 0 the request is approved ('S') with the read approval time and the
    // current user as authoriser. With 1 it waits ('P'). Any other value leaves all three fields
    // cleared.
    if (m_confirma == 0) {
        aprovado.setAsString(QStringLiteral("S"));
        data.setAsDateTime(m_agora);
        autorizante.setAsString(usuario());
    } else if (m_confirma == 1) {
        aprovado.setAsString(QStringLiteral("P"));
    }
}

// --- Cost object and account ------------------------------------------------------

void ValidacaoSolicitacaoLote::objetoCustoExigidoPelaConta()
{
    db::TempQuery q;
    prepara(Leitura::ContaExigeObjetoCusto, *q);
    q->open();
    if (q->isEmpty())
        return;
    q->first();
    db::Field &objeto = campo("CODIGO_OBJETO_CUSTO_ORCAMENTO");
    // Goes on only when the account requires a cost centre and no cost object was entered.
    if (q->fieldByName(QStringLiteral("possui_centro_custo")).asInteger() != 1 || !objeto.isNull())
        return;
    db::Query &f = m_c.funcionario;
    // Closed and rebound so the employee row follows the current user on every save.
    f.close();
    f.paramByName(QStringLiteral("username")).setAsString(usuario());
    f.open();
    // With no employee row the object is left NULL without a refusal; a row whose cost object is
    // NULL is refused.
    if (!f.isEmpty()) {
        f.first();
        if (f.fieldByName(QStringLiteral("codigo_objeto_custo")).isNull())
            recusa(tr("ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!"), ui::MsgType::Error,
                   Campo::ObjetoCusto);
    }
    // For example, an employee row with cost object 40 sets the request's object to 40, which
    // objetoCustoPermitidoAoUsuario then checks.
    objeto.setValue(f.isEmpty() ? QVariant() : f.fieldByName(QStringLiteral("codigo_objeto_custo")).value());
}

void ValidacaoSolicitacaoLote::objetoCustoPermitidoAoUsuario()
{
    db::TempQuery q;
    prepara(Leitura::ObjetoCustoDoUsuario, *q);
    q->open();
    if (q->isEmpty())
        recusa(tr("ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !"),
               ui::MsgType::Error, Campo::ObjetoCusto);
}

void ValidacaoSolicitacaoLote::quantidadePositiva()
{
    // Zero and negative quantities are refused; a fraction such as 0.5 passes.
    if (campo("QUANTIDADE").asFloat() <= 0)
        recusa(tr("A quantidade deve ser maior ZERO !"), ui::MsgType::Error, Campo::Quantidade);
}

void ValidacaoSolicitacaoLote::regrasDaConta()
{
    // The detail screen loads the account. When its query is not open, every value read through
    // daConta is NULL, so the rules below are skipped or cleared.
    m_c.detalhe.verificaContaContabil(campo("CODIGO_EMPENHO").asFloat());
    const db::Query &conta = m_c.detalhe.contaContabil();
    auto daConta = [&conta](const char *nome) {
        const db::Field *f = conta.isActive() ? conta.findField(QString::fromLatin1(nome)) : nullptr;
        return f ? f->value() : QVariant();
    };
    db::Field &objeto = campo("CODIGO_OBJETO_CUSTO_ORCAMENTO");

    // When the account has cost objects, the request's object must appear in the account's
    // allocation table; a NULL object is bound as NULL.
    if (daConta("possui_objeto_custo").toInt() >= 1) {
        db::TempQuery q;
        q->setSql(ValidacaoSql::objetoCustoDaConta());
        const QVariant contaContabil = daConta("codigo_conta_contabil");
        q->paramByName(QStringLiteral("codigo_conta_contabil"))
            .setValue(contaContabil.isNull() ? QVariant() : QVariant(qint64(qRound64(contaContabil.toDouble()))));
        ligaCodigo(q->paramByName(QStringLiteral("codigo_objeto_custo")), "CODIGO_OBJETO_CUSTO_ORCAMENTO");
        q->open();
        if (q->isEmpty())
            recusa(tr("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                   ui::MsgType::Error, Campo::ObjetoCusto);
    }

    // An account without a cost centre clears any cost object on the request.
    if (daConta("possui_centro_custo").toInt() == 0 && !objeto.isNull())
        objeto.clear();

    // Without an account there is nothing to check for visibility.
    if (campo("CODIGO_EMPENHO").isNull())
        return;
    db::TempQuery q;
    q->setSql(ValidacaoSql::contaVisivelNoFinanceiro());
    ligaCodigo(q->paramByName(QStringLiteral("CODIGO_EMPRESA")), "CODIGO_EMPRESA");
    ligaCodigo(q->paramByName(QStringLiteral("CODIGO_EMPENHO")), "CODIGO_EMPENHO");
    q->open();
    if (q->isEmpty())
        recusa(tr("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro "
                  "de Plano de Contas! "),
               ui::MsgType::Error, Campo::Conta);
}

void ValidacaoSolicitacaoLote::contaEObjetoCustoDoEstoque()
{
    {
        // The inner block ends the first query's scope so the same name can be used for the second
        // read.
        db::TempQuery q;
        prepara(Leitura::ContaDoEstoque, *q);
        q->open();
        if (!q->isEmpty()) {
            q->first();
            // The account is only replaced when the stock has one; otherwise the entered account
            // stays.
            campo("CODIGO_EMPENHO").setValue(q->fieldByName(QStringLiteral("codigo_conta_contabil")).value());
        }
    }
    db::TempQuery q;
    prepara(Leitura::ObjetoCustoDoAlmoxarifado, *q);
    q->open();
    if (!q->isEmpty()) {
        q->first();
        campo("CODIGO_OBJETO_CUSTO_ORCAMENTO").setValue(q->fieldByName(QStringLiteral("codigo_objeto_custo")).value());
    }
}

void ValidacaoSolicitacaoLote::saiContaInformada()
{
    // Runs only when account text was typed; spaces alone count as empty.
    if (!m_c.detalhe.textoCampo(Campo::Conta).trimmed().isEmpty())
        m_c.detalhe.saiContaContabil();
}

void ValidacaoSolicitacaoLote::contaInformada()
{
    if (!m_c.detalhe.textoCampo(Campo::Conta).trimmed().isEmpty())
        return;
    // Reads the configuration directly, not through the detail screen, only to word the message: 0
    // asks for the commitment (Empenho), anything else for the account.
    const bool empenho = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 0;
    recusa(empenho ? tr("É necessário informar o Empenho !") : tr("É necessário informar a Conta contábil!"),
           ui::MsgType::Error, Campo::Conta);
}

// --- Dates, requester, stock record -------------------------------------------------

void ValidacaoSolicitacaoLote::previsaoNaoAnteriorAoLote()
{
    // The date is taken from the screen text in day/month/year form; text in any other form does
    // not parse and is refused below.
    const QString mostrada = m_c.detalhe.textoCampo(Campo::PrevisaoEntrega).trimmed();
    const QDate previsao = QDate::fromString(mostrada, QStringLiteral("dd/MM/yyyy"));
    const db::Field &dataLote = m_c.lote.fieldByName(QStringLiteral("DATA_SOLICITACAO"));
    // An empty (or unreadable) delivery date counts as earlier than any
    // request date.
    if (previsao.isValid() && previsao >= dataLote.asDateTime().date())
        return;
    // A delivery date equal to the request date passes. The message shows the typed text only when
    // it could be read.
    recusa(tr("A data de solicitação (%1)\nnão pode ser maior do que a\ndata prevista para entrega (%2).")
               .arg(dataLote.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                    previsao.isValid() ? mostrada : QString()),
           ui::MsgType::Warning, Campo::PrevisaoEntrega);
}

void ValidacaoSolicitacaoLote::solicitanteInformado()
{
    // The text is trimmed, so a requester of only spaces is refused.
    if (m_c.detalhe.textoCampo(Campo::Solicitante).trimmed().isEmpty())
        recusa(tr("Precisa digitar Solicitante !"), ui::MsgType::Error, Campo::Solicitante);
}

void ValidacaoSolicitacaoLote::estoqueCadastrado()
{
    db::TempQuery q;
    prepara(Leitura::EstoqueCadastrado, *q);
    q->open();
    // The last check, using interrompe, so no field is focused when the warehouse has no stock
    // record for the material.
    if (q->isEmpty())
        interrompe(tr("ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!"),
                   ui::MsgType::Error);
}

} // namespace batches
