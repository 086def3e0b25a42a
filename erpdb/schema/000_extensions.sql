-- The Oracle compatibility layer, the extensions the ERP uses and the settings
-- every session of this database starts with.
CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS pgcrypto;
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE SCHEMA IF NOT EXISTS velta;

-- The per-database settings. A database cloned from this one (CREATE DATABASE
-- ... TEMPLATE) does not inherit them, so whoever clones calls this procedure
-- on the copy.
CREATE OR REPLACE PROCEDURE velta.configura_banco()
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('ALTER DATABASE %I SET search_path = "$user", public, oracle', current_database());
  -- sysdate() follows orafce.timezone: make it the server's own time zone, so
  -- that server time and the workstations' clocks agree.
  EXECUTE format('ALTER DATABASE %I SET orafce.timezone = %L', current_database(),
                 current_setting('TimeZone'));
END $$;
REVOKE ALL ON PROCEDURE velta.configura_banco() FROM PUBLIC;

CALL velta.configura_banco();
