// The captions the plot and value pages ask the core for.

#include "VGPCore/interaction/properties/page_captions.h"

#include <string>

#include "VGPCore/base/field_text.h"
#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/values/objects/parameters.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kPropertyTextList = 17;
constexpr int kRangeItem = 36;
constexpr int kRangeInUnitItem = 37;
constexpr int kSourceLabelItem = 38;
constexpr int kSourceCalculationItem = 39;
constexpr int kUnitList = 7;
constexpr int kFirstDistanceUnitItem = 4;
constexpr int kLastDistanceUnit = 2;
constexpr int kRadianItem = 7;
constexpr int kDegreeItem = 8;

std::u16string UnitWord(PlotDomainUnit unit) {
  const Sketch* sketch = CurrentSketch();
  if (unit == PlotDomainUnit::kAngle) {
    const bool radians = !sketch || sketch->preferences.angleUnit == kAngleRadians;
    return GetListString(kUnitList, radians ? kRadianItem : kDegreeItem);
  }
  int32_t distance = sketch ? sketch->preferences.distanceUnit : 0;
  if (distance < 0 || distance > kLastDistanceUnit) distance = 0;
  return GetListString(kUnitList, kFirstDistanceUnitItem + distance);
}

}  // namespace

void LocusPage_RangeLabel(const GObj* object, std::span<char16_t> text) {
  if (text.empty()) return;
  const PlotDomainUnit unit = object ? PlotGroup_DomainUnit(object) : PlotDomainUnit::kNone;
  if (unit == PlotDomainUnit::kNone) {
    CopyTextIntoField(text, GetListString(kPropertyTextList, kRangeItem));
    return;
  }
  std::u16string caption = GetListString(kPropertyTextList, kRangeInUnitItem);
  const std::u16string word = UnitWord(unit);
  if (const size_t at = caption.find(u"^A"); at != std::u16string::npos) caption.replace(at, 2, word);
  CopyTextIntoField(text, caption);
}

void ValuePage_SourceCaption(const GObj* object, std::span<char16_t> text, bool* applies) {
  const bool parameter = object && IsParameter(object);
  if (applies) *applies = object && !parameter;
  if (text.empty()) return;
  const bool calculation = object && object->kind == kValueKind && !parameter &&
                           GenusIsA(GenusRow{object->genus}, GenusRow{kMeasurementGenus});
  CopyTextIntoField(text, GetListString(kPropertyTextList, calculation ? kSourceCalculationItem : kSourceLabelItem));
}

}  // namespace vgp
