// Text objects' captions: layout on the measuring port and drawing.

#include "VGPCore/text/captions/text_caption.h"

#include <algorithm>

#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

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
  box.right = static_cast<int16_t>(std::min<int32_t>(box.left + width, INT16_MAX));
  box.bottom = static_cast<int16_t>(std::min<int32_t>(box.top + height, INT16_MAX));
}

void Text_Draw(GObj* object, GraphicsPort* port) {
  TextObject* text = TextObjectOf(object);
  if (!text || !text->caption || !port) return;
  TextDrawState state;
  state.port = port;
  state.style = ObjectLabelStyle(object);
  state.alpha = object->opacity;
  LayoutMfsTree(text->caption, state);
  state.penX = static_cast<int16_t>(object->bounds.left + kTextMarginX);
  state.penY = static_cast<int16_t>(object->bounds.top + kTextMarginY + text->caption->ascent);
  DrawMfsTree(text->caption, state, nullptr);
}

}  // namespace vgp
