// Parameters: recognising them, their change settings, and writing and stepping their value.

#include "VGPCore/values/objects/parameters.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/expressions/number_tokens.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/value_caption_seam.h"

namespace vgp {
namespace {

// The token buffer a written value must fit in.
constexpr size_t kParameterTokenCapacity = 39;
// These limits apply to numbers in display units, before ClampParameterSettings converts them for
// storage.
constexpr double kRangeLimit = 1000000;
constexpr double kRateLimit = 500000;
constexpr double kPeriodLimit = 3600;
constexpr double kShortestPeriod = 0.001;
constexpr int32_t kMaxParameterPrecision = 5;
// The value's display modes as the caption layer numbers them.
constexpr int32_t kValueShowsNameTemplate = 0;
constexpr int32_t kValueShowsOwnLabel = 3;

bool IsGenus(const GObj* object, int32_t genus) {
  // The range test comes first so that only a genus from 1 to 76 is looked up; an object with any
  // other has no genus to compare.
  return object->genus > 0 && object->genus < 77 && GenusIsA(GenusRow{object->genus}, GenusRow{genus});
}
bool IsAngleParameter(const GObj* object) { return IsGenus(object, kAngleParameterGenus); }
bool IsDistanceParameter(const GObj* object) { return IsGenus(object, kDistanceParameterGenus); }

// The factor from internal units to display units of the parameter's class.
double DisplayFactor(const GObj* object, const SketchUnits& units) {
  // Angles are kept in radians internally, so only degrees need a factor. An unknown angle unit
  // gives 0.
  if (IsAngleParameter(object)) {
    if (units.angleUnit == kAngleRadians) return 1;
    return units.angleUnit == kAngleDegrees || units.angleUnit == kAngleDirectedDegrees ? kRadiansToDegrees : 0;
  }
  if (IsDistanceParameter(object)) return 1 / PixelsPerDistanceUnit(units, units.distanceUnit);
  return 1;
}

// Undoes DisplayFactor for the known units: 90 degrees are stored as 1.571, and a distance is
// multiplied by the pixels per unit.
double InternalFactor(const GObj* object, const SketchUnits& units) {
  if (IsAngleParameter(object)) {
    if (units.angleUnit == kAngleRadians) return 1;
    return units.angleUnit == kAngleDegrees || units.angleUnit == kAngleDirectedDegrees ? kDegreesToRadians : 0;
  }
  if (IsDistanceParameter(object)) return PixelsPerDistanceUnit(units, units.distanceUnit);
  return 1;
}

bool IsNumberConstant(ExpressionToken t) {
  const ExpressionToken cls = token::ClassOf(t);
  return cls == token::kConstant || cls == token::kAngleConstant || cls == token::kDistanceConstant;
}

// Reads a constant of the class, with an optional negation, from position i.
bool TakeConstant(const std::vector<ExpressionToken>& tokens, size_t& i, bool anyClass) {
  if (i >= tokens.size()) return false;
  const ExpressionToken t = tokens[i];
  if (anyClass ? !IsNumberConstant(t) : token::ClassOf(t) != token::kConstant) return false;
  ++i;
  // The tokens are in postfix order, so a negation follows its number: -5 is stored as 5, negate.
  if (i < tokens.size() && tokens[i] == token::kNegate) ++i;
  return true;
}

}  // namespace

bool IsParameter(const GObj* object) {
  return object && (IsGenus(object, kParameterGenus) || IsDistanceParameter(object) || IsAngleParameter(object));
}

// Accepts a single constant or a number in powers of ten, each part with an optional negation. The
// number -2.5 x 10^3 reads 2.5, negate, 10, 3, power, multiply. Only the mantissa may be an angle
// or distance constant, and nothing may follow the final multiply.
bool IsPlainNumberExpression(const GObj* object) {
  const ValueObject* value = ValueObjectOf(object);
  if (!value || value->expressionClass != kFormCalculation || !value->compiled) return false;
  const std::vector<ExpressionToken>& tokens = value->compiled->tokens;
  size_t i = 0;
  if (!TakeConstant(tokens, i, true)) return false;
  if (i == tokens.size()) return true;
  // mantissa x 10 ^ exponent
  if (!TakeConstant(tokens, i, false) || !TakeConstant(tokens, i, false)) return false;
  return i + 2 == tokens.size() && tokens[i] == token::kPower && tokens[i + 1] == token::kMultiply;
}

// Raw leaves the numbers in internal units. The period is not scaled in either case, and an object
// without a value record gives the view's defaults.
ParameterSettingsView GetParameterSettings(const GObj* object, bool raw) {
  ParameterSettingsView view;
  const ValueObject* value = ValueObjectOf(object);
  if (!value) return view;
  const ParameterSettings& s = value->settings;
  const double factor = raw ? 1 : DisplayFactor(object, CurrentSketchUnits());
  view.period = s.period;
  view.low = s.low * factor;
  view.high = s.high * factor;
  view.rate = s.rate * factor;
  view.step = s.step * factor;
  view.continuous = (s.flags & kParameterDiscrete) == 0;
  view.mode = s.flags & kParameterModeMask;
  return view;
}

// Takes settings in display units and repairs them instead of refusing them, then stores them in
// internal units. Returns the stored flags, or 0 when there is no value record.
uint16_t ClampParameterSettings(int32_t mode, GObj* object, bool continuous, double low, double high, double rate,
                                double period, double step) {
  ValueObject* value = ValueObjectOf(object);
  if (!value) return 0;
  if (low > high) std::swap(low, high);
  // The range must not be empty: 5 to 5 becomes 4 to 5.
  if (low == high) low = high - 1;
  low = std::max(low, -kRangeLimit);
  high = std::min(high, kRangeLimit);
  if (rate < 0) {
    // The rate is stored without sign, so a negative one swaps modes 0 and 1 instead: rate -3 in
    // mode 0 becomes rate 3 in mode 1. Other modes only lose the sign.
    rate = -rate;
    if (mode == 0 || mode == 1) mode ^= 1;
  }
  rate = std::min(rate, kRateLimit);
  // A rate or step of zero would change nothing, so 1 takes its place.
  if (rate == 0) rate = 1;
  period = std::clamp(period, kShortestPeriod, kPeriodLimit);
  if (step == 0) step = 1;
  const double factor = InternalFactor(object, CurrentSketchUnits());
  ParameterSettings& s = value->settings;
  s.low = low * factor;
  s.high = high * factor;
  s.rate = rate * factor;
  s.period = period;
  s.step = std::fabs(step * factor);
  // Flag bits other than the discrete bit and the mode are carried over.
  uint16_t flags = static_cast<uint16_t>(s.flags & ~(kParameterDiscrete | kParameterModeMask));
  if (!continuous) flags |= kParameterDiscrete;
  flags |= static_cast<uint16_t>(mode & kParameterModeMask);
  s.flags = flags;
  return flags;
}

// The defaults depend on the genus, which must therefore be settled before the call.
void DefaultParameterSettings(GObj* object, int32_t precision) {
  const ValuePart* part = ValuePartOf(object);
  if (!part || !ValueObjectOf(object)) return;
  if (IsAngleParameter(object)) {
    if (CurrentSketchUnits().angleUnit != kAngleRadians) {
      ClampParameterSettings(0, object, true, 0, 360, 45, 1, 5);
    } else {
      // The same range, rate and step as in degrees: 360, 45 and 5 degrees in radians.
      ClampParameterSettings(0, object, true, 0, 6.2831853071796, 0.78539816339745, 1, 0.08726646259971667);
    }
    return;
  }
  // The step is one unit of the last decimal asked for: precision 2 gives 0.01. A negative
  // precision, or one finer than the parameter's own, gives 1.
  const double step = precision >= 0 && precision <= part->precision ? std::pow(10.0, -precision) : 1;
  ClampParameterSettings(2, object, true, IsDistanceParameter(object) ? 0 : -100, 100, 1, 1, step);
}

// The class of the first compiled token decides the genus, since a postfix expression opens with
// its number. Any other first token leaves the genus as it was.
void UpdateParameterKind(GObj* object, int32_t precision, bool isNew, bool force) {
  ValueObject* value = ValueObjectOf(object);
  if (!value) return;
  const int32_t oldGenus = object->genus;
  if (value->compiled && !value->compiled->tokens.empty()) {
    switch (token::ClassOf(value->compiled->tokens.front())) {
      case token::kConstant:
        object->genus = kParameterGenus;
        break;
      case token::kDistanceConstant:
        object->genus = kDistanceParameterGenus;
        break;
      case token::kAngleConstant:
        object->genus = kAngleParameterGenus;
        break;
      default:
        break;
    }
  }
  // Settings made for one genus do not fit another, because their units differ, so a change of
  // genus resets them.
  if (isNew || force || object->genus != oldGenus) DefaultParameterSettings(object, precision);
  if (isNew) {
    // A parameter is named as a plain object, not after its value.
    object->kind = 0;
    GetKindAndLabelText(nullptr, object, 0, 1, 0, false);
    object->kind = kValueKind;
  }
  ValuePart* part = ValuePartOf(object);
  // A negative precision keeps the present one.
  if (precision >= 0) part->precision = std::min(precision, kMaxParameterPrecision);
  if (part->displayMode == kValueShowsNameTemplate) SetValueDisplayModeOf(object, kValueShowsOwnLabel);
}

// Replaces the parameter's expression with the constant for a number in display units. The new
// tokens and compiled form are completed before the old ones are touched, so a failure leaves the
// object as it was. Callers recompute the object afterwards so that its value follows.
bool SetParameterValue(GObj* object, double number) {
  ValueObject* value = ValueObjectOf(object);
  if (!value) return false;
  const SketchUnits units = CurrentSketchUnits();
  InfixExpression infix;
  if (!NumberToInfixTokens(kParameterTokenCapacity, object->genus, number, units, infix)) return false;
  auto* compiled = new (std::nothrow) CompiledExpression;
  auto* tokens = new (std::nothrow) ExpressionToken[infix.tokens.size()];
  CompileRequest request;
  request.units = units;
  CompiledParents parents;
  if (!compiled || !tokens || CompileExpression(infix, request, *compiled, parents).result != kCompileOk) {
    delete compiled;
    delete[] tokens;
    return false;
  }
  std::copy(infix.tokens.begin(), infix.tokens.end(), tokens);
  delete[] value->tokens;
  // A detached copy's compiled expression is not deleted here, while its token array is replaced
  // like any other.
  if (!object->detachedCopy) delete value->compiled;
  value->tokens = tokens;
  value->tokenCount = static_cast<uint32_t>(infix.tokens.size());
  value->compiled = compiled;
  value->units = compiled->units;
  ++value->cacheStamp;
  ValueObject_UpdateGenus(object);
  return true;
}

bool ReadValueNumber(const GObj* object, double& value, int32_t& valid) {
  const ValuePart* part = object ? ValuePartOf(object) : nullptr;
  if (!part) return false;
  value = part->value;
  valid = part->valueValid;
  return true;
}

// Writes only the stored number and its validity; the expression stays the same, so recomputing
// can replace the number again.
void WriteValueNumber(GObj* object, double value, int32_t valid) {
  ValuePart* part = object ? ValuePartOf(object) : nullptr;
  if (!part) return;
  part->value = value;
  part->valueValid = valid;
}

bool StepParameter(int32_t steps, GObj* object) {
  const ValueObject* value = ValueObjectOf(object);
  if (!value) return false;
  // The step is stored in internal units but the value it is added to is in display units, so it
  // is converted first. A stored step of 0.0873 radians becomes 5 degrees, and -2 steps from 30
  // give 20.
  const double step = std::fabs(value->settings.step * DisplayFactor(object, CurrentSketchUnits()));
  return SetParameterValue(object, steps * step + value->value.value);
}

}  // namespace vgp
