// The fresh creation record of a value object.

#include "VGPCore/values/records/value_object_params.h"

#include <new>

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {
namespace {

constexpr int32_t kOtherPrecision = 2;
constexpr int32_t kShowsLabel = 3;

}  // namespace

bool ValueObject_InitParams(uint32_t expressionClass, ValueObjectParams* params) {
  if (!params) return false;
  *params = ValueObjectParams{};
  params->expressionClass = expressionClass;
  // Calculations and functions alike have no unit of their own, so both take
  // the precision of other values.
  const SketchDefaults* prefs = GetCurrentPreferences();
  if (!prefs) prefs = &GlobalPreferences().sketch;
  params->precision = prefs->precisions[kOtherPrecision];
  params->displayMode = kShowsLabel;
  try {
    params->tokens.assign(1, token::kDigit0);
  } catch (const std::bad_alloc&) {
    *params = ValueObjectParams{};
    return false;
  }
  return true;
}

}  // namespace vgp
