-- Registries shared by the ERP: companies, accounts, employees, cost objects,
-- commitments, service orders, materials and warehouses.

-- ---------------------------------------------------------------------------
-- Companies and accounting (VELTA_FIS)
-- ---------------------------------------------------------------------------
CREATE TABLE velta_fis.empresa (
  codigo_empresa  numeric(10) PRIMARY KEY,
  razao_social    varchar(100) NOT NULL,
  nome_fantasia   varchar(60),
  cnpj            varchar(18),
  logotipo        bytea
);

-- A branch (codigo_empresa_filial) of a company (codigo_empresa).
CREATE TABLE velta_fis.filial (
  codigo_empresa         numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  codigo_empresa_filial  numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial),
  CHECK (codigo_empresa <> codigo_empresa_filial)
);
CREATE INDEX filial_empresa_filial ON velta_fis.filial (codigo_empresa_filial, codigo_empresa);

ALTER TABLE velta.usuario_empresa
  ADD FOREIGN KEY (codigo_empresa) REFERENCES velta_fis.empresa ON DELETE CASCADE;

-- ---------------------------------------------------------------------------
-- Cost objects and commitments (VELTA_GER)
-- ---------------------------------------------------------------------------
CREATE TABLE velta_ger.objeto_custo (
  codigo_objeto_custo  numeric(10) PRIMARY KEY,
  descricao            varchar(100) NOT NULL,
  ativo                numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

-- A commitment; under the unified chart of accounts its code is an account
-- number (CONTA of VELTA_FIS.CONTA_CONTABIL).
CREATE TABLE velta_ger.empenho (
  codigo_empenho           numeric(15) PRIMARY KEY,
  descricao                varchar(100) NOT NULL,
  ativo                    numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  tipo_empenho_financeiro  numeric(1) NOT NULL DEFAULT 1 CHECK (tipo_empenho_financeiro IN (0, 1))
);

-- Chart of accounts per company; sub-accounts point to their parent.
CREATE TABLE velta_fis.conta_contabil (
  codigo_conta_contabil      numeric(10) PRIMARY KEY,
  conta                      numeric(15) NOT NULL,
  codigo_empresa             numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  descricao                  varchar(100) NOT NULL,
  codigo_conta_contabil_pai  numeric(10) REFERENCES velta_fis.conta_contabil,
  possui_centro_custo        numeric(1) NOT NULL DEFAULT 0 CHECK (possui_centro_custo IN (0, 1)),
  UNIQUE (codigo_empresa, conta)
);
CREATE INDEX conta_contabil_conta ON velta_fis.conta_contabil (conta, codigo_empresa);
CREATE INDEX conta_contabil_pai ON velta_fis.conta_contabil (codigo_conta_contabil_pai);

CREATE TABLE velta_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil  numeric(10) NOT NULL REFERENCES velta_fis.conta_contabil ON DELETE CASCADE,
  codigo_objeto_custo    numeric(10) NOT NULL REFERENCES velta_ger.objeto_custo,
  PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);
CREATE INDEX conta_contabil_objeto_custo_oc ON velta_fis.conta_contabil_objeto_custo (codigo_objeto_custo);

-- ---------------------------------------------------------------------------
-- Employees (VELTA_RH)
-- ---------------------------------------------------------------------------
CREATE TABLE velta_rh.funcionario (
  codigo_funcionario              numeric(10) PRIMARY KEY,
  nome                            varchar(100) NOT NULL,
  username                        varchar(30),
  codigo_objeto_custo             numeric(10) REFERENCES velta_ger.objeto_custo,
  alterar_empenho_solicit_compra  numeric(1) NOT NULL DEFAULT 0
                                  CHECK (alterar_empenho_solicit_compra IN (0, 1)),
  ativo                           numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
CREATE UNIQUE INDEX funcionario_username ON velta_rh.funcionario (upper(username));
CREATE INDEX funcionario_nome_inicio ON velta_rh.funcionario (upper(nome) text_pattern_ops);
CREATE INDEX funcionario_nome_trgm ON velta_rh.funcionario USING gin (upper(nome) gin_trgm_ops);

CREATE TABLE velta_ger.objeto_custo_funcionario (
  codigo_objeto_custo  numeric(10) NOT NULL REFERENCES velta_ger.objeto_custo,
  codigo_funcionario   numeric(10) NOT NULL REFERENCES velta_rh.funcionario ON DELETE CASCADE,
  PRIMARY KEY (codigo_funcionario, codigo_objeto_custo)
);
CREATE INDEX objeto_custo_funcionario_oc ON velta_ger.objeto_custo_funcionario (codigo_objeto_custo);

-- ---------------------------------------------------------------------------
-- Maintenance service orders (VELTA_MAN)
-- ---------------------------------------------------------------------------
CREATE TABLE velta_man.ordem_servico (
  sequencial_ordem_servico  numeric(10) PRIMARY KEY,
  codigo_empresa            numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  data_abertura             timestamp(0) NOT NULL,
  descricao_ordem_servico   varchar(200) NOT NULL,
  data_pre_encerramento     timestamp(0),
  data_encerramento         timestamp(0)
);
CREATE INDEX ordem_servico_aberta ON velta_man.ordem_servico (data_abertura DESC)
  WHERE data_pre_encerramento IS NULL AND data_encerramento IS NULL;
CREATE INDEX ordem_servico_descricao_trgm ON velta_man.ordem_servico
  USING gin (upper(descricao_ordem_servico) gin_trgm_ops);

-- ---------------------------------------------------------------------------
-- Materials and warehouses (VELTA_MAT)
-- ---------------------------------------------------------------------------
CREATE TABLE velta_mat.familia (
  codigo_familia  numeric(10) PRIMARY KEY,
  nome            varchar(100) NOT NULL
);

CREATE TABLE velta_mat.grupo (
  codigo_familia  numeric(10) NOT NULL REFERENCES velta_mat.familia,
  codigo_grupo    numeric(10) NOT NULL,
  nome            varchar(100) NOT NULL,
  ativo           numeric(1) NOT NULL DEFAULT 1,
  conta_contabil  numeric(15) REFERENCES velta_ger.empenho,  -- default stock account
  codigo_empenho  numeric(15) REFERENCES velta_ger.empenho,  -- default consumption account
  PRIMARY KEY (codigo_familia, codigo_grupo)
);

-- Consumption accounts allowed per family and group, each with an optional cost object.
CREATE TABLE velta_mat.grupo_objeto_empenho (
  codigo_familia       numeric(10) NOT NULL,
  codigo_grupo         numeric(10) NOT NULL,
  codigo_empenho       numeric(15) NOT NULL REFERENCES velta_ger.empenho,
  codigo_objeto_custo  numeric(10) REFERENCES velta_ger.objeto_custo,
  PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empenho),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo ON DELETE CASCADE
);

-- Stock account per family, group and company (when accounts are kept per group).
CREATE TABLE velta_mat.grupo_conta_contabil (
  codigo_familia  numeric(10) NOT NULL,
  codigo_grupo    numeric(10) NOT NULL,
  codigo_empresa  numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  conta_estoque   numeric(10) NOT NULL REFERENCES velta_fis.conta_contabil,
  PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empresa),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo ON DELETE CASCADE
);

-- Family/group pairs each database user may request.
CREATE TABLE velta_mat.grupo_usuario (
  usuario          varchar(30) NOT NULL,
  codigo_familia   numeric(10) NOT NULL,
  codigo_grupo     numeric(10) NOT NULL,
  solicita_compra  numeric(1) NOT NULL DEFAULT 1 CHECK (solicita_compra IN (0, 1)),
  PRIMARY KEY (usuario, codigo_familia, codigo_grupo),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo ON DELETE CASCADE
);
CREATE INDEX grupo_usuario_grupo ON velta_mat.grupo_usuario (codigo_familia, codigo_grupo);

CREATE TABLE velta_mat.unidade_medida (
  codigo_unidade_medida  varchar(6) PRIMARY KEY,
  descricao              varchar(60) NOT NULL
);

-- Purchase rules of a material identification.
CREATE TABLE velta_mat.identificacao (
  codigo_identificacao  numeric(10) PRIMARY KEY,
  descricao             varchar(100) NOT NULL,
  confirma              numeric(1) NOT NULL DEFAULT 1 CHECK (confirma IN (0, 1)),
  compra                numeric(1) NOT NULL DEFAULT 1 CHECK (compra IN (0, 1))
);

CREATE TABLE velta_mat.almoxarifado (
  codigo_almoxarifado  numeric(10) PRIMARY KEY,
  nome                 varchar(100) NOT NULL,
  codigo_empresa       numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  codigo_objeto_custo  numeric(10) REFERENCES velta_ger.objeto_custo,
  ativo                numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
CREATE INDEX almoxarifado_empresa ON velta_mat.almoxarifado (codigo_empresa, codigo_almoxarifado);

CREATE TABLE velta_mat.endereco_almoxarifado (
  id_endereco_almoxarifado  numeric(10) PRIMARY KEY,
  codigo_almoxarifado       numeric(10) NOT NULL REFERENCES velta_mat.almoxarifado,
  descricao                 varchar(60) NOT NULL
);
CREATE INDEX endereco_almoxarifado_almox ON velta_mat.endereco_almoxarifado (codigo_almoxarifado);

-- SITUACAO: 'A' active, 'B' blocked. TIPO_MATERIAL: 'M' material, 'S' service,
-- 'P' product. DATA_VISTO NULL: not released for purchase.
CREATE TABLE velta_mat.material (
  codigo_material        numeric(10) PRIMARY KEY,
  nome                   varchar(120) NOT NULL,
  codigo_familia         numeric(10) NOT NULL,
  codigo_grupo           numeric(10) NOT NULL,
  codigo_almoxarifado    numeric(10) REFERENCES velta_mat.almoxarifado,
  codigo_unidade_medida  varchar(6) REFERENCES velta_mat.unidade_medida,
  codigo_identificacao   numeric(10) REFERENCES velta_mat.identificacao,
  aplicacao_direta       numeric(1) DEFAULT 0,
  tipo_material          char(1) NOT NULL DEFAULT 'M' CHECK (tipo_material IN ('M', 'S', 'P')),
  situacao               char(1) NOT NULL DEFAULT 'A',
  data_visto             timestamp(0),
  estoque_minimo         numeric(15,4),
  estoque_maximo         numeric(15,4),
  xyz                    char(1),
  lead_time              numeric(5),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo
);
CREATE INDEX material_grupo ON velta_mat.material (codigo_familia, codigo_grupo);
CREATE INDEX material_almoxarifado ON velta_mat.material (codigo_almoxarifado);
CREATE INDEX material_identificacao ON velta_mat.material (codigo_identificacao);
CREATE INDEX material_nome_inicio ON velta_mat.material (upper(nome) text_pattern_ops);
-- The material lookup walks the groups the user may request: within each
-- group, the names beginning with the searched word.
CREATE INDEX material_grupo_nome_inicio ON velta_mat.material
  (codigo_familia, codigo_grupo, upper(nome) text_pattern_ops);
CREATE INDEX material_nome_trgm ON velta_mat.material USING gin (upper(nome) gin_trgm_ops);
CREATE INDEX material_codigo_texto ON velta_mat.material (upper(CAST(codigo_material AS text)) text_pattern_ops);

CREATE TABLE velta_mat.conversao_unidade (
  codigo_material           numeric(10) NOT NULL REFERENCES velta_mat.material ON DELETE CASCADE,
  unidade_medida_conversao  varchar(6) NOT NULL REFERENCES velta_mat.unidade_medida,
  unidade_default           numeric(1) NOT NULL DEFAULT 0 CHECK (unidade_default IN (0, 1)),
  fator_conversao           numeric(15,6) NOT NULL DEFAULT 1,
  PRIMARY KEY (codigo_material, unidade_medida_conversao)
);
CREATE UNIQUE INDEX conversao_unidade_default ON velta_mat.conversao_unidade (codigo_material)
  WHERE unidade_default = 1;

-- Block history: TIPO 'B' blocked, 'D' released.
CREATE TABLE velta_mat.historico_bloqueio_material (
  id_historico_bloqueio_material  bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  codigo_material                 numeric(10) NOT NULL REFERENCES velta_mat.material ON DELETE CASCADE,
  tipo                            char(1) NOT NULL CHECK (tipo IN ('B', 'D')),
  data                            timestamp(0) NOT NULL,
  usuario                         varchar(30),
  motivo                          varchar(200)
);
CREATE INDEX historico_bloqueio_material_id ON velta_mat.historico_bloqueio_material
  (codigo_material, id_historico_bloqueio_material DESC);
CREATE INDEX historico_bloqueio_material_data ON velta_mat.historico_bloqueio_material
  (codigo_material, data DESC);

-- Stock records: a material may be requested for a warehouse only when it
-- has a record there.
CREATE TABLE velta_mat.estoque (
  codigo_material           numeric(10) NOT NULL REFERENCES velta_mat.material ON DELETE CASCADE,
  codigo_almoxarifado       numeric(10) NOT NULL REFERENCES velta_mat.almoxarifado,
  id_endereco_almoxarifado  numeric(10) REFERENCES velta_mat.endereco_almoxarifado,
  estoque_minimo            numeric(15,4),
  estoque_maximo            numeric(15,4),
  ativo                     numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  PRIMARY KEY (codigo_material, codigo_almoxarifado)
);
CREATE INDEX estoque_almoxarifado ON velta_mat.estoque (codigo_almoxarifado, codigo_material);

CREATE TABLE velta_mat.parametro_materiais (
  codigo_empresa          numeric(10) PRIMARY KEY REFERENCES velta_fis.empresa,
  ativar_alcadas_compras  numeric(1) NOT NULL DEFAULT 0 CHECK (ativar_alcadas_compras IN (0, 1))
);

-- ---------------------------------------------------------------------------
-- Approval-authority rules (VELTA_GER). ALCADA_VALOR 0: fixed levels, 1: levels by value.
-- ---------------------------------------------------------------------------
CREATE TABLE velta_ger.alcada_wf (
  id_alcada_wf    numeric(10) PRIMARY KEY,
  codigo_empresa  numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  descricao       varchar(100)
);
CREATE INDEX alcada_wf_empresa ON velta_ger.alcada_wf (codigo_empresa);

CREATE TABLE velta_ger.alcada_wf_custo (
  id_alcada_wf_custo   numeric(10) PRIMARY KEY,
  id_alcada_wf         numeric(10) NOT NULL REFERENCES velta_ger.alcada_wf ON DELETE CASCADE,
  codigo_objeto_custo  numeric(10) NOT NULL REFERENCES velta_ger.objeto_custo,
  alcada_valor         numeric(1) NOT NULL DEFAULT 0 CHECK (alcada_valor IN (0, 1)),
  nivel_1 varchar(30), nivel_2 varchar(30), nivel_3 varchar(30), nivel_4 varchar(30)
);
CREATE INDEX alcada_wf_custo_oc ON velta_ger.alcada_wf_custo (codigo_objeto_custo, id_alcada_wf);
CREATE INDEX alcada_wf_custo_wf ON velta_ger.alcada_wf_custo (id_alcada_wf);

CREATE TABLE velta_ger.alcada_wf_custo_valor (
  id_alcada_wf_custo_valor  integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  id_alcada_wf_custo        numeric(10) NOT NULL REFERENCES velta_ger.alcada_wf_custo ON DELETE CASCADE,
  alcada_valor              numeric(15,2) NOT NULL,  -- upper bound of the band
  nivel_1 varchar(30), nivel_2 varchar(30), nivel_3 varchar(30), nivel_4 varchar(30)
);
CREATE INDEX alcada_wf_custo_valor_regra ON velta_ger.alcada_wf_custo_valor (id_alcada_wf_custo);

CREATE TABLE velta_ger.alcada_wf_grupo (
  id_alcada_wf_grupo  numeric(10) PRIMARY KEY,
  id_alcada_wf        numeric(10) NOT NULL REFERENCES velta_ger.alcada_wf ON DELETE CASCADE,
  codigo_familia      numeric(10) NOT NULL,
  codigo_grupo        numeric(10) NOT NULL,
  alcada_valor        numeric(1) NOT NULL DEFAULT 0 CHECK (alcada_valor IN (0, 1)),
  nivel_1 varchar(30), nivel_2 varchar(30), nivel_3 varchar(30), nivel_4 varchar(30),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES velta_mat.grupo
);
CREATE INDEX alcada_wf_grupo_grupo ON velta_ger.alcada_wf_grupo (codigo_familia, codigo_grupo, id_alcada_wf);
CREATE INDEX alcada_wf_grupo_wf ON velta_ger.alcada_wf_grupo (id_alcada_wf);

CREATE TABLE velta_ger.alcada_wf_grupo_valor (
  id_alcada_wf_grupo_valor  integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  id_alcada_wf_grupo        numeric(10) NOT NULL REFERENCES velta_ger.alcada_wf_grupo ON DELETE CASCADE,
  alcada_valor              numeric(15,2) NOT NULL,
  nivel_1 varchar(30), nivel_2 varchar(30), nivel_3 varchar(30), nivel_4 varchar(30)
);
CREATE INDEX alcada_wf_grupo_valor_regra ON velta_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo);
