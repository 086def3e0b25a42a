-- Demo operations: stock movements, purchase orders with receipts, batches
-- and loose requests in every situation, write-offs and an attachment.
-- Dates are relative to the build day, so the last 30 days always hold data.

-- Stock movements ('E' receipt, 'S' issue).
INSERT INTO velta_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, tipo_movimento, quantidade, valor_unitario, documento)
SELECT codigo_material, codigo_almoxarifado, d, tipo, quantidade, valor, documento
  FROM (VALUES
    (1001, 1, current_date - 120 + time '09:00', 'E', 200, 25.00, 'NF 1520'),
    (1001, 1, current_date - 100 + time '10:00', 'S',  30, 0, 'REQ 1'),
    (1001, 1, current_date - 70  + time '10:00', 'S',  20, 0, 'REQ 2'),
    (1001, 1, current_date - 40  + time '09:00', 'E', 100, 28.00, 'NF 1688'),
    (1001, 1, current_date - 35  + time '15:00', 'S',  25, 0, 'REQ 3'),
    (1001, 1, date_trunc('month', current_date) - interval '10 days' + time '11:00', 'S', 15, 0, 'REQ 4'),
    (1001, 1, date_trunc('month', current_date)::timestamp, 'S', 10, 0, 'REQ 5'),
    (1001, 3, current_date - 60 + time '09:00', 'E',  40, 26.50, 'TRF 10'),
    (1001, 3, current_date - 20 + time '16:00', 'S',  12, 0, 'REQ 6'),
    (1002, 1, current_date - 90 + time '09:00', 'E', 1000, 1.10, 'NF 1601'),
    (1002, 1, current_date - 30 + time '09:00', 'S', 300, 0, 'REQ 7'),
    (1003, 1, current_date - 80 + time '09:00', 'E',   6, 310.00, 'NF 1610'),
    (1003, 1, current_date - 15 + time '09:00', 'S',   4, 0, 'REQ 8'),
    (1004, 2, current_date - 150 + time '09:00', 'E', 30, 82.00, 'NF 1402'),
    (1004, 2, current_date - 12 + time '09:00', 'E', 10, 85.00, 'NF 1720'),
    (1004, 2, current_date - 95 + time '09:00', 'S', 12, 0, 'OS 3'),
    (1004, 2, current_date - 8  + time '09:00', 'S',  6, 0, 'OS 2'),
    (1009, 2, current_date - 200 + time '09:00', 'E', 10, 45.90, 'NF 1201'),
    (1011, 2, current_date - 120 + time '09:00', 'E', 100, 19.75, 'NF 1530'),
    (1011, 2, current_date - 25 + time '09:00', 'S', 40, 0, 'OS 1'),
    (1017, 1, current_date - 60 + time '09:00', 'E', 500, 0.35, 'NF 1650')
  ) v(codigo_material, codigo_almoxarifado, d, tipo, quantidade, valor, documento);

-- ---------------------------------------------------------------------------
-- Batches. 1: open; 2 and 3: closed; 4: closed by user only; 5: without
-- requests; 6: company 2 (branch); 7: company 3, closed by date only;
-- 8: outside the last 30 days.
-- ---------------------------------------------------------------------------
INSERT INTO velta_mat.solicitacao_lote
  (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao, data_criacao, usuario_criacao, origem,
   tipo, codigo_almoxarifado, codigo_funcionario, sequencial_ordem_servico, prioridade, uso_interno,
   data_fechamento, usuario_fechamento) VALUES
  (1, 1, current_date - 3,  'MATERIAIS DE ESCRITÓRIO - ADMINISTRAÇÃO', current_date - 3 + time '08:12', 'ANA', 'L', 1, 1, 1, NULL, 0, 'Reposição mensal do escritório', NULL, NULL),
  (2, 1, current_date - 8,  'MANUTENÇÃO PREVENTIVA LINHA 2', current_date - 8 + time '10:05', 'DIEGO', 'L', 2, 2, 4, 1, 1, 'Parada programada', current_date - 6 + time '16:40', 'DIEGO'),
  (3, 1, current_date - 12, 'REPOSIÇÃO DE ROLAMENTOS', current_date - 12 + time '09:00', 'BRUNO', 'L', 1, 1, 2, NULL, 0, NULL, current_date - 11 + time '11:20', 'BRUNO'),
  (4, 1, current_date - 5,  'ENVELOPES E PAPEL - RH', current_date - 5 + time '13:30', 'ANA', 'L', 1, 1, 1, NULL, 0, NULL, NULL, 'ANA'),
  (5, 1, current_date - 2,  'LOTE AINDA SEM ITENS', current_date - 2 + time '15:00', 'ANA', 'L', 1, 1, 1, NULL, 0, NULL, NULL, NULL),
  (6, 2, current_date - 6,  'DEPÓSITO DA FILIAL - PAPELARIA', current_date - 6 + time '08:45', 'CARLA', 'L', 1, 3, 3, NULL, 0, NULL, NULL, NULL),
  (7, 3, current_date - 20, 'FAZENDA - CONSERTO DO TRATOR', current_date - 20 + time '07:50', 'DIEGO', 'L', 2, 4, 4, 4, 1, 'Urgente: colheita', current_date - 18 + time '17:00', NULL),
  (8, 1, current_date - 50, 'LOTE DO MÊS RETRASADO', current_date - 50 + time '09:10', 'ANA', 'L', 1, 1, 1, NULL, 0, NULL, current_date - 49 + time '10:00', 'ANA');

-- ---------------------------------------------------------------------------
-- Requests. Columns: number, batch, company, days ago, material, quantity,
-- type, origin, requester, warehouse, service order, approval, days ago of
-- approval, approver, process number (year of today), account, cost object.
-- ---------------------------------------------------------------------------
CREATE TEMP TABLE solicitacao_demo (
  numero int, lote int, empresa int, dias int, material int, quantidade numeric, tipo int, origem char(1),
  funcionario int, almoxarifado int, os int, aprovado char(1), dias_aprovacao int, autorizante text,
  processo int, empenho numeric, objeto_custo int, marca text, observacao text
);
INSERT INTO solicitacao_demo VALUES
  -- batch 1 (open): awaiting, approved at once, awaiting
  ( 1, 1, 1,  3, 1001,  20, 1, 'L', 1, 1, NULL, 'P', NULL, NULL, NULL, 11301, 10, 'Chamex', NULL),
  ( 2, 1, 1,  3, 1002, 100, 1, 'L', 1, 1, NULL, 'S', 3, 'ANA', NULL, 11301, 10, NULL, 'Tinta azul'),
  ( 3, 1, 1,  3, 1017, 200, 1, 'L', 1, 1, NULL, 'P', NULL, NULL, NULL, 11301, 10, NULL, NULL),
  -- batch 2 (closed, direct application): in purchasing, not approved
  ( 4, 2, 1,  8, 1005,   5, 2, 'L', 4, 2, 1, 'S', 7, 'DIEGO', 601, 31102, 11, 'Tramontina', NULL),
  ( 5, 2, 1,  8, 1007,   1, 2, 'L', 4, 2, 1, 'N', 7, 'DIEGO', NULL, 31104, NULL, NULL, 'Orçamento acima do previsto'),
  -- batch 3 (closed): purchased, written off
  ( 6, 3, 1, 12, 1004,  10, 1, 'L', 2, 1, NULL, 'S', 11, 'DIEGO', 502, 11301, 10, 'SKF', NULL),
  ( 7, 3, 1, 12, 1001,  15, 1, 'L', 2, 1, NULL, 'S', 11, 'DIEGO', NULL, 11301, 10, NULL, NULL),
  -- batch 4 (closed by the user column only)
  ( 8, 4, 1,  5, 1017, 300, 1, 'L', 1, 1, NULL, 'P', NULL, NULL, NULL, 11301, 10, NULL, NULL),
  ( 9, 4, 1,  5, 1001,  10, 1, 'L', 1, 1, NULL, 'P', NULL, NULL, NULL, 11301, 10, NULL, NULL),
  -- batch 6 (company 2): incomplete (approval NULL)
  (10, 6, 2,  6, 1001,   8, 1, 'L', 3, 3, NULL, NULL, NULL, NULL, NULL, 11301, 20, NULL, NULL),
  -- batch 7 (company 3, closed by the date column only)
  (11, 7, 3, 20, 1004,   2, 2, 'L', 4, 4, 4, 'P', NULL, NULL, NULL, 31101, 30, NULL, 'Rolamento da roda dianteira'),
  -- batch 8 (old)
  (12, 8, 1, 50, 1002,  50, 1, 'L', 1, 1, NULL, 'S', 49, 'ANA', NULL, 11301, 10, NULL, NULL),
  -- loose requests, company 1
  (13, NULL, 1,  4, 1001,  12, 1, 'P', 1, 1, NULL, 'P', NULL, NULL, NULL, 11301, 10, NULL, 'Aguardando aprovação'),
  (14, NULL, 1,  7, 1003,   2, 1, 'C', 3, 1, NULL, 'S', 6, 'DIEGO', NULL, 11301, 10, 'HP', NULL),
  (15, NULL, 1,  9, 1004,   4, 1, 'P', 2, 2, NULL, 'N', 8, 'DIEGO', NULL, 11301, 11, NULL, 'Reprovada: estoque suficiente'),
  (16, NULL, 1, 10, 1002, 200, 1, 'P', 1, 1, NULL, 'S', 9, 'DIEGO', 602, 11301, 10, NULL, NULL),
  (17, NULL, 1, 25, 1001,  50, 1, 'C', 1, 1, NULL, 'S', 24, 'DIEGO', 501, 11301, 10, 'Report', NULL),
  (18, NULL, 1, 14, 1003,   1, 1, 'P', 3, 1, NULL, 'S', 13, 'DIEGO', NULL, 11301, 12, NULL, 'Baixada: substituída por outra marca'),
  (19, NULL, 1,  1, 1004,   3, 2, 'P', 4, 2, 5, NULL, NULL, NULL, NULL, 31102, 11, NULL, 'Incompleta'),
  (20, NULL, 1, 11, 1005,   2, 2, 'C', 4, 2, 1, 'N', 10, 'DIEGO', 603, 31102, 11, NULL, 'Reprovada após entrar em processo'),
  -- loose requests, companies 2 and 3
  (21, NULL, 2,  2, 1001,   5, 1, 'P', 3, 3, NULL, 'P', NULL, NULL, NULL, 11301, 20, NULL, NULL),
  (22, NULL, 3, 15, 1004,   1, 2, 'P', 4, 4, 4, 'S', 14, 'DIEGO', NULL, 31101, 30, NULL, NULL);

INSERT INTO velta_mat.solicitacao_compra
  (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material, quantidade, codigo_unidade_medida,
   marca, observacao, previsao_entrega, tipo, forma, origem, id_solicitacao_lote, codigo_funcionario,
   codigo_almoxarifado, sequencial_ordem_servico, prioridade, uso_interno, codigo_objeto_custo_orcamento,
   codigo_objeto_custo, codigo_empenho, aprovado, data_aprovacao, autorizante, codigo_usuario,
   ano_processo, numero_processo, id_item_compra)
SELECT extract(year FROM d.data), d.numero, d.empresa, d.data, d.material, d.quantidade, m.codigo_unidade_medida,
       d.marca, d.observacao, d.data + coalesce(m.lead_time, 10), d.tipo, CASE WHEN d.lote IS NULL THEN NULL ELSE 1 END,
       d.origem, d.lote, d.funcionario, d.almoxarifado, d.os, coalesce(l.prioridade, 0), l.uso_interno,
       d.objeto_custo, d.objeto_custo, d.empenho, d.aprovado,
       CASE WHEN d.dias_aprovacao IS NOT NULL THEN current_date - d.dias_aprovacao + time '10:30' END,
       d.autorizante, NULL,
       CASE WHEN d.processo IS NOT NULL THEN extract(year FROM current_date) END, d.processo, NULL
  FROM (SELECT s.*, coalesce(l.data_solicitacao, current_date - s.dias + time '09:15') AS data
          FROM solicitacao_demo s LEFT JOIN velta_mat.solicitacao_lote l ON l.id_solicitacao_lote = s.lote) d
  JOIN velta_mat.material m ON m.codigo_material = d.material
  LEFT JOIN velta_mat.solicitacao_lote l ON l.id_solicitacao_lote = d.lote
 ORDER BY d.numero;

-- ---------------------------------------------------------------------------
-- Purchase orders: 501 open and partly received (buys request 17), 502
-- closed and received (buys request 6), 503 cancelled.
-- ---------------------------------------------------------------------------
INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data_emissao, fornecedor, situacao) VALUES
  (extract(year FROM current_date), 501, 1, current_date - 22 + time '11:00', 'Papelaria Central Ltda.', 'A'),
  (extract(year FROM current_date), 502, 1, current_date - 11 + time '14:00', 'Rolamentos Brasil S.A.', 'E'),
  (extract(year FROM current_date), 503, 1, current_date - 5 + time '09:00', 'Distribuidora Caneta Azul ME', 'C');
INSERT INTO velta_mat.item_ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, valor_unitario, ano_solicitacao, numero_solicitacao)
SELECT extract(year FROM current_date), o, mat, q, v, s.ano_solicitacao, s.numero_solicitacao
  FROM (VALUES (501, 1001, 50, 27.50, 17), (502, 1004, 10, 85.00, 6), (503, 1002, 200, 1.20, NULL))
       x(o, mat, q, v, num)
  LEFT JOIN velta_mat.solicitacao_compra s ON s.numero_solicitacao = x.num;
INSERT INTO velta_mat.recebimento_ordem_compra (id_item_ordem_compra, data_recebimento, quantidade)
SELECT i.id_item_ordem_compra, r.d, r.q
  FROM (VALUES (501, current_date - 10 + time '10:00', 20), (502, current_date - 9 + time '10:00', 10)) r(o, d, q)
  JOIN velta_mat.item_ordem_compra i ON i.numero_ordem_compra = r.o;

-- Write-offs: request 7 (batch 3) and loose request 18.
INSERT INTO velta_mat.baixa_solicitacao_compra (ano_solicitacao, numero_solicitacao, data_baixa, usuario, motivo)
SELECT s.ano_solicitacao, s.numero_solicitacao, current_date - b.dias + time '16:00', 'DIEGO', b.motivo
  FROM (VALUES (7, 2, 'Material recebido por transferência'), (18, 3, 'Substituída por outra marca')) b(num, dias, motivo)
  JOIN velta_mat.solicitacao_compra s ON s.numero_solicitacao = b.num;

-- An attachment of loose request 13.
INSERT INTO velta_mat.solicitacao_compra_anexos
  (id_solicitacao_compra_anexos, ano_solicitacao, numero_solicitacao, nome_arquivo, observacao, anexo, enviar_fornecedor, usuario, data)
SELECT 1, s.ano_solicitacao, s.numero_solicitacao, 'especificacao.txt', 'Especificação do papel',
       convert_to('Papel sulfite A4, 75 g/m², caixa com 10 resmas.', 'UTF8'), 1, 'ANA', current_date - 4
  FROM velta_mat.solicitacao_compra s WHERE s.numero_solicitacao = 13;

SELECT setval('velta_mat.sq_solicitacao_lote', (SELECT max(id_solicitacao_lote) FROM velta_mat.solicitacao_lote)::bigint);
SELECT setval('velta_mat.sq_solicitacao_compra', (SELECT max(numero_solicitacao) FROM velta_mat.solicitacao_compra)::bigint);
SELECT setval('velta_mat.sq_solicitacao_compra_anexos', (SELECT max(id_solicitacao_compra_anexos) FROM velta_mat.solicitacao_compra_anexos)::bigint);
