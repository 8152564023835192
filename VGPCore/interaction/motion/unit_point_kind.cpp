// Motion kind 3: a point that sets an axis's unit, swinging its distance
// between a low and a high limit.

#include <algorithm>
#include <cmath>

#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/interaction/motion/motion_kind_slots.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_rows.h"

namespace vgp {
namespace {

// Swings a point to and fro by changing its distance from the axes' origin by a signed step per
// tick. Init fixes the two limits around the distance found then; each step measures the distance
// afresh, so a point moved by other means is followed from where it now lies.
constexpr double kSwing = 75.0;
constexpr double kShortestUnit = 1.0;

// The unit distance is how far the point lies from its axes' origin; the
// point keeps to its axis when it is set (Point_SetPosition).
double Distance(const GObj* point) {
  UnitPointFrame frame;
  if (!UnitPoint_Frame(point, frame)) return 0;
  const PointD at = PointPosition(point);
  return std::hypot(at.x - frame.origin.x, at.y - frame.origin.y);
}

void SetDistance(GObj* point, double distance) {
  UnitPointFrame frame;
  if (!UnitPoint_Frame(point, frame)) return;
  // On the vertical axis the distance is taken from y, so the point lies at smaller y than the
  // origin.
  const PointD at = frame.alongHorizontal ? PointD{frame.origin.x + distance, frame.origin.y}
                                          : PointD{frame.origin.x, frame.origin.y - distance};
  Point_SetPosition(point, at.x, at.y, point->defined, nullptr, false);
}

void UnitInit(Motion& m, GObj*, int32_t, int32_t, int32_t, double speed) {
  m.unit.step = speed;
  m.speed = speed;
  // A distance of 100 gives limits 25 and 175; one of 40 gives 1 and 151, because the low limit is
  // raised to 1 and the high one follows it.
  m.unit.low = std::max(Distance(m.object) - kSwing, kShortestUnit);
  m.unit.high = m.unit.low + 2 * kSwing;
}

int32_t UnitStart(Motion&) { return 0; }

void UnitSpeed(Motion& m, double value, bool relative) {
  const double magnitude = ClampMotionSpeed(std::fabs(relative ? m.unit.step * value : value));
  // The magnitude alone is clamped and the sign put back, so a negative factor reverses the swing.
  m.unit.step = std::copysign(magnitude, relative ? m.unit.step * value : value);
  m.speed = magnitude;
}

void UnitHold(Motion& m, bool held) {
  if (held) return;
  const double d = Distance(m.object);
  // Released at 300 with a high limit of 175 and a step of 5, the point would be reflected from
  // 305 to 45; with the step turned it walks back instead.
  if ((d < m.unit.low && m.unit.step < 0) || (d > m.unit.high && m.unit.step > 0)) m.unit.step = -m.unit.step;
}

bool UnitStep(Motion& m) {
  UnitPointState& s = m.unit;
  double value = Distance(m.object) + s.step;
  // Reflects only outward movement: 17 below a limit of 25 becomes 33, while a point outside and
  // coming back is left alone.
  if (value < s.low && s.step <= 0) {
    value = 2 * s.low - value;
    s.step = -s.step;
  } else if (value > s.high && s.step > 0) {
    value = 2 * s.high - value;
    s.step = -s.step;
  }
  SetDistance(m.object, std::max(value, kShortestUnit));
  return true;
}

bool UnitEnumerate(Motion& m, int32_t index, GObj** object, bool* valueFlag) {
  if (index != 0) return false;
  *object = m.object;
  *valueFlag = false;
  return true;
}

bool UnitChanged(Motion& m, const GObj* object) { return object == m.object; }

}  // namespace

MotionKind UnitPointKind() {
  MotionKind k;
  k.init = &UnitInit;
  k.start = &UnitStart;
  k.speed = &UnitSpeed;
  k.hold = &UnitHold;
  k.step = &UnitStep;
  k.enumerate = &UnitEnumerate;
  k.changed = &UnitChanged;
  return k;
}

}  // namespace vgp
