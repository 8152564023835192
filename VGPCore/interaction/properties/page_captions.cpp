// The captions the plot and value pages ask the core for.

#include "VGPCore/interaction/properties/page_captions.h"

#include <string>

#include "VGPCore/base/field_text.h"
#include "VGPCore/base/number_utils.h"
#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/styled_templates.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/objects/parameters.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Takes the words of each caption from numbered string list items, so this code only chooses the
// item and fills its gaps. A domain caption goes through the styled template parser, which calls
// back ExpandDomainPlaceholder with the object passed as userData and yields a node tree. The
// range and source captions are plain text copied into the caller's buffer. Whether a domain
// exists and what it measures is asked of the PlotGroup functions, so the captions agree with the
// fields that group fills.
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
constexpr int kPlotDomainItem = 34;   // "≤ <the plot's variable> ≤"
constexpr int kCurveDomainItem = 35;  // "≤ <%2> ≤"
constexpr int kCurveParameterItem = 51;
// The plot's function is its parent 1; "d1" asks for that function's domain
// variable, by its form.
constexpr char16_t kFunctionDomainVariable[] = u"d1";

// Tests only for the angle, so every other unit gets a distance word; the caller must deal with
// kNone first. Without a sketch the words are radians and distance unit 0.
std::u16string UnitWord(PlotDomainUnit unit) {
  const Sketch* sketch = CurrentSketch();
  if (unit == PlotDomainUnit::kAngle) {
    const bool radians = !sketch || sketch->preferences.angleUnit == kAngleRadians;
    return GetListString(kUnitList, radians ? kRadianItem : kDegreeItem);
  }
  int32_t distance = sketch ? sketch->preferences.distanceUnit : 0;
  // An index beyond the distance words would run into the angle words of the same list: 3 would
  // give item 4 + 3 = 7, the radian.
  if (distance < 0 || distance > kLastDistanceUnit) distance = 0;
  return GetListString(kUnitList, kFirstDistanceUnitItem + distance);
}

// "d0" of the plot template names the plot's own variable, which is its
// function's; "2" of the curve template the variable the curve runs over.
int ExpandDomainPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                            MfsParseOptions* options) {
  auto* object = static_cast<GObj*>(options->userData);
  if (content.size() == 2 && content.at(0) == u'd' && content.at(1) == u'0') {
    // The nested expansion gets its own copy of the options, still carrying the object, so changes
    // to it do not reach the outer parse.
    MfsParseOptions inner = *options;
    MfsPlaceholderContent variable{true, kFunctionDomainVariable, {}};
    return ExpandObjectPlaceholder(out, variable, parent, &inner);
  }
  if (content.size() != 1 || content.at(0) != u'2') return kMfsParseSyntax;
  if (object->constraint == kParameterLocusRow) {
    auto* parameter = static_cast<GObj*>(PointerList_At(object->parents, kParameterLocusDriverIndex));
    if (!parameter) return kMfsParseSyntax;
    // A clone goes into the tree, so the parameter's own label stays with the parameter.
    return PlacePlaceholderNode(out, CloneObjectLabel(parameter), parent);
  }
  return PlacePlaceholderNode(
      out, ApplyItalicLabelStyle(CreateTextNode(nullptr, GetListString(kPropertyTextList, kCurveParameterItem))),
      parent);
}

}  // namespace

MfsNode* LocusPage_DomainCaption(GObj* object) {
  if (!object || !PlotGroup_HasDomain(object)) return nullptr;
  const int item = DescendsFrom(object, kFunctionPlotGenus) ? kPlotDomainItem : kCurveDomainItem;
  const std::u16string text = GetListString(kPropertyTextList, item);
  if (text.empty()) return nullptr;
  MfsParseOptions options;
  options.placeholder = ExpandDomainPlaceholder;
  options.userData = object;
  MfsNode* tree = nullptr;
  // A parse that ends with a mere warning still gives its tree; anything above that gives no
  // caption.
  if (ParseStyledTemplate(text, nullptr, &options, &tree) > kMfsParseWarning) return nullptr;
  return tree;
}

void LocusPage_RangeLabel(const GObj* object, std::span<char16_t> text) {
  if (text.empty()) return;
  // A null object is treated like one without a unit and gets the plain caption.
  const PlotDomainUnit unit = object ? PlotGroup_DomainUnit(object) : PlotDomainUnit::kNone;
  if (unit == PlotDomainUnit::kNone) {
    CopyTextIntoField(text, GetListString(kPropertyTextList, kRangeItem));
    return;
  }
  std::u16string caption = GetListString(kPropertyTextList, kRangeInUnitItem);
  const std::u16string word = UnitWord(unit);
  // Only the first marker is replaced, both its characters at once; a caption without one is
  // copied as it stands.
  if (const size_t at = caption.find(u"^A"); at != std::u16string::npos) caption.replace(at, 2, word);
  CopyTextIntoField(text, caption);
}

void ValuePage_SourceCaption(const GObj* object, std::span<char16_t> text, bool* applies) {
  const bool parameter = object && IsParameter(object);
  // Set before the buffer is looked at, so an empty buffer still gets its answer. For a null
  // object it is false, though the text below is still filled with the label caption.
  if (applies) *applies = object && !parameter;
  if (text.empty()) return;
  const bool calculation = object && object->kind == kValueKind && !parameter &&
                           GenusIsA(GenusRow{object->genus}, GenusRow{kMeasurementGenus});
  CopyTextIntoField(text, GetListString(kPropertyTextList, calculation ? kSourceCalculationItem : kSourceLabelItem));
}

}  // namespace vgp
