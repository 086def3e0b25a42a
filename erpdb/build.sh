#!/usr/bin/env bash
# Builds an ERP database on a PostgreSQL 15 server with orafce: schemas,
# tables, views, sequences, server routines and, with --demo, the demo data.
# An existing database of that name is dropped first.
#
#   erpdb/build.sh [--host H] [--port N] [--superuser ROLE] --db NAME
#                  [--demo] [--scale F] [--template]
#
# --host H          server name or address, or the folder of its Unix socket
#                   (--sockdir DIR is the same); without it, PGHOST or the
#                   local socket
# --port N          default PGPORT, else 5432
# --superuser ROLE  who builds it (default postgres); the password comes from
#                   PGPASSWORD or ~/.pgpass
# --demo            the demo companies, materials, users ANA, BRUNO ... and requests
# --scale F         adds the large generated data set (F = 1.0: 1,000,000 requests ...)
# --template        leaves the database ready to be cloned (no connections kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

host=""; port=${PGPORT:-5432}; superuser=postgres; db=""; demo=0; scale=""; template=0
while (($#)); do
  [[ $1 != --* || $1 == --demo || $1 == --template || $# -ge 2 ]] || { echo "$1 needs a value" >&2; exit 2; }
  case $1 in
    --host | --sockdir) host=$2; shift ;;
    --port) port=$2; shift ;;
    --superuser) superuser=$2; shift ;;
    --db) db=$2; shift ;;
    --demo) demo=1 ;;
    --scale) scale=$2; shift ;;
    --template) template=1 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
[[ -n $db ]] || { echo "--db is required" >&2; exit 2; }
[[ $db =~ ^[a-z_][a-z0-9_]*$ ]] || { echo "bad database name: $db" >&2; exit 2; }

export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
command -v psql >/dev/null || { echo "psql is missing (Debian: apt install postgresql-client)" >&2; exit 2; }
psql_base=(psql -X -q -v ON_ERROR_STOP=1 -U "$superuser" -p "$port")
[[ -n $host ]] && psql_base+=(-h "$host")

"${psql_base[@]}" -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" >/dev/null
"${psql_base[@]}" -d postgres -c "CREATE DATABASE $db ENCODING 'UTF8' TEMPLATE template0" >/dev/null

run_dir() {
  local f
  for f in "$1"/*.sql; do
    [[ -e $f ]] || continue
    "${psql_base[@]}" -d "$db" -f "$f" >/dev/null
  done
}

run_dir "$here/schema"
if ((demo)); then run_dir "$here/demo"; fi
if [[ -n $scale ]]; then
  "${psql_base[@]}" -d "$db" -v scale="$scale" -f "$here/scale/scale.sql" >/dev/null
fi
"${psql_base[@]}" -d "$db" -c "VACUUM ANALYZE" >/dev/null
