#pragma once
// The colours of a port made for one paint of a control or menu item rather
// than a sketch view: the system window colour as background, black for the
// highlight, and the system highlight colour half-way to white behind
// selected text.

#include "VGPCore/base/colour_scheme.h"

namespace vgp {

SketchColorScheme DcPortColorScheme(ColorRef windowColor, ColorRef systemHighlight);

// The window colour a shade darker, behind a selected item: each channel
// lowered by 25, a channel of 25 or less becoming 1 (never quite black).
ColorRef DarkWindowColor(ColorRef windowColor);

}  // namespace vgp
