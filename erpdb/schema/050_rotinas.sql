-- Server routines: error messages, accounting inconsistencies, account tree,
-- stock and purchasing figures.

-- ---------------------------------------------------------------------------
-- Error messages for the user. Takes the text of a database error as the
-- client received it and returns what the user should read. Texts that are
-- not recognised come back unchanged (messages raised by the ERP's own
-- routines are already written for the user).
-- ---------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  m text[];
  v_tabela text;
BEGIN
  IF p_erro IS NULL THEN
    RETURN NULL;
  END IF;

  IF p_erro ~* '(server closed the connection unexpectedly|no connection to the server|terminating connection|connection to server .*(was lost|failed)|could not (send data to|receive data from) server|connection not open|SSL SYSCALL error)' THEN
    RETURN 'A conexão com o banco de dados foi perdida.' || chr(13) || chr(10)
        || 'O que estava em andamento não foi gravado; tente novamente e o sistema se conectará de novo.';
  END IF;

  -- No pattern holds a backslash (brackets stand for the literal parentheses
  -- and digits): a session's standard_conforming_strings cannot change them.
  m := regexp_match(p_erro, 'duplicate key value violates unique constraint "([^"]+)"');
  IF m IS NOT NULL THEN
    RETURN 'Registro já cadastrado: já existe um registro com estes dados.' || chr(13) || chr(10)
        || coalesce('Chave: ' || (regexp_match(p_erro, 'Key [(]([^)]*)[)]=[(]([^)]*)[)] already exists'))[1]
                  || ' = ' || (regexp_match(p_erro, 'Key [(]([^)]*)[)]=[(]([^)]*)[)] already exists'))[2]
                  || chr(13) || chr(10), '')
        || '(restrição ' || m[1] || ')';
  END IF;

  m := regexp_match(p_erro, 'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
  IF m IS NOT NULL THEN
    RETURN 'Este registro não pode ser excluído ou alterado, pois existem registros que dependem dele'
        || ' (tabela ' || upper(m[3]) || ').' || chr(13) || chr(10)
        || '(restrição ' || m[2] || ')';
  END IF;

  m := regexp_match(p_erro, 'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
  IF m IS NOT NULL THEN
    v_tabela := (regexp_match(p_erro, 'is not present in table "([^"]+)"'))[1];
    RETURN 'O valor informado não existe no cadastro relacionado'
        || coalesce(' (tabela ' || upper(v_tabela) || ')', '') || '.' || chr(13) || chr(10)
        || coalesce('Campo: ' || upper((regexp_match(p_erro, 'Key [(]([^)]*)[)]=[(]([^)]*)[)]'))[1])
                  || ' = ' || (regexp_match(p_erro, 'Key [(]([^)]*)[)]=[(]([^)]*)[)]'))[2]
                  || chr(13) || chr(10), '')
        || '(restrição ' || m[2] || ')';
  END IF;

  m := regexp_match(p_erro, 'null value in column "([^"]+)"( of relation "([^"]+)")? violates not-null constraint');
  IF m IS NOT NULL THEN
    RETURN 'O campo ' || upper(m[1]) || ' é de preenchimento obrigatório'
        || coalesce(' (tabela ' || upper(m[3]) || ')', '') || '.';
  END IF;

  -- A row written for a company the user may not see (row-level security).
  m := regexp_match(p_erro, 'new row violates row-level security policy for table "([^"]+)"');
  IF m IS NOT NULL THEN
    RETURN 'Usuário não tem Permissão para esta Empresa! - Verifique!'
        || ' (tabela ' || upper(m[1]) || ')';
  END IF;

  m := regexp_match(p_erro, 'value too long for type (character varying|character)[(]([0-9]+)[)]');
  IF m IS NOT NULL THEN
    RETURN 'O valor informado é maior do que o tamanho permitido para o campo ('
        || m[2] || ' caracteres).';
  END IF;

  RETURN p_erro;
END $$;

-- ---------------------------------------------------------------------------
-- Accounting inconsistencies. When the on-line accounting of a document
-- fails, it registers each reason with registra_inconsistencia and raises an
-- error whose text carries CTB_ONLINE. Each reason is written at once, by a
-- connection of its own (velta_autonoma), into the session's pending
-- reasons, so it survives the rollback of the failed operation however many
-- there are; grava_inconsistencia moves the session's pending reasons into
-- its rows of VELTA_FIS.INCONSISTENCIA_CONTABILIZACAO and
-- zera_inconsistencia discards them. Neither table is open to users: each
-- session reaches its own rows only, through the view and these routines.
-- Reasons of sessions that no longer exist are removed by
-- zera_inconsistencia and by velta.limpa_sessoes_encerradas.
-- ---------------------------------------------------------------------------
CREATE TABLE velta_fis.inconsistencia_contabilizacao_dados (
  id_inconsistencia  bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sessao             text NOT NULL DEFAULT velta.chave_sessao(),
  codigo_empresa     numeric(10),
  data               timestamp(0),
  chave              numeric(15),
  especie            varchar(60),
  documento          varchar(60),
  descricao_erro     varchar(4000),
  usuario            varchar(30) DEFAULT current_user,
  data_registro      timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX inconsistencia_contabilizacao_sessao
  ON velta_fis.inconsistencia_contabilizacao_dados (sessao, data, especie);

CREATE VIEW velta_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro, usuario
    FROM velta_fis.inconsistencia_contabilizacao_dados
   WHERE sessao = velta.chave_sessao()
  WITH CASCADED CHECK OPTION;

-- Reasons registered and not yet stored, in the order they came.
CREATE TABLE velta_fis.inconsistencia_pendente (
  id_pendente     bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sessao          text NOT NULL,
  usuario         varchar(30),
  codigo_empresa  numeric(10),
  data            timestamp(0),
  chave           numeric(15),
  especie         varchar(60),
  documento       varchar(60),
  descricao_erro  varchar(4000)
);
CREATE INDEX inconsistencia_pendente_sessao ON velta_fis.inconsistencia_pendente (sessao, id_pendente);

-- The name of this session's own connection for the reasons, opened on
-- first use and kept for the session.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.conexao() RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, velta_autonoma AS $$
BEGIN
  IF NOT coalesce('velta_ctb' = ANY (dblink_get_connections()), false) THEN
    PERFORM dblink_connect('velta_ctb',
      format('host=%s port=%s dbname=%s user=%s application_name=velta_ctb',
             split_part(current_setting('unix_socket_directories'), ',', 1),
             current_setting('port'), current_database(), current_user));
  END IF;
  RETURN 'velta_ctb';
END $$;
REVOKE ALL ON FUNCTION pkg_inconsistencia_contabil.conexao() FROM PUBLIC;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.registra_inconsistencia(
  p_codigo_empresa numeric, p_data timestamp, p_chave numeric, p_especie text,
  p_documento text, p_descricao_erro text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, velta_autonoma AS $$
BEGIN
  -- Committed by the other connection at once: the caller's rollback
  -- leaves it.
  PERFORM dblink_exec(pkg_inconsistencia_contabil.conexao(), format(
    'INSERT INTO velta_fis.inconsistencia_pendente (sessao, usuario, codigo_empresa, data, chave, especie,'
    ' documento, descricao_erro) VALUES (%L, %L, %L, %L, %L, %L, %L, %L)',
    velta.chave_sessao(), session_user, p_codigo_empresa, p_data, p_chave, left(p_especie, 60),
    left(p_documento, 60), left(p_descricao_erro, 4000)));
EXCEPTION WHEN OTHERS THEN
  RAISE EXCEPTION 'Não foi possível registrar a inconsistência contábil: %', SQLERRM;
END $$;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  v_sessao text := velta.chave_sessao();
BEGIN
  INSERT INTO velta_fis.inconsistencia_contabilizacao_dados
    (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro, usuario)
  SELECT p.sessao, p.codigo_empresa, p.data, p.chave, p.especie, p.documento, p.descricao_erro, p.usuario
    FROM velta_fis.inconsistencia_pendente p
   WHERE p.sessao = v_sessao
   ORDER BY p.id_pendente;
  DELETE FROM velta_fis.inconsistencia_pendente WHERE sessao = v_sessao;
END $$;

-- Reasons of sessions that no longer exist.
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.limpa_sessoes_encerradas()
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $$
  DELETE FROM velta_fis.inconsistencia_pendente p
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
                      WHERE a.pid::text || '@' || extract(epoch FROM a.backend_start)::text = p.sessao);
  DELETE FROM velta_fis.inconsistencia_contabilizacao_dados d
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
                      WHERE a.pid::text || '@' || extract(epoch FROM a.backend_start)::text = d.sessao);
$$;
REVOKE ALL ON PROCEDURE pkg_inconsistencia_contabil.limpa_sessoes_encerradas() FROM PUBLIC;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  v_sessao text := velta.chave_sessao();
BEGIN
  DELETE FROM velta_fis.inconsistencia_pendente WHERE sessao = v_sessao;
  DELETE FROM velta_fis.inconsistencia_contabilizacao_dados WHERE sessao = v_sessao;
  CALL pkg_inconsistencia_contabil.limpa_sessoes_encerradas();
END $$;

-- ---------------------------------------------------------------------------
-- Account tree: 1 when the account has sub-accounts, 0 for a leaf.
-- ---------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_conta numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM velta_fis.conta_contabil c
                            WHERE c.codigo_conta_contabil_pai = p_conta) THEN 1 ELSE 0 END
$$;

-- ---------------------------------------------------------------------------
-- Stock figures, from the stock movements.
-- ---------------------------------------------------------------------------

-- Stock of a material in a warehouse at a moment: receipts minus issues up to it.
CREATE OR REPLACE FUNCTION velta_mat.estoque_atual_almoxarifado(
  p_material numeric, p_almoxarifado numeric, p_data timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(CASE mv.tipo_movimento WHEN 'E' THEN mv.quantidade ELSE -mv.quantidade END), 0)
    FROM velta_mat.movimento_estoque mv
   WHERE mv.codigo_material = p_material
     AND mv.codigo_almoxarifado = p_almoxarifado
     AND mv.data <= p_data
$$;

-- Quantity issued from the company's warehouses between two moments (both included).
CREATE OR REPLACE FUNCTION velta_mat.saidas(
  p_material numeric, p_data_inicial timestamp, p_data_final timestamp, p_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(mv.quantidade), 0)
    FROM velta_mat.almoxarifado a
    JOIN velta_mat.movimento_estoque mv
      ON mv.codigo_material = p_material
     AND mv.codigo_almoxarifado = a.codigo_almoxarifado
     AND mv.data BETWEEN p_data_inicial AND p_data_final
   WHERE a.codigo_empresa = p_empresa
     AND mv.tipo_movimento = 'S'
$$;

-- Average cost: the receipts of the company's warehouses up to the moment,
-- weighted by quantity; 0 when there was none.
CREATE OR REPLACE FUNCTION velta_mat.custo_medio(
  p_material numeric, p_data timestamp, p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(round(sum(mv.quantidade * mv.valor_unitario) / nullif(sum(mv.quantidade), 0), 4), 0)
    FROM velta_mat.almoxarifado a
    JOIN velta_mat.movimento_estoque mv
      ON mv.codigo_material = p_material
     AND mv.codigo_almoxarifado = a.codigo_almoxarifado
     AND mv.data <= p_data
   WHERE a.codigo_empresa = p_empresa
     AND mv.tipo_movimento = 'E'
$$;

-- Average monthly issue over the three whole months before the month of p_data.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(
  p_material numeric, p_data timestamp, p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT round(velta_mat.saidas(p_material,
                                date_trunc('month', p_data) - interval '3 months',
                                date_trunc('month', p_data) - interval '1 second',
                                p_empresa) / 3, 4)
$$;

-- Quantity of the material in the other pending requests (approved or
-- awaiting approval, not yet turned into a purchase item) of the company and
-- warehouse (0 = any) up to the day of p_data; the request p_ano/p_numero
-- itself never counts. With write-offs in use, requests written off by then
-- do not count; otherwise requests whose purchase process already has an
-- order do not count.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(
  p_material numeric, p_almoxarifado numeric, p_empresa numeric, p_data timestamp,
  p_ano numeric, p_numero numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(
           CASE c.utiliza_baixa_solicit_compra
             WHEN 1 THEN
               CASE WHEN date_trunc('day', s.data) <= p_data
                     AND NOT (s.ano_solicitacao = p_ano AND s.numero_solicitacao = p_numero)
                     AND NOT coalesce(s.data_baixa <= p_data, false)
                    THEN s.quantidade ELSE 0 END
             WHEN 0 THEN
               CASE WHEN date_trunc('day', s.data) <= p_data
                     AND NOT (s.ano_solicitacao = p_ano AND s.numero_solicitacao = p_numero)
                     AND NOT EXISTS (SELECT 1 FROM velta_mat.ordem_compra o
                                      WHERE o.ano_ordem_compra = s.ano_processo
                                        AND o.numero_ordem_compra = s.numero_processo)
                    THEN s.quantidade ELSE 0 END
             ELSE 0
           END), 0)
    FROM velta_mat.solicitacao_compra s
    CROSS JOIN velta.config_velta c
   WHERE s.codigo_material = p_material
     AND (p_empresa = 0 OR s.codigo_empresa = p_empresa)
     AND (p_almoxarifado = 0 OR s.codigo_almoxarifado = p_almoxarifado)
     AND s.aprovado IN ('S', 'P')
     AND s.id_item_compra IS NULL
$$;

-- Unit price of the company's latest purchase order item for the material
-- issued up to the day of p_data (cancelled orders do not count); NULL when none.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(
  p_material numeric, p_data timestamp, p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT i.valor_unitario
    FROM velta_mat.item_ordem_compra i
    JOIN velta_mat.ordem_compra o
      ON o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra
   WHERE i.codigo_material = p_material
     AND o.codigo_empresa = p_empresa
     AND o.situacao <> 'C'
     AND o.data_emissao < date_trunc('day', p_data) + interval '1 day'
   ORDER BY o.data_emissao DESC, i.id_item_ordem_compra DESC
   LIMIT 1
$$;

-- Quantity on open purchase orders of the company not yet received.
CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(
  p_material numeric, p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(greatest(i.quantidade - coalesce(
           (SELECT sum(r.quantidade) FROM velta_mat.recebimento_ordem_compra r
             WHERE r.id_item_ordem_compra = i.id_item_ordem_compra), 0), 0)), 0)
    FROM velta_mat.item_ordem_compra i
    JOIN velta_mat.ordem_compra o
      ON o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra
   WHERE i.codigo_material = p_material
     AND o.codigo_empresa = p_empresa
     AND o.situacao = 'A'
$$;
