#!/bin/sh
# Draws the About picture (our own artwork: a card with a small ruler-and-
# compass figure; the name comes with the credits) into resources/pictures/about.png.
set -e
out="${1:-$(dirname "$0")/../resources/pictures/about.png}"
convert -size 580x330 xc:none \
  -fill '#2f6db5' -draw 'roundrectangle 0,0 579,329 18,18' \
  -fill '#fbfcff' -draw 'roundrectangle 6,6 573,323 14,14' \
  -fill none -stroke '#2f6db5' -strokewidth 3 -draw 'circle 90,70 90,22' \
  -stroke '#c0392b' -strokewidth 2 -draw 'polygon 90,22 48,94 132,94' \
  -stroke none -fill '#1d1d1d' -draw 'circle 90,22 94,22' -draw 'circle 48,94 52,94' -draw 'circle 132,94 136,94' \
  -stroke '#2f6db5' -strokewidth 1 -draw 'line 30,120 550,120' \
  "PNG32:$out"
