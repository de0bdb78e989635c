#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer (warnings are
# errors) and runs every test, each benchmark once at its smallest among them; runs each
# fuzzer briefly on its corpus; then builds the Debian packages and checks them; then
# builds the web version and runs its tests in a headless Chromium, and its benchmark
# once, small.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh web fuzz
cmake --preset asan -DPW_WERROR=ON >/dev/null
cmake --build --preset asan -j "$(nproc)"
(
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  ctest --preset asan -j "$(nproc)"
)
# Each fuzzer for a few seconds on its corpus (the tests above replay the corpora).
scripts/fuzz.sh 15
# The Debian source and binary packages, built with dpkg-buildpackage (a release build
# that runs the tests again), checked by lintian and appstreamcli, installed into a
# private root, played and purged; then built again elsewhere without the tests, to the
# same bytes.
PW_SKIP_DEPS=1 PW_CHECK_REPRODUCIBLE=1 scripts/package.sh
# The web version: the site, then its tests in Chromium.
scripts/web.sh
python3 tests/web/browser_tests.py build/web/site
# The web benchmark once, on one phone size and a short drag: it must run, not meet targets.
python3 bench/web_bench.py build/web/site --sizes 844x390@3 --seconds 1
