#pragma once
// The output-scale state of printing and picture export: one for the core.
//
// On the screen the scale is 1 and nothing is printing. The printing model
// (interaction/printing/) sets it for a printout; start-up and the end of
// every printout put the screen state back.

#include <cstdint>

namespace vgp {

struct OutputScaleState {
  double scale = 1.0;  // device pixels per screen pixel
  bool printing = false;
  int32_t pass = 0;
  // Subtracted from sketch coordinates so that the current page's corner
  // lands on the page's origin.
  int16_t originShiftX = 0;
  int16_t originShiftY = 0;
};

OutputScaleState& CurrentOutputScale();
// The screen state: scale 1, not printing, no shift.
void ResetOutputScale();

}  // namespace vgp
