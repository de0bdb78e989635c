#!/bin/sh
# Makes the README's screenshots with the real game, offscreen:
#   content/screenshots/make_screenshots.sh [path/to/pinwheel-style]
# Run from anywhere; writes docs/screenshots/*.png.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=${1:-$root/build/release/app/pinwheel-style}
if [ ! -x "$game" ]; then
  echo "make_screenshots.sh: no game at $game (build it, or pass its path)" >&2
  exit 1
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$root/docs/screenshots"
cd "$root"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PINWHEEL_CONTENT_DIR="$root/content" \
  "$game" --data-dir "$data" --window 1920x1080 --script "$here/make_screenshots.script"
# The photo as the game saved it for sharing.
photo=$(ls "$data"/cache/pinwheelstyle*.png | head -n 1)
cp "$photo" "$root/docs/screenshots/photo.png"
# The album, in a second start of the game with the same data (the photos are in its gallery).
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PINWHEEL_CONTENT_DIR="$root/content" \
  "$game" --data-dir "$data" --window 1920x1080 --script "$here/make_album.script"
echo "screenshots written to docs/screenshots"
