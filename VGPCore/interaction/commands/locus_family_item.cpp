// The Locus item's text and argument for a family of loci, curves or functions.

#include "VGPCore/interaction/commands/locus_family_item.h"

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/point_array.h"

namespace vgp {

namespace {

constexpr int16_t kLocusExecuteIndex = 10;
constexpr int16_t kPlainLocusText = 54;

// What kind of family the traced array makes; the text of a point driver,
// one more for a parameter driver (the same words followed by an ellipsis).
enum class Family { kPlain, kFunctions, kDiscreteLoci, kCurves, kLociOfObjects };

struct FamilyText {
  Family family;
  int16_t text;
};
constexpr FamilyText kFamilyTexts[] = {
    {Family::kFunctions, 56},
    {Family::kDiscreteLoci, 58},
    {Family::kCurves, 60},
    {Family::kLociOfObjects, 62},
};

const GObj* ParentAt(const GObj* object, size_t index) {
  return static_cast<const GObj*>(PointerList_At(object->parents, index));
}

bool IsTracingRow(int32_t row) {
  return row == kPathLocusRow || row == kParameterLocusRow || row == kPictureImageRow || row == kPathImageRow;
}

Family FamilyOf(const GObj* traced) {
  const PointArrayObject* array = PointArrayOf(traced);
  const int32_t row = traced->constraint;
  if (IsTracingRow(row)) {
    const GObj* own = ParentAt(traced, 0);
    if (!own || own->kind != kPointKind) return Family::kLociOfObjects;
    return array->discrete ? Family::kDiscreteLoci : Family::kCurves;
  }
  if (row == kFunctionPlotRow) return Family::kFunctions;
  if (row == kParametricCurveRow || row == kPolarCurveRow) {
    return array->discrete ? Family::kDiscreteLoci : Family::kCurves;
  }
  return Family::kPlain;
}

// The traced locus moves with the chosen driver itself: tracing it again
// draws it over and over.
bool DrivenAlike(const GObj* traced, const GObj* driver, const GObj* path) {
  const int32_t row = traced->constraint;
  if (row == kPathLocusRow || row == kPathImageRow) {
    return ParentAt(traced, 1) == path && ParentAt(traced, 2) == driver;
  }
  return row == kParameterLocusRow && ParentAt(traced, 1) == driver;
}

}  // namespace

LocusFamilyItem LocusFamilyItemFor(const GObj* traced, const GObj* driver, const GObj* path, bool parameterDriver) {
  if (!PointArrayOf(traced) || DrivenAlike(traced, driver, path)) return {kPlainLocusText, false, 0, 0};
  const Family family = FamilyOf(traced);
  int16_t text = kPlainLocusText;
  for (const FamilyText& entry : kFamilyTexts) {
    if (entry.family == family) text = static_cast<int16_t>(entry.text + (parameterDriver ? 1 : 0));
  }
  return {text, true, kLocusExecuteIndex, parameterDriver ? 2 : 0};
}

}  // namespace vgp
