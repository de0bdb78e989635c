#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, if any are missing.
# With "web", also what the web build and its browser tests need; with "fuzz", clang and its
# fuzzing runtime for the fuzzers (scripts/fuzz.sh). scripts/test.sh asks for both.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libfontconfig-dev
  fonts-dejavu-core fonts-noto-color-emoji fonts-noto-cjk
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb
  gettext
  # scripts/package.sh: the Debian packages' build, their checks, and a locale for the
  # second build of the reproducibility check.
  dpkg-dev debhelper lintian appstream locales
)
for what in "$@"; do
  case "$what" in
    web)
      # emscripten and the tools that build the libraries from Debian's source packages
      # (dpkg-dev unpacks them); rsvg-convert draws the site's icons; chromium runs the
      # tests; pyftsubset (fonttools) cuts the Japanese and Chinese fonts down to their texts.
      packages+=(emscripten dpkg-dev python3 librsvg2-bin chromium fonttools) ;;
    fuzz)
      # libFuzzer comes with clang's runtime (Debian 12's clang is version 14).
      packages+=(clang libclang-rt-14-dev) ;;
    *)
      echo "setup-deps.sh: unknown part '$what' (web, fuzz)" >&2
      exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
