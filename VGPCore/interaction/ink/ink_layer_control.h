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

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/interaction/ink/ink_samples.h"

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
  int32_t strokeSamples = 0;  // samples added to the stroke since it began
};
InkState& TheInkState();

void InkLayerControl(int32_t argument, int32_t command);

// The platform's ink layer; without one the steps change only the core's state.
using InkLayerCommandRoutine = void (*)(int32_t operation);
void SetInkLayerCommand(InkLayerCommandRoutine routine);

// The pen of the view the ink is drawn in: consumePoints moves the points the
// pen reported into the samples (mode -1 a stroke begins, 0 it goes on, 1 it
// ends) and answers whether there were any; drawPending draws the samples
// not drawn yet (force: whatever the stroke style).
struct InkPenRoutines {
  bool (*consumePoints)(int32_t mode) = nullptr;
  void (*drawPending)(bool force) = nullptr;
};
void SetInkPenRoutines(const InkPenRoutines& routines);

// A sample of the stroke, counted.
void AddInkSample(const InkSample& sample);
// A pointer move while a stroke is drawn: the pen's points when it reported
// any, else the pointer's point with the pressure of a pen that reports
// none.
void AddInkFromPointer(SketchPoint at);
inline constexpr float kPointerInkPressure = 0.5f;

}  // namespace vgp
