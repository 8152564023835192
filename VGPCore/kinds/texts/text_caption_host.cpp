// The text-host record of texts.

#include "VGPCore/kinds/texts/text_caption_host.h"

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_reparse.h"

namespace vgp {
namespace {

constexpr int32_t kAnalyticMeasurementGenus = 21;

constexpr TextHostOps kTextHostOps{&TextCaption_Types, &TextCaption_TypeFlags, &TextCaption_Build};

// The choice that opens the shown form of a coordinate or equation caption,
// or null.
MfsNode* LeadingChoice(MfsNode* caption) {
  if (!caption || caption->type != kMfsChoice) return nullptr;
  MfsNode* node = CurrentChoiceItem(caption);
  while (node && node->firstChild) node = node->firstChild;
  return node && node->type == kMfsChoice ? node : nullptr;
}

}  // namespace

int32_t TextCaption_Types(const GObj*, const int32_t** list) {
  if (list) *list = nullptr;
  return 0;
}

void TextCaption_TypeFlags(const GObj* object, int32_t, TextHostTypeFlags& flags) {
  flags.followsChanges = 1;
  flags.inUse = 1;
  flags.undefined = object && object->defined ? 0 : 1;
}

MfsNode* TextCaption_Build(GObj* object, int32_t type, TextCaptionForm& form, MfsStyle& style, bool& owned) {
  owned = false;
  TextObject* text = TextObjectOf(object);
  if (!text) return nullptr;
  // A hidden text put its refresh off; whoever quotes it sees it current.
  if (text->refreshPending) RecomputeObject(object, nullptr, false);
  form.flattenColumns = type == 0 ? 1 : 0;
  form.stripFonts = type == 0 ? 1 : 0;
  form.wrapInStyle = type != 0 ? 1 : 0;
  for (int i = 0; i < kStyleFieldCount; ++i) style[i] = object->appearance.fields[i];
  MfsNode* caption = text->caption;
  if (!GenusIsA(GenusRow{object->genus}, GenusRow{kAnalyticMeasurementGenus})) return caption;
  MfsNode* choice = LeadingChoice(caption);
  if (!choice) return caption;
  // The quoted form leaves the opening choice out. The alternative it showed
  // comes back afterwards, so the text itself looks as before.
  const int32_t shown = static_cast<MfsChoiceNode*>(choice)->current;
  SetChoiceIndex(choice, 0);
  MarkMfsNodeDirty(choice);
  MfsNode* copy = ReparseMfsTree(false, false, caption);
  SetChoiceIndex(choice, shown);
  MarkMfsNodeDirty(choice);
  owned = copy != nullptr;
  return copy;
}

const void* Text_TextHostOps(const GObj*) { return &kTextHostOps; }

}  // namespace vgp
