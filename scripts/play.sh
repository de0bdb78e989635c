#!/usr/bin/env bash
# Sets up, builds (release) and starts Pinwheel Style. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake --preset release -DPW_TESTS=OFF -DPW_BENCH=OFF >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/app/pinwheel-style "$@"
