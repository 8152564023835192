// Captions of texts and values following the names they show.

#include "VGPCore/text/captions/text_dependency.h"

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {
namespace {

constexpr int32_t kReadingContext = 2;
constexpr int32_t kToolCopyContext = 3;
constexpr int32_t kCaptionGenus = 19;
constexpr int32_t kAnalyticMeasurementGenus = 21;
// Genera past the tree's numbered rows answer for themselves.
constexpr int32_t kLastTreeGenus = 76;

// The initializers are positional, so their order must match the fields of TextDependencyOps.
// CaptionTextDependencyOps hands out this one record by address.
constexpr TextDependencyOps kCaptionTextDependency{&Text_StyleAddress, &Text_PrintCaption, &Text_SetStyle,
                                                   &Text_DependsOnLabels, &Text_RefreshReferences};

// Borrows the caption from whichever record the object has. A text whose caption is null gives
// null at once, without a look at the value record.
MfsNode* CaptionOf(const GObj* object) {
  if (const TextObject* text = TextObjectOf(object)) return text->caption;
  if (const ValuePart* value = ValuePartOf(object)) return value->caption;
  return nullptr;
}

// A caption state of its own (a value's refresh put off) keeps names out.
bool HasCaptionState(const GObj* object) {
  if (const TextObject* text = TextObjectOf(object)) return text->captionState != 0;
  if (const ValuePart* value = ValuePartOf(object)) return value->captionRefreshPending != 0;
  return false;
}

// With no current sketch the context counts as 0, which blocks nothing. The givenIndex and caption
// state tests still apply then.
bool CaptionsMayChange(const GObj* object) {
  const Sketch* sketch = CurrentSketch();
  const int32_t context = sketch ? sketch->creationContext : 0;
  return object->givenIndex == -1 && context != kReadingContext && context != kToolCopyContext &&
         !HasCaptionState(object);
}

bool IsA(const GObj* object, int32_t genus) { return GenusIsA(GenusRow{object->genus}, GenusRow{genus}); }

}  // namespace

ObjectAppearance* Text_StyleAddress(GObj* object) { return object ? &object->appearance : nullptr; }

std::u16string Text_PrintCaption(const GObj* object, MfsPrintOptions* options) {
  const MfsNode* caption = object ? CaptionOf(object) : nullptr;
  std::u16string text = caption ? PrintMfs(caption, options) : std::u16string();
  // A value's own caption is what its document keeps, and the shown caption
  // may not have been built from it yet.
  const ValuePart* value = object ? ValuePartOf(object) : nullptr;
  // Appended without a separator, and printed even when the shown caption is null and the text so
  // far is empty.
  if (value && value->alternateCaption) text += PrintMfs(value->alternateCaption, options);
  return text;
}

// Every caption node is marked dirty because sizes measured in the old appearance no longer hold.
// A value also drops its captionStyleKnown mark.
void Text_SetStyle(GObj* object, const ObjectAppearance& appearance) {
  if (!object) return;
  object->appearance = appearance;
  if (ValuePart* value = ValuePartOf(object)) value->captionStyleKnown = 0;
  if (MfsNode* caption = CaptionOf(object)) MarkMfsTreeDirty(caption);
}

int Text_DependsOnLabels(const GObj* object, int32_t change) {
  if (!object || !CaptionsMayChange(object)) return 0;
  // Comes before the IsA tests, so a genus above 76 gets 1 for any change without the genus tree
  // being asked.
  if (object->genus > kLastTreeGenus) return 1;
  // Functions are excluded here and fall through to the tests below. The other analytic
  // measurements react to a parent's name only.
  if (IsA(object, kAnalyticMeasurementGenus) && !IsA(object, kFunctionGenus)) return change == kParentNameChanged;
  if (IsA(object, kMeasurementGenus)) {
    const ValuePart* value = ValuePartOf(object);
    // A new name of its own always counts. Other changes count only while the value displays its
    // name, and without a value record they give 0.
    return change == kOwnNameChanged || (value && value->displayMode == kValueShowsName);
  }
  // A caption in the free row depends on no name. One under another constraint follows every
  // change except that of its own name.
  if (IsA(object, kCaptionGenus)) return object->constraint != kFreeRow && change != kOwnNameChanged;
  return 1;
}

void Text_RefreshReferences(GObj* object) {
  if (!object || !CaptionsMayChange(object)) return;
  // The old references must go before the recompute, which builds the caption again from the
  // current names.
  ObjectKindServicesInUse().ClearTextReferences(object);
  if (object->givenIndex == -1) RecomputeAndRedrawObject(object);
}

const TextDependencyOps* CaptionTextDependencyOps() { return &kCaptionTextDependency; }

}  // namespace vgp
