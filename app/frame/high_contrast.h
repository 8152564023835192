#pragma once
// Whether the desktop asks for high contrast, read from the palette it gives
// (Qt 6.4 offers no colour-scheme hint of its own): the window and button
// faces are pure black or pure white and their texts stand out from them by
// at least 7:1. Ordinary light and dark palettes, whose faces are greys, do
// not ask for it. And the high-contrast images' colours mapped to the
// palette: black becomes the button text, white the button face, the greys
// between them their blends; transparency is kept.

#include <QColor>
#include <QImage>
#include <QPalette>

namespace vgp {

bool PaletteAsksHighContrast(const QPalette& palette);

// The contrast ratio of two colours by their relative luminance (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

QImage MapHighContrastColours(const QImage& image, const QColor& ink, const QColor& ground);

}  // namespace vgp
