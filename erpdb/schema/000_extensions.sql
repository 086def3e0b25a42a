-- The Oracle compatibility layer, the extensions the ERP uses and the settings
-- every session of this database starts with.
CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS pgcrypto;
CREATE EXTENSION IF NOT EXISTS pg_trgm;
-- Writes that must survive the rollback of the transaction that makes them
-- (the reasons of a failed accounting posting) go through a connection of
-- their own. The extension lives in a schema no user may use: its
-- connections are the database owner's.
CREATE SCHEMA IF NOT EXISTS velta_autonoma;
REVOKE ALL ON SCHEMA velta_autonoma FROM PUBLIC;
CREATE EXTENSION IF NOT EXISTS dblink SCHEMA velta_autonoma;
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
  -- The module's statements are short reads of a few thousand rows at most;
  -- compiling their long expression lists to machine code (JIT) takes longer
  -- than running them (seconds for the batch list on the large data set).
  EXECUTE format('ALTER DATABASE %I SET jit = off', current_database());
  -- What the module reads is found through indexes on tables that stay in
  -- memory: a page read by index costs about what a sequential one does.
  EXECUTE format('ALTER DATABASE %I SET random_page_cost = 1.1', current_database());
END $$;
REVOKE ALL ON PROCEDURE velta.configura_banco() FROM PUBLIC;

CALL velta.configura_banco();
