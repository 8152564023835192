#pragma once
// What lies under a sketch point: the first object of the walk in drawing
// order (what is drawn on top is found first), with a byte that says which
// part of it was hit, and the implicit intersection that a click near the
// crossing of two paths can create on the spot.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/shapes/hit_tests.h"

namespace vgp {

namespace hit_flag {
inline constexpr uint8_t kOutline = 0x1;
inline constexpr uint8_t kImplicitIntersection = 0x2;
inline constexpr uint8_t kButtonFace = 0x4;
inline constexpr uint8_t kLabel = 0x8;
inline constexpr uint8_t kDomainEnd = 0x10;
inline constexpr uint8_t kAxisHandle = 0x20;
}  // namespace hit_flag

// (object, the packed point, user data) -> accept.
using HitFilterRoutine = int (*)(GObj* object, uint32_t* point, intptr_t userData);

struct HitFilter {
  HitFilterRoutine preFilter = nullptr;   // before the bounds are looked at
  HitFilterRoutine postFilter = nullptr;  // after the kind's hit test accepted the point
  intptr_t userData = 0;
  int32_t genus = 0;  // 0 any, else the object's genus must be this one or below it
};

struct ImplicitIntersection {
  GObj* first = nullptr;
  GObj* second = nullptr;
  int32_t row = 0;  // 9, 11..14, 112; 0 none
  PointD point;
};

// The packed point of the pointer code: x in the low half, y in the high half.
inline uint32_t PackPoint(SketchPoint p) {
  return static_cast<uint16_t>(p.x) | (static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16);
}
inline SketchPoint UnpackPoint(uint32_t packed) {
  return SketchPoint{static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
}

GObj* HitTest_AtPoint(SketchPoint point, GObj** selectedUnderPoint, bool allObjects, uint8_t* flags,
                      const HitFilter* filter);
ImplicitIntersection GetImplicitIntersection();
GObj* FindLabelAt(SketchPoint point);
GObj* FindAxisHandleAt(SketchPoint point);
// Whether the point lies on one of the axis's numbers (within its bounds).
bool IsAxisHandleAt(GObj* axis, SketchPoint point);
uint8_t HitFlagsOf(SketchPoint point, GObj* object, const Rect16* toleranceSquare);
bool IsOnHotSpot(SketchPoint point, GObj* object);
// Both coordinates, truncated toward zero, within the pick radius + 3.
bool IsNearPoint(PointD point, SketchPoint packed);

// Whether a candidate may be hit at all: defined, shown, not a tool's
// provisional object, and not excluded (unless script playback marked it).
bool IsHitCandidate(const GObj* object);

// The kinds' parts that the walk asks about besides the plain hit test. A kind
// whose code is not linked in has none.
using PartTest = bool (*)(SketchPoint point, const GObj* object);
enum class HitPart : int32_t { kHotSpot = 0, kButtonFace = 1, kDomainEnd = 2 };
void RegisterHitPartTest(int32_t kind, HitPart part, PartTest test);

}  // namespace vgp
