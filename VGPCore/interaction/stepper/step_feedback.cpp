// The fading arrows of the parameter stepper.

#include "VGPCore/interaction/stepper/step_feedback.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"

namespace vgp {
namespace {

// Animates the arrows that answer each step of a parameter's stepper. AddStepFeedback puts a label
// in a small array and links the overlay if needed; AdvanceStepFeedback then moves each label on
// by a frame and drops the finished ones. Every change of a label's rectangle invalidates the old
// and the new area, and DrawStepFeedback paints from the stored rectangles. The overlay holds a
// pointer to the StepFeedback, which must therefore stay in place while linked.
constexpr double kFramesAtFullSpeed = 30;
constexpr double kCoordinateLimit = 30000;

PictureData* PictureOfLabel(const StepFeedbackLabel& label) {
  return PictureRegistry_Get(label.up ? kStepUpPicture : kStepDownPicture);
}

// Clamped before rounding, so that the result fits 16 bits even for a far-off view rectangle.
int16_t Coordinate(double v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
}

void Invalidate(const StepFeedbackLabel& label) {
  if (!RectIsEmpty(label.rect)) InvalidateSketchRect(&label.rect);
}

void DrawStepFeedback(const SketchOverlay& overlay, GraphicsPort& port) {
  const auto* feedback = static_cast<const StepFeedback*>(overlay.data);
  const Rect16 area{Coordinate(port.viewRect.left), Coordinate(port.viewRect.top), Coordinate(port.viewRect.right),
                    Coordinate(port.viewRect.bottom)};
  for (int32_t i = 0; i < feedback->count; ++i) {
    const StepFeedbackLabel& label = feedback->labels[i];
    PictureData* picture = PictureOfLabel(label);
    if (!picture || !picture->image || RectIsEmpty(label.rect) || !RectsOverlap(label.rect, area)) continue;
    PictureTransform at;
    at.m[2] = label.rect.left;
    at.m[5] = label.rect.top;
    port.PortDrawPicture(picture->image, at, StepFeedbackOpacity(label));
  }
}

}  // namespace

Rect16 StepFeedbackRect(const StepFeedbackLabel& label, SketchPoint centre) {
  PictureData* picture = PictureOfLabel(label);
  if (!picture) return kEmptyRect16;
  // Start x 100, centre x 200, frame 15 of 30 and a picture 16 wide give x = 150 - 8 = 142 and a
  // right edge of 142 + 16 + 1 = 159.
  const double t = static_cast<double>(label.frame) / label.frameCount;
  const double x = label.startX + t * (centre.x - label.startX) - picture->pixelWidth / 2.0;
  const double y = label.startY + t * (centre.y - label.startY) - picture->pixelHeight / 2.0;
  Rect16 r;
  r.left = Coordinate(x);
  r.top = Coordinate(y);
  r.right = Coordinate(static_cast<double>(r.left) + picture->pixelWidth + 1);
  r.bottom = Coordinate(static_cast<double>(r.top) + picture->pixelHeight + 1);
  return r;
}

float StepFeedbackOpacity(const StepFeedbackLabel& label) {
  // The added 1 keeps the last frame faintly visible: frame 29 of 30 has opacity 1 - 29/31, about
  // 0.06.
  return static_cast<float>(1.0 - static_cast<double>(label.frame) / (label.frameCount + 1));
}

void AddStepFeedback(StepFeedback& feedback, bool up, double speed, SketchPoint from) {
  if (feedback.count == kMaxStepFeedbackLabels) {
    // The oldest label is at index 0. Its area is invalidated before the shift overwrites its
    // rectangle.
    Invalidate(feedback.labels[0]);
    std::move(feedback.labels + 1, feedback.labels + kMaxStepFeedbackLabels, feedback.labels);
    --feedback.count;
  }
  StepFeedbackLabel& label = feedback.labels[feedback.count++];
  label = StepFeedbackLabel{};
  label.startX = from.x;
  label.startY = from.y;
  label.up = up ? 1 : 0;
  // Speed 1 gives 30 frames, 0.5 gives 15 and 0.2 gives 6. This must be set before
  // StepFeedbackRect, which divides by it.
  label.frameCount = std::max(2, static_cast<int32_t>(kFramesAtFullSpeed * speed));
  label.rect = StepFeedbackRect(label, feedback.centre);
  Invalidate(label);
  if (!SketchOverlayLinked(feedback.overlay)) {
    feedback.overlay.data = &feedback;
    AddSketchOverlay(feedback.overlay, &DrawStepFeedback);
  }
}

void AdvanceStepFeedback(StepFeedback& feedback) {
  int32_t kept = 0;
  for (int32_t i = 0; i < feedback.count; ++i) {
    StepFeedbackLabel label = feedback.labels[i];
    Invalidate(label);
    // Frames run from 0 to frameCount - 1. A label at its last frame is not kept, and the area
    // invalidated just above removes its arrow from the screen.
    if (label.frame + 1 >= label.frameCount) continue;
    ++label.frame;
    // The centre is read afresh on each frame, so an arrow in flight bends towards a button that
    // has moved.
    label.rect = StepFeedbackRect(label, feedback.centre);
    Invalidate(label);
    // Kept labels are packed to the front in their old order, so index 0 remains the oldest, as
    // AddStepFeedback expects.
    feedback.labels[kept++] = label;
  }
  feedback.count = kept;
  if (kept == 0) RemoveSketchOverlay(feedback.overlay);
}

void ClearStepFeedback(StepFeedback& feedback) {
  // The rectangles are needed for repainting, so this comes before the count is set to 0.
  for (int32_t i = 0; i < feedback.count; ++i) Invalidate(feedback.labels[i]);
  feedback.count = 0;
  RemoveSketchOverlay(feedback.overlay);
}

}  // namespace vgp
