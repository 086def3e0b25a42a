# Shared by the install and package checks: a fresh ERP database on the test
# cluster for one run, and the check of what --tour wrote.

# A database of the run's own, cloned from the test template (as the suites
# do) and dropped when the script ends.
clone_database() {
  local name=$1
  psql_test() { psql -X -q -v ON_ERROR_STOP=1 -h "$PGSOCK" -p "$PGPORT" -U postgres "$@"; }
  psql_test -d postgres -c "DROP DATABASE IF EXISTS $name WITH (FORCE)"
  psql_test -d postgres -c "CREATE DATABASE $name TEMPLATE $TEMPLATE"
  psql_test -d "$name" -c "CALL velta.configura_banco()"
}

drop_database() {
  psql -X -q -h "$PGSOCK" -p "$PGPORT" -U postgres -d postgres -c "DROP DATABASE IF EXISTS $1 WITH (FORCE)" || true
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The tour's pictures are PNG files of some size and its report is a PDF,
# and the host named each of them on its standard output.
check_tour() {
  local dir=$1 listed=$2 f
  for f in 01-lista.png 02-lote.png 03-pesquisa.png 04-solicitacao.png 07-lote-solicitacao.png \
           08-lote-fechado.png 09-lista-lote.png 10-erro.png; do
    [[ -s $dir/$f ]] || fail "the tour did not write $f"
    [[ $(head -c 8 "$dir/$f" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$f is no PNG"
    (($(stat -c %s "$dir/$f") > 2000)) || fail "$f is nearly empty"
    grep -qx "[^ ]*/$f" "$listed" || fail "the host did not name $f"
  done
  [[ $(head -c 4 "$dir/relatorio-fechamento.pdf" 2>/dev/null) == %PDF ]] || fail "no closing report PDF"
}
