// Mapping circle and arc samples for a printing or export pass.

#include "platform/drawing/objects/round_sample_scaling.h"

#include <cstring>

#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/shapes/shape_kind_slots.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {

// Rewrites stored sample bytes in place for a printing or export pass. Each scaler copies the
// record out, changes it and copies it back, so the buffer needs no particular alignment.
// ScaleHolderSample chooses the scaler by shape. Nothing marks a sample as mapped, so a second
// call would map it again.
void ScaleCircleSample(uint8_t* bytes, const OutputTransform& output) {
  CircleSample s;
  std::memcpy(&s, bytes, sizeof s);
  if (!s.defined) return;
  s.centre = OutputTransform_Apply(output, s.centre);
  s.radius *= output.scale;
  s.bounds = ShapeKind_ScaledBounds(s.bounds, output);
  std::memcpy(bytes, &s, sizeof s);
}

void ScaleArcSample(uint8_t* bytes, const OutputTransform& output) {
  ArcSample s;
  std::memcpy(&s, bytes, sizeof s);
  if (!s.defined) return;
  s.bounds = ShapeKind_ScaledBounds(s.bounds, output);
  s.centre = OutputTransform_Apply(output, s.centre);
  if (s.orientation == 0) {
    // A straight arc keeps its second point in (radius, start angle).
    const PointD second = OutputTransform_Apply(output, {s.radius, s.startAngle});
    // Both coordinates were read before either field is overwritten; the transform needs the old
    // pair together.
    s.radius = second.x;
    s.startAngle = second.y;
  } else {
    s.radius *= output.scale;
  }
  std::memcpy(bytes, &s, sizeof s);
}

bool ScaleHolderSample(int32_t shape, uint8_t* bytes, const GObj* holder, const ShapeWorkArea& work,
                       const OutputTransform& output) {
  switch (shape) {
    case kShapeCircles:
      ScaleCircleSample(bytes, output);
      return true;
    case kShapeArcs:
      ScaleArcSample(bytes, output);
      return true;
    default:
      return ShapeKind_ScaleSample(shape, bytes, holder, work, output);
  }
}

}  // namespace vgp
