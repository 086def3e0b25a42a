-- The purchase-request module's rules, kept by the server for every user
-- that is neither a superuser nor the database owner, whatever the client:
-- the companies a user may see, at the base tables; the closing of a batch;
-- what a request's state allows; the user's insert, update and delete
-- restrictions. Everything is keyed on session_user, the user who logged
-- in: a member of "VELTA_USER" may SET ROLE to it without any password,
-- which changes current_user but never session_user.
--
-- The columns the ERP's other processes change on a request stay theirs:
-- ANO_PROCESSO, NUMERO_PROCESSO and ID_ITEM_COMPRA the purchasing process
-- ("VELTA_COMPRAS"); APROVADO, DATA_APROVACAO and AUTORIZANTE the approval
-- ("VELTA_APROVACAO"); ORDEM_COMPRA and DATA_BAIXA the triggers of the
-- purchase orders and write-offs. The rights of each role are in
-- 900_grants.sql.

-- ---------------------------------------------------------------------------
-- Roles of the ERP's other processes. No module user belongs to them.
-- ---------------------------------------------------------------------------
DO $$
DECLARE
  r text;
BEGIN
  FOREACH r IN ARRAY ARRAY['VELTA_COMPRAS', 'VELTA_ESTOQUE', 'VELTA_APROVACAO', 'VELTA_CADASTRO'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
      EXECUTE format('CREATE ROLE %I NOLOGIN', r);
    END IF;
  END LOOP;
END $$;

-- ---------------------------------------------------------------------------
-- Who the session is. The rule triggers below and the helpers they call run
-- with the owner's rights, so that they see every row a rule needs whatever
-- the user may see. They name every table, view and function of their own
-- with its schema (pg_catalog included), so the session's search path finds
-- nothing else; a fixed search path per call would make every row's trigger
-- check its cached plans again, which the requests of a large batch cannot
-- afford. (No user may create objects in any schema of this database.)
-- ---------------------------------------------------------------------------

-- Superusers and the database owner load and repair rows as they stand.
-- (is_superuser follows the session's user and SET ROLE, never the owner
-- of a function that runs with its owner's rights.)
CREATE OR REPLACE FUNCTION velta.usuario_irrestrito() RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT pg_catalog.current_setting('is_superuser') = 'on'
      OR EXISTS (SELECT 1 FROM pg_catalog.pg_database d
                  WHERE d.datname = pg_catalog.current_database()
                    AND pg_catalog.pg_get_userbyid(d.datdba) = session_user)
$$;

-- The companies the session's user may see, as one array: row-level
-- security compares a row's company with it, computed once per statement
-- (the ERP's functions that read requests run it once per call: its
-- statements are planned once per session).
CREATE OR REPLACE FUNCTION velta.empresas_permitidas() RETURNS numeric[]
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF velta.usuario_irrestrito()
     OR EXISTS (SELECT 1 FROM velta.usuario_restricao r WHERE r.usuario = session_user AND r.todas_empresas = 1) THEN
    RETURN (SELECT coalesce(pg_catalog.array_agg(e.codigo_empresa), '{}') FROM velta_fis.empresa e);
  END IF;
  RETURN (SELECT coalesce(pg_catalog.array_agg(u.codigo_empresa), '{}') FROM velta.usuario_empresa u
           WHERE u.usuario = session_user);
END $$;

-- The user's restriction for an operation ('I' insert, 'U' update, 'D'
-- delete): raises the refusal the screens would have given.
CREATE OR REPLACE FUNCTION velta.confere_restricao(p_operacao text, p_tabela text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r velta.usuario_restricao%ROWTYPE;
BEGIN
  SELECT * INTO r FROM velta.usuario_restricao WHERE usuario = session_user;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF p_operacao = 'I' AND r.no_insert = 1 THEN
    RAISE EXCEPTION 'O usuário % não tem permissão para incluir registros (%).', session_user, p_tabela
      USING ERRCODE = 'insufficient_privilege';
  ELSIF p_operacao = 'U' AND r.no_update = 1 THEN
    RAISE EXCEPTION 'O usuário % não tem permissão para alterar registros (%).', session_user, p_tabela
      USING ERRCODE = 'insufficient_privilege';
  ELSIF p_operacao = 'D' AND r.no_delete = 1 THEN
    RAISE EXCEPTION 'O usuário % não tem permissão para excluir registros (%).', session_user, p_tabela
      USING ERRCODE = 'insufficient_privilege';
  END IF;
END $$;

-- The server's clock as the module reads it (sysdate, in the server's time
-- zone). A time the screen read from it a moment before its statement is
-- taken as it stands; any other is replaced by the clock.
CREATE OR REPLACE FUNCTION velta.hora_do_servidor(p_hora timestamp) RETURNS timestamp
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN p_hora BETWEEN oracle.sysdate()::timestamp - interval '2 minutes'
                           AND oracle.sysdate()::timestamp + interval '2 seconds'
             THEN pg_catalog.date_trunc('second', p_hora)
           ELSE oracle.sysdate()::timestamp
         END
$$;

-- ---------------------------------------------------------------------------
-- Company visibility at the base tables, as the views show it.
--
-- Under row-level security the server uses a condition of the statement in
-- an index scan only when its operator cannot reveal the rows it reads
-- (LEAKPROOF); the keys of the ERP are numeric, whose comparisons return a
-- result for every value and raise no error, but are not marked so. Marked
-- here, the module's statements keep their index plans (a request by its
-- key, the requests of a batch) instead of reading every row of the
-- permitted companies. This is a setting of this database's catalog: a
-- database restored from a dump needs this file run again.
-- ---------------------------------------------------------------------------
ALTER FUNCTION pg_catalog.numeric_eq(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ne(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_lt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_le(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_gt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ge(numeric, numeric) LEAKPROOF;

ALTER TABLE velta_mat.solicitacao_lote ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.solicitacao_compra ENABLE ROW LEVEL SECURITY;
ALTER TABLE velta_mat.solicitacao_compra_anexos ENABLE ROW LEVEL SECURITY;

CREATE POLICY empresa_permitida ON velta_mat.solicitacao_lote
  USING (codigo_empresa = ANY ((SELECT velta.empresas_permitidas())::numeric[]))
  WITH CHECK (codigo_empresa = ANY ((SELECT velta.empresas_permitidas())::numeric[]));
CREATE POLICY empresa_permitida ON velta_mat.solicitacao_compra
  USING (codigo_empresa = ANY ((SELECT velta.empresas_permitidas())::numeric[]))
  WITH CHECK (codigo_empresa = ANY ((SELECT velta.empresas_permitidas())::numeric[]));
-- An attachment is seen with its request (the request's own policy applies
-- to the lookup).
CREATE POLICY empresa_permitida ON velta_mat.solicitacao_compra_anexos
  USING (EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra s
                  WHERE s.ano_solicitacao = solicitacao_compra_anexos.ano_solicitacao
                    AND s.numero_solicitacao = solicitacao_compra_anexos.numero_solicitacao))
  WITH CHECK (EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra s
                       WHERE s.ano_solicitacao = solicitacao_compra_anexos.ano_solicitacao
                         AND s.numero_solicitacao = solicitacao_compra_anexos.numero_solicitacao));

-- ---------------------------------------------------------------------------
-- State of a batch and of a request.
-- ---------------------------------------------------------------------------

-- A batch is closed when its closing user or its closing date is set (the
-- batch screen's rule).
CREATE OR REPLACE FUNCTION velta_mat.lote_fechado(p_lote numeric) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT l.data_fechamento IS NOT NULL OR l.usuario_fechamento IS NOT NULL
                     FROM velta_mat.solicitacao_lote l WHERE l.id_solicitacao_lote = p_lote), false)
$$;

CREATE OR REPLACE FUNCTION velta_mat.confere_lote_aberto(p_lote numeric) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF p_lote IS NOT NULL AND velta_mat.lote_fechado(p_lote) THEN
    RAISE EXCEPTION 'A Solicitação de Compra % está fechada: suas solicitações não podem ser incluídas, alteradas ou excluídas.',
      p_lote USING ERRCODE = 'check_violation';
  END IF;
END $$;

-- Approved, written off, in a purchase process or bought: the request is
-- the purchasing's now.
CREATE OR REPLACE FUNCTION velta_mat.solicitacao_travada(p_aprovado text, p_data_baixa timestamp,
                                                         p_numero_processo numeric, p_ordem_compra numeric)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(p_aprovado = 'S', false) OR p_data_baixa IS NOT NULL
      OR coalesce(p_numero_processo, 0) <> 0 OR coalesce(p_ordem_compra, 0) > 0
$$;

-- The approval state a save gives a request that has none yet: the
-- material's identification with CONFIRMA 0 approves it at once (server
-- time, the saving user), with 1 it awaits approval, otherwise it stays
-- empty. A request may also be saved without a state. Any other state is
-- refused.
CREATE OR REPLACE FUNCTION velta_mat.confere_aprovacao_derivada(p_numero numeric, p_material numeric,
                                                                p_aprovado text, p_data timestamp,
                                                                p_autorizante text, p_com_data boolean)
RETURNS void LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_confirma numeric;
  v_ok boolean;
BEGIN
  IF p_aprovado IS NULL AND p_data IS NULL AND p_autorizante IS NULL THEN
    RETURN;
  END IF;
  SELECT i.confirma INTO v_confirma
    FROM velta_mat.material m JOIN velta_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
   WHERE m.codigo_material = p_material;
  v_ok := CASE v_confirma
            WHEN 0 THEN p_aprovado = 'S' AND p_autorizante IS NOT DISTINCT FROM session_user::text
                        AND (NOT p_com_data OR p_data = velta.hora_do_servidor(p_data))
            WHEN 1 THEN p_aprovado = 'P' AND p_data IS NULL AND p_autorizante IS NULL
            ELSE false
          END;
  IF NOT coalesce(v_ok, false) THEN
    RAISE EXCEPTION 'A situação de aprovação da solicitação % não é a que a identificação do material determina.',
      p_numero USING ERRCODE = 'insufficient_privilege';
  END IF;
END $$;

-- ---------------------------------------------------------------------------
-- Batches.
-- ---------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION velta_mat.solicitacao_lote_regras() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  v_fechado_antes boolean;
  v_fechado boolean;
BEGIN
  IF velta.usuario_irrestrito() THEN
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  END IF;

  IF TG_OP = 'INSERT' THEN
    PERFORM velta.confere_restricao('I', 'SOLICITACAO_LOTE');
    IF NEW.data_fechamento IS NOT NULL OR NEW.usuario_fechamento IS NOT NULL
       OR NEW.relatorio_aprovacao IS NOT NULL THEN
      RAISE EXCEPTION 'A Solicitação de Compra % só pode ser fechada depois de incluída.', NEW.id_solicitacao_lote
        USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
  END IF;

  v_fechado_antes := OLD.data_fechamento IS NOT NULL OR OLD.usuario_fechamento IS NOT NULL;

  -- A batch is deleted as a whole, closed or not, as the batch list does
  -- it (solicitacao_lote_antes_excluir keeps those that went into
  -- purchasing); its requests go with it.
  IF TG_OP = 'DELETE' THEN
    PERFORM velta.confere_restricao('D', 'SOLICITACAO_LOTE');
    RETURN OLD;
  END IF;

  -- An update that changes nothing (the screens write the whole row).
  IF (NEW.codigo_empresa, NEW.data_solicitacao, NEW.descricao, NEW.data_criacao, NEW.usuario_criacao, NEW.origem,
      NEW.tipo, NEW.codigo_almoxarifado, NEW.codigo_funcionario, NEW.sequencial_ordem_servico, NEW.prioridade,
      NEW.uso_interno, NEW.data_fechamento, NEW.usuario_fechamento, NEW.id_solicitacao_lote)
     IS NOT DISTINCT FROM
     (OLD.codigo_empresa, OLD.data_solicitacao, OLD.descricao, OLD.data_criacao, OLD.usuario_criacao, OLD.origem,
      OLD.tipo, OLD.codigo_almoxarifado, OLD.codigo_funcionario, OLD.sequencial_ordem_servico, OLD.prioridade,
      OLD.uso_interno, OLD.data_fechamento, OLD.usuario_fechamento, OLD.id_solicitacao_lote) THEN
    RETURN NEW;
  END IF;

  PERFORM velta.confere_restricao('U', 'SOLICITACAO_LOTE');
  v_fechado := NEW.data_fechamento IS NOT NULL OR NEW.usuario_fechamento IS NOT NULL;

  IF v_fechado_antes THEN
    -- Closed: only reopening, which clears the closing and its report and
    -- changes nothing else, while every request still awaits approval.
    IF v_fechado OR (NEW.codigo_empresa, NEW.data_solicitacao, NEW.descricao, NEW.data_criacao, NEW.usuario_criacao,
                     NEW.origem, NEW.tipo, NEW.codigo_almoxarifado, NEW.codigo_funcionario,
                     NEW.sequencial_ordem_servico, NEW.prioridade, NEW.uso_interno, NEW.id_solicitacao_lote)
                    IS DISTINCT FROM
                    (OLD.codigo_empresa, OLD.data_solicitacao, OLD.descricao, OLD.data_criacao, OLD.usuario_criacao,
                     OLD.origem, OLD.tipo, OLD.codigo_almoxarifado, OLD.codigo_funcionario,
                     OLD.sequencial_ordem_servico, OLD.prioridade, OLD.uso_interno, OLD.id_solicitacao_lote) THEN
      RAISE EXCEPTION 'A Solicitação de Compra % está fechada e não pode ser alterada.', OLD.id_solicitacao_lote
        USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra s
                WHERE s.id_solicitacao_lote = OLD.id_solicitacao_lote
                  AND NOT (coalesce(s.aprovado = 'P', false) AND s.data_aprovacao IS NULL)) THEN
      RAISE EXCEPTION 'Só é possível reabrir Solicitações de Compra que estejam na situação "Aguardando Aprovação".'
        USING ERRCODE = 'check_violation';
    END IF;
    NEW.relatorio_aprovacao := NULL;
    RETURN NEW;
  END IF;

  IF v_fechado THEN
    -- Closing: by the session's user, at the server's time.
    IF NEW.data_fechamento IS NULL OR NEW.usuario_fechamento IS NULL THEN
      RAISE EXCEPTION 'A Solicitação de Compra % é fechada com o usuário e a data do fechamento.',
        OLD.id_solicitacao_lote USING ERRCODE = 'check_violation';
    END IF;
    NEW.usuario_fechamento := session_user;
    NEW.data_fechamento := velta.hora_do_servidor(NEW.data_fechamento);
  END IF;

  IF NEW.tipo IS DISTINCT FROM OLD.tipo
     AND EXISTS (SELECT 1 FROM velta_mat.solicitacao_compra s WHERE s.id_solicitacao_lote = OLD.id_solicitacao_lote) THEN
    RAISE EXCEPTION 'O tipo da Solicitação de Compra % não pode ser alterado, pois ela possui solicitações.',
      OLD.id_solicitacao_lote USING ERRCODE = 'check_violation';
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER solicitacao_lote_regras BEFORE INSERT OR UPDATE OR DELETE ON velta_mat.solicitacao_lote
  FOR EACH ROW EXECUTE FUNCTION velta_mat.solicitacao_lote_regras();

-- The stored report: written by the closing, in the transaction that closes
-- the batch, once; cleared by the reopening. Only statements that name the
-- column are checked, so a header save never reads the report.
CREATE OR REPLACE FUNCTION velta_mat.solicitacao_lote_relatorio() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  v_fechado_antes boolean := OLD.data_fechamento IS NOT NULL OR OLD.usuario_fechamento IS NOT NULL;
  v_fechado boolean := NEW.data_fechamento IS NOT NULL OR NEW.usuario_fechamento IS NOT NULL;
  v_nesta_transacao boolean;
BEGIN
  IF velta.usuario_irrestrito() OR NEW.relatorio_aprovacao IS NOT DISTINCT FROM OLD.relatorio_aprovacao THEN
    RETURN NEW;
  END IF;
  IF NEW.relatorio_aprovacao IS NULL AND NOT v_fechado THEN
    RETURN NEW;
  END IF;
  IF NEW.relatorio_aprovacao IS NOT NULL AND v_fechado AND OLD.relatorio_aprovacao IS NULL THEN
    -- Closed by this statement, or by an earlier one of this transaction.
    SELECT l.xmin = pg_catalog.pg_current_xact_id()::xid INTO v_nesta_transacao
      FROM velta_mat.solicitacao_lote l WHERE l.id_solicitacao_lote = OLD.id_solicitacao_lote;
    IF NOT v_fechado_antes OR coalesce(v_nesta_transacao, false) THEN
      RETURN NEW;
    END IF;
  END IF;
  RAISE EXCEPTION 'O relatório de aprovação da Solicitação de Compra % é gravado somente pelo seu fechamento.',
    OLD.id_solicitacao_lote USING ERRCODE = 'check_violation';
END $$;
CREATE TRIGGER solicitacao_lote_relatorio BEFORE UPDATE OF relatorio_aprovacao ON velta_mat.solicitacao_lote
  FOR EACH ROW EXECUTE FUNCTION velta_mat.solicitacao_lote_relatorio();

-- ---------------------------------------------------------------------------
-- Requests.
-- ---------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION velta_mat.solicitacao_compra_regras() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  v_compras boolean;
  v_aprovacao boolean;
  v_muda_processo boolean;
  v_muda_aprovacao boolean;
  v_muda_modulo boolean;
BEGIN
  IF velta.usuario_irrestrito() THEN
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' THEN
    -- The requests of a batch being deleted: the batch's rules decided.
    IF OLD.id_solicitacao_lote IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM velta_mat.solicitacao_lote l
                        WHERE l.id_solicitacao_lote = OLD.id_solicitacao_lote) THEN
      RETURN OLD;
    END IF;
    PERFORM velta.confere_restricao('D', 'SOLICITACAO_COMPRA');
    PERFORM velta_mat.confere_lote_aberto(OLD.id_solicitacao_lote);
    IF velta_mat.solicitacao_travada(OLD.aprovado, OLD.data_baixa, OLD.numero_processo, OLD.ordem_compra) THEN
      RAISE EXCEPTION 'A solicitação % está aprovada, baixada ou em processo de compra e não pode ser excluída.',
        OLD.numero_solicitacao USING ERRCODE = 'check_violation';
    END IF;
    RETURN OLD;
  END IF;

  IF TG_OP = 'INSERT' THEN
    v_compras := pg_catalog.pg_has_role(session_user, 'VELTA_COMPRAS', 'MEMBER');
    v_aprovacao := pg_catalog.pg_has_role(session_user, 'VELTA_APROVACAO', 'MEMBER');
    PERFORM velta.confere_restricao('I', 'SOLICITACAO_COMPRA');
    PERFORM velta_mat.confere_lote_aberto(NEW.id_solicitacao_lote);
    IF coalesce(NEW.ordem_compra, 0) <> 0 OR NEW.data_baixa IS NOT NULL
       OR (NOT v_compras AND (coalesce(NEW.numero_processo, 0) <> 0 OR NEW.id_item_compra IS NOT NULL)) THEN
      RAISE EXCEPTION 'A solicitação % não pode ser incluída já em processo de compra, comprada ou baixada.',
        NEW.numero_solicitacao USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT v_aprovacao THEN
      PERFORM velta_mat.confere_aprovacao_derivada(NEW.numero_solicitacao, NEW.codigo_material, NEW.aprovado,
                                                   NEW.data_aprovacao, NEW.autorizante, true);
    END IF;
    RETURN NEW;
  END IF;

  -- Update. ORDEM_COMPRA and DATA_BAIXA are kept by the purchase orders' and
  -- write-offs' triggers (no user has the right to write them).
  v_muda_processo := (NEW.ano_processo, NEW.numero_processo, NEW.id_item_compra)
                     IS DISTINCT FROM (OLD.ano_processo, OLD.numero_processo, OLD.id_item_compra);
  v_muda_aprovacao := (NEW.aprovado, NEW.data_aprovacao, NEW.autorizante)
                      IS DISTINCT FROM (OLD.aprovado, OLD.data_aprovacao, OLD.autorizante);
  v_muda_modulo := (NEW.id_solicitacao_compra, NEW.ano_solicitacao, NEW.numero_solicitacao, NEW.codigo_empresa,
                    NEW.data, NEW.codigo_material, NEW.quantidade, NEW.codigo_unidade_medida, NEW.marca,
                    NEW.observacao, NEW.previsao_entrega, NEW.tipo, NEW.forma, NEW.origem, NEW.id_solicitacao_lote,
                    NEW.codigo_funcionario, NEW.codigo_almoxarifado, NEW.sequencial_ordem_servico, NEW.prioridade,
                    NEW.uso_interno, NEW.codigo_objeto_custo_orcamento, NEW.codigo_objeto_custo, NEW.codigo_empenho,
                    NEW.codigo_usuario)
                   IS DISTINCT FROM
                   (OLD.id_solicitacao_compra, OLD.ano_solicitacao, OLD.numero_solicitacao, OLD.codigo_empresa,
                    OLD.data, OLD.codigo_material, OLD.quantidade, OLD.codigo_unidade_medida, OLD.marca,
                    OLD.observacao, OLD.previsao_entrega, OLD.tipo, OLD.forma, OLD.origem, OLD.id_solicitacao_lote,
                    OLD.codigo_funcionario, OLD.codigo_almoxarifado, OLD.sequencial_ordem_servico, OLD.prioridade,
                    OLD.uso_interno, OLD.codigo_objeto_custo_orcamento, OLD.codigo_objeto_custo, OLD.codigo_empenho,
                    OLD.codigo_usuario);

  IF v_muda_processo AND NOT pg_catalog.pg_has_role(session_user, 'VELTA_COMPRAS', 'MEMBER') THEN
    RAISE EXCEPTION 'O processo de compra da solicitação % é alterado somente pelo Departamento de Compras.',
      OLD.numero_solicitacao USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF v_muda_aprovacao AND NOT pg_catalog.pg_has_role(session_user, 'VELTA_APROVACAO', 'MEMBER') THEN
    -- A request saved again keeps its approval state; one without a state
    -- gets the one its material's identification gives.
    IF OLD.aprovado IS NOT NULL OR NEW.data_aprovacao IS DISTINCT FROM OLD.data_aprovacao THEN
      RAISE EXCEPTION 'A situação de aprovação da solicitação % não pode ser alterada.', OLD.numero_solicitacao
        USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM velta_mat.confere_aprovacao_derivada(NEW.numero_solicitacao, NEW.codigo_material, NEW.aprovado,
                                                 NEW.data_aprovacao, NEW.autorizante, false);
    v_muda_modulo := true;
  END IF;

  IF v_muda_modulo THEN
    PERFORM velta.confere_restricao('U', 'SOLICITACAO_COMPRA');
    PERFORM velta_mat.confere_lote_aberto(OLD.id_solicitacao_lote);
    PERFORM velta_mat.confere_lote_aberto(NEW.id_solicitacao_lote);
    IF velta_mat.solicitacao_travada(OLD.aprovado, OLD.data_baixa, OLD.numero_processo, OLD.ordem_compra) THEN
      RAISE EXCEPTION 'A solicitação % está aprovada, baixada ou em processo de compra e não pode ser alterada.',
        OLD.numero_solicitacao USING ERRCODE = 'check_violation';
    END IF;
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER solicitacao_compra_regras BEFORE INSERT OR UPDATE OR DELETE ON velta_mat.solicitacao_compra
  FOR EACH ROW EXECUTE FUNCTION velta_mat.solicitacao_compra_regras();

-- ---------------------------------------------------------------------------
-- Attachments follow their request: none is added, changed or removed on a
-- request the module may no longer change.
-- ---------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION velta_mat.solicitacao_compra_anexos_regras() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  s record;
  v_linha velta_mat.solicitacao_compra_anexos%ROWTYPE;
BEGIN
  IF velta.usuario_irrestrito() THEN
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  v_linha := CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  SELECT c.numero_solicitacao, c.id_solicitacao_lote, c.aprovado, c.data_baixa, c.numero_processo, c.ordem_compra
    INTO s
    FROM velta_mat.solicitacao_compra c
   WHERE c.ano_solicitacao = v_linha.ano_solicitacao AND c.numero_solicitacao = v_linha.numero_solicitacao;
  IF NOT FOUND THEN
    -- The attachments of a request being deleted (its rules decided) or
    -- of none at all (the foreign key refuses it).
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  PERFORM velta.confere_restricao(pg_catalog.left(TG_OP, 1), 'SOLICITACAO_COMPRA_ANEXOS');
  PERFORM velta_mat.confere_lote_aberto(s.id_solicitacao_lote);
  IF velta_mat.solicitacao_travada(s.aprovado, s.data_baixa, s.numero_processo, s.ordem_compra) THEN
    RAISE EXCEPTION 'A solicitação % está aprovada, baixada ou em processo de compra: seus anexos não podem ser alterados.',
      s.numero_solicitacao USING ERRCODE = 'check_violation';
  END IF;
  RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END $$;
CREATE TRIGGER solicitacao_compra_anexos_regras BEFORE INSERT OR UPDATE OR DELETE
  ON velta_mat.solicitacao_compra_anexos
  FOR EACH ROW EXECUTE FUNCTION velta_mat.solicitacao_compra_anexos_regras();

-- ---------------------------------------------------------------------------
-- The purchase orders' and write-offs' triggers keep ORDEM_COMPRA and
-- DATA_BAIXA on the requests with the owner's rights: the processes that
-- fire them need no right on those columns, and no user has one.
-- ---------------------------------------------------------------------------
ALTER FUNCTION velta_mat.atualiza_ordem_compra_solicitacao(numeric[], numeric[])
  SECURITY DEFINER SET search_path = pg_catalog;
ALTER FUNCTION velta_mat.baixa_solicitacao_compra_ins() SECURITY DEFINER SET search_path = pg_catalog;
ALTER FUNCTION velta_mat.baixa_solicitacao_compra_upd() SECURITY DEFINER SET search_path = pg_catalog;
ALTER FUNCTION velta_mat.baixa_solicitacao_compra_del() SECURITY DEFINER SET search_path = pg_catalog;
