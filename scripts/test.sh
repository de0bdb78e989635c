#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer (warnings are
# errors) and runs every test; then builds the Debian packages and checks them; then
# builds the web version and runs its tests in a headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh web
cmake --preset asan -DPW_WERROR=ON >/dev/null
cmake --build --preset asan -j "$(nproc)"
(
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  ctest --preset asan -j "$(nproc)"
)
# The Debian source and binary packages, built with dpkg-buildpackage (a release build
# that runs the tests again), checked by lintian and appstreamcli, installed into a
# private root, played and purged; then built again elsewhere without the tests, to the
# same bytes.
PW_SKIP_DEPS=1 PW_CHECK_REPRODUCIBLE=1 scripts/package.sh
# The web version: the site, then its tests in Chromium.
scripts/web.sh
python3 tests/web/browser_tests.py build/web/site
