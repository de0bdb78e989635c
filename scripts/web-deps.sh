#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer,
# freetype, libpng, zlib) with emscripten from Debian's own source packages, once, into a
# cache folder outside the checkout keyed by their versions. Prints that folder (the
# prefix to build against) on its last line.
#
# The sources come through a private sources list and lists folder, so the machine's apt
# setup stays as it is. Set PW_WEB_DEPS_JOBS to change the parallel build jobs.
set -euo pipefail

# Debian's emscripten needs node's acorn from Debian's nodejs tree, even where another
# nodejs comes first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Bump when a recipe below changes, so that old builds are not reused.
recipe=2
# source package / upstream version (the ones the desktop build links, from bookworm)
sources=(
  "zlib 1.2.13"
  "libpng1.6 1.6.39"
  "freetype 2.12.1"
  "libsdl2 2.26.5"
  "libsdl2-image 2.6.3"
  "libsdl2-ttf 2.20.1"
  "libsdl2-mixer 2.6.2"
)

key="r${recipe}"
for s in "${sources[@]}"; do
  set -- $s
  key+="-$1-$2"
done
cache="${XDG_CACHE_HOME:-$HOME/.cache}/pinwheel-style/web-deps"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs="${PW_WEB_DEPS_JOBS:-8}"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$prefix"
log="$work/build.log"
echo "Building the web libraries from Debian's source packages into $prefix (log: $log)" >&2

# A private apt configuration that knows only the machine's own archives, as deb-src.
found=0
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types: .*$/Types: deb-src/' "$f" >"$work/apt/$(basename "$f")"
  found=1
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$work/apt/legacy.list" || true
  [ -s "$work/apt/legacy.list" ] && found=1
fi
if [ "$found" = 0 ]; then
  echo "web-deps: no apt sources found in /etc/apt to fetch the source packages from" >&2
  exit 1
fi
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt"
  -o "Dir::State::Lists=$work/apt/lists" -o Debug::NoLocking=1)
apt-get "${apt_opts[@]}" update -qq >>"$log" 2>&1 || {
  echo "web-deps: apt-get update for the source lists failed; see $log" >&2
  exit 1
}

cd "$work"
for s in "${sources[@]}"; do
  set -- $s
  # Ask bookworm itself: the security suite does not serve every source file.
  if ! apt-get "${apt_opts[@]}" source -qq "$1/bookworm" >>"$log" 2>&1; then
    echo "web-deps: cannot fetch the source package $1; see $log" >&2
    exit 1
  fi
done

srcdir() {  # the unpacked tree of a source package, by the start of its folder name
  local d
  d=$(find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  if [ -z "$d" ]; then
    echo "web-deps: the source of $1 did not unpack" >&2
    exit 1
  fi
  echo "$d"
}

step() {  # step NAME COMMAND...: runs a build step, its output to the log
  echo "  $1" >&2
  shift
  if ! "$@" >>"$log" 2>&1; then
    echo "web-deps: the step failed; the end of $log:" >&2
    tail -30 "$log" >&2
    exit 1
  fi
}

common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS="-O2" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)

cmake_lib() {  # cmake_lib NAME SRC ARGS...: configure, build, install with emcmake
  local name=$1 src=$2
  shift 2
  step "$name: configure" emcmake cmake -S "$src" -B "$src/build-web" "${common[@]}" "$@"
  step "$name: build" cmake --build "$src/build-web" -j "$jobs"
  step "$name: install" cmake --install "$src/build-web"
}

# zlib's CMake cannot build the dfsg tree; its configure script can.
z=$(srcdir zlib)
(
  cd "$z"
  step "zlib: configure" emconfigure ./configure --static --prefix="$prefix"
  step "zlib: build" emmake make -j "$jobs" libz.a
  step "zlib: install" emmake make install
)

cmake_lib libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_lib SDL2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

sdl_deps=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")

# JPG through stb_image and tinyjpeg (the photos are JPG files), SVG through nanosvg.
cmake_lib SDL2_image "$(srcdir libsdl2-image)" "${sdl_deps[@]}" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_JPG_SAVE=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_lib SDL2_ttf "$(srcdir libsdl2-ttf)" "${sdl_deps[@]}" -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

cmake_lib SDL2_mixer "$(srcdir libsdl2-mixer)" "${sdl_deps[@]}" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
