#!/usr/bin/env bash
# cmake --install into a temporary prefix: the host in bin/, the module in
# its folder under lib/, the database scripts under share/, the desktop entry
# and icons; the installed host answers --help and, with no --library, finds
# the installed module and walks the tour on a database of its own.
#
#   instalacao.sh BUILD_DIR PGSOCK PGPORT TEMPLATE MODULEDIR DATADIR
set -euo pipefail
build=$1 PGSOCK=$2 PGPORT=$3 TEMPLATE=$4 moduledir=$5 datadir=$6
source "$(dirname "$0")/comum.sh"

work=$(mktemp -d)
db=erp_instalacao_$$
trap 'drop_database $db; rm -rf "$work"' EXIT
prefix=$work/prefixo
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install"; }

for f in bin/erp-host "$moduledir/libsolicitacaocompra.so.0" "$moduledir/libsolicitacaocompra.so.0.1.0" \
         "$datadir/erpdb/build.sh" "$datadir/erpdb/schema/000_extensions.sql" "$datadir/erpdb/demo" \
         share/applications/solicitacaocompra.desktop share/icons/hicolor/scalable/apps/solicitacaocompra.svg \
         share/icons/hicolor/48x48/apps/solicitacaocompra.png share/icons/hicolor/256x256/apps/solicitacaocompra.png; do
  [[ -e $prefix/$f ]] || fail "$f is not installed"
done
[[ -x $prefix/bin/erp-host && -x $prefix/$datadir/erpdb/build.sh ]] || fail "not executable"
# Nothing links against the module: no development link, nothing else in lib/.
[[ ! -e $prefix/$moduledir/libsolicitacaocompra.so ]] || fail "development link installed"
[[ $(readelf -d "$prefix/$moduledir/libsolicitacaocompra.so.0" | grep -o 'soname: \[[^]]*\]') == 'soname: [libsolicitacaocompra.so.0]' ]] \
  || fail "the module's soname is not libsolicitacaocompra.so.0"
extra=$(cd "$prefix" && find . -type f ! -path "./bin/*" ! -path "./$moduledir/*" ! -path "./share/*")
[[ -z $extra ]] || fail "installed outside bin/, the module folder and share/: $extra"

help=$(env -u PGHOST -u PGPORT "$prefix/bin/erp-host" --help) || fail "--help exits non-zero"
[[ $help == *--statement-timeout* ]] || fail "--help does not show the options: $help"

# No --library: from the prefix's bin/ only the installed module is in
# reach (the build tree's place, ../module/, is not there).
[[ ! -e $prefix/module ]] || fail "a module folder beside bin/"
clone_database "$db"
env -u PGHOST -u PGPORT -u PGDATABASE -u PGUSER QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
  "$prefix/bin/erp-host" --host "$PGSOCK" --port "$PGPORT" --dbname "$db" --user ANA --tour "$work/passeio" \
  >"$work/escritos" 2>"$work/erros" || { cat "$work/erros" >&2; fail "the installed host's tour"; }
check_tour "$work/passeio" "$work/escritos"
echo "installed under $prefix: layout, --help and the tour with the installed module"
