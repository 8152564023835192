#pragma once
// The colours the drawing tests paint with: a white ground, black contrast,
// and selection and highlight colours that no object colour uses, so a probe
// can tell which of them a pixel got.

#include "VGPCore/base/colour_scheme.h"

namespace vgp::testing {

inline SketchColorScheme TestColorScheme() {
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  scheme.contrast = 0x000000;
  scheme.accent = 0x0505FA;  // selection colour
  scheme.second = 0x808080;  // highlight colour
  return scheme;
}

}  // namespace vgp::testing
