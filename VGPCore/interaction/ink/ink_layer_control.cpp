// The ink's state through the steps of a stroke, handed on to the platform's ink layer.

#include "VGPCore/interaction/ink/ink_layer_control.h"

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/ink/ink_samples.h"
#include "platform/services/whiteboard_state.h"

namespace vgp {

namespace {

constexpr int32_t kMarkerInkAlternative = 1;
constexpr int32_t kMarkerInkWithBoard = 2;
constexpr uint32_t kDefaultInkColor = 0;
constexpr int32_t kInkColorSlot = 0;

InkState g_ink;
InkLayerCommandRoutine g_layer = nullptr;
InkPenRoutines g_pen;

// Preference 1 always gives the alternative mode, while 2 gives it only with a board connected.
// With 2 and no board the result is kInkDraw, as for any other value.
int32_t DefaultMode() {
  const int32_t preference = GlobalPreferences().markerInk;
  if (preference == kMarkerInkAlternative || (preference == kMarkerInkWithBoard && IsBoardConnected())) {
    return kInkDrawAlternative;
  }
  return kInkDraw;
}

// The whiteboard's tool colour wins over the front sketch's colour scheme; the constant serves
// only when there is no sketch either.
uint32_t InkColor() {
  uint32_t color = 0;
  if (GetWhiteboardToolColor(color)) return color;
  const Sketch* front = FrontSketch();
  return front ? front->preferences.colorScheme[kInkColorSlot] : kDefaultInkColor;
}

}  // namespace

InkState& TheInkState() { return g_ink; }
void SetInkLayerCommand(InkLayerCommandRoutine routine) { g_layer = routine; }
void SetInkPenRoutines(const InkPenRoutines& routines) { g_pen = routines; }

void AddInkSample(const InkSample& sample) {
  AppendInkSample(sample);
  ++g_ink.strokeSamples;
}

void AddInkFromPointer(SketchPoint at) {
  // Points taken from the pen replace the pointer's point, so one move is not sampled twice.
  if (g_pen.consumePoints && g_pen.consumePoints(0)) {
    if (g_pen.drawPending) g_pen.drawPending(false);
    return;
  }
  AddInkSample(InkSample{static_cast<float>(at.x), static_cast<float>(at.y), kPointerInkPressure});
}

void InkLayerControl(int32_t, int32_t command) {
  InkDirtyBounds& bounds = TheInkDirtyBounds();
  switch (command) {
    case kInkReset:
      bounds.dirty = kEmptyRect16;
      bounds.clip = kEmptyRect16;
      // Worked out only at a reset, so a preference or board change reaches later strokes after
      // the next one.
      g_ink.defaultMode = DefaultMode();
      break;
    case kInkBeginDrawing:
    case kInkBeginErasing:
      g_ink.active = true;
      g_ink.color = InkColor();
      g_ink.width = kInkWidths[GlobalPreferences().markerThick != 0 ? 1 : 0];
      g_ink.mode = command == kInkBeginErasing ? kInkErase : g_ink.defaultMode;
      bounds.erasing = g_ink.mode == kInkErase;
      g_ink.strokeSamples = 0;
      break;
    case kInkEnd:
      g_ink.active = false;
      break;
    default:
      break;
  }
  // The layer is called after the state is set, so it can already read the new stroke's colour,
  // width and mode.
  if (g_layer) g_layer(command);
  // Restored only after the layer has handled the end, so it still finds kInkErase while finishing
  // an erasing stroke.
  if (command == kInkEnd && g_ink.mode == kInkErase) {
    g_ink.mode = g_ink.defaultMode;
    bounds.erasing = false;
  }
}

}  // namespace vgp
