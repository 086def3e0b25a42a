-- Purchase requests and batches, their attachments, purchase orders with
-- their items and receipts, request write-offs and stock movements.

CREATE SEQUENCE velta_mat.sq_solicitacao_lote;
CREATE SEQUENCE velta_mat.sq_solicitacao_compra;
CREATE SEQUENCE velta_mat.sq_solicitacao_compra_anexos;
CREATE SEQUENCE velta_mat.sq_id_solicitacao_compra;

-- Batch of requests: one requester, warehouse and type, closed as a whole.
CREATE TABLE velta_mat.solicitacao_lote (
  id_solicitacao_lote       numeric(10) PRIMARY KEY,
  codigo_empresa            numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  data_solicitacao          timestamp(0) NOT NULL,
  descricao                 varchar(200) NOT NULL,
  data_criacao              timestamp(0),
  usuario_criacao           varchar(30),
  origem                    char(1) NOT NULL DEFAULT 'L',
  tipo                      numeric(1) NOT NULL CHECK (tipo IN (1, 2)),
  codigo_almoxarifado       numeric(10) REFERENCES velta_mat.almoxarifado,
  codigo_funcionario        numeric(10) REFERENCES velta_rh.funcionario,
  sequencial_ordem_servico  numeric(10) REFERENCES velta_man.ordem_servico,
  prioridade                numeric(1) NOT NULL DEFAULT 0 CHECK (prioridade IN (0, 1)),
  uso_interno               varchar(2000),
  data_fechamento           timestamp(0),
  usuario_fechamento        varchar(30),
  relatorio_aprovacao       bytea
);
CREATE INDEX solicitacao_lote_empresa_data ON velta_mat.solicitacao_lote (codigo_empresa, data_solicitacao);
CREATE INDEX solicitacao_lote_data ON velta_mat.solicitacao_lote (data_solicitacao);
CREATE INDEX solicitacao_lote_almoxarifado ON velta_mat.solicitacao_lote (codigo_almoxarifado);
CREATE INDEX solicitacao_lote_funcionario ON velta_mat.solicitacao_lote (codigo_funcionario);
CREATE INDEX solicitacao_lote_ordem_servico ON velta_mat.solicitacao_lote (sequencial_ordem_servico);

-- Purchase request. Business key (ano_solicitacao, numero_solicitacao); the
-- surrogate id is given by the database. ORDEM_COMPRA (the number of the
-- not cancelled purchase order that bought the request, 0 when none) and
-- DATA_BAIXA (the date of its latest write-off) are kept by triggers from
-- the purchase order items and the write-offs; nobody writes them directly.
CREATE TABLE velta_mat.solicitacao_compra (
  id_solicitacao_compra          numeric(12) NOT NULL
                                 DEFAULT nextval('velta_mat.sq_id_solicitacao_compra') PRIMARY KEY,
  ano_solicitacao                numeric(4) NOT NULL,
  numero_solicitacao             numeric(10) NOT NULL,
  codigo_empresa                 numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  data                           timestamp(0) NOT NULL,
  codigo_material                numeric(10) NOT NULL REFERENCES velta_mat.material,
  quantidade                     numeric(15,4) NOT NULL CHECK (quantidade > 0),
  codigo_unidade_medida          varchar(6) REFERENCES velta_mat.unidade_medida,
  marca                          varchar(100),
  observacao                     varchar(4000),
  previsao_entrega               timestamp(0),
  tipo                           numeric(1) CHECK (tipo IN (1, 2)),
  forma                          numeric(1),
  origem                         char(1) NOT NULL DEFAULT 'P' CHECK (origem IN ('P', 'C', 'L')),
  id_solicitacao_lote            numeric(10) REFERENCES velta_mat.solicitacao_lote ON DELETE CASCADE,
  codigo_funcionario             numeric(10) REFERENCES velta_rh.funcionario,
  codigo_almoxarifado            numeric(10) REFERENCES velta_mat.almoxarifado,
  sequencial_ordem_servico       numeric(10) REFERENCES velta_man.ordem_servico,
  prioridade                     numeric(1) DEFAULT 0 CHECK (prioridade IN (0, 1)),
  uso_interno                    varchar(2000),
  codigo_objeto_custo_orcamento  numeric(10) REFERENCES velta_ger.objeto_custo,
  codigo_objeto_custo            numeric(10) REFERENCES velta_ger.objeto_custo,
  codigo_empenho                 numeric(15) REFERENCES velta_ger.empenho,
  aprovado                       char(1) CHECK (aprovado IN ('P', 'S', 'N')),
  data_aprovacao                 timestamp(0),
  autorizante                    varchar(30),
  codigo_usuario                 numeric(10),
  ano_processo                   numeric(4),
  numero_processo                numeric(10),
  id_item_compra                 numeric(12),
  ordem_compra                   numeric(10) DEFAULT 0, -- 0 or NULL while none bought it
  data_baixa                     timestamp(0),
  UNIQUE (ano_solicitacao, numero_solicitacao)
);
CREATE INDEX solicitacao_compra_lote ON velta_mat.solicitacao_compra (id_solicitacao_lote);
CREATE INDEX solicitacao_compra_empresa_data ON velta_mat.solicitacao_compra (codigo_empresa, data);
CREATE INDEX solicitacao_compra_avulsa_data ON velta_mat.solicitacao_compra (data)
  WHERE id_solicitacao_lote IS NULL;
-- The loose requests of one company and period (the batch list).
CREATE INDEX solicitacao_compra_avulsa_empresa_data ON velta_mat.solicitacao_compra (codigo_empresa, data)
  WHERE id_solicitacao_lote IS NULL;
CREATE INDEX solicitacao_compra_material ON velta_mat.solicitacao_compra (codigo_material, codigo_empresa, codigo_almoxarifado);
CREATE INDEX solicitacao_compra_processo ON velta_mat.solicitacao_compra (ano_processo, numero_processo);
CREATE INDEX solicitacao_compra_almoxarifado ON velta_mat.solicitacao_compra (codigo_almoxarifado);
CREATE INDEX solicitacao_compra_funcionario ON velta_mat.solicitacao_compra (codigo_funcionario);

-- A batch that already took part in purchasing keeps its requests: it may
-- be deleted only while none of them went further than approval.
CREATE OR REPLACE FUNCTION velta_mat.solicitacao_lote_antes_excluir() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra s
              WHERE s.id_solicitacao_lote = OLD.id_solicitacao_lote
                AND (coalesce(s.numero_processo, 0) <> 0 OR s.id_item_compra IS NOT NULL
                     OR s.data_baixa IS NOT NULL)) THEN
    RAISE EXCEPTION 'A Solicitação de Compra % possui itens em processo de compra ou baixados e não pode ser excluída.',
      OLD.id_solicitacao_lote USING ERRCODE = 'integrity_constraint_violation';
  END IF;
  RETURN OLD;
END $$;
CREATE TRIGGER solicitacao_lote_antes_excluir BEFORE DELETE ON velta_mat.solicitacao_lote
  FOR EACH ROW EXECUTE FUNCTION velta_mat.solicitacao_lote_antes_excluir();

CREATE TABLE velta_mat.solicitacao_compra_anexos (
  id_solicitacao_compra_anexos  numeric(12) PRIMARY KEY,
  ano_solicitacao               numeric(4) NOT NULL,
  numero_solicitacao            numeric(10) NOT NULL,
  nome_arquivo                  varchar(255) NOT NULL,
  observacao                    varchar(500),
  anexo                         bytea,
  enviar_fornecedor             numeric(1) NOT NULL DEFAULT 1 CHECK (enviar_fornecedor IN (0, 1)),
  usuario                       varchar(30),
  data                          timestamp(0),
  FOREIGN KEY (ano_solicitacao, numero_solicitacao)
    REFERENCES velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao)
    ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX solicitacao_compra_anexos_solicitacao ON velta_mat.solicitacao_compra_anexos
  (ano_solicitacao, numero_solicitacao);

-- An attachment belongs to the database user who added it, as the server
-- knows him: the session's user, whatever the client sends. Only that user
-- may change the file's name or content, and no one its owner; the
-- description and the supplier flag stay open to every user of the module.
-- Administrators load and repair rows as they stand.
CREATE OR REPLACE FUNCTION velta_mat.solicitacao_compra_anexos_dono() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = session_user AND rolsuper) THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW.usuario := session_user;
    RETURN NEW;
  END IF;
  IF NEW.usuario IS DISTINCT FROM OLD.usuario THEN
    RAISE EXCEPTION 'O usuário que adicionou o anexo "%" não pode ser alterado.', OLD.nome_arquivo
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF OLD.usuario IS DISTINCT FROM session_user
     AND (NEW.nome_arquivo IS DISTINCT FROM OLD.nome_arquivo OR NEW.anexo IS DISTINCT FROM OLD.anexo) THEN
    RAISE EXCEPTION 'Somente o usuário %, que adicionou o anexo "%", pode alterar o seu nome ou conteúdo.',
      OLD.usuario, OLD.nome_arquivo USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER solicitacao_compra_anexos_dono_inclusao BEFORE INSERT ON velta_mat.solicitacao_compra_anexos
  FOR EACH ROW EXECUTE FUNCTION velta_mat.solicitacao_compra_anexos_dono();
-- Only statements that name these columns are checked: a change of the
-- description never reads the file's content.
CREATE TRIGGER solicitacao_compra_anexos_dono_alteracao
  BEFORE UPDATE OF usuario, nome_arquivo, anexo ON velta_mat.solicitacao_compra_anexos
  FOR EACH ROW EXECUTE FUNCTION velta_mat.solicitacao_compra_anexos_dono();

-- ---------------------------------------------------------------------------
-- Purchase orders. A request taken up by a purchase process carries the
-- process's year and number (ANO_PROCESSO, NUMERO_PROCESSO); the order that
-- comes out of it has the same year and number. Items name the requests
-- they buy. SITUACAO: 'A' open, 'E' closed, 'C' cancelled.
-- ---------------------------------------------------------------------------
CREATE TABLE velta_mat.ordem_compra (
  ano_ordem_compra     numeric(4) NOT NULL,
  numero_ordem_compra  numeric(10) NOT NULL,
  codigo_empresa       numeric(10) NOT NULL REFERENCES velta_fis.empresa,
  data_emissao         timestamp(0) NOT NULL,
  fornecedor           varchar(100),
  situacao             char(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'E', 'C')),
  PRIMARY KEY (ano_ordem_compra, numero_ordem_compra)
);
CREATE INDEX ordem_compra_empresa_data ON velta_mat.ordem_compra (codigo_empresa, data_emissao);

CREATE TABLE velta_mat.item_ordem_compra (
  id_item_ordem_compra  bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  ano_ordem_compra      numeric(4) NOT NULL,
  numero_ordem_compra   numeric(10) NOT NULL,
  codigo_material       numeric(10) NOT NULL REFERENCES velta_mat.material,
  quantidade            numeric(15,4) NOT NULL CHECK (quantidade > 0),
  valor_unitario        numeric(15,4) NOT NULL CHECK (valor_unitario >= 0),
  ano_solicitacao       numeric(4),
  numero_solicitacao    numeric(10),
  FOREIGN KEY (ano_ordem_compra, numero_ordem_compra) REFERENCES velta_mat.ordem_compra ON DELETE CASCADE,
  FOREIGN KEY (ano_solicitacao, numero_solicitacao)
    REFERENCES velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao) ON UPDATE CASCADE
);
CREATE INDEX item_ordem_compra_ordem ON velta_mat.item_ordem_compra (ano_ordem_compra, numero_ordem_compra);
CREATE INDEX item_ordem_compra_material ON velta_mat.item_ordem_compra (codigo_material);
CREATE INDEX item_ordem_compra_solicitacao ON velta_mat.item_ordem_compra (ano_solicitacao, numero_solicitacao);

CREATE TABLE velta_mat.recebimento_ordem_compra (
  id_recebimento_ordem_compra  bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  id_item_ordem_compra         bigint NOT NULL REFERENCES velta_mat.item_ordem_compra ON DELETE CASCADE,
  data_recebimento             timestamp(0) NOT NULL,
  quantidade                   numeric(15,4) NOT NULL CHECK (quantidade > 0)
);
CREATE INDEX recebimento_ordem_compra_item ON velta_mat.recebimento_ordem_compra (id_item_ordem_compra);

-- ORDEM_COMPRA of the requests named by changed order items or by orders
-- whose situation changed.
CREATE OR REPLACE FUNCTION velta_mat.atualiza_ordem_compra_solicitacao(p_ano numeric[], p_numero numeric[])
RETURNS void LANGUAGE sql AS $$
  UPDATE velta_mat.solicitacao_compra s
     SET ordem_compra = coalesce((SELECT max(i.numero_ordem_compra)
                                    FROM velta_mat.item_ordem_compra i
                                    JOIN velta_mat.ordem_compra o
                                      ON o.ano_ordem_compra = i.ano_ordem_compra
                                     AND o.numero_ordem_compra = i.numero_ordem_compra
                                   WHERE i.ano_solicitacao = s.ano_solicitacao
                                     AND i.numero_solicitacao = s.numero_solicitacao
                                     AND o.situacao <> 'C'), 0)
    FROM unnest(p_ano, p_numero) k(ano, numero)
   WHERE s.ano_solicitacao = k.ano AND s.numero_solicitacao = k.numero
$$;

CREATE OR REPLACE FUNCTION velta_mat.item_ordem_compra_apos_inclusao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM velta_mat.atualiza_ordem_compra_solicitacao(array_agg(ano_solicitacao), array_agg(numero_solicitacao))
     FROM (SELECT DISTINCT ano_solicitacao, numero_solicitacao FROM novos WHERE numero_solicitacao IS NOT NULL) k;
  RETURN NULL;
END $$;
CREATE TRIGGER item_ordem_compra_apos_inclusao AFTER INSERT ON velta_mat.item_ordem_compra
  REFERENCING NEW TABLE AS novos FOR EACH STATEMENT
  EXECUTE FUNCTION velta_mat.item_ordem_compra_apos_inclusao();

CREATE OR REPLACE FUNCTION velta_mat.item_ordem_compra_apos_alteracao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM velta_mat.atualiza_ordem_compra_solicitacao(array_agg(ano_solicitacao), array_agg(numero_solicitacao))
     FROM (SELECT ano_solicitacao, numero_solicitacao FROM novos WHERE numero_solicitacao IS NOT NULL
           UNION SELECT ano_solicitacao, numero_solicitacao FROM antigos WHERE numero_solicitacao IS NOT NULL) k;
  RETURN NULL;
END $$;
CREATE TRIGGER item_ordem_compra_apos_alteracao AFTER UPDATE ON velta_mat.item_ordem_compra
  REFERENCING OLD TABLE AS antigos NEW TABLE AS novos FOR EACH STATEMENT
  EXECUTE FUNCTION velta_mat.item_ordem_compra_apos_alteracao();

CREATE OR REPLACE FUNCTION velta_mat.item_ordem_compra_apos_exclusao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM velta_mat.atualiza_ordem_compra_solicitacao(array_agg(ano_solicitacao), array_agg(numero_solicitacao))
     FROM (SELECT DISTINCT ano_solicitacao, numero_solicitacao FROM antigos WHERE numero_solicitacao IS NOT NULL) k;
  RETURN NULL;
END $$;
CREATE TRIGGER item_ordem_compra_apos_exclusao AFTER DELETE ON velta_mat.item_ordem_compra
  REFERENCING OLD TABLE AS antigos FOR EACH STATEMENT
  EXECUTE FUNCTION velta_mat.item_ordem_compra_apos_exclusao();

CREATE OR REPLACE FUNCTION velta_mat.ordem_compra_apos_alteracao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM velta_mat.atualiza_ordem_compra_solicitacao(array_agg(ano_solicitacao), array_agg(numero_solicitacao))
     FROM (SELECT DISTINCT i.ano_solicitacao, i.numero_solicitacao
             FROM novas n
             JOIN antigas a ON a.ano_ordem_compra = n.ano_ordem_compra AND a.numero_ordem_compra = n.numero_ordem_compra
             JOIN velta_mat.item_ordem_compra i
               ON i.ano_ordem_compra = n.ano_ordem_compra AND i.numero_ordem_compra = n.numero_ordem_compra
            WHERE a.situacao IS DISTINCT FROM n.situacao AND i.numero_solicitacao IS NOT NULL) k;
  RETURN NULL;
END $$;
CREATE TRIGGER ordem_compra_apos_alteracao AFTER UPDATE ON velta_mat.ordem_compra
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT
  EXECUTE FUNCTION velta_mat.ordem_compra_apos_alteracao();

-- ---------------------------------------------------------------------------
-- Write-offs of requests (requests that will not be bought any more).
-- ---------------------------------------------------------------------------
CREATE TABLE velta_mat.baixa_solicitacao_compra (
  id_baixa_solicitacao_compra  bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  ano_solicitacao              numeric(4) NOT NULL,
  numero_solicitacao           numeric(10) NOT NULL,
  data_baixa                   timestamp(0) NOT NULL,
  usuario                      varchar(30),
  motivo                       varchar(200),
  FOREIGN KEY (ano_solicitacao, numero_solicitacao)
    REFERENCES velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao)
    ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX baixa_solicitacao_compra_solicitacao ON velta_mat.baixa_solicitacao_compra
  (ano_solicitacao, numero_solicitacao, data_baixa);

CREATE OR REPLACE FUNCTION velta_mat.baixa_solicitacao_compra_ins() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE velta_mat.solicitacao_compra s
     SET data_baixa = b.data_baixa
    FROM (SELECT ano_solicitacao, numero_solicitacao, max(data_baixa) data_baixa
            FROM novas GROUP BY 1, 2) b
   WHERE s.ano_solicitacao = b.ano_solicitacao AND s.numero_solicitacao = b.numero_solicitacao
     AND (s.data_baixa IS NULL OR s.data_baixa < b.data_baixa);
  RETURN NULL;
END $$;
CREATE TRIGGER baixa_solicitacao_compra_ins AFTER INSERT ON velta_mat.baixa_solicitacao_compra
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT
  EXECUTE FUNCTION velta_mat.baixa_solicitacao_compra_ins();

CREATE OR REPLACE FUNCTION velta_mat.baixa_solicitacao_compra_upd() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE velta_mat.solicitacao_compra s
     SET data_baixa = (SELECT max(b.data_baixa) FROM velta_mat.baixa_solicitacao_compra b
                        WHERE b.ano_solicitacao = s.ano_solicitacao
                          AND b.numero_solicitacao = s.numero_solicitacao)
   WHERE (s.ano_solicitacao, s.numero_solicitacao) IN
         (SELECT ano_solicitacao, numero_solicitacao FROM antigas
          UNION SELECT ano_solicitacao, numero_solicitacao FROM novas);
  RETURN NULL;
END $$;
CREATE TRIGGER baixa_solicitacao_compra_upd AFTER UPDATE ON velta_mat.baixa_solicitacao_compra
  REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT
  EXECUTE FUNCTION velta_mat.baixa_solicitacao_compra_upd();

CREATE OR REPLACE FUNCTION velta_mat.baixa_solicitacao_compra_del() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE velta_mat.solicitacao_compra s
     SET data_baixa = (SELECT max(b.data_baixa) FROM velta_mat.baixa_solicitacao_compra b
                        WHERE b.ano_solicitacao = s.ano_solicitacao
                          AND b.numero_solicitacao = s.numero_solicitacao)
   WHERE (s.ano_solicitacao, s.numero_solicitacao) IN
         (SELECT ano_solicitacao, numero_solicitacao FROM antigas);
  RETURN NULL;
END $$;
CREATE TRIGGER baixa_solicitacao_compra_del AFTER DELETE ON velta_mat.baixa_solicitacao_compra
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT
  EXECUTE FUNCTION velta_mat.baixa_solicitacao_compra_del();

-- ---------------------------------------------------------------------------
-- Stock movements: TIPO_MOVIMENTO 'E' receipt into the warehouse, 'S' issue.
-- Stock, issues and average cost are computed from these rows.
-- ---------------------------------------------------------------------------
CREATE TABLE velta_mat.movimento_estoque (
  id_movimento_estoque  bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  codigo_material       numeric(10) NOT NULL REFERENCES velta_mat.material,
  codigo_almoxarifado   numeric(10) NOT NULL REFERENCES velta_mat.almoxarifado,
  data                  timestamp(0) NOT NULL,
  tipo_movimento        char(1) NOT NULL CHECK (tipo_movimento IN ('E', 'S')),
  quantidade            numeric(15,4) NOT NULL CHECK (quantidade > 0),
  valor_unitario        numeric(15,4) NOT NULL DEFAULT 0 CHECK (valor_unitario >= 0),
  documento             varchar(30)
);
CREATE INDEX movimento_estoque_material ON velta_mat.movimento_estoque
  (codigo_material, codigo_almoxarifado, data) INCLUDE (tipo_movimento, quantidade, valor_unitario);
CREATE INDEX movimento_estoque_almoxarifado ON velta_mat.movimento_estoque (codigo_almoxarifado);
