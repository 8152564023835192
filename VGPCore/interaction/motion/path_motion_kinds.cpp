// Motion kinds 0 and 2: a point along its path, and random jumps along it.

#include <cmath>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/interaction/motion/motion_kind_slots.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Moves a point along a path, either by a parameter step on each tick or by jumps to random
// parameters at timed intervals. Both kinds bind the path at init, which caches its method table
// and parameter range in the motion's path state; their step functions work from that state and
// place the point through PlaceOnPath. In the stepping kind the sign of the step carries the
// direction, and start must run before the first tick because it sets both the parameter and the
// step.
constexpr int32_t kErrPathGone = 102;
// Whole ranges taken off before the remainder is used instead.
constexpr int32_t kWrapSubtractions = 4;
constexpr int32_t kBounceReflections = 4;
constexpr double kJumpEveryTickRatio = 200.0;

GObj* FirstParent(const GObj* object) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  return count ? parents[0] : nullptr;
}

void ReadRange(PathMotionState& s) {
  const Sketch* sketch = CurrentSketch();
  const Rect16 visible = sketch ? sketch->visibleRect : kEmptyRect16;
  const PathInterval range =
      s.methods && s.methods->parameterRange && s.path ? s.methods->parameterRange(s.path, &visible) : PathInterval{};
  s.t0 = range.low;
  s.t1 = range.high;
}

void BindPath(Motion& m, GObj* path) {
  PathMotionState& s = m.path;
  s.path = path;
  s.methods = path ? PathMethodsOf(path) : nullptr;
  // PlaceOnPath hands over the parameter along with the position only when the point is
  // constructed on this very path.
  s.onOwnPath = m.object && m.object->constraint == kPointOnPathRow && FirstParent(m.object) == path;
  ReadRange(s);
}

bool PathDefined(const PathMotionState& s) { return s.path && s.path->defined && s.methods; }

void ComputeStep(Motion& m, bool reverse) {
  PathMotionState& s = m.path;
  // Stamped ahead of the early returns, so a path that is undefined or has no length is not
  // measured again until its next recompute; the old step stays meanwhile.
  s.pathStamp = s.path ? s.path->recomputeCount : 0;
  if (!PathDefined(s) || !s.methods->lengthBetween) return;
  const double length = s.methods->lengthBetween(s.path, s.t0, s.t1);
  if (length == 0) return;
  // Turns distance per tick into parameter per tick: range 0 to 1, length 200 and speed 5 give a
  // step of 0.025.
  s.step = (s.t1 - s.t0) * m.speed / length;
  if (reverse) s.step = -s.step;
}

double NearestOrMiddle(Motion& m) {
  PathMotionState& s = m.path;
  if (!m.object->defined || !s.methods || !s.methods->nearestParameter) return (s.t0 + s.t1) / 2;
  return s.methods->nearestParameter(s.path, PointPosition(m.object)).t;
}

void PlaceOnPath(Motion& m, double t) {
  PathMotionState& s = m.path;
  PointD at;
  const bool defined = PathDefined(s) && s.methods->pointAt && s.methods->pointAt(s.path, t, at);
  // Without a point on the path the object keeps its coordinates but is set as undefined.
  if (!defined) at = PointPosition(m.object);
  Point_SetPosition(m.object, at.x, at.y, defined ? 1 : 0, defined && s.onOwnPath ? &t : nullptr, false);
}

// --- kind 0 -------------------------------------------------------------------------

void AlongInit(Motion& m, GObj* second, int32_t, int32_t mode, int32_t direction, double speed) {
  m.speed = speed;
  m.path.mode = mode;
  m.path.backward = direction == 0;
  BindPath(m, second);
}

int32_t AlongStart(Motion& m) {
  PathMotionState& s = m.path;
  if (!PathDefined(s)) return kErrPathGone;
  ReadRange(s);
  s.t = NearestOrMiddle(m);
  // The lap ends where it began, so the starting parameter is kept as the stop value.
  if (s.mode == kOnceAround) s.stop = s.t;
  ComputeStep(m, s.backward);
  return 0;
}

void AlongSpeed(Motion& m, double value, bool relative) {
  m.speed = ClampMotionSpeed(relative ? m.speed * value : value);
  ComputeStep(m, m.path.step < 0);
}

void AlongReverse(Motion& m) {
  m.path.backward = !m.path.backward;
  // The new direction comes from the step, not from backward, because Bounce turns the step round
  // without touching backward.
  ComputeStep(m, m.path.step > 0);
}

void AlongHold(Motion& m, bool held) {
  // On release the motion goes on from the place where the point was left, not from the parameter
  // it had before the hold.
  if (!held) m.path.t = NearestOrMiddle(m);
}

}  // namespace

// Takes off up to five widths, then uses the remainder. With range 0 to 1, 1.25 gives 0.25, and
// 7.25 falls to 2.25 and then gives 0 + fmod(1.25, 1) = 0.25. A value equal to t1 stays, and an
// empty range returns x unchanged, which also keeps fmod from dividing by zero.
double WrapForward(double x, double t0, double t1) {
  const double width = t1 - t0;
  if (x <= t1 || width <= 0) return x;
  x -= width;
  for (int32_t i = 0; i < kWrapSubtractions && x > t1; ++i) x -= width;
  if (x > t1) x = t0 + std::fmod(x - t1, width);
  return x;
}

double WrapBackward(double x, double t0, double t1) {
  const double width = t1 - t0;
  if (x >= t0 || width <= 0) return x;
  x += width;
  for (int32_t i = 0; i < kWrapSubtractions && x < t0; ++i) x += width;
  // fmod keeps the sign of its negative first argument, so this counts down from t1: with range 0
  // to 1, a remaining -1.25 gives 0.75.
  if (x < t0) x = t1 + std::fmod(x - t0, width);
  return x;
}

double Bounce(double x, double t0, double t1, bool& forward, double& step) {
  const double width = t1 - t0;
  for (int32_t pass = 0; pass < kBounceReflections && ((forward && x > t1) || x < t0); ++pass) {
    if (pass == 2 && width > 0) {
      // Two widths make one trip there and back, so dropping multiples of them changes neither
      // place nor direction. With range 0 to 1, 7.25 is 5.25 after two reflections, becomes 1.25
      // here and is reflected to 0.75.
      x = forward ? t1 + std::fmod(x - t1, 2 * width) : t0 - std::fmod(t0 - x, 2 * width);
    }
    x = forward ? 2 * t1 - x : 2 * t0 - x;
    forward = !forward;
    step = -step;
  }
  return x;
}

// Once around: true when x reached the stop value, which it then holds.
bool OnceAround(double& x, double from, double stop, double t0, double t1, bool forward) {
  const double width = t1 - t0;
  if (forward) {
    // The test against from keeps the first step, which leaves from the stop value itself, from
    // counting as an arrival.
    if (x >= stop && stop > from) {
      x = stop;
      return true;
    }
    if (x > t1) {
      x -= width;
      if (x >= stop) {
        x = stop;
        return true;
      }
    }
  } else {
    if (x <= stop && stop < from) {
      x = stop;
      return true;
    }
    if (x < t0) {
      x += width;
      if (x <= stop) {
        x = stop;
        return true;
      }
    }
  }
  return false;
}

namespace {

bool AlongStep(Motion& m) {
  PathMotionState& s = m.path;
  // A recomputed path may have a new length, so the step is worked out again with its sign kept.
  if (s.path && s.path->recomputeCount != s.pathStamp) ComputeStep(m, s.step < 0);
  bool forward = s.step > 0;
  double x = s.t + s.step;
  bool keep = true;
  switch (s.mode) {
    case kWrap:
      x = forward ? WrapForward(x, s.t0, s.t1) : WrapBackward(x, s.t0, s.t1);
      break;
    case kBounce:
      // The step is passed by reference, so a reflection also sets the direction of the following
      // ticks.
      x = Bounce(x, s.t0, s.t1, forward, s.step);
      break;
    default:
      keep = !OnceAround(x, s.t, s.stop, s.t0, s.t1, forward);
      break;
  }
  s.t = x;
  PlaceOnPath(m, x);
  return keep;
}

bool PointEnumerate(Motion& m, int32_t index, GObj** object, bool* valueFlag) {
  if (index != 0) return false;
  *object = m.object;
  *valueFlag = false;
  return true;
}

bool PathChanged(Motion& m, const GObj* object) { return object == m.object || object == m.path.path; }

// --- kind 2 -------------------------------------------------------------------------

void SetJumpInterval(Motion& m) {
  const double ratio = m.speed / (3 * MotionSpeedUnit());
  // A ratio of 2 gives an interval of 500; from 200 on, where it would be 5 or less, the interval
  // is 0.
  const int64_t interval = ratio >= kJumpEveryTickRatio ? 0 : static_cast<int64_t>(1000.0 / ratio);
  m.path.nextJump = interval == 0 ? 0 : DeadlineAfter(interval);
}

void JumpsInit(Motion& m, GObj* second, int32_t, int32_t mode, int32_t, double speed) {
  BindPath(m, second);
  m.path.width = m.path.t1 - m.path.t0;
  // With kOnceAround the step function answers false from its first tick.
  m.path.keepRunning = mode != kOnceAround;
  m.speed = speed;
}

int32_t JumpsStart(Motion& m) {
  m.path.nextJump = 0;
  return PathDefined(m.path) ? 0 : kErrPathGone;
}

void JumpsSpeed(Motion& m, double value, bool relative) {
  m.speed = ClampMotionSpeed(relative ? m.speed * value : value);
  SetJumpInterval(m);
}

bool JumpsStep(Motion& m) {
  // A draw of 0 gives t0 and one of 32767 gives t0 plus the width. The draw is made on each tick,
  // even when no jump is due.
  const double t = MotionRandom() * m.path.width / 32767.0 + m.path.t0;
  if (DeadlinePassed(m.path.nextJump)) {
    SetJumpInterval(m);
    PlaceOnPath(m, t);
  }
  return m.path.keepRunning;
}

}  // namespace

MotionKind AlongPathKind() {
  MotionKind k;
  k.init = &AlongInit;
  k.start = &AlongStart;
  k.speed = &AlongSpeed;
  k.reverse = &AlongReverse;
  k.hold = &AlongHold;
  k.step = &AlongStep;
  k.enumerate = &PointEnumerate;
  k.changed = &PathChanged;
  return k;
}

MotionKind RandomJumpsKind() {
  MotionKind k;
  k.init = &JumpsInit;
  k.start = &JumpsStart;
  k.speed = &JumpsSpeed;
  k.step = &JumpsStep;
  k.enumerate = &PointEnumerate;
  k.changed = &PathChanged;
  return k;
}

}  // namespace vgp
