-- Demo registries: companies, users, accounts, cost objects, materials,
-- warehouses, approval rules and service orders. Deterministic; dates are
-- relative to the day the database is built.

-- A small Windows bitmap (24 bits, bottom-up rows padded to 4 bytes): a navy
-- field with a white band, used as the first company's logo.
CREATE FUNCTION pg_temp.bitmap_demo(p_largura int, p_altura int) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v_linha int := ((p_largura * 3 + 3) / 4) * 4;
  v_pixels bytea := '';
  v_linha_bytes bytea;
  y int; x int;
  le32 bytea;
BEGIN
  FOR y IN 0 .. p_altura - 1 LOOP
    v_linha_bytes := '';
    FOR x IN 0 .. p_largura - 1 LOOP
      IF y BETWEEN p_altura / 3 AND (2 * p_altura) / 3 THEN
        v_linha_bytes := v_linha_bytes || '\xffffff'::bytea;       -- white (B, G, R)
      ELSE
        v_linha_bytes := v_linha_bytes || '\x6a240a'::bytea;       -- navy RGB(10, 36, 106)
      END IF;
    END LOOP;
    v_linha_bytes := v_linha_bytes || substring('\x000000'::bytea FROM 1 FOR v_linha - p_largura * 3);
    v_pixels := v_pixels || v_linha_bytes;
  END LOOP;
  RETURN 'BM'::bytea
      || substring(int4send(54 + length(v_pixels)) FROM 4 FOR 1) || substring(int4send(54 + length(v_pixels)) FROM 3 FOR 1)
      || substring(int4send(54 + length(v_pixels)) FROM 2 FOR 1) || substring(int4send(54 + length(v_pixels)) FROM 1 FOR 1)
      || '\x00000000'::bytea || '\x36000000'::bytea                  -- reserved, pixel offset 54
      || '\x28000000'::bytea                                         -- header size 40
      || set_byte(set_byte('\x00000000'::bytea, 0, p_largura % 256), 1, p_largura / 256)
      || set_byte(set_byte('\x00000000'::bytea, 0, p_altura % 256), 1, p_altura / 256)
      || '\x0100'::bytea || '\x1800'::bytea                          -- 1 plane, 24 bits
      || '\x00000000'::bytea                                         -- no compression
      || set_byte(set_byte(set_byte('\x00000000'::bytea, 0, length(v_pixels) % 256), 1, (length(v_pixels) / 256) % 256), 2, length(v_pixels) / 65536)
      || '\x130b0000130b0000'::bytea                                 -- 72 dpi
      || '\x0000000000000000'::bytea
      || v_pixels;
END $$;

INSERT INTO velta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, logotipo) VALUES
  (1, 'Velta Indústria de Alimentos S.A.', 'Velta Alimentos', '12.345.678/0001-90', pg_temp.bitmap_demo(48, 16)),
  (2, 'Velta Comércio e Distribuição Ltda.', 'Velta Distribuição', '12.345.678/0002-71', NULL),
  (3, 'Agropecuária São João Ltda.', 'Fazenda São João', '98.765.432/0001-10', NULL);
-- Company 2 is a branch of company 1.
INSERT INTO velta_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2);

-- ---------------------------------------------------------------------------
-- Database users: LOGIN roles, members of VELTA_USER. Roles belong to the
-- whole cluster, so they are created only when missing.
-- ---------------------------------------------------------------------------
DO $$
DECLARE
  r text;
BEGIN
  FOREACH r IN ARRAY ARRAY['ANA', 'BRUNO', 'CARLA', 'DIEGO', 'FABIO'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
      EXECUTE format('CREATE ROLE %I LOGIN INHERIT', r);
    END IF;
    EXECUTE format('GRANT "VELTA_USER" TO %I', r);
  END LOOP;
END $$;

INSERT INTO velta.usuario_restricao (usuario, no_insert, no_update, no_delete, todas_empresas) VALUES
  ('BRUNO', 0, 0, 1, 0),
  ('CARLA', 0, 0, 0, 1),
  ('FABIO', 1, 1, 1, 0);
INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES
  ('ANA', 1), ('ANA', 2), ('BRUNO', 1), ('DIEGO', 1), ('DIEGO', 3), ('FABIO', 1);

-- ---------------------------------------------------------------------------
-- Cost objects, commitments and accounts.
-- ---------------------------------------------------------------------------
INSERT INTO velta_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
  (10, 'Administração', 1),
  (11, 'Manutenção Industrial', 1),
  (12, 'Produção', 1),
  (13, 'Laboratório de Qualidade', 1),
  (14, 'Obras Civis', 0),
  (20, 'Filial - Vendas', 1),
  (30, 'Fazenda - Operações', 1);

INSERT INTO velta_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES
  (311,   'Despesas Operacionais', 1, 1),
  (31101, 'Material de Consumo', 1, 1),
  (31102, 'Material de Manutenção', 1, 1),
  (31103, 'Material de Escritório', 1, 1),
  (31104, 'Serviços de Terceiros', 1, 1),
  (31105, 'Combustíveis e Lubrificantes', 1, 1),
  (31199, 'Despesas Diversas (inativa)', 0, 1),
  (31201, 'Provisão Orçamentária', 1, 0),
  (11301, 'Estoque de Materiais', 1, 1);

-- Company 1's chart (seen by its branch, company 2) and company 3's own.
-- POSSUI_CENTRO_CUSTO 1: the account takes a cost object; linked cost
-- objects restrict which ones (one: fixed, several: a choice).
INSERT INTO velta_fis.conta_contabil
  (codigo_conta_contabil, conta, codigo_empresa, descricao, codigo_conta_contabil_pai, possui_centro_custo) VALUES
  (100, 311,   1, 'Despesas Operacionais', NULL, 0),
  (101, 31101, 1, 'Material de Consumo', 100, 1),
  (102, 31102, 1, 'Material de Manutenção', 100, 1),
  (103, 31103, 1, 'Material de Escritório', 100, 1),
  (104, 31104, 1, 'Serviços de Terceiros', 100, 0),
  (106, 31199, 1, 'Despesas Diversas (inativa)', 100, 0),
  (107, 31201, 1, 'Provisão Orçamentária', 100, 0),
  (110, 11301, 1, 'Estoque de Materiais', NULL, 0),
  (300, 311,   3, 'Despesas Operacionais', NULL, 0),
  (301, 31101, 3, 'Material de Consumo', 300, 1),
  (305, 31105, 3, 'Combustíveis e Lubrificantes', 300, 0),
  (310, 11301, 3, 'Estoque de Materiais', NULL, 0);
INSERT INTO velta_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES
  (102, 11),
  (103, 10), (103, 12), (103, 13);

-- ---------------------------------------------------------------------------
-- Employees; the first five are database users.
-- ---------------------------------------------------------------------------
INSERT INTO velta_rh.funcionario
  (codigo_funcionario, nome, username, codigo_objeto_custo, alterar_empenho_solicit_compra) VALUES
  (1, 'Ana Paula Ferreira', 'ANA', 10, 1),
  (2, 'Bruno Henrique Souza', 'BRUNO', NULL, 0),
  (3, 'Carla Mendes de Oliveira', 'CARLA', 12, 0),
  (4, 'Diego Rocha Martins', 'DIEGO', 11, 1),
  (5, 'Fábio Nogueira', 'FABIO', 10, 0),
  (6, 'Eduarda Lima Santos', NULL, 13, 0),
  (7, 'João Batista Pereira', NULL, 30, 0);
INSERT INTO velta_ger.objeto_custo_funcionario (codigo_funcionario, codigo_objeto_custo) VALUES
  (1, 12), (1, 13), (2, 11), (4, 12), (4, 30), (6, 13);

-- ---------------------------------------------------------------------------
-- Service orders: open, pre-closed and closed.
-- ---------------------------------------------------------------------------
INSERT INTO velta_man.ordem_servico
  (sequencial_ordem_servico, codigo_empresa, data_abertura, descricao_ordem_servico,
   data_pre_encerramento, data_encerramento) VALUES
  (1, 1, current_date - 20 + time '08:00', 'Manutenção preventiva da linha de embalagem 2', NULL, NULL),
  (2, 1, current_date - 45 + time '09:30', 'Troca de rolamentos da esteira transportadora', current_date - 5 + time '17:00', NULL),
  (3, 1, current_date - 100 + time '07:15', 'Reforma do refeitório', current_date - 70 + time '12:00', current_date - 60 + time '12:00'),
  (4, 3, current_date - 10 + time '10:00', 'Conserto do trator John Deere', NULL, NULL),
  (5, 1, current_date - 3 + time '14:00', 'Ajuste do compressor de ar', NULL, NULL);

-- ---------------------------------------------------------------------------
-- Materials registry.
-- ---------------------------------------------------------------------------
INSERT INTO velta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('UN', 'Unidade'), ('PC', 'Peça'), ('CX', 'Caixa'), ('KG', 'Quilograma'),
  ('L', 'Litro'), ('M', 'Metro'), ('SV', 'Serviço'), ('RL', 'Rolo');

INSERT INTO velta_mat.identificacao (codigo_identificacao, descricao, confirma, compra) VALUES
  (1, 'Compra com aprovação', 1, 1),
  (2, 'Compra sem aprovação', 0, 1),
  (3, 'Uso interno - não comprar', 1, 0);

INSERT INTO velta_mat.familia (codigo_familia, nome) VALUES
  (1, 'Materiais de Escritório'),
  (2, 'Manutenção'),
  (3, 'Serviços'),
  (4, 'Produtos Acabados');

INSERT INTO velta_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, conta_contabil, codigo_empenho) VALUES
  (1, 1, 'Papelaria', 1, 11301, 31103),
  (1, 2, 'Suprimentos de Informática', 1, 11301, NULL),
  (2, 1, 'Rolamentos e Lubrificação', 1, 11301, 31102),
  (2, 2, 'Ferramentas e EPI', 1, 11301, NULL),
  (2, 3, 'Elétricos Descontinuados', 0, 11301, NULL),
  (3, 1, 'Serviços Gerais', 1, NULL, 31104),
  (4, 1, 'Alimentos', 1, 11301, NULL);

INSERT INTO velta_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_empenho, codigo_objeto_custo) VALUES
  (1, 1, 31103, 10),
  (1, 1, 31101, NULL),
  (2, 1, 31102, 11),
  (2, 2, 31102, NULL),
  (2, 2, 31101, 12);

INSERT INTO velta_mat.grupo_conta_contabil (codigo_familia, codigo_grupo, codigo_empresa, conta_estoque) VALUES
  (1, 1, 1, 110), (1, 2, 1, 110), (2, 1, 1, 110), (2, 2, 1, 110), (2, 1, 3, 310);

INSERT INTO velta_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, solicita_compra)
SELECT u, g.codigo_familia, g.codigo_grupo, 1
  FROM unnest(ARRAY['ANA', 'CARLA']) u CROSS JOIN velta_mat.grupo g;
UPDATE velta_mat.grupo_usuario SET solicita_compra = 0
 WHERE usuario = 'ANA' AND codigo_familia = 4;
INSERT INTO velta_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, solicita_compra) VALUES
  ('BRUNO', 2, 1, 1), ('BRUNO', 2, 2, 1), ('BRUNO', 2, 3, 1),
  ('DIEGO', 2, 1, 1), ('DIEGO', 2, 2, 1), ('DIEGO', 3, 1, 1),
  ('FABIO', 1, 1, 1);

INSERT INTO velta_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, codigo_objeto_custo, ativo) VALUES
  (1, 'Almoxarifado Central', 1, 10, 1),
  (2, 'Almoxarifado de Manutenção', 1, 11, 1),
  (3, 'Depósito da Filial', 2, 20, 1),
  (4, 'Almoxarifado da Fazenda', 3, NULL, 1);
INSERT INTO velta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao) VALUES
  (1, 1, 'Rua A - Prateleira 01'),
  (2, 1, 'Rua B - Prateleira 04'),
  (3, 2, 'Bancada 02'),
  (4, 3, 'Corredor 1');

INSERT INTO velta_mat.material
  (codigo_material, nome, codigo_familia, codigo_grupo, codigo_almoxarifado, codigo_unidade_medida,
   codigo_identificacao, aplicacao_direta, tipo_material, situacao, data_visto,
   estoque_minimo, estoque_maximo, xyz, lead_time) VALUES
  (1001, 'Papel Sulfite A4 75g', 1, 1, 1, 'CX', 1, 0, 'M', 'A', current_date - 400, 10, 100, 'X', 5),
  (1002, 'Caneta Esferográfica Azul', 1, 1, 1, 'UN', 2, 0, 'M', 'A', current_date - 400, 50, 500, 'Z', NULL),
  (1003, 'Toner para Impressora Laser', 1, 2, 1, 'UN', 1, 0, 'M', 'A', current_date - 300, 2, 10, 'Y', 15),
  (1004, 'Rolamento 6205 ZZ', 2, 1, 2, 'PC', 1, 0, 'M', 'A', current_date - 300, 4, 40, 'X', 10),
  (1005, 'Chave de Fenda Phillips 1/4', 2, 2, 2, 'UN', 1, 1, 'M', 'A', current_date - 200, NULL, NULL, 'Z', NULL),
  (1006, 'Disjuntor Bipolar 32A', 2, 3, 2, 'UN', 1, 0, 'M', 'A', current_date - 500, 1, 5, 'Z', NULL),
  (1007, 'Serviço de Manutenção Elétrica', 3, 1, 1, 'SV', 1, 1, 'S', 'A', current_date - 100, NULL, NULL, NULL, NULL),
  (1008, 'Biscoito Integral 200g', 4, 1, 1, 'CX', 1, 0, 'P', 'A', current_date - 100, NULL, NULL, NULL, NULL),
  (1009, 'Graxa Lubrificante 1kg', 2, 1, 2, 'KG', 1, 0, 'M', 'A', current_date - 300, 2, 20, 'Y', NULL),
  (1010, 'Correia Dentada HTD 8M', 2, 1, 2, 'PC', 1, 0, 'M', 'B', current_date - 300, 1, 6, 'Y', NULL),
  (1011, 'Óleo Hidráulico ISO 68', 2, 1, 2, 'L', 1, 0, 'M', 'B', current_date - 300, 20, 200, 'X', 7),
  (1012, 'Parafuso Sextavado M8', 2, 2, 2, 'PC', 1, 0, 'M', 'A', current_date - 300, 100, 1000, 'Z', NULL),
  (1013, 'Luva de Proteção Nitrílica', 2, 2, 2, 'UN', 1, 0, 'M', 'A', NULL, 10, 100, 'Z', NULL),
  (1014, 'Fita Isolante 19mm', 2, 2, 2, 'RL', 3, 0, 'M', 'A', current_date - 300, 5, 50, 'Z', NULL),
  (1015, 'Lâmpada LED 9W', 2, 1, 2, 'UN', 1, 0, 'M', 'A', current_date - 300, NULL, NULL, 'Z', NULL),
  (1016, 'Cartucho de Tinta, Preto', 1, 2, 1, 'UN', 2, 0, 'M', 'A', current_date - 300, 1, 8, 'Y', 3),
  (1017, 'Envelope Pardo A4', 1, 1, 1, 'UN', 1, 0, 'M', 'A', current_date - 300, 20, 200, 'Z', NULL);

-- Default units (material 1012 has only a non-default one).
INSERT INTO velta_mat.conversao_unidade (codigo_material, unidade_medida_conversao, unidade_default, fator_conversao)
SELECT codigo_material, codigo_unidade_medida, 1, 1
  FROM velta_mat.material WHERE codigo_material <> 1012;
INSERT INTO velta_mat.conversao_unidade (codigo_material, unidade_medida_conversao, unidade_default, fator_conversao) VALUES
  (1012, 'PC', 0, 1), (1012, 'CX', 0, 100), (1001, 'UN', 0, 0.002);

-- Block history: 1009 blocked by its latest entry; 1011 blocked in the
-- registry but released by its latest entry; 1010 blocked in the registry
-- without history.
INSERT INTO velta_mat.historico_bloqueio_material (codigo_material, tipo, data, usuario, motivo) VALUES
  (1009, 'D', current_date - 60, 'DIEGO', 'Liberado após homologação do fornecedor'),
  (1011, 'B', current_date - 90, 'DIEGO', 'Fornecedor em análise'),
  (1009, 'B', current_date - 10, 'DIEGO', 'Produto com validade vencida no fornecedor'),
  (1011, 'D', current_date - 30, 'DIEGO', 'Fornecedor homologado');
ALTER TABLE velta_mat.historico_bloqueio_material ALTER COLUMN id_historico_bloqueio_material RESTART WITH 1000;

-- Stock records (1015 has none).
INSERT INTO velta_mat.estoque (codigo_material, codigo_almoxarifado, id_endereco_almoxarifado, estoque_minimo, estoque_maximo, ativo) VALUES
  (1001, 1, 1, 10, 100, 1),
  (1001, 3, 4, 5, 50, 1),
  (1002, 1, 1, NULL, NULL, 1),
  (1002, 3, NULL, NULL, NULL, 0),
  (1003, 1, 2, 2, 10, 1),
  (1004, 1, NULL, 2, 20, 1),
  (1004, 2, 3, 4, 40, 1),
  (1004, 4, NULL, 2, 10, 1),
  (1005, 2, 3, NULL, NULL, 1),
  (1005, 1, NULL, NULL, NULL, 1),
  (1006, 2, 3, 1, 5, 1),
  (1007, 1, NULL, NULL, NULL, 1),
  (1008, 1, NULL, NULL, NULL, 1),
  (1009, 2, 3, 2, 20, 1),
  (1010, 2, 3, 1, 6, 1),
  (1011, 2, 3, 20, 200, 1),
  (1012, 2, 3, 100, 1000, 1),
  (1013, 2, 3, 10, 100, 1),
  (1014, 2, 3, 5, 50, 1),
  (1016, 1, 2, 1, 8, 1),
  (1017, 1, 1, 20, 200, 1);

-- ---------------------------------------------------------------------------
-- Approval-authority rules: enforced in company 1 only.
-- ---------------------------------------------------------------------------
INSERT INTO velta_mat.parametro_materiais (codigo_empresa, ativar_alcadas_compras) VALUES (1, 1), (2, 0);

INSERT INTO velta_ger.alcada_wf (id_alcada_wf, codigo_empresa, descricao) VALUES
  (1, 1, 'Alçadas de compras - Velta Alimentos');

-- By cost object (direct application). 10 and 12 share the fixed levels;
-- 12 adds a band by value; 13 is by value only.
INSERT INTO velta_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, codigo_objeto_custo, alcada_valor, nivel_1, nivel_2, nivel_3, nivel_4) VALUES
  (1, 1, 10, 0, 'ANA', 'DIEGO', NULL, NULL),
  (2, 1, 12, 0, 'ANA', 'DIEGO', NULL, NULL),
  (3, 1, 12, 1, NULL, NULL, NULL, NULL),
  (4, 1, 13, 1, NULL, NULL, NULL, NULL),
  (5, 1, 11, 0, 'DIEGO', NULL, NULL, NULL);
INSERT INTO velta_ger.alcada_wf_custo_valor (id_alcada_wf_custo, alcada_valor, nivel_1, nivel_2, nivel_3, nivel_4) VALUES
  (3, 2000, 'CARLA', NULL, NULL, NULL),
  (4, 1000, 'CARLA', NULL, NULL, NULL),
  (4, 5000, 'CARLA', 'DIEGO', NULL, NULL);

-- By family and group (stock).
INSERT INTO velta_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia, codigo_grupo, alcada_valor, nivel_1, nivel_2, nivel_3, nivel_4) VALUES
  (1, 1, 1, 1, 0, 'ANA', NULL, NULL, NULL),
  (2, 1, 1, 2, 0, 'ANA', NULL, NULL, NULL),
  (3, 1, 2, 1, 0, 'DIEGO', NULL, NULL, NULL),
  (4, 1, 2, 2, 1, NULL, NULL, NULL, NULL),
  (5, 1, 3, 1, 0, 'DIEGO', NULL, NULL, NULL);
INSERT INTO velta_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo, alcada_valor, nivel_1, nivel_2, nivel_3, nivel_4) VALUES
  (4, 500, 'DIEGO', NULL, NULL, NULL),
  (4, 5000, 'DIEGO', 'CARLA', NULL, NULL);

-- System configuration of the demo.
UPDATE velta.config_velta SET
  utiliza_baixa_solicit_compra = 1,
  plano_contas_unificado = 1,
  utiliza_replicacao_dados = 0,
  data_solicitacao_compra = 1,
  utiliza_lead_time = 1,
  utiliza_grupo_contas = 0;
