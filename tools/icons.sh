#!/usr/bin/env bash
# Draws the game's icon (web/icon.svg) as the PNGs that Linux desktops look
# for under hicolor, into DIR (packaging/icons by default): SIZExSIZE.png at
# each size below. They are kept in the sources, so that a packager's build
# needs no SVG renderer; the test `desktop` draws them again and requires the
# same bytes. Run it after changing the SVG, and commit what it made.
#
#   tools/icons.sh [DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/packaging/icons}
command -v rsvg-convert >/dev/null ||
  { echo "icons: install the Debian package librsvg2-bin" >&2; exit 1; }

# The sizes of the freedesktop.org icon theme's usual folders; software
# centres take 64 and 128.
sizes=(16 22 24 32 48 64 128 256 512)

mkdir -p "$dir"
rm -f "$dir"/*x*.png
for size in "${sizes[@]}"; do
  rsvg-convert --width="$size" --height="$size" \
    --output="$dir/${size}x$size.png" "$root/web/icon.svg"
done
