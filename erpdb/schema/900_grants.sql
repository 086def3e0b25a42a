-- Rights of the role VELTA_USER and of the roles of the ERP's other
-- processes on the ERP objects. Runs after every other schema file, so it
-- covers all objects they create.
DO $$
DECLARE
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['velta', 'velta_mat', 'velta_fis', 'velta_rh', 'velta_ger', 'velta_man',
                           'pkg_velta', 'pkg_erro', 'pkg_inconsistencia_contabil',
                           'pkg_conta_contabil', 'pkg_solicitacao_compra', 'pkg_ordem_compra'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO "VELTA_USER"', s);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO "VELTA_USER"', s);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO "VELTA_USER"', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO "VELTA_USER"', s);
    EXECUTE format('GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA %I TO "VELTA_USER"', s);
  END LOOP;
END $$;

-- Objects that stay with the database owner.
REVOKE ALL ON velta.velta_session_dados FROM "VELTA_USER";
REVOKE ALL ON velta.senha_role, velta.desafio_role FROM "VELTA_USER";
REVOKE ALL ON FUNCTION velta.bits_de_bytea(bytea), velta.bytea_de_bits(varbit), velta.xor_bytea(bytea, bytea),
  velta.pbkdf2_sha256(bytea, bytea, integer) FROM "VELTA_USER";
REVOKE ALL ON PROCEDURE velta.define_senha_role_velta_user(text) FROM "VELTA_USER";
REVOKE ALL ON PROCEDURE velta.limpa_sessoes_encerradas() FROM "VELTA_USER";
-- Configuration and restrictions are maintained by the administrator.
REVOKE INSERT, UPDATE, DELETE ON velta.config_velta, velta.usuario_restricao,
  velta.usuario_empresa FROM "VELTA_USER";
REVOKE ALL ON velta_fis.inconsistencia_contabilizacao_dados, velta_fis.inconsistencia_pendente FROM "VELTA_USER";
REVOKE ALL ON FUNCTION pkg_inconsistencia_contabil.conexao() FROM "VELTA_USER";
REVOKE ALL ON PROCEDURE pkg_inconsistencia_contabil.limpa_sessoes_encerradas() FROM "VELTA_USER";

-- ---------------------------------------------------------------------------
-- Writes by need. The module writes its batches, requests and attachments,
-- the session's settings and the session's accounting reasons; on a request
-- only the columns its statements name (ORDEM_COMPRA, DATA_BAIXA and
-- ID_ITEM_COMPRA never; DATA_APROVACAO, ID_SOLICITACAO_LOTE and ORIGEM only
-- when it inserts). Every other table belongs to another process of the ERP.
-- ---------------------------------------------------------------------------
GRANT INSERT, UPDATE, DELETE ON velta.velta_session TO "VELTA_USER";
GRANT INSERT, UPDATE, DELETE ON velta_fis.inconsistencia_contabilizacao TO "VELTA_USER";
GRANT INSERT, UPDATE, DELETE ON velta_mat.solicitacao_lote, velta_mat.solicitacao_compra_anexos TO "VELTA_USER";
GRANT INSERT (id_solicitacao_compra, ano_solicitacao, numero_solicitacao, codigo_objeto_custo, codigo_material,
              ano_processo, numero_processo, data, quantidade, previsao_entrega, aprovado, autorizante, marca,
              codigo_usuario, tipo, forma, codigo_objeto_custo_orcamento, codigo_empenho, observacao,
              codigo_funcionario, uso_interno, codigo_unidade_medida, codigo_empresa, data_aprovacao, prioridade,
              codigo_almoxarifado, id_solicitacao_lote, sequencial_ordem_servico, origem),
      UPDATE (ano_solicitacao, numero_solicitacao, codigo_objeto_custo, codigo_material, ano_processo,
              numero_processo, data, quantidade, previsao_entrega, aprovado, autorizante, marca, codigo_usuario,
              tipo, forma, codigo_objeto_custo_orcamento, codigo_empenho, observacao, codigo_funcionario,
              uso_interno, codigo_unidade_medida, codigo_empresa, prioridade, codigo_almoxarifado,
              sequencial_ordem_servico),
      DELETE
   ON velta_mat.solicitacao_compra TO "VELTA_USER";

-- The ERP's other processes: purchasing (purchase orders, their items and
-- receipts, the process a request is taken up by), stock (movements and
-- write-offs), approval (a request's approval state) and master data.
DO $$
DECLARE
  r text;
  s text;
BEGIN
  FOREACH r IN ARRAY ARRAY['VELTA_COMPRAS', 'VELTA_ESTOQUE', 'VELTA_APROVACAO', 'VELTA_CADASTRO'] LOOP
    FOREACH s IN ARRAY ARRAY['velta', 'velta_mat', 'velta_fis', 'velta_rh', 'velta_ger', 'velta_man',
                             'pkg_velta', 'pkg_erro', 'pkg_solicitacao_compra', 'pkg_ordem_compra'] LOOP
      EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, r);
      EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', s, r);
      EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %I', s, r);
    END LOOP;
  END LOOP;
  -- Master data: the registers of the ERP, neither the module's nor another
  -- process's tables nor the administrator's.
  FOR s IN SELECT format('%I.%I', c.relnamespace::regnamespace::text, c.relname)
             FROM pg_class c
            WHERE c.relkind = 'r'
              AND c.relnamespace::regnamespace::text IN ('velta_mat', 'velta_fis', 'velta_rh', 'velta_ger', 'velta_man')
              AND c.relname NOT IN ('solicitacao_lote', 'solicitacao_compra', 'solicitacao_compra_anexos',
                                    'ordem_compra', 'item_ordem_compra', 'recebimento_ordem_compra',
                                    'baixa_solicitacao_compra', 'movimento_estoque',
                                    'inconsistencia_contabilizacao_dados', 'inconsistencia_pendente') LOOP
    EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %s TO "VELTA_CADASTRO"', s);
  END LOOP;
END $$;
REVOKE SELECT ON velta.velta_session_dados, velta.senha_role, velta_fis.inconsistencia_contabilizacao_dados,
  velta_fis.inconsistencia_pendente FROM "VELTA_COMPRAS", "VELTA_ESTOQUE", "VELTA_APROVACAO", "VELTA_CADASTRO";
GRANT INSERT, UPDATE, DELETE ON velta_mat.ordem_compra, velta_mat.item_ordem_compra,
  velta_mat.recebimento_ordem_compra TO "VELTA_COMPRAS";
GRANT UPDATE (ano_processo, numero_processo, id_item_compra) ON velta_mat.solicitacao_compra TO "VELTA_COMPRAS";
GRANT INSERT, UPDATE, DELETE ON velta_mat.movimento_estoque, velta_mat.baixa_solicitacao_compra TO "VELTA_ESTOQUE";
GRANT UPDATE (aprovado, data_aprovacao, autorizante) ON velta_mat.solicitacao_compra TO "VELTA_APROVACAO";
