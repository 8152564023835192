// Motion kind 1: a free point wandering at random, steered to stay in view.

#include <cmath>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/interaction/motion/motion_kind_slots.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {
namespace {

// The stored constants of a full turn, a quarter turn and an eighth.
constexpr double kFullTurn = 6.2831853071796;
constexpr double kQuarterTurn = 1.5707963267949;
constexpr double kEighthTurn = 0.78539816339745;
constexpr double kEdgeZone = 0.2;
constexpr double kPushRamp = 0.3;

// The push that keeps a coordinate inside [low, high]: it grows through the
// outer fifth and equals the speed from 30% of the width beyond it.
double Steer(double d, double coordinate, double low, double high, double speed) {
  if (high == low) return d;
  const double f = (coordinate - low) / (high - low);
  if (f < kEdgeZone) {
    const double depth = kEdgeZone - f;
    d += depth >= kPushRamp ? speed : speed * depth / kPushRamp;
  } else if (f > 1 - kEdgeZone) {
    const double depth = f - (1 - kEdgeZone);
    d -= depth >= kPushRamp ? speed : speed * depth / kPushRamp;
  }
  return d;
}

void WalkInit(Motion& m, GObj*, int32_t, int32_t mode, int32_t, double speed) {
  m.speed = speed;
  m.walk.keepRunning = mode != kOnceAround;
}

int32_t WalkStart(Motion& m) {
  m.walk.heading = MotionRandom() * kFullTurn / 32767.0;
  return 0;
}

void WalkSpeed(Motion& m, double value, bool relative) {
  m.speed = ClampMotionSpeed(relative ? m.speed * value : value);
}

bool WalkStep(Motion& m) {
  m.walk.heading += MotionRandom() * kQuarterTurn / 32767.0 - kEighthTurn;
  double dx = std::cos(m.walk.heading) * m.speed;
  double dy = std::sin(m.walk.heading) * m.speed;
  const PointD at = PointPosition(m.object);
  if (m.object->defined) {
    const Sketch* sketch = CurrentSketch();
    const Rect16 visible = sketch ? sketch->visibleRect : Rect16{};
    dx = Steer(dx, at.x, visible.left, visible.right, m.speed);
    dy = Steer(dy, at.y, visible.top, visible.bottom, m.speed);
  }
  Point_SetPosition(m.object, at.x + dx, at.y + dy, m.object->defined, nullptr, false);
  return m.walk.keepRunning;
}

bool WalkEnumerate(Motion& m, int32_t index, GObj** object, bool* valueFlag) {
  if (index != 0) return false;
  *object = m.object;
  *valueFlag = false;
  return true;
}

bool WalkChanged(Motion& m, const GObj* object) { return object == m.object; }

}  // namespace

MotionKind RandomWalkKind() {
  MotionKind k;
  k.init = &WalkInit;
  k.start = &WalkStart;
  k.speed = &WalkSpeed;
  k.step = &WalkStep;
  k.enumerate = &WalkEnumerate;
  k.changed = &WalkChanged;
  return k;
}

}  // namespace vgp
