#!/usr/bin/env bash
# Private PostgreSQL 15 cluster: Unix socket only, created on first use, reused after.
#
#   pgcluster.sh start  DATADIR SOCKDIR PORT [--fast]   create if missing, start if stopped
#   pgcluster.sh stop   DATADIR                          stop cleanly (fast shutdown)
#   pgcluster.sh status DATADIR
#
# PostgreSQL refuses to run as root, so when called as root the server runs as
# the unprivileged 'postgres' system user (created by the server package).
# --fast turns fsync off: for throw-away test clusters only.
set -euo pipefail

PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
cmd=${1:-}; datadir=${2:-}
[[ -n $cmd && -n $datadir ]] || { echo "usage: $0 start|stop|status DATADIR [SOCKDIR PORT [--fast]]" >&2; exit 2; }

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# The server user must be able to reach the data folder; a folder under a
# private home (mode 700) is not reachable, so the cluster then lives in a
# per-folder place under /var/tmp and the project's folder links to it.
resolve_datadir() {
  if [[ $(id -u) -ne 0 ]]; then return; fi
  mkdir -p "$(dirname "$datadir")"
  if [[ -L $datadir ]]; then return; fi
  if runuser -u postgres -- test -x "$(dirname "$datadir")" 2>/dev/null; then return; fi
  local alt="/var/tmp/erppg-$(printf %s "$(realpath -m "$datadir")" | md5sum | cut -c1-12)"
  mkdir -p "$alt"; chown postgres: "$alt"; chmod 700 "$alt"
  ln -sfn "$alt" "$datadir"
}

# Memory for the cluster that holds the ERP's data: an eighth of the
# machine's memory for the server's own cache (between 128 MB and 1 GB), so
# that the tables the lists and lookups read stay in it, and the planner told
# how much the system caches besides. Test clusters (--fast) keep the
# defaults: many of them run at once and each holds a small database.
memory_options() {
  [[ ${1:-} == --fast ]] && return
  local kb
  kb=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null || true)
  [[ $kb =~ ^[0-9]+$ ]] || return 0
  local mb=$((kb / 1024)) shared
  shared=$((mb / 8))
  ((shared < 128)) && shared=128
  ((shared > 1024)) && shared=1024
  echo "-c shared_buffers=${shared}MB -c effective_cache_size=$((mb / 2))MB"
}

case $cmd in
start)
  sockdir=${3:?SOCKDIR}; port=${4:?PORT}; fast=${5:-}
  resolve_datadir
  if [[ ! -f $datadir/PG_VERSION ]]; then
    mkdir -p "$datadir"
    [[ $(id -u) -eq 0 ]] && chown postgres: "$datadir"
    chmod 700 "$datadir"
    as_owner "$PGBIN/initdb" -D "$datadir" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
    {
      echo "listen_addresses = ''"
      echo "unix_socket_directories = '$sockdir'"
      echo "unix_socket_permissions = 0700"
      echo "port = $port"
      echo "shared_preload_libraries = ''"
      echo "max_connections = 60"
      echo "log_min_messages = warning"
      if [[ $fast == --fast ]]; then
        echo "fsync = off"; echo "synchronous_commit = off"; echo "full_page_writes = off"
      fi
    } | as_owner tee -a "$datadir/postgresql.conf" >/dev/null
  fi
  mkdir -p "$sockdir"; chmod 700 "$sockdir"
  [[ $(id -u) -eq 0 ]] && chown postgres: "$sockdir"
  if as_owner "$PGBIN/pg_ctl" -D "$datadir" status >/dev/null 2>&1; then
    exit 0
  fi
  as_owner "$PGBIN/pg_ctl" -D "$datadir" -l "$datadir/server.log" -w -t 60 \
    -o "-k $sockdir -p $port $(memory_options "$fast")" start >/dev/null
  ;;
stop)
  if [[ -f $datadir/PG_VERSION ]] && as_owner "$PGBIN/pg_ctl" -D "$datadir" status >/dev/null 2>&1; then
    as_owner "$PGBIN/pg_ctl" -D "$datadir" -m fast -w stop >/dev/null
  fi
  ;;
status)
  as_owner "$PGBIN/pg_ctl" -D "$datadir" status
  ;;
*)
  echo "unknown command: $cmd" >&2; exit 2 ;;
esac
