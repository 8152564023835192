// The render context of a view's paint: compositing the trace layers and drawing traces into them.

#include "platform/drawing/qt_view_render_context.h"

namespace vgp {

QtViewRenderContext::QtViewRenderContext(QtGraphicsPort* port, const Rect16& traceArea)
    : RenderContext(port), port_(port), traceArea_(traceArea) {
  keepsTraces = true;
}

void QtViewRenderContext::PrepareLayer(int32_t category) { port_->CompositeLayersBeforeGroup(category, traceArea_); }

void QtViewRenderContext::DrawTraceLayers(int32_t throughLayer) {
  if (RectIsEmpty(traceArea_)) return;
  port_->CompositeLayers(throughLayer);
}

bool QtViewRenderContext::DrawObjectTrace(GObj* object, int32_t layer, Rect16& rect,
                                          const std::function<void()>& draw) {
  if (port_->TracedAt(object, rect)) return false;
  const Rect16 bounds = rect;
  if (!port_->DrawIntoLayer(layer, rect, draw)) return false;
  port_->NoteTrace(object, bounds);
  return true;
}

}  // namespace vgp
