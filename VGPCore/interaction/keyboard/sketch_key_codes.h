#pragma once
// The core's codes of the navigation keys that reach a sketch: the view
// translates the keys of the machine into these before the keyboard input
// sees them.

#include <cstdint>

namespace vgp {

enum SketchKeyCode : uint16_t {
  kSketchKeyEscape = 1,
  kSketchKeyLeft = 2,
  kSketchKeyRight = 3,
  kSketchKeyUp = 4,
  kSketchKeyDown = 5,
  kSketchKeyBackspace = 6,
  kSketchKeyDelete = 7,
  kSketchKeyEnter = 8,
  kSketchKeyTab = 9,
  kSketchKeyHome = 11,
  kSketchKeyEnd = 12,
  kSketchKeyAltLeft = 13,
  kSketchKeyAltRight = 14,
  kSketchKeyAltUp = 15,
  kSketchKeyAltDown = 16,
  kSketchKeyCtrlRight = 17,
  kSketchKeyCtrlLeft = 18,
  kSketchKeyPageUp = 19,
  kSketchKeyPageDown = 20,
};

}  // namespace vgp
