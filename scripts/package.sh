#!/usr/bin/env bash
# Builds the Debian source package and its binary packages as a Debian sponsor would, and
# checks them. Everything lands in build/package/:
#   - the upstream tarball: the files git tracks (edits not yet committed included, no
#     build folder or stray file), without debian/;
#   - dpkg-buildpackage on it: the .dsc, .debian.tar.xz, .buildinfo and .changes, and
#     the .debs of pinwheel-style, pinwheel-style-data and pinwheel-style-dbgsym; the
#     build runs the tests (CTest) unless DEB_BUILD_OPTIONS holds nocheck;
#   - lintian --pedantic on the .changes (the source and every package): no error or
#     warning; appstreamcli on the metainfo as packaged;
#   - the packages installed into a private dpkg root: pinwheel-save --help, the
#     autopkgtest's scripted walks on the installed game, then a purge that must leave
#     nothing.
# PW_CHECK_REPRODUCIBLE=1 then builds the .dsc again elsewhere (another path, umask,
# time zone and locale, without the tests) and compares the .debs byte for byte.
# Build logs: build/package/*.log.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${PW_SKIP_DEPS:-}" = 1 ] || scripts/setup-deps.sh
out=$PWD/build/package
jobs=${PW_JOBS:-$(nproc)}
name=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
arch=$(dpkg --print-architecture)
tree=$out/$name-$upstream

# build DIR LOG [NAME=VALUE...] [-- dpkg-buildpackage option...]: the build in DIR, with
# those variables in its environment; the log's tail when it fails
build() {
  local dir=$1 log=$2 vars=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    vars+=("$1")
    shift
  done
  [ $# = 0 ] || shift
  echo "package: building in ${dir#"$PWD"/} (log: ${log#"$PWD"/})"
  if ! (cd "$dir" && env "${vars[@]}" dpkg-buildpackage --no-sign "$@") >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "package: the build failed; the whole log is $log" >&2
    exit 1
  fi
}

rm -rf "$out"
mkdir -p "$out"
snapshot=$(git stash create)  # a commit of the edits to tracked files; empty if none
git archive --format=tar --prefix="$name-$upstream/" "${snapshot:-HEAD}" -- . ':(exclude)debian' |
  xz -6 >"$out/${name}_$upstream.orig.tar.xz"
tar -xf "$out/${name}_$upstream.orig.tar.xz" -C "$out"
git archive --format=tar "${snapshot:-HEAD}" debian | tar -x -C "$tree"

# The first build in a plain environment; the second varies it.
(
  umask 0022
  build "$tree" "$out/build.log" TZ=GMT+12 LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=en_US:en \
    DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}"
)
changes=$out/${name}_${version}_$arch.changes
mapfile -t debs < <(sed -n 's/^ [0-9a-f]\{64\} [0-9]* \(.*\.deb\)$/\1/p' "$changes")
echo "package: made $(cd "$out" && ls ./*.dsc ./*.changes | tr '\n' ' ')${debs[*]}"
[ ${#debs[@]} = 3 ] || { echo "package: expected three .debs in $changes" >&2; exit 1; }

lintian --pedantic --fail-on error,warning --display-info "$changes"
unpacked=$out/unpacked
dpkg-deb -x "$out/${name}_${version}_$arch.deb" "$unpacked"
appstreamcli validate --no-net \
  "$unpacked/usr/share/metainfo/org.pinwheelstyle.PinwheelStyle.metainfo.xml"

# Installed as dpkg installs them, into a root of their own: the game finds its data in
# the games layout, pinwheel-save runs, the walks pass, and a purge leaves nothing behind.
root=$out/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
in_root() { dpkg --root="$root" --log=/dev/null --force-not-root --force-depends "$@"; }
in_root --install "$out/${name}_${version}_$arch.deb" "$out/$name-data_${version}_all.deb" \
  >"$out/install.log" 2>&1 || { cat "$out/install.log"; exit 1; }
"$root/usr/bin/pinwheel-save" --help >/dev/null
(cd "$tree" && PW_GAME="$root/usr/games/pinwheel-style" AUTOPKGTEST_TMP="$out/walks" \
  debian/tests/scripted-walks)
in_root --purge "$name" "$name-data" >>"$out/install.log" 2>&1 ||
  { cat "$out/install.log"; exit 1; }
left=$(cd "$root" && find . -mindepth 1 ! -path ./var ! -path ./var/lib ! -path './var/lib/dpkg*')
if [ -n "$left" ]; then
  echo "package: a purge left behind:" >&2
  echo "$left" >&2
  exit 1
fi
echo "package: installed, played and purged without a trace"

if [ "${PW_CHECK_REPRODUCIBLE:-}" = 1 ]; then
  # As reprotest varies them: another build path and folder name, umask 0002 (dh sets
  # 0022 again, but what runs before it keeps it), a time zone 26 hours away and a French
  # locale (made here, so that no system locale is needed).
  again=$out/again
  mkdir -p "$again/locale"
  localedef -i fr_CH -f UTF-8 "$again/locale/fr_CH.UTF-8"
  (
    umask 0002
    dpkg-source -x "$out/${name}_$version.dsc" "$again/built-elsewhere" >"$again/source.log" 2>&1 ||
      { cat "$again/source.log"; exit 1; }
    build "$again/built-elsewhere" "$again/build.log" TZ=GMT-14 LOCPATH="$again/locale" \
      LANG=fr_CH.UTF-8 LC_ALL=fr_CH.UTF-8 LANGUAGE=fr_CH:fr DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
      -- --build=binary
  )
  differ=0
  for deb in "${debs[@]}"; do
    if ! cmp -s "$out/$deb" "$again/$deb"; then
      differ=1
      echo "package: $deb differs between the two builds:" >&2
      diff <(dpkg-deb -c "$out/$deb") <(dpkg-deb -c "$again/$deb") >&2 || true
      mkdir -p "$again/first/$deb" "$again/second/$deb"
      dpkg-deb -R "$out/$deb" "$again/first/$deb"
      dpkg-deb -R "$again/$deb" "$again/second/$deb"
      diff -rq "$again/first/$deb" "$again/second/$deb" >&2 || true
    fi
  done
  [ $differ = 0 ] || { echo "package: diffoscope tells how the files differ" >&2; exit 1; }
  echo "package: reproducible: a second build elsewhere gives the same ${debs[*]}"
fi
