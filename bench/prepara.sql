-- Batches the bench reads, closes and saves into, added once to a scale
-- database (the generated data holds batches of ten requests only): one
-- batch of 500 requests, one open batch of 1,000 requests awaiting approval
-- and one open batch of 10, all of the first generated company and its
-- first warehouse.
\set ON_ERROR_STOP 1
CREATE TEMP TABLE lote_medicao (descricao varchar(200), n int);
INSERT INTO lote_medicao VALUES ('LOTE DE MEDIÇÃO 500', 500), ('LOTE DE MEDIÇÃO 1000', 1000),
  ('LOTE DE MEDIÇÃO GRAVAÇÃO', 10);

WITH novos AS (
  INSERT INTO velta_mat.solicitacao_lote
    (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao, data_criacao, usuario_criacao,
     origem, tipo, codigo_almoxarifado, codigo_funcionario, prioridade)
  SELECT nextval('velta_mat.sq_solicitacao_lote'), 101, current_date, v.descricao, localtimestamp(0), 'ANA',
         'L', 1, 1001, 10001, 0
    FROM lote_medicao v
   WHERE NOT EXISTS (SELECT 1 FROM velta_mat.solicitacao_lote l WHERE l.descricao = v.descricao)
  RETURNING id_solicitacao_lote, descricao)
INSERT INTO velta_mat.solicitacao_compra
  (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material, quantidade, codigo_unidade_medida,
   tipo, forma, origem, id_solicitacao_lote, codigo_funcionario, codigo_almoxarifado, prioridade,
   codigo_objeto_custo_orcamento, codigo_objeto_custo, aprovado, previsao_entrega)
SELECT extract(year FROM current_date), nextval('velta_mat.sq_solicitacao_compra'), 101, current_date,
       m.codigo_material, 1, 'UN', 1, 1, 'L', n.id_solicitacao_lote, 10001, 1001, 0, 1001, 1001, 'P',
       current_date + 30
  FROM novos n
  JOIN lote_medicao v USING (descricao)
  CROSS JOIN LATERAL (SELECT codigo_material FROM velta_mat.material
                       WHERE codigo_material > 100000 AND codigo_almoxarifado = 1001
                       ORDER BY codigo_material LIMIT v.n) m;

ANALYZE velta_mat.solicitacao_lote;
ANALYZE velta_mat.solicitacao_compra;
