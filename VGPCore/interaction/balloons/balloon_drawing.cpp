// Drawing a balloon over its sketch: the callout frame with its shadow and,
// while attached, its pointer; then the caption at the balloon's opacity.

#include "VGPCore/interaction/balloons/balloon_internals.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "platform/drawing/callout/callout_shape.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

namespace {

bool Meets(const Rect16& frame, const PortRect& area) {
  if (area.right <= area.left || area.bottom <= area.top) return true;  // no area: the whole port
  return frame.left < area.right && frame.right > area.left && frame.top < area.bottom && frame.bottom > area.top;
}

}  // namespace

void DrawInfoBalloonOverlay(const SketchOverlay& overlay, GraphicsPort& port) {
  auto* b = static_cast<InfoBalloon*>(const_cast<void*>(overlay.data));
  if (!b || !b->caption || !Meets(b->frame, port.viewRect)) return;
  const CalloutOutline outline = BuildCalloutOutline(b->frame, b->calloutType, b->attached);
  port.DrawCalloutOutline(outline, CalloutAlpha(b->opacity));
  TextDrawState state = b->drawState;
  state.port = &port;
  state.alpha = b->opacity;
  state.penX = b->textBox.left;
  state.penY = static_cast<int16_t>(b->textBox.top + b->caption->ascent);
  DrawMfsTree(b->caption, state, nullptr);
}

}  // namespace vgp
