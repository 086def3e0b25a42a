#pragma once
// The statements of the request detail screen, its attachments and the
// pending-requests dialog. Values typed by the user or read from the
// request are bound as parameters; the lookup statements, which the lookup
// dialog runs as plain text, take only numbers read from the request
// (written as numeric literals) and the session's own user.

#include <QString>
#include <QStringList>
#include <optional>

namespace requests::sql {

// Stock, consumption and pending purchases of a material (nine columns in
// panel order). Parameters: codigo_almoxarifado (0 = the stock row's or
// the material's own warehouse), codigo_material, data_solicitacao,
// codigo_empresa, ano_solicitacao, numero_solicitacao.
QStringList painelEstoque();

// The material among the stock rows (active group). Parameters:
// COD_MATERIAL and, with porAlmoxarifado, CODIGO_ALMOXARIFADO.
QStringList materialEstoque(bool somenteEstoque, bool porAlmoxarifado);
// The material when the user may request purchases of its family and
// group. Parameter: cod_material.
QStringList validacao();
// Names of the material, its family, group and unit, and whether its
// identification allows buying it. Parameter: material.
QStringList pesquisaMaterial();
// Parameter: material.
QStringList leadTime();
QStringList utilizaLeadTime();
// Description of an open service order. Parameter: sequencial_ordem_servico.
QStringList ordemServicoAberta();
// Parameter: cod_material.
QStringList tipoAplicacao();
QStringList familiaGrupoMaterial();

// Header entries.
QStringList empresaPermitida();    // p_codigo_empresa
QStringList almoxarifadoEmpresa(); // CODIGO_EMPRESA, CODIGO_ALMOXARIFADO
QStringList funcionario();         // funcionario

// Accounting classification.
QStringList checagem();      // familia, grupo
QStringList checagem2();     // familia, grupo
QStringList checagem3();     // familia, grupo, empenho
QStringList contaContabil(); // codigo_empenho, codigo_empresa
// The allowed accounts ("DESCRIÇÃO", "CÓDIGO", mensagem) for CODIGO_EMPRESA,
// CODIGO_FAMILIA and CODIGO_GRUPO; with umCodigo only CODIGO_EMPENHO. The
// filter is the statement's next-to-last line (empty for the whole list).
QStringList verificaContaContabil(bool umCodigo);
QStringList empenho();       // empenho
QStringList objetoCusto();   // objeto
QStringList alteraEmpenho(); // username

// Lookup statements.
QString pesquisaEmpresa();
QString pesquisaAlmoxarifado(qint64 empresa);
QString pesquisaFuncionario();
QString pesquisaOrdemServico();
// almoxarifado: the request's warehouse; none lists nothing when the stock
// rows are searched.
QString pesquisaMaterialLookup(bool porEstoque, bool somenteEstoque, std::optional<qint64> almoxarifado);
// unificado: only the accounts allowed for the company, family and group.
QString pesquisaConta(bool unificado, qint64 empresa, qint64 familia, qint64 grupo);
// contaContabil: only the cost objects linked to that account.
QString pesquisaObjetoCusto(std::optional<qint64> contaContabil);

// Attachments: their list (ano_solicitacao, numero_solicitacao, without
// the content), what the list writes (description and supplier flag), a
// new attachment with its content, and the content's size and slices
// (id_solicitacao_compra_anexos; inicio and tamanho in bytes, from 1).
QStringList anexos();
QStringList alteraAnexo();
QStringList excluiAnexo();
QStringList insereAnexo();
// A file's row; :anexo is the handle of its content sent in slices.
QStringList insereArquivoAnexo();
// The content of a file being added, in slices: made from the first (:fatia,
// returns the handle), a further slice at byte :inicio, dropped once stored.
QStringList criaConteudoAnexo();
QStringList escreveConteudoAnexo();
QStringList descartaConteudoAnexo();
QStringList tamanhoAnexo();
QStringList fatiaAnexo();

// Two ways of counting, chosen by the configuration row; only the branch
// whose condition on c.utiliza_baixa_solicit_compra holds returns rows.
// Write-offs in use: per request, the quantity of the requests dated up to
// the base day less the quantity of those written off up to it (a material
// without stock rows lists nothing). Not in use: the requests up to the base
// day whose purchase process has no order, but the request being shown.
// A company or warehouse of 0 lets every one through (a request without one
// is no company or warehouse, and stays out).
// Parameters: p_codigo_material, p_codigo_empresa, p_codigo_almoxarifado,
// p_data_base, p_ano_solicitacao, p_numero_solicitacao.
QStringList solicitacoesPendentes();

} // namespace requests::sql
