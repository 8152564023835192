// Reaching an object's text-host record and taking captions from it.

#include "VGPCore/kinds/texts/text_host_ops.h"

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/text/styled/mfs_reparse.h"

namespace vgp {

// Looks up the text-host record through the kind's slot and uses it to hand out captions that the
// caller may free.
const TextHostOps* TextHostOpsOf(const GObj* object) {
  const ClassDescriptor* kind = object ? KindDescriptorOf(object) : nullptr;
  if (!kind || !kind->textHostOps) return nullptr;
  return static_cast<const TextHostOps*>(kind->textHostOps(object));
}

MfsNode* BuildOwnedHostCaption(GObj* object, int32_t type, TextCaptionForm* form, MfsStyle* style) {
  const TextHostOps* ops = TextHostOpsOf(object);
  if (!ops || !ops->build) return nullptr;
  // The build call takes references, so these locals receive the form and style when the caller
  // passed none.
  TextCaptionForm ownForm;
  MfsStyle ownStyle;
  bool owned = false;
  MfsNode* caption = ops->build(object, type, form ? *form : ownForm, style ? *style : ownStyle, owned);
  // An owned caption goes straight through; a borrowed one is copied, since freeing it would
  // destroy the object's own.
  if (!caption || owned) return caption;
  return ReparseMfsTree(false, false, caption);
}

}  // namespace vgp
