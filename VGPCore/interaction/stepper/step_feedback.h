#pragma once
// The little arrows a parameter's stepper sends with every step: each starts
// at the pointer and glides to the button, fading as it goes, over 30 frames
// of the tracker's tick at full speed (fewer when stepping fast). At most six
// fly at once; a seventh replaces the oldest. They are drawn as an overlay of
// the sketch while any is left.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "platform/drawing/objects/sketch_overlays.h"

namespace vgp {

inline constexpr int32_t kMaxStepFeedbackLabels = 6;
// The built-in pictures of the two arrows.
inline constexpr int32_t kStepUpPicture = 3;
inline constexpr int32_t kStepDownPicture = 4;

struct StepFeedbackLabel {
  double startX = 0;
  double startY = 0;
  int32_t frame = 0;
  int32_t frameCount = 2;  // at least 2
  Rect16 rect = kEmptyRect16;
  int32_t up = 0;
};

struct StepFeedback {
  int32_t count = 0;
  StepFeedbackLabel labels[kMaxStepFeedbackLabels];
  SketchPoint centre{};  // the button's centre, where the arrows go
  SketchOverlay overlay;
};

// Adds a label at `from` for a step up or down at the speed (0.2..1), and
// links the overlay to the current sketch.
void AddStepFeedback(StepFeedback& feedback, bool up, double speed, SketchPoint from);
// One frame on: every label's area is repainted, labels at their last frame
// go; when none is left the overlay is unlinked.
void AdvanceStepFeedback(StepFeedback& feedback);
// Repaints and drops every label and unlinks the overlay.
void ClearStepFeedback(StepFeedback& feedback);
// The screen rectangle of the label at its frame: the arrow's picture centred
// on the point t = frame / frameCount of the way from its start to the
// centre, one pixel larger; empty without the picture.
Rect16 StepFeedbackRect(const StepFeedbackLabel& label, SketchPoint centre);
// The opacity of the label at its frame: 1 - frame / (frameCount + 1).
float StepFeedbackOpacity(const StepFeedbackLabel& label);

}  // namespace vgp
