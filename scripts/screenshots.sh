#!/usr/bin/env bash
# Draws the README's pictures into docs/: a moment of play (scenarios/screenshot.txt, drawn by the game's
# own code through the simulator's --render, no X server needed), the same moment on three screen shapes,
# and the contact sheet of the textures.
set -euo pipefail
cd "$(dirname "$0")/.."
# The simulator's offscreen context (EGL) and ImageMagick are in the test set.
scripts/deps.sh test
scripts/build.sh -- sim assetgen assets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd build/data && ../tools/sim/sim --render --script ../../scenarios/screenshot.txt \
                                   --screenshot "$work/play.ppm" >/dev/null)
convert "$work/play.ppm" -resize 960x768 -quality 85 docs/play.jpg
# The same view at 5:4, 16:9 and 21:9: the same height of the world, more of it at the sides.
for size in 1280x1024 1920x1080 2560x1080; do
  (cd build/data && ../tools/sim/sim --render --size "$size" --script ../../scenarios/screenshot.txt \
                                     --screenshot "$work/view-$size.ppm" >/dev/null)
  convert "$work/view-$size.ppm" -resize 50% -quality 85 "docs/view-$size.jpg"
done
build/tools/assetgen/assetgen --sheet "$work/sheet.png"
convert "$work/sheet.png" -resize 1008x -quality 88 docs/contact-sheet.jpg
rm -f docs/contact-sheet.png
ls -l docs
