// Animation settings of animate-button targets and the animation page's model.

#include "VGPCore/values/objects/animation_settings.h"

#include <cmath>
#include <utility>

#include "VGPCore/base/packed_float32.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"

namespace vgp {
namespace {

namespace af = animation_flag;
namespace aa = animation_available;

// Stored speed is three times what the custom speed field shows, so this default appears there as
// 1.
constexpr double kDefaultSpeed = 3.0;
constexpr double kDefaultHigh = 100.0;
// Genera from here on are unions of types.
constexpr int32_t kFirstUnionGenus = 77;

// Yields at most one unit flag, and 0 for a plain number. A genus of 0 or below, or in the union
// range, also gives 0, because the type row lookup is made only for genera 1 to 76.
uint32_t UnitFlagsOf(const GObj* parameter) {
  if (parameter->genus > 0 && parameter->genus < kFirstUnionGenus) {
    if (GenusIsA(GenusRow{parameter->genus}, GenusRow{kAngleParameterGenus})) return af::kAngle;
    if (GenusIsA(GenusRow{parameter->genus}, GenusRow{kDistanceParameterGenus})) return af::kDistance;
  }
  return 0;
}

// Clears the old mode bits before setting the new ones, and masks the shifted mode so that an
// oversized value cannot spill into neighbouring flags.
void SetMode(AnimationSetting& s, uint32_t mode) {
  s.flags = (s.flags & ~af::kModeMask) | ((mode << af::kModeShift) & af::kModeMask);
}

void SetFlag(AnimationSetting& s, uint32_t flag, bool on) { s.flags = on ? (s.flags | flag) : (s.flags & ~flag); }

// The point's constraint decides which controls apply. A constraint without a case returns at
// once, so such a point never gets a speed class or custom speed.
uint32_t PointAvailability(const GObj* point, const AnimationSetting& s) {
  uint32_t bits = 0;
  switch (point->constraint) {
    case kFreeRow:
      bits = aa::kFreeInPlane | aa::kSpeedClass;
      break;
    case kUnitPointXRow:
    case kUnitPointYRow:
    case kUnitPointTiedFreeRow:
      bits = aa::kAlongAxis | aa::kSpeedClass;
      break;
    case kPointOnPathRow: {
      size_t count = 0;
      GObj* const* parents = ParentsOf(point, &count);
      // A point without parents leaves the path null, which counts as not circular and gets the
      // plain direction choice.
      const GObj* path = count > 0 ? parents[0] : nullptr;
      const bool circular = path && (path->kind == kCircleKind || path->kind == kCircleInteriorKind);
      bits = aa::kSpeedClass | (circular ? aa::kCircularDirection : aa::kDirection);
      const Sketch* sketch = CurrentSketch();
      // In a sketch that has tool givens, a path of union genus is not tied to one type, so the
      // circular choice is swapped for the plain one even if the path is a circle now.
      if (sketch && sketch->toolDefinition.givenCount > 0 && path && path->genus >= kFirstUnionGenus) {
        bits = (bits & ~aa::kCircularDirection) | aa::kDirection;
      }
      break;
    }
    default:
      return aa::kWithParents;
  }
  // Class 3 stands for custom here and in UpdateAnimationProperties. The flag is tested as well,
  // so a custom speed that happens to equal a preset still keeps its field.
  if ((s.flags & af::kCustomSpeed) || SpeedClassOf(s.speed) == 3) bits |= aa::kCustomSpeed;
  return bits;
}

// Mode 3 is the random mode: with once set it offers a single jump within the range, otherwise a
// new value each period. Every other mode offers continuity, plus the discrete or continuous rate
// according to the flag.
uint32_t ParameterAvailability(const AnimationSetting& s) {
  const uint32_t mode = AnimationModeOf(s);
  if (mode == 3) {
    return (s.flags & af::kOnce) ? (aa::kValueDirection | aa::kRange | aa::kRandomInRange)
                                 : (aa::kRandomEachPeriod | aa::kValueDirection | aa::kRange);
  }
  return aa::kContinuity | aa::kValueDirection | aa::kRange |
         ((s.flags & af::kDiscrete) ? aa::kDiscreteRate : aa::kContinuousRate);
}

uint16_t StateWhen(bool shown) { return shown ? kFieldEditable : kFieldHidden; }

}  // namespace

void InitAnimationSetting(AnimationSetting& setting) {
  setting = AnimationSetting{};
  setting.speed = PackFloat32(kDefaultSpeed);
  setting.high = PackFloat32(kDefaultHigh);
}

// The flags are assigned, not merged, so once and custom speed set earlier on this record are
// dropped. The parameter's continuous setting is stored inverted, as the discrete flag.
void AnimationSettingFromParameter(const GObj* parameter, AnimationSetting& setting) {
  const ParameterSettingsView raw = GetParameterSettings(parameter, true);
  setting.low = PackFloat32(raw.low);
  setting.high = PackFloat32(raw.high);
  setting.speed = PackFloat32(raw.rate);
  setting.period = PackFloat32(raw.period);
  setting.flags = (static_cast<uint32_t>(raw.mode) << af::kModeShift) | (raw.continuous ? 0 : af::kDiscrete) |
                  UnitFlagsOf(parameter);
}

// Expects settings to hold at least count entries, parallel to targets.
void SyncParameterAnimationSettings(GObj* const* targets, size_t count, AnimationSetting* settings) {
  for (size_t i = 0; i < count; ++i) {
    if (!IsParameter(targets[i])) continue;
    const uint32_t units = UnitFlagsOf(targets[i]);
    // Reloads only when the unit kind has changed, for example from plain number to angle, since
    // the stored range and rate then no longer fit. A record with matching units keeps its edits.
    if (units != (settings[i].flags & (af::kAngle | af::kDistance))) {
      AnimationSettingFromParameter(targets[i], settings[i]);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    // Mode 2 cannot run once; ComputeAnimationAvailability likewise shows that field as not
    // changeable in this mode.
    if (AnimationModeOf(settings[i]) == 2) settings[i].flags &= ~af::kOnce;
  }
}

// The current index counts from 1: index 1 selects settings[0], while 0, negative or too large an
// index gives null. The result points into the model's own record, so writes through it take
// effect directly.
AnimationSetting* CurrentAnimationSetting(AnimationPageModel& model) {
  const int32_t i = model.currentIndex;
  if (i < 1 || static_cast<size_t>(i) > model.settings.size()) return nullptr;
  return &model.settings[static_cast<size_t>(i - 1)];
}

// Records hold distances in pixels and angles in radians, while the fields use the sketch's units.
// With degrees, 180 becomes about 3.14159. Without a current setting or a unit flag the value
// passes through; an angle unit not handled here gives 0.
double AnimationValueToInternal(AnimationPageModel& model, double value) {
  const AnimationSetting* s = CurrentAnimationSetting(model);
  if (!s) return value;
  const SketchUnits units = CurrentSketchUnits();
  if (s->flags & af::kDistance) return value * PixelsPerDistanceUnit(units, units.distanceUnit);
  if (s->flags & af::kAngle) {
    if (units.angleUnit == kAngleRadians) return value;
    return units.angleUnit == kAngleDegrees || units.angleUnit == kAngleDirectedDegrees ? value * kDegreesToRadians : 0;
  }
  return value;
}

// Inverse of AnimationValueToInternal; both must handle the same units, or values would drift each
// time a record is loaded and written back.
double AnimationValueToDisplay(AnimationPageModel& model, double value) {
  const AnimationSetting* s = CurrentAnimationSetting(model);
  if (!s) return value;
  const SketchUnits units = CurrentSketchUnits();
  if (s->flags & af::kDistance) return value / PixelsPerDistanceUnit(units, units.distanceUnit);
  if (s->flags & af::kAngle) {
    if (units.angleUnit == kAngleRadians) return value;
    return units.angleUnit == kAngleDegrees || units.angleUnit == kAngleDirectedDegrees ? value * kRadiansToDegrees : 0;
  }
  return value;
}

uint32_t ComputeAnimationAvailability(AnimationPageModel& model) {
  const AnimationSetting* s = CurrentAnimationSetting(model);
  const size_t index = static_cast<size_t>(model.currentIndex - 1);
  if (!s || index >= model.targets.size()) return 0;
  const GObj* target = model.targets[index];
  // A target that is not a point is treated as a parameter.
  uint32_t bits = target->kind == kPointKind ? PointAvailability(target, *s) : ParameterAvailability(*s);
  if (bits & (aa::kDirection | aa::kCircularDirection | aa::kValueDirection)) {
    const uint32_t mode = AnimationModeOf(*s);
    if (mode == 2) {
      bits |= aa::kOnceShown;
    } else {
      bits |= aa::kOnceShown | aa::kOnceChangeable;
      // A single random jump has no speed.
      if (!(bits & (aa::kFreeInPlane | aa::kAlongAxis | aa::kWithParents)) && mode == 3 && (s->flags & af::kOnce)) {
        // Only a point on a path can lose bits here, as parameters are never given a speed class.
        bits &= ~(aa::kSpeedClass | aa::kCustomSpeed);
      }
    }
  }
  return bits;
}

// Sets field states only, not values, from the stored availability, which must therefore be
// recomputed beforehand.
void UpdateAnimationFieldStates(AnimationPageModel& model) {
  const uint32_t a = model.availability;
  model.direction.state = StateWhen(a & (aa::kDirection | aa::kCircularDirection | aa::kValueDirection));
  model.speedClass.state = StateWhen(a & aa::kSpeedClass);
  model.customSpeed.state = StateWhen(a & aa::kCustomSpeed);
  model.once.state = !(a & aa::kOnceShown) ? kFieldHidden : (a & aa::kOnceChangeable) ? kFieldEditable : kFieldShown;
  model.discrete.state = StateWhen(a & aa::kContinuity);
  model.rate.state = StateWhen(a & (aa::kContinuousRate | aa::kDiscreteRate));
  // The period has one more case than the rate: a random value each period needs a period but no
  // rate.
  model.period.state = StateWhen(a & (aa::kContinuousRate | aa::kDiscreteRate | aa::kRandomEachPeriod));
  model.rangeLow.state = StateWhen(a & aa::kRange);
  model.rangeHigh.state = model.rangeLow.state;
}

// Works in two directions. After a change of current index it loads the record into the fields;
// otherwise it writes the fields into the record. It returns 1 when the field states were updated,
// else 0. Call it after changing the index and before accepting edits, or the load overwrites
// them.
int32_t UpdateAnimationProperties(AnimationPageModel& model) {
  AnimationSetting* s = CurrentAnimationSetting(model);
  if (model.currentIndex != model.syncedIndex) {
    model.syncedIndex = model.currentIndex;
    model.availability = ComputeAnimationAvailability(model);
    const uint32_t a = model.availability;
    if (s) {
      model.direction.value = AnimationModeOf(*s);
      model.speedClass.value = (s->flags & af::kCustomSpeed) ? 3 : SpeedClassOf(s->speed);
      if (a & aa::kCustomSpeed) model.customSpeed.value = UnpackFloat32(s->speed) / 3;
      model.once.value = (a & aa::kOnceChangeable) ? ((s->flags & af::kOnce) ? 1 : 0) : 0;
      if (a & aa::kContinuity) model.discrete.value = (s->flags & af::kDiscrete) ? 1 : 0;
      if (a & aa::kRange) {
        model.rangeLow.value = AnimationValueToDisplay(model, UnpackFloat32(s->low));
        model.rangeHigh.value = AnimationValueToDisplay(model, UnpackFloat32(s->high));
      }
      if (a & (aa::kContinuousRate | aa::kDiscreteRate)) {
        model.rate.value = AnimationValueToDisplay(model, UnpackFloat32(s->speed));
      }
      if (a & (aa::kContinuousRate | aa::kDiscreteRate | aa::kRandomEachPeriod)) {
        model.period.value = UnpackFloat32(s->period);
      }
    }
    UpdateAnimationFieldStates(model);
    return 1;
  }
  if (!s) return 0;
  // This is the availability the fields were last shown with, so only values the user could edit
  // are written, even if the new mode changes what is offered.
  const uint32_t a = model.availability;
  if (a & (aa::kDirection | aa::kCircularDirection | aa::kValueDirection)) {
    SetMode(*s, static_cast<uint32_t>(model.direction.value));
  }
  if (a & aa::kSpeedClass) {
    const auto speedClass = static_cast<int32_t>(model.speedClass.value);
    if (speedClass == 3) {
      s->flags |= af::kCustomSpeed;
      if (a & aa::kCustomSpeed) {
        s->speed = PackFloat32(model.customSpeed.value * 3);
      } else {
        // Custom was just chosen and its field was not on offer yet, so it is seeded from the
        // present speed: a stored 6 shows as 2. Otherwise the next call would store whatever the
        // field held before.
        model.customSpeed.value = UnpackFloat32(s->speed) / 3;
      }
    } else if (speedClass >= 0 && speedClass < 3) {
      s->flags &= ~af::kCustomSpeed;
      s->speed = PackFloat32(kAnimationSpeedClasses[speedClass]);
    }
  }
  if (a & aa::kOnceChangeable) {
    SetFlag(*s, af::kOnce, model.once.value != 0);
    if (model.once.value == 0 && !(a & aa::kSpeedClass)) {
      // Turning once off can bring a hidden speed class back. Reloading it from the record keeps
      // the next call from storing an outdated class.
      model.speedClass.value = (s->flags & af::kCustomSpeed) ? 3 : SpeedClassOf(s->speed);
    }
  }
  if (a & aa::kContinuity) SetFlag(*s, af::kDiscrete, model.discrete.value != 0);
  if (a & aa::kRange) {
    double low = model.rangeLow.value, high = model.rangeHigh.value;
    // An empty range is widened by one display unit, so 5 to 5 becomes 5 to 6. This comes before
    // the conversion to internal units, so that the step is 1 in the unit shown.
    if (high == low) high = low + 1;
    if (high < low) std::swap(low, high);
    // The corrected values go back to the fields too, so that the page shows
    // what the record now holds.
    model.rangeLow.value = low;
    model.rangeHigh.value = high;
    s->low = PackFloat32(AnimationValueToInternal(model, low));
    s->high = PackFloat32(AnimationValueToInternal(model, high));
  }
  if (a & (aa::kContinuousRate | aa::kDiscreteRate)) {
    // The rate is kept positive: -4 becomes 4, and 0 becomes 1. It shares the record's speed slot
    // with the speed of points.
    double rate = std::fabs(model.rate.value);
    if (rate == 0) rate = 1;
    model.rate.value = rate;
    s->speed = PackFloat32(AnimationValueToInternal(model, rate));
  }
  if (a & (aa::kContinuousRate | aa::kDiscreteRate | aa::kRandomEachPeriod)) {
    if (model.period.value == 0) model.period.value = 1;
    s->period = PackFloat32(model.period.value);
  }
  // The edits above may change what is on offer; switching to discrete, for example, replaces the
  // continuous rate with the discrete one. Field states are refreshed only if the bits differ.
  const uint32_t again = ComputeAnimationAvailability(model);
  if (again == model.availability) return 0;
  model.availability = again;
  UpdateAnimationFieldStates(model);
  return 1;
}

}  // namespace vgp
