#pragma once
// Starting, erasing and ending ink strokes on the view's ink layer. The core
// keeps the ink's colour, width and mode and hands each step to the platform's
// ink layer, which draws the strokes and keeps them until they are committed.
//
// The platform's operations: 0 shows the ink over the sketch (the reset of a
// new ink session), 1 commits what was drawn, 2 and 3 begin a stroke that
// draws or erases, 4 ends it. The marker tool commits when its ink session
// ends.

#include <cstdint>

namespace vgp {

enum InkLayerOperation : int32_t {
  kInkReset = 0,
  kInkCommit = 1,
  kInkBeginDrawing = 2,
  kInkBeginErasing = 3,
  kInkEnd = 4,
};

enum InkMode : int32_t { kInkDraw = 0, kInkDrawAlternative = 1, kInkErase = 2 };

// Stroke widths in sketch units, by the marker-thick preference.
inline constexpr float kInkWidths[2] = {2.0f, 5.0f};

struct InkState {
  bool active = false;
  uint32_t color = 0;
  float width = kInkWidths[0];
  int32_t mode = kInkDraw;
  int32_t defaultMode = kInkDraw;
};
InkState& TheInkState();

void InkLayerControl(int32_t argument, int32_t command);

// The platform's ink layer; without one the steps change only the core's state.
using InkLayerCommandRoutine = void (*)(int32_t operation);
void SetInkLayerCommand(InkLayerCommandRoutine routine);

}  // namespace vgp
