#!/usr/bin/env bash
# Builds Pinwheel Style for browsers into build/web/site/ (the page, its script, the wasm,
# the content). The first run installs what is missing (Debian packages) and builds the
# libraries from Debian's source packages once (scripts/web-deps.sh, cached).
#
#   scripts/web.sh                 set up and build
#   scripts/web.sh --serve [PORT]  ... then serve the site on 127.0.0.1 (default port 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then
        port=$2
        shift
      fi
      ;;
    -h | --help)
      sed -n '2,8s/^# \{0,1\}//p' "$0"
      exit 0
      ;;
    *)
      echo "web.sh: unknown argument '$1' (try --help)" >&2
      exit 2
      ;;
  esac
  shift
done

scripts/setup-deps.sh web
# Debian's emscripten needs node's acorn from Debian's nodejs tree.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten builds the system libraries it lacks into its cache on first use; where
# Debian's cache is not writable (not root), a private copy of it is used.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/pinwheel-style/emscripten-cache"
  if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
    mkdir -p "$EM_CACHE"
    cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
  fi
fi

PW_WEB_DEPS=$(scripts/web-deps.sh | tail -1)
export PW_WEB_DEPS
cmake --preset web -DPW_WERROR=ON ${PW_WEB_CMAKE_ARGS:-} >/dev/null
cmake --build --preset web -j "${PW_JOBS:-$(nproc)}"
echo "The site is in build/web/site/"

if [ "$serve" = 1 ]; then
  exec python3 platform/web/serve.py build/web/site --port "$port"
fi
