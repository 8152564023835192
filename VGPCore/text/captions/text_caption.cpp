// Text objects' captions: layout on the measuring port and drawing.

#include "VGPCore/text/captions/text_caption.h"

#include <algorithm>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

// Sizes, draws and hit-tests the caption of a text object. Layout measures the tree on the
// measuring port and sets the right and bottom of the box from it, left and top staying put;
// drawing runs the layout with the target port and places the pen inside the same margins. Hit
// testing relies on the offsets and sizes that layout left in the nodes. A refresh marks the tree
// dirty before it asks for a new layout.
void Text_Layout(GObj* object) {
  TextObject* text = TextObjectOf(object);
  if (!text || !text->caption) return;
  ScopedMeasuringPort measuring;
  if (!measuring.Port()) return;
  TextDrawState state;
  state.port = measuring.Port();
  state.style = ObjectLabelStyle(object);
  LayoutMfsTree(text->caption, state);
  const int32_t width = text->caption->offsetX + text->caption->width + 2 * kTextMarginX;
  const int32_t height = text->caption->ascent + text->caption->descent + 2 * kTextMarginY;
  Rect16& box = object->bounds;
  // Clamped to 32767 because the edge is stored in 16 bits; a larger sum would not survive the
  // cast.
  box.right = static_cast<int16_t>(std::min<int32_t>(box.left + width, INT16_MAX));
  box.bottom = static_cast<int16_t>(std::min<int32_t>(box.top + height, INT16_MAX));
}

void Text_DrawCaption(GObj* object, GraphicsPort* port, const Rect16* clip, float opacity) {
  TextObject* text = TextObjectOf(object);
  if (!text || !text->caption || !port) return;
  TextDrawState state;
  state.port = port;
  state.style = ObjectLabelStyle(object);
  state.alpha = opacity;
  // Comes before the pen is set, since penY needs the ascent: top 100 and ascent 10 give 112.
  LayoutMfsTree(text->caption, state);
  state.penX = static_cast<int16_t>(object->bounds.left + kTextMarginX);
  state.penY = static_cast<int16_t>(object->bounds.top + kTextMarginY + text->caption->ascent);
  DrawMfsTree(text->caption, state, clip);
}

void Text_Draw(GObj* object, GraphicsPort* port) {
  if (object) Text_DrawCaption(object, port, nullptr, object->opacity);
}

int Text_HitTest(SketchPoint point, const GObj* object) {
  const TextObject* text = TextObjectOf(object);
  const bool selected = object->nextSelected != kNoLink;
  MfsNode* column = text && text->caption && !selected ? FindColumnNode(text->caption) : nullptr;
  // Row positions in a dirty column may be out of date, so the whole box counts until the next
  // layout.
  if (!column || column->dirty != kMfsClean) return GObj_HitTestBounds(point, object);
  int32_t lines = 0;
  for (const MfsNode* row = column->firstChild; row; row = row->next) ++lines;
  if (lines <= 1) return GObj_HitTestBounds(point, object);
  // The column's origin: the caption's, moved by the nodes between them.
  int32_t x = object->bounds.left + kTextMarginX, y = object->bounds.top + text->caption->ascent + kTextMarginY;
  // Adds up the offsets from the column to the root, both included, starting at the same point
  // where drawing puts the pen.
  for (const MfsNode* node = column; node; node = node->parent) {
    x += node->offsetX;
    y += node->offsetY;
  }
  // A tolerance of 3 widens each line by 9 on both sides; above and below it gains just 1.
  const int32_t across = 2 * GetHitTolerance() + 3;
  for (const MfsNode* row = column->firstChild; row; row = row->next) {
    const int32_t left = x + row->offsetX - across, right = x + row->offsetX + row->width + across;
    const int32_t top = y + row->offsetY - row->ascent - 1, bottom = y + row->offsetY + row->descent + 1;
    if (point.x >= left && point.x <= right && point.y >= top && point.y <= bottom) return 1;
  }
  return 0;
}

void Text_RefreshLayout(GObj* object) {
  TextObject* text = TextObjectOf(object);
  if (!text) return;
  if (text->caption) MarkMfsTreeDirty(text->caption);
  GObj_RefreshLayout(object);
}

}  // namespace vgp
