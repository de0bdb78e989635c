#!/usr/bin/env bash
# Builds the Debian package the way a distribution would and checks it: a release build
# with dpkg-buildflags' hardening flags in the games layout (/usr/games,
# /usr/share/games), `cpack -G DEB`, then lintian --pedantic and appstreamcli validate.
# The package lands in build/package/. With SOURCE_DATE_EPOCH set (default: the last
# commit's time) two runs give the same package byte for byte; PW_CHECK_REPRODUCIBLE=1
# checks that, and that a second build folder gives the same programs.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${PW_SKIP_DEPS:-}" = 1 ] || scripts/setup-deps.sh
build=build/package
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# configure_and_build DIR [TARGET...]
configure_and_build() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
    -DPW_TESTS=OFF -DPW_BENCH=OFF -DPW_WERROR=ON ${PW_PACKAGE_CMAKE_ARGS:-} >/dev/null
  local dir=$1
  shift
  if [ $# -gt 0 ]; then
    cmake --build "$dir" -j "${PW_JOBS:-$(nproc)}" --target "$@"
  else
    cmake --build "$dir" -j "${PW_JOBS:-$(nproc)}"
  fi
}
# CPack's -dbgsym package lists its files in md5sums by their absolute path in CPack's
# staging folder, and marks the symbol files executable: list them as dpkg does and give
# them the mode dh_strip gives them.
mend_ddeb() {
  local tree
  tree=$(mktemp -d)
  dpkg-deb -R "$1" "$tree"
  find "$tree/usr" -type f -exec chmod 0644 {} +
  (cd "$tree" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums)
  dpkg-deb --root-owner-group -b "$tree" "$1" >/dev/null
  rm -rf "$tree"
}
package() {
  rm -f "$build"/*.deb "$build"/*.ddeb
  (cd "$build" && cpack -G DEB >/dev/null)
  for ddeb in "$build"/*.ddeb; do
    [ -e "$ddeb" ] && mend_ddeb "$ddeb"
  done
}
configure_and_build "$build"
package
deb=$(ls "$build"/pinwheel-style_*.deb | grep -v dbgsym)
echo "package: $deb"
lintian --pedantic --fail-on error,warning --display-info "$deb"
appstreamcli validate --no-net "$build/app/org.pinwheelstyle.PinwheelStyle.metainfo.xml"
if [ "${PW_CHECK_REPRODUCIBLE:-}" = 1 ]; then
  mkdir -p "$build/first"
  cp "$build"/*.deb "$build"/*.ddeb "$build/first/"
  package
  for file in "$build"/first/*; do
    cmp "$file" "$build/${file##*/}"
  done
  rm -rf "$build/first"
  echo "reproducible: a second cpack run gives the same packages"
  # The same programs from another build folder: nothing of the folder may reach them.
  again=build/package-again
  configure_and_build "$again" pinwheel-style pinwheel-save
  for program in app/pinwheel-style tools/pinwheel-save; do
    cmp "$build/$program" "$again/$program"
  done
  echo "reproducible: a second build folder gives the same programs"
fi
