#!/usr/bin/env python3
"""Writes the toolbox's high-contrast images (high_contrast/*.svg) from its
coloured ones: every stroke becomes a black stroke a quarter wider, a dark
or strong fill becomes black, a light fill (an interior) black at a third of
its strength, and white stays white. The program maps black to the
desktop's button text and white to its button face when it shows them, so
one set serves light and dark high-contrast themes alike.

Run it after changing a toolbox image; the output is committed."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "high_contrast")
LIGHT_FILL_OPACITY = "0.35"
STROKE_WIDENING = 1.25


def luminance(colour):
    red, green, blue = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def fill(match):
    colour = match.group(1)
    if colour == "none":
        return match.group(0)
    level = luminance(colour)
    if level >= 0.95:
        return 'fill="#ffffff"'
    if level >= 0.5:
        return 'fill="#000000" fill-opacity="%s"' % LIGHT_FILL_OPACITY
    return 'fill="#000000"'


def stroke(match):
    return match.group(0) if match.group(1) == "none" else 'stroke="#000000"'


def width(match):
    return 'stroke-width="%g"' % round(float(match.group(1)) * STROKE_WIDENING, 2)


def convert(text):
    text = re.sub(r'fill="(#[0-9a-fA-F]{6}|none)"', fill, text)
    text = re.sub(r'stroke="(#[0-9a-fA-F]{6}|none)"', stroke, text)
    return re.sub(r'stroke-width="([0-9.]+)"', width, text)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(os.listdir(HERE)):
        if name.endswith(".svg"):
            with open(os.path.join(HERE, name), encoding="utf-8") as source:
                text = convert(source.read())
            with open(os.path.join(OUT, name), "w", encoding="utf-8") as target:
                target.write(text)


if __name__ == "__main__":
    main()
