#pragma once
// The colours of a port made for one paint of a control or menu item rather
// than a sketch view: the system window colour as background, black for the
// highlight, and the system highlight colour half-way to white behind
// selected text.

#include "VGPCore/base/colour_scheme.h"

namespace vgp {

SketchColorScheme DcPortColorScheme(ColorRef windowColor, ColorRef systemHighlight);

}  // namespace vgp
