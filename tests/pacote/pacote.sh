#!/usr/bin/env bash
# The Debian package on a clean Debian 12: cpack builds it from the install
# rules, apt installs it with --no-install-recommends into a fresh minimal
# root made by debootstrap from Debian's own packages (so its Depends must
# pull everything it needs), the installed erpdb/build.sh builds a database
# on the test cluster through its socket, and the installed host walks the
# tour there offscreen, without --library.
#
#   pacote.sh BUILD_DIR PGSOCK PGPORT
#
# The minimal root and the packages apt fetched stay in BUILD_DIR/pacote-raiz
# and are reused; each run installs into a new copy of that root. Needs root
# (debootstrap, chroot, mounts): as another user it asks sudo, without a
# password.
set -euo pipefail
build=$(realpath "$1") PGSOCK=$2 PGPORT=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/comum.sh"

if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || fail "needs root for debootstrap and chroot, and there is no sudo"
  exec sudo -n -- "$0" "$@"
fi
for tool in cpack debootstrap dpkg-deb dpkg-shlibdeps unshare chroot; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

cache=$build/pacote-raiz
base=$cache/debian12
root=$cache/raiz
archives=$cache/apt-arquivos
work=$(mktemp -d)
db=erp_pacote_$$
trap 'drop_database $db; rm -rf "$work" "$root"' EXIT
mkdir -p "$cache" "$archives/partial"

step() { echo "[$((SECONDS))s] $*" >&2; }

step "cpack"
cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/cpack/*.deb)
((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "cpack wrote no single .deb: ${debs[*]}"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends" >&2
for d in libqt6core6 libqt6widgets6 libqt6printsupport6 libqt6sql6 libpq5 libqt6sql6-psql libqt6svg6 qt6-translations-l10n \
         postgresql-client; do
  [[ ", $depends," == *", $d"[\ ,]* ]] || fail "the package does not depend on $d: $depends"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/erp-host ./usr/share/applications/solicitacaocompra.desktop \
         ./usr/share/icons/hicolor/scalable/apps/solicitacaocompra.svg ./usr/share/solicitacaocompra/erpdb/build.sh; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done

# Debian's mirrors as this machine's apt knows them.
mirror() { apt-cache policy | awk -v s="$1/main" '$3 == s && $2 ~ /^https?:/ {print $2; exit}'; }
main_mirror=$(mirror bookworm)
main_mirror=${main_mirror:-http://deb.debian.org/debian}
security_mirror=$(mirror bookworm-security)
security_mirror=${security_mirror:-http://deb.debian.org/debian-security}

if [[ ! -f $base/.pronta ]]; then
  step "debootstrap --variant=minbase bookworm from $main_mirror"
  rm -rf "$base"
  debootstrap --variant=minbase --cache-dir="$archives" bookworm "$base" "$main_mirror" >"$work/debootstrap.log" 2>&1 \
    || { tail -30 "$work/debootstrap.log" >&2; fail "debootstrap"; }
  touch "$base/.pronta"
fi

step "a fresh copy of the minimal root"
rm -rf "$root"
cp -a --reflink=auto "$base" "$root"
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $main_mirror bookworm main
deb $main_mirror bookworm-updates main
deb $security_mirror bookworm-security main
SOURCES
cp /etc/resolv.conf "$root/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
cp "$deb" "$root/tmp/"
mkdir -p "$root$PGSOCK"

# Every mount lives in a namespace of its own and goes when it ends.
step "apt install ./$(basename "$deb") in the root, then the installed build.sh and --tour"
unshare --mount --propagation private bash -euo pipefail -s "$root" "$PGSOCK" "$PGPORT" "$archives" "$db" \
  "$(basename "$deb")" >"$work/raiz.log" 2>&1 <<'INSIDE' || { tail -60 "$work/raiz.log" >&2; fail "inside the root"; }
root=$1 sock=$2 port=$3 archives=$4 db=$5 deb=$6
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --bind "$sock" "$root$sock"
mount --bind "$archives" "$root/var/cache/apt/archives"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_root apt-get update -q
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "/tmp/$deb"
in_root /usr/share/solicitacaocompra/erpdb/build.sh --host "$sock" --port "$port" --db "$db" --demo
mkdir -p "$root/tmp/runtime"
chmod 700 "$root/tmp/runtime"
in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/runtime \
  erp-host --host "$sock" --port "$port" --dbname "$db" --user ANA --tour /tmp/passeio >"$root/tmp/escritos"
INSIDE
grep -E "newly installed|^Setting up solicitacaocompra" "$work/raiz.log" >&2 || fail "apt installed nothing"
check_tour "$root/tmp/passeio" "$root/tmp/escritos"
echo "the tour wrote: $(cd "$root/tmp/passeio" && echo *)" >&2
# ERP_PACOTE_TELAS=DIR keeps the pictures to look at.
[[ -z ${ERP_PACOTE_TELAS:-} ]] || cp -r "$root/tmp/passeio/." "$ERP_PACOTE_TELAS/"
step "installed on a fresh Debian 12 root, the database built and the tour walked"
