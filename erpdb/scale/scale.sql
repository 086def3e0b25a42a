-- Large generated data set for load tests, built set-wise from
-- generate_series. Run with psql -v scale=F after the schema (with or without
-- the demo data). F = 1.0 gives 10 companies, 1,000,000 materials,
-- 100,000 batches holding 1,000,000 requests and 200,000 loose requests,
-- 2,000,000 stock movements and one purchase order for every 20th request.
-- Generated rows use their own code ranges: companies from 101, warehouses
-- from 1001, materials from 100001, employees from 10001, families 101 to 110.
-- The rows are consistent by construction, so foreign keys and triggers are
-- switched off for the session while loading (superuser only).
\set ON_ERROR_STOP 1
SELECT set_config('erp.escala', :'scale', false) \g /dev/null

CREATE TEMP TABLE escala AS
SELECT f,
       greatest(1, round(10 * f))::int       AS nc,   -- companies
       greatest(1, round(1000000 * f))::int  AS nm,   -- materials
       greatest(1, round(100000 * f))::int   AS nb,   -- batches (10 requests each)
       greatest(1, round(200000 * f))::int   AS nl,   -- loose requests
       greatest(10, round(1000 * f))::int    AS nf,   -- employees
       (SELECT coalesce(max(id_solicitacao_lote), 0) FROM velta_mat.solicitacao_lote)::bigint AS base_lote,
       (SELECT coalesce(max(numero_solicitacao), 0) FROM velta_mat.solicitacao_compra)::bigint AS base_num,
       extract(year FROM current_date)::int AS ano
  FROM (SELECT current_setting('erp.escala')::numeric AS f) x;

SET session_replication_role = replica;
BEGIN;

INSERT INTO velta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'Unidade')
  ON CONFLICT DO NOTHING;
INSERT INTO velta_mat.identificacao (codigo_identificacao, descricao, confirma, compra) VALUES
  (101, 'Escala - compra com aprovação', 1, 1), (102, 'Escala - compra sem aprovação', 0, 1)
  ON CONFLICT DO NOTHING;
INSERT INTO velta_mat.familia (codigo_familia, nome)
SELECT 100 + g, 'Família de Escala ' || g FROM generate_series(1, 10) g;
INSERT INTO velta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo)
SELECT 100 + fa, g, 'Grupo ' || g || ' da Família ' || fa, 1
  FROM generate_series(1, 10) fa, generate_series(1, 10) g;
INSERT INTO velta_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, solicita_compra)
SELECT u, 100 + fa, g, 1
  FROM unnest(ARRAY['ANA', 'CARLA']) u, generate_series(1, 10) fa, generate_series(1, 10) g;

INSERT INTO velta_fis.empresa (codigo_empresa, razao_social, nome_fantasia)
SELECT 100 + c, 'Empresa de Escala ' || lpad(c::text, 3, '0') || ' Ltda.', 'Escala ' || c
  FROM escala, generate_series(1, nc) c;
INSERT INTO velta.usuario_empresa (usuario, codigo_empresa)
SELECT u, 100 + c FROM escala, unnest(ARRAY['ANA', 'DIEGO']) u, generate_series(1, nc) c;
INSERT INTO velta_ger.objeto_custo (codigo_objeto_custo, descricao, ativo)
SELECT 1000 + c, 'Centro de Custo de Escala ' || c, 1 FROM escala, generate_series(1, nc) c;
-- Two warehouses per company: 1000 + 2c - 1 and 1000 + 2c.
INSERT INTO velta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, codigo_objeto_custo, ativo)
SELECT 1000 + 2 * (c - 1) + k, 'Almoxarifado ' || k || ' da Empresa ' || c, 100 + c, 1000 + c, 1
  FROM escala, generate_series(1, nc) c, generate_series(1, 2) k;
INSERT INTO velta_rh.funcionario (codigo_funcionario, nome, codigo_objeto_custo)
SELECT 10000 + e, 'Funcionário de Escala ' || e, 1000 + 1 + (e % nc) FROM escala, generate_series(1, nf) e;

-- Materials: names built from a small vocabulary, so word searches find many.
INSERT INTO velta_mat.material
  (codigo_material, nome, codigo_familia, codigo_grupo, codigo_almoxarifado, codigo_unidade_medida,
   codigo_identificacao, aplicacao_direta, tipo_material, situacao, data_visto, estoque_minimo, estoque_maximo, xyz, lead_time)
SELECT 100000 + i,
       (ARRAY['Parafuso', 'Porca', 'Arruela', 'Rolamento', 'Correia', 'Filtro', 'Válvula', 'Mangueira', 'Luva', 'Cabo'])[i % 10 + 1]
         || ' ' || (ARRAY['Aço', 'Inox', 'Latão', 'Borracha', 'Nylon', 'PVC', 'Cobre'])[i % 7 + 1]
         || ' ' || (ARRAY['Pequeno', 'Médio', 'Grande', 'Reforçado', 'Industrial'])[i % 5 + 1] || ' ' || i,
       100 + 1 + i % 10, 1 + (i / 10) % 10,
       1000 + 2 * (i % nc) + 1, 'UN', 101 + i % 2, 0, 'M', 'A', current_date - 400,
       5, 50, (ARRAY['X', 'Y', 'Z'])[i % 3 + 1], i % 20
  FROM escala, generate_series(1, nm) i;
INSERT INTO velta_mat.conversao_unidade (codigo_material, unidade_medida_conversao, unidade_default, fator_conversao)
SELECT 100000 + i, 'UN', 1, 1 FROM escala, generate_series(1, nm) i;
INSERT INTO velta_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, ativo)
SELECT 100000 + i, 1000 + 2 * (i % nc) + 1, 5, 50, 1 FROM escala, generate_series(1, nm) i;

-- Two stock movements per material: a receipt and an issue.
INSERT INTO velta_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, tipo_movimento, quantidade, valor_unitario, documento)
SELECT 100000 + i, 1000 + 2 * (i % nc) + 1,
       current_date - 30 - (i % 300) + time '09:00', 'E', 100, 1 + (i % 500), 'NF ' || i
  FROM escala, generate_series(1, nm) i;
INSERT INTO velta_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, tipo_movimento, quantidade, valor_unitario, documento)
SELECT 100000 + i, 1000 + 2 * (i % nc) + 1,
       current_date - (i % 30) + time '14:00', 'S', 10 + (i % 20), 0, 'REQ ' || i
  FROM escala, generate_series(1, nm) i;

-- Batches: one in three closed.
INSERT INTO velta_mat.solicitacao_lote
  (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao, data_criacao, usuario_criacao, origem, tipo,
   codigo_almoxarifado, codigo_funcionario, prioridade, data_fechamento, usuario_fechamento)
SELECT base_lote + j, 100 + 1 + j % nc, current_date - (j % 365), 'LOTE DE ESCALA ' || j,
       current_date - (j % 365) + time '08:00', 'ANA', 'L', 1, 1000 + 2 * (j % nc) + 1, 10000 + 1 + j % nf, j % 2,
       CASE WHEN j % 3 = 0 THEN current_date - (j % 365) + time '18:00' END,
       CASE WHEN j % 3 = 0 THEN 'ANA' END
  FROM escala, generate_series(1, nb) j;

-- Requests: i = 1 .. 10 nb belong to batch (i - 1) / 10 + 1, the rest are loose.
-- Situation by i % 10: 0-3 approved, 4-6 awaiting, 7 not approved, 8 incomplete,
-- 9 in a purchase process (every other one of these bought); i % 50 = 7 written off.
CREATE TEMP TABLE solicitacao_escala AS
SELECT i,
       CASE WHEN i <= 10 * nb THEN base_lote + (i - 1) / 10 + 1 END AS lote,
       CASE WHEN i <= 10 * nb THEN current_date - (((i - 1) / 10 + 1) % 365)
            ELSE current_date - (i % 365) + time '10:00' END AS data,
       CASE WHEN i <= 10 * nb THEN 100 + 1 + ((i - 1) / 10 + 1) % nc ELSE 100 + 1 + i % nc END AS empresa,
       base_num + i AS numero,
       100000 + 1 + (i::bigint * 7919) % nm AS material,
       ano, nc, nf
  FROM escala, generate_series(1, 10 * nb + nl) i;

INSERT INTO velta_mat.solicitacao_compra
  (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material, quantidade, codigo_unidade_medida,
   previsao_entrega, tipo, forma, origem, id_solicitacao_lote, codigo_funcionario, codigo_almoxarifado, prioridade,
   codigo_objeto_custo_orcamento, codigo_objeto_custo, aprovado, data_aprovacao, autorizante,
   ano_processo, numero_processo, ordem_compra, data_baixa)
SELECT extract(year FROM s.data), s.numero, s.empresa, s.data, s.material, 1 + s.i % 25, 'UN',
       s.data + interval '10 days', 1, CASE WHEN s.lote IS NULL THEN NULL ELSE 1 END,
       CASE WHEN s.lote IS NOT NULL THEN 'L' WHEN s.i % 4 = 0 THEN 'C' ELSE 'P' END,
       s.lote, 10000 + 1 + s.i % s.nf, 1000 + 2 * (s.empresa - 101) + 1, 0,
       s.empresa + 900, s.empresa + 900,
       CASE WHEN s.i % 10 IN (0, 1, 2, 3, 9) THEN 'S' WHEN s.i % 10 IN (4, 5, 6) THEN 'P' WHEN s.i % 10 = 7 THEN 'N' END,
       CASE WHEN s.i % 10 IN (0, 1, 2, 3, 7, 9) THEN s.data + interval '1 day' END,
       CASE WHEN s.i % 10 IN (0, 1, 2, 3, 7, 9) THEN 'DIEGO' END,
       CASE WHEN s.i % 10 = 9 THEN s.ano END,
       CASE WHEN s.i % 10 = 9 THEN 1000000 + s.i END,
       CASE WHEN s.i % 20 = 19 THEN 1000000 + s.i ELSE 0 END,
       CASE WHEN s.i % 50 = 7 THEN s.data + interval '2 days' END
  FROM solicitacao_escala s;

INSERT INTO velta_mat.baixa_solicitacao_compra (ano_solicitacao, numero_solicitacao, data_baixa, usuario, motivo)
SELECT extract(year FROM s.data), s.numero, s.data + interval '2 days', 'DIEGO', 'Baixa gerada'
  FROM solicitacao_escala s WHERE s.i % 50 = 7;

-- Purchase orders: one per bought request (i % 20 = 19), numbered as its process.
INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data_emissao, fornecedor, situacao)
SELECT s.ano, 1000000 + s.i, s.empresa, s.data + interval '3 days', 'Fornecedor ' || (s.i % 97), CASE WHEN s.i % 40 = 19 THEN 'E' ELSE 'A' END
  FROM solicitacao_escala s WHERE s.i % 20 = 19;
INSERT INTO velta_mat.item_ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, valor_unitario, ano_solicitacao, numero_solicitacao)
SELECT s.ano, 1000000 + s.i, s.material, 1 + s.i % 25, 1 + (s.i % 700), extract(year FROM s.data), s.numero
  FROM solicitacao_escala s WHERE s.i % 20 = 19;
INSERT INTO velta_mat.recebimento_ordem_compra (id_item_ordem_compra, data_recebimento, quantidade)
SELECT i.id_item_ordem_compra, o.data_emissao + interval '5 days', i.quantidade
  FROM velta_mat.item_ordem_compra i
  JOIN velta_mat.ordem_compra o ON o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra
 WHERE o.situacao = 'E' AND o.numero_ordem_compra > 1000000;

SELECT setval('velta_mat.sq_solicitacao_lote', (SELECT max(id_solicitacao_lote) FROM velta_mat.solicitacao_lote)::bigint) \g /dev/null
SELECT setval('velta_mat.sq_solicitacao_compra', (SELECT max(numero_solicitacao) FROM velta_mat.solicitacao_compra)::bigint) \g /dev/null

COMMIT;
RESET session_replication_role;
ANALYZE;
