-- Rights of the role VELTA_USER on the ERP objects. Runs after every other
-- schema file, so it covers all objects they create.
DO $$
DECLARE
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['velta', 'velta_mat', 'velta_fis', 'velta_rh', 'velta_ger', 'velta_man',
                           'pkg_velta', 'pkg_erro', 'pkg_inconsistencia_contabil',
                           'pkg_conta_contabil', 'pkg_solicitacao_compra', 'pkg_ordem_compra'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO "VELTA_USER"', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO "VELTA_USER"', s);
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
