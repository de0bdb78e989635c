#!/usr/bin/env bash
# Builds the Debian package the way a distribution would and checks it: a release build
# with dpkg-buildflags' hardening flags in the games layout (/usr/games,
# /usr/share/games), `cpack -G DEB`, then lintian --pedantic and appstreamcli validate.
# The package lands in build/package/. With SOURCE_DATE_EPOCH set (default: the last
# commit's time) two runs give the same package byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${PW_SKIP_DEPS:-}" = 1 ] || scripts/setup-deps.sh
build=build/package
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
  -DPW_TESTS=OFF -DPW_BENCH=OFF -DPW_WERROR=ON ${PW_PACKAGE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "${PW_JOBS:-$(nproc)}"
rm -f "$build"/*.deb "$build"/*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/pinwheel-style_*.deb | grep -v dbgsym)
echo "package: $deb"
lintian --pedantic --fail-on error,warning --display-info "$deb"
appstreamcli validate --no-net "$build/app/org.pinwheelstyle.PinwheelStyle.metainfo.xml"
if [ "${PW_CHECK_REPRODUCIBLE:-}" = 1 ]; then
  cp "$deb" "$deb.first"
  (cd "$build" && cpack -G DEB >/dev/null)
  cmp "$deb" "$deb.first" && echo "reproducible: a second cpack run gives the same package"
  rm -f "$deb.first"
fi
