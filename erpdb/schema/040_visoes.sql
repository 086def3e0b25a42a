-- Views of purchase requests and warehouses. Requests and warehouses are
-- shown only for the companies the database user may see: the permission is
-- asked once per company, not once per row.

CREATE VIEW velta.v_empresa_permitida AS
  SELECT e.codigo_empresa
    FROM velta_fis.empresa e
   WHERE velta.permissao_empresa(e.codigo_empresa) = 1;

CREATE VIEW velta_mat.v_almoxarifado AS
  SELECT a.codigo_almoxarifado, a.nome, a.codigo_empresa, a.codigo_objeto_custo, a.ativo
    FROM velta_mat.almoxarifado a
   WHERE a.codigo_empresa IN (SELECT p.codigo_empresa FROM velta.v_empresa_permitida p);

-- Requests with the names of their material, unit, family, group and
-- service order, and the purchase order and write-off kept on the request.
CREATE VIEW velta_mat.v_solicitacao_compra_usuario AS
  SELECT s.id_solicitacao_compra, s.ano_solicitacao, s.numero_solicitacao, s.codigo_empresa,
         s.data, s.codigo_material, s.quantidade, s.codigo_unidade_medida, s.marca, s.observacao,
         s.previsao_entrega, s.tipo, s.forma, s.origem, s.id_solicitacao_lote,
         s.codigo_funcionario, s.codigo_almoxarifado, s.sequencial_ordem_servico, s.prioridade,
         s.uso_interno, s.codigo_objeto_custo_orcamento, s.codigo_objeto_custo, s.codigo_empenho,
         s.aprovado, s.data_aprovacao, s.autorizante, s.codigo_usuario, s.ano_processo,
         s.numero_processo, s.id_item_compra,
         s.ordem_compra,
         s.data_baixa,
         m.nome AS material,
         u.descricao AS unidade_medida,
         os.descricao_ordem_servico,
         m.codigo_familia,
         f.nome AS familia,
         m.codigo_grupo,
         g.nome AS grupo
    FROM velta_mat.solicitacao_compra s
    LEFT JOIN velta_mat.material m ON m.codigo_material = s.codigo_material
    LEFT JOIN velta_mat.familia f ON f.codigo_familia = m.codigo_familia
    LEFT JOIN velta_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
    LEFT JOIN velta_mat.unidade_medida u ON u.codigo_unidade_medida = s.codigo_unidade_medida
    LEFT JOIN velta_man.ordem_servico os ON os.sequencial_ordem_servico = s.sequencial_ordem_servico
   WHERE s.codigo_empresa IN (SELECT p.codigo_empresa FROM velta.v_empresa_permitida p);

-- The same rows, as read to edit or delete one request.
CREATE VIEW velta_mat.v_solicitacao_compra_aberto AS
  SELECT * FROM velta_mat.v_solicitacao_compra_usuario;
