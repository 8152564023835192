// Texts, measurements and values drawn scaled for printing and export.

#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {
namespace {

MfsNode* CaptionOf(GObj* object) {
  if (TextObject* text = TextObjectOf(object)) return text->caption;
  if (ValuePart* value = ValuePartOf(object)) return value->caption;
  return nullptr;
}

}  // namespace

void Text_DrawScaled(GObj* object, GraphicsPort* port) {
  if (!object || !port) return;
  MfsNode* caption = CaptionOf(object);
  const Rect16 bounds = object->bounds;
  const OutputTransform output = CurrentOutputTransform(port);
  const SketchPoint topLeft = OutputTransform_Apply16(output, {bounds.left, bounds.top});
  const SketchPoint bottomRight = OutputTransform_Apply16(output, {bounds.right, bounds.bottom});
  object->bounds = Rect16{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  // Measured on the output's port, which may set type unlike the screen.
  if (caption) MarkMfsTreeDirty(caption);
  DrawWithKindRoutine(object, port);
  object->bounds = bounds;
  // The next screen drawing measures on the screen again.
  if (caption) MarkMfsTreeDirty(caption);
}

}  // namespace vgp
