// Texts, measurements and values drawn scaled for printing and export.

#include <algorithm>
#include <cmath>

#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {
namespace {

MfsNode** CaptionSlotOf(GObj* object) {
  if (TextObject* text = TextObjectOf(object)) return &text->caption;
  if (ValuePart* value = ValuePartOf(object)) return &value->caption;
  return nullptr;
}

}  // namespace

void Text_DrawScaled(GObj* object, GraphicsPort* port) {
  if (!object || !port) return;
  const Rect16 bounds = object->bounds;
  const OutputTransform output = CurrentOutputTransform(port);
  const SketchPoint topLeft = OutputTransform_Apply16(output, {bounds.left, bounds.top});
  const SketchPoint bottomRight = OutputTransform_Apply16(output, {bounds.right, bounds.bottom});
  // Laying a caption out breaks its lines anew, in the tree itself. The
  // output's port sets type at its own scale, so the lines are broken on a
  // copy, whose wrap width grows with the type: the printout breaks where
  // the screen does, and the sketch's own caption stays as it was.
  MfsNode** slot = CaptionSlotOf(object);
  MfsNode* shown = slot ? *slot : nullptr;
  MfsNode* copy = shown ? CloneMfsTree(shown) : nullptr;
  if (shown && !copy) return;
  if (copy) {
    if (MfsColumnNode* column = FindColumnNode(copy); column && column->wrapWidth > 0) {
      column->wrapWidth = std::max(1, static_cast<int>(std::lround(column->wrapWidth * output.scale)));
    }
    MarkMfsTreeDirty(copy);
    *slot = copy;
  }
  object->bounds = Rect16{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  DrawWithKindRoutine(object, port);
  object->bounds = bounds;
  if (copy) {
    *slot = shown;
    FreeMfsNode(copy);
  }
}

}  // namespace vgp
