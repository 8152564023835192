// Motion kind 5: a parameter that changes by itself, continuously or in
// steps, forward, backward, back and forth or at random.

#include <cmath>

#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/interaction/motion/motion_kind_slots.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Changes a parameter's value by its own settings. ParameterInit turns them into a range, an
// increment and a period, ParameterStart refuses an unreadable value and gives the increments
// their sign, and ParameterStep sets one new value at a time. The increment is the signed change
// now in use and baseIncrement the one at normal speed, so both must turn together. ParameterKind
// hands these functions to the engine as slots.
constexpr int32_t kErrNotAnimatable = 103;
constexpr double kTickSeconds = 0.033;
enum ParameterModeBits : int32_t { kIncrease = 0, kDecrease = 1, kBackAndForth = 2, kRandom = 3 };

bool CurrentValue(const Motion& m, double& value) {
  // The genus noted at the start must still hold; an object that has become another kind of
  // parameter ends the motion.
  if (!m.object || m.object->genus != m.parameter.genus || m.parameter.genus == 0) return false;
  if (!ObjectKindServicesInUse().ParameterValue(m.object, value)) return false;
  return std::isfinite(value);
}

// The sketch's unit for the parameter's kind of number: its angle unit for
// angles, its distance unit for distances, 0 for plain numbers.
int32_t SketchUnitOf(int32_t genus, const SketchUnits& units) {
  if (GenusIsA(GenusRow{genus}, GenusRow{kAngleParameterGenus})) return units.angleUnit;
  if (GenusIsA(GenusRow{genus}, GenusRow{kDistanceParameterGenus})) return units.distanceUnit;
  return 0;
}

double ConvertToUnit(double value, int32_t genus, int32_t from, int32_t to, const SketchUnits& units) {
  if (GenusIsA(GenusRow{genus}, GenusRow{kAngleParameterGenus})) {
    // Goes through radians, so equal units leave the value as it is: 180 degrees to radians gives
    // pi, and back gives 180.
    const double radians = from == kAngleRadians ? value : value * kDegreesToRadians;
    return to == kAngleRadians ? radians : radians * kRadiansToDegrees;
  }
  return value * PixelsPerDistanceUnit(units, from) / PixelsPerDistanceUnit(units, to);
}

}  // namespace

void ParameterMotion_FollowUnits(ParameterMotionState& s, const SketchUnits& units) {
  const int32_t unit = SketchUnitOf(s.genus, units);
  if (unit == s.unit) return;
  // The increments are converted along with the range and the stop; otherwise the same motion
  // would run at another pace after a change of unit.
  for (double* v : {&s.increment, &s.baseIncrement, &s.stopValue, &s.low, &s.high}) {
    *v = ConvertToUnit(*v, s.genus, s.unit, unit, units);
  }
  s.unit = unit;
}

namespace {

void ParameterInit(Motion& m, GObj*, int32_t, int32_t mode, int32_t, double speed) {
  ParameterMotionState& s = m.parameter;
  s = ParameterMotionState{};
  m.speed = speed;
  if (!IsParameter(m.object)) return;
  const ParameterSettingsView settings = GetParameterSettings(m.object, false);
  s.low = settings.low;
  s.high = settings.high;
  s.duration = settings.period;
  s.continuous = settings.continuous;
  const int32_t bits = settings.mode & 3;
  if (bits == kRandom) {
    s.random = true;
    s.continuous = false;
  }
  if (s.continuous) {
    // The rate is spread over the ticks: a rate of 10 over 2 seconds gives 10 / 2 * 0.033 = 0.165
    // per tick. A duration of 0 gives no movement instead of a division by zero.
    s.increment = s.baseIncrement = s.duration != 0 ? settings.rate / s.duration * kTickSeconds : 0;
    s.periodMs = 0;
    s.duration = 0;
  } else {
    // A step of 0 falls back to the rate as the size of one step.
    s.increment = s.baseIncrement = settings.step != 0 ? settings.step : settings.rate;
    s.periodMs = static_cast<int64_t>(s.duration * 1000);
  }
  s.decreasing = bits == kDecrease;
  // Back and forth in the settings wins over a request for once around.
  s.mode = bits == kBackAndForth ? kBounce : (mode == kOnceAround ? kOnceAround : kWrap);
  s.genus = m.object->genus;
  s.unit = SketchUnitOf(s.genus, CurrentSketchUnits());
}

int32_t ParameterStart(Motion& m) {
  ParameterMotionState& s = m.parameter;
  double value = 0;
  if (!CurrentValue(m, value)) return kErrNotAnimatable;
  if (s.mode == kOnceAround) s.stopValue = value;
  s.nextStep = 0;
  // Init leaves the sign alone; from here on the sign of the increment is the direction.
  if (s.decreasing) {
    s.increment = -s.increment;
    s.baseIncrement = -s.baseIncrement;
  }
  return 0;
}

void ParameterSpeed(Motion& m, double value, bool relative) {
  ParameterMotionState& s = m.parameter;
  m.speed = ClampMotionSpeed(relative ? m.speed * value : value);
  // A ratio of 1 is normal speed. Continuous motions scale the increment, keeping the sign of the
  // base; stepped ones shorten the wait, so 2 seconds at ratio 2 become 1000 ms. The clamp keeps
  // the ratio above zero for the division.
  const double ratio = m.speed / (3 * MotionSpeedUnit());
  if (s.continuous) {
    s.increment = ratio * s.baseIncrement;
  } else {
    s.periodMs = static_cast<int64_t>(s.duration / ratio * 1000);
  }
}

void ParameterReverse(Motion& m) {
  m.parameter.increment = -m.parameter.increment;
  m.parameter.baseIncrement = -m.parameter.baseIncrement;
  m.parameter.decreasing = !m.parameter.decreasing;
}

bool ParameterStep(Motion& m) {
  ParameterMotionState& s = m.parameter;
  double value = 0;
  if (!CurrentValue(m, value)) return false;
  // Must come before the increment is added, so that the value and the increment are in the same
  // unit.
  ParameterMotion_FollowUnits(s, CurrentSketchUnits());
  double x = value + s.increment;
  bool forward = s.increment > 0;
  if (!s.continuous) {
    // Still waiting counts as running, so the motion is kept and the value left alone.
    if (!DeadlinePassed(s.nextStep)) return true;
    s.nextStep = s.periodMs > 0 ? DeadlineAfter(s.periodMs) : 0;
  }
  bool keep = true;
  if (s.random) {
    // The draw lies in 0 to 32767, so both ends of the range can come up. Once around at random
    // means a single draw.
    x = s.low + (s.high - s.low) * MotionRandom() / 32767.0;
    keep = s.mode != kOnceAround;
  } else if (s.mode == kWrap) {
    x = forward ? WrapForward(x, s.low, s.high) : WrapBackward(x, s.low, s.high);
  } else if (s.mode == kBounce) {
    // A value that starts outside the range on the side it is leaving enters at that end instead
    // of being reflected.
    if (forward && x < s.low) x = s.low;
    if (!forward && x > s.high) x = s.high;
    const double before = s.increment;
    x = Bounce(x, s.low, s.high, forward, s.increment);
    // An odd number of reflections turns the increment, and the base has to follow or the next
    // change of speed would turn the motion back.
    if (s.increment != before) s.baseIncrement = -s.baseIncrement;
  } else {
    keep = !OnceAround(x, value, s.stopValue, s.low, s.high, forward);
  }
  // On a once-around motion the last value is set before the answer false ends it.
  if (!SetParameterValue(m.object, x)) return false;
  return keep;
}

bool ParameterEnumerate(Motion& m, int32_t index, GObj** object, bool* valueFlag) {
  if (index != 0) return false;
  *object = m.object;
  *valueFlag = true;
  return true;
}

bool ParameterChanged(Motion& m, const GObj* object) { return object == m.object; }

}  // namespace

MotionKind ParameterKind() {
  MotionKind k;
  k.init = &ParameterInit;
  k.start = &ParameterStart;
  k.speed = &ParameterSpeed;
  k.reverse = &ParameterReverse;
  k.step = &ParameterStep;
  k.enumerate = &ParameterEnumerate;
  k.changed = &ParameterChanged;
  return k;
}

}  // namespace vgp
