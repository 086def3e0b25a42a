-- System schema VELTA: roles, schemas, the session-settings table, the
-- configuration row, session context (current company, national-language
-- settings), user restrictions and the role password check.

-- Roles are cluster-wide: create them only when missing.
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'VELTA_USER') THEN
    CREATE ROLE "VELTA_USER" NOLOGIN;
  END IF;
END $$;

CREATE SCHEMA IF NOT EXISTS velta;
CREATE SCHEMA IF NOT EXISTS velta_mat;
CREATE SCHEMA IF NOT EXISTS velta_fis;
CREATE SCHEMA IF NOT EXISTS velta_rh;
CREATE SCHEMA IF NOT EXISTS velta_ger;
CREATE SCHEMA IF NOT EXISTS velta_man;
CREATE SCHEMA IF NOT EXISTS pkg_velta;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra;
CREATE SCHEMA IF NOT EXISTS pkg_ordem_compra;

-- ---------------------------------------------------------------------------
-- Session settings: rows written by the host application on its connection
-- and consumed by the module on the same connection. Every connection sees,
-- changes and deletes only its own rows. A connection is identified by its
-- server process id together with the time that process started, so a later
-- connection that happens to get the same process id never sees rows left
-- behind by a dead one. (Parallel workers have process ids of their own, hence
-- PARALLEL RESTRICTED.)
-- ---------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION velta.chave_sessao() RETURNS text
LANGUAGE sql STABLE PARALLEL RESTRICTED AS $$
  SELECT pg_backend_pid()::text || '@' || extract(epoch FROM a.backend_start)::text
    FROM pg_stat_get_activity(pg_backend_pid()) a
$$;

CREATE TABLE velta.velta_session_dados (
  id       bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sessao   text NOT NULL DEFAULT velta.chave_sessao(),
  name     varchar(100),
  c_value  varchar(4000),
  n_value  numeric
);
CREATE INDEX velta_session_dados_sessao ON velta.velta_session_dados (sessao, name);

-- The table as every connection sees it. The view runs with its owner's
-- rights; users get rights on the view only, never on the rows behind it.
CREATE VIEW velta.velta_session AS
  SELECT name, c_value, n_value
    FROM velta.velta_session_dados
   WHERE sessao = velta.chave_sessao()
  WITH CASCADED CHECK OPTION;

-- Rows of connections that no longer exist: removed by maintenance (they are
-- invisible to everybody in the meantime).
CREATE OR REPLACE PROCEDURE velta.limpa_sessoes_encerradas()
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM velta.velta_session_dados d
   WHERE NOT EXISTS (
     SELECT 1 FROM pg_stat_get_activity(NULL) a
      WHERE a.pid::text || '@' || extract(epoch FROM a.backend_start)::text = d.sessao);
  -- The accounting reasons those sessions left (created with them later on).
  IF to_regprocedure('pkg_inconsistencia_contabil.limpa_sessoes_encerradas()') IS NOT NULL THEN
    CALL pkg_inconsistencia_contabil.limpa_sessoes_encerradas();
  END IF;
END $$;
REVOKE ALL ON PROCEDURE velta.limpa_sessoes_encerradas() FROM PUBLIC;

-- ---------------------------------------------------------------------------
-- System configuration: exactly one row.
-- ---------------------------------------------------------------------------
CREATE TABLE velta.config_velta (
  id_config_velta               integer PRIMARY KEY DEFAULT 1 CHECK (id_config_velta = 1),
  utiliza_baixa_solicit_compra  numeric(1) NOT NULL DEFAULT 0,
  plano_contas_unificado        numeric(1) NOT NULL DEFAULT 1,
  utiliza_replicacao_dados      numeric(1) NOT NULL DEFAULT 0,
  data_solicitacao_compra       numeric(1) NOT NULL DEFAULT 1,
  utiliza_lead_time             numeric(1) NOT NULL DEFAULT 0,
  utiliza_grupo_contas          numeric(1) NOT NULL DEFAULT 0
);
INSERT INTO velta.config_velta (id_config_velta) VALUES (1);

CREATE OR REPLACE FUNCTION velta.config_velta_sem_exclusao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'A configuração do sistema não pode ser excluída.';
END $$;
CREATE TRIGGER config_velta_sem_exclusao BEFORE DELETE OR TRUNCATE ON velta.config_velta
  FOR EACH STATEMENT EXECUTE FUNCTION velta.config_velta_sem_exclusao();

-- ---------------------------------------------------------------------------
-- National-language settings of the session: day-month-year dates.
-- ---------------------------------------------------------------------------
CREATE OR REPLACE PROCEDURE velta.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM set_config('orafce.nls_date_format', 'DD/MM/YYYY HH24:MI:SS', false);
END $$;

-- ---------------------------------------------------------------------------
-- Current company of the session (kept in a session setting).
-- ---------------------------------------------------------------------------
CREATE OR REPLACE PROCEDURE pkg_velta.set_empresa(p_empresa numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('velta.empresa', coalesce(p_empresa::text, ''), false);
END $$;

CREATE OR REPLACE FUNCTION pkg_velta.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('velta.empresa', true), '')::numeric
$$;

-- ---------------------------------------------------------------------------
-- Restrictions per database user. A user without a row has none; the
-- privileges granted in the database still apply on top of these.
-- ---------------------------------------------------------------------------
CREATE TABLE velta.usuario_restricao (
  usuario         varchar(30) PRIMARY KEY,
  no_insert       numeric(1) NOT NULL DEFAULT 0 CHECK (no_insert IN (0, 1)),
  no_update       numeric(1) NOT NULL DEFAULT 0 CHECK (no_update IN (0, 1)),
  no_delete       numeric(1) NOT NULL DEFAULT 0 CHECK (no_delete IN (0, 1)),
  todas_empresas  numeric(1) NOT NULL DEFAULT 0 CHECK (todas_empresas IN (0, 1))
);

-- Companies each user may see (besides users with todas_empresas = 1).
CREATE TABLE velta.usuario_empresa (
  usuario         varchar(30) NOT NULL,
  codigo_empresa  numeric(10) NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);

CREATE OR REPLACE FUNCTION pkg_velta.get_no_insert() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT r.no_insert::integer FROM velta.usuario_restricao r
                    WHERE r.usuario = session_user), 0)
$$;
CREATE OR REPLACE FUNCTION pkg_velta.get_no_update() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT r.no_update::integer FROM velta.usuario_restricao r
                    WHERE r.usuario = session_user), 0)
$$;
CREATE OR REPLACE FUNCTION pkg_velta.get_no_delete() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT r.no_delete::integer FROM velta.usuario_restricao r
                    WHERE r.usuario = session_user), 0)
$$;

-- 1 when the session's user may see the company, 0 otherwise. Administrators
-- (superusers) and users marked todas_empresas see every company. Like the
-- restrictions above, it is the user who logged in that counts (session_user):
-- SET ROLE changes current_user, never the user.
CREATE OR REPLACE FUNCTION velta.permissao_empresa(p_empresa numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN p_empresa IS NULL THEN 0
           WHEN EXISTS (SELECT 1 FROM pg_roles WHERE rolname = session_user AND rolsuper) THEN 1
           WHEN EXISTS (SELECT 1 FROM velta.usuario_restricao r
                         WHERE r.usuario = session_user AND r.todas_empresas = 1) THEN 1
           WHEN EXISTS (SELECT 1 FROM velta.usuario_empresa e
                         WHERE e.usuario = session_user AND e.codigo_empresa = p_empresa) THEN 1
           ELSE 0
         END
$$;

-- ---------------------------------------------------------------------------
-- Password of the role VELTA_USER, checked by challenge and response so that
-- it never travels: neither the password nor anything a server log can
-- record opens the role a second time.
--   SaltedPassword = PBKDF2-HMAC-SHA-256(password, salt, iterations)
--   ClientKey      = HMAC-SHA-256(SaltedPassword, 'Client Key')
--   StoredKey      = SHA-256(ClientKey)            (the only value kept)
-- velta.desafio_role_velta_user() hands out salt, iterations and a fresh
-- nonce for the session; the client answers
--   proof = ClientKey XOR HMAC-SHA-256(StoredKey, nonce)
-- and velta.habilita_role_velta_user(proof) recovers ClientKey and compares
-- its hash with StoredKey. A nonce serves one answer, right or wrong, and
-- only in the session that asked for it.
-- ---------------------------------------------------------------------------
CREATE TABLE velta.senha_role (
  id_senha_role    integer PRIMARY KEY DEFAULT 1 CHECK (id_senha_role = 1),
  sal              bytea NOT NULL,
  iteracoes        integer NOT NULL CHECK (iteracoes > 0),
  chave_armazenada bytea NOT NULL,
  data_alteracao   timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
REVOKE ALL ON velta.senha_role FROM PUBLIC;

-- The nonce each session was given, until it is answered or expires.
CREATE TABLE velta.desafio_role (
  sessao text PRIMARY KEY,
  nonce  bytea NOT NULL,
  expira timestamptz NOT NULL
);
REVOKE ALL ON velta.desafio_role FROM PUBLIC;

-- Bytes and bit strings of the same length, both ways (the exclusive or of
-- PostgreSQL works on bit strings).
CREATE OR REPLACE FUNCTION velta.bits_de_bytea(p bytea) RETURNS varbit
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
  SELECT ('x' || encode(p, 'hex'))::varbit
$$;
CREATE OR REPLACE FUNCTION velta.bytea_de_bits(p varbit) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
  SELECT decode(coalesce(string_agg(lpad(to_hex(substring(p FROM k * 8 + 1 FOR 8)::bit(8)::integer), 2, '0'),
                                    '' ORDER BY k), ''), 'hex')
    FROM generate_series(0, length(p) / 8 - 1) k
$$;

-- Byte by byte exclusive or of two values of the same length.
CREATE OR REPLACE FUNCTION velta.xor_bytea(p_a bytea, p_b bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
  SELECT velta.bytea_de_bits(velta.bits_de_bytea(p_a) # velta.bits_de_bytea(p_b))
$$;

-- PBKDF2 with HMAC-SHA-256, one 32-byte block.
CREATE OR REPLACE FUNCTION velta.pbkdf2_sha256(p_senha bytea, p_sal bytea, p_iteracoes integer) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, public AS $$
DECLARE
  v_u    bytea;
  v_soma varbit;
BEGIN
  IF p_iteracoes < 1 THEN
    RAISE EXCEPTION 'velta.pbkdf2_sha256: o número de iterações deve ser positivo';
  END IF;
  v_u := hmac(p_sal || decode('00000001', 'hex'), p_senha, 'sha256');
  v_soma := velta.bits_de_bytea(v_u);
  FOR i IN 2 .. p_iteracoes LOOP
    v_u := hmac(v_u, p_senha, 'sha256');
    v_soma := v_soma # velta.bits_de_bytea(v_u);
  END LOOP;
  RETURN velta.bytea_de_bits(v_soma);
END $$;
REVOKE ALL ON FUNCTION velta.bits_de_bytea(bytea), velta.bytea_de_bits(varbit), velta.xor_bytea(bytea, bytea),
  velta.pbkdf2_sha256(bytea, bytea, integer) FROM PUBLIC;

CREATE OR REPLACE PROCEDURE velta.define_senha_role_velta_user(p_senha text)
LANGUAGE plpgsql SECURITY INVOKER SET search_path = pg_catalog, public AS $$
DECLARE
  c_iteracoes CONSTANT integer := 4096;
  v_sal       bytea := gen_random_bytes(16);
  v_salgada   bytea;
BEGIN
  IF NOT (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
    RAISE EXCEPTION 'Somente o administrador do banco de dados pode definir a senha da role VELTA_USER.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF p_senha IS NULL OR length(p_senha) < 8 THEN
    RAISE EXCEPTION 'A senha da role VELTA_USER deve ter pelo menos 8 caracteres.'
      USING ERRCODE = 'invalid_parameter_value';
  END IF;
  v_salgada := velta.pbkdf2_sha256(convert_to(p_senha, 'UTF8'), v_sal, c_iteracoes);
  INSERT INTO velta.senha_role (id_senha_role, sal, iteracoes, chave_armazenada)
  VALUES (1, v_sal, c_iteracoes, digest(hmac('Client Key'::bytea, v_salgada, 'sha256'), 'sha256'))
  ON CONFLICT (id_senha_role) DO UPDATE
     SET sal = excluded.sal, iteracoes = excluded.iteracoes,
         chave_armazenada = excluded.chave_armazenada, data_alteracao = localtimestamp(0);
  -- Nonces handed out for the old password answer nothing any more.
  DELETE FROM velta.desafio_role;
END $$;
REVOKE ALL ON PROCEDURE velta.define_senha_role_velta_user(text) FROM PUBLIC;

-- The challenge for this session: the password's salt and iteration count
-- (hexadecimal and a number) and a new nonce (hexadecimal), valid for one
-- answer within a minute. A new challenge replaces the session's last one.
CREATE OR REPLACE FUNCTION velta.desafio_role_velta_user(OUT sal text, OUT iteracoes integer, OUT nonce text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_sal       bytea;
  v_iteracoes integer;
  v_nonce     bytea := gen_random_bytes(32);
BEGIN
  IF NOT pg_has_role(session_user, 'VELTA_USER', 'MEMBER') THEN
    RAISE EXCEPTION 'O usuário % não tem acesso à role VELTA_USER.', session_user
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT s.sal, s.iteracoes INTO v_sal, v_iteracoes FROM velta.senha_role s WHERE s.id_senha_role = 1;
  IF v_sal IS NULL THEN
    RAISE EXCEPTION 'A senha da role VELTA_USER não foi definida.'
      USING ERRCODE = 'invalid_password';
  END IF;
  DELETE FROM velta.desafio_role d WHERE d.expira < clock_timestamp();
  INSERT INTO velta.desafio_role (sessao, nonce, expira)
  VALUES (velta.chave_sessao(), v_nonce, clock_timestamp() + interval '1 minute')
  ON CONFLICT (sessao) DO UPDATE SET nonce = excluded.nonce, expira = excluded.expira;
  sal := encode(v_sal, 'hex');
  iteracoes := v_iteracoes;
  nonce := encode(v_nonce, 'hex');
END $$;
REVOKE ALL ON FUNCTION velta.desafio_role_velta_user() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION velta.desafio_role_velta_user() TO "VELTA_USER";

-- Enables the role for the session: the caller must be a member of
-- VELTA_USER and answer the session's challenge (p_prova in hexadecimal).
CREATE OR REPLACE PROCEDURE velta.habilita_role_velta_user(p_prova text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  v_sessao text := velta.chave_sessao();
  v_chave  bytea;
  v_nonce  bytea;
  v_certa  boolean := false;
BEGIN
  IF NOT pg_has_role(session_user, 'VELTA_USER', 'MEMBER') THEN
    RAISE EXCEPTION 'O usuário % não tem acesso à role VELTA_USER.', session_user
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT s.chave_armazenada INTO v_chave FROM velta.senha_role s WHERE s.id_senha_role = 1;
  IF v_chave IS NULL THEN
    RAISE EXCEPTION 'A senha da role VELTA_USER não foi definida.'
      USING ERRCODE = 'invalid_password';
  END IF;
  SELECT d.nonce INTO v_nonce FROM velta.desafio_role d
   WHERE d.sessao = v_sessao AND d.expira >= clock_timestamp();
  IF v_nonce IS NOT NULL AND p_prova ~ '^[0-9a-fA-F]{64}$' THEN
    v_certa := digest(velta.xor_bytea(decode(p_prova, 'hex'), hmac(v_nonce, v_chave, 'sha256')), 'sha256') = v_chave;
  END IF;
  IF v_certa THEN
    DELETE FROM velta.desafio_role d WHERE d.sessao = v_sessao;
    RETURN;
  END IF;
  IF v_nonce IS NOT NULL THEN
    -- The refusal rolls this transaction back: the nonce goes through a
    -- connection of its own, so that it answers nothing more. Should that
    -- connection fail, the nonce still expires within the minute.
    BEGIN
      PERFORM velta_autonoma.dblink_exec(
        format('host=%s port=%s dbname=%s user=%s application_name=velta_role',
               split_part(current_setting('unix_socket_directories'), ',', 1),
               current_setting('port'), current_database(), current_user),
        format('DELETE FROM velta.desafio_role WHERE sessao = %L', v_sessao));
    EXCEPTION WHEN OTHERS THEN
      NULL;
    END;
  END IF;
  RAISE EXCEPTION 'Senha da role VELTA_USER inválida.'
    USING ERRCODE = 'invalid_password';
END $$;
REVOKE ALL ON PROCEDURE velta.habilita_role_velta_user(text) FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE velta.habilita_role_velta_user(text) TO "VELTA_USER";
