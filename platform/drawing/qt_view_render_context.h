#pragma once
// The render context of a view's paint on Qt: the sketch's drawing passes
// reach the port's two trace layers through it. Trace layer 0 lies over the
// background and under the first drawing layer, trace layer 1 under the
// others; a traced object that moves is drawn into the layer of its drawing
// layer, once at each place it reaches. Nothing of the layers is drawn while
// the sketch has no traces.

#include <cstdint>
#include <functional>

#include "VGPCore/base/rect16.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/render_context.h"

namespace vgp {

class QtViewRenderContext : public RenderContext {
 public:
  // traceArea is the sketch's trace rectangle, read as the pass goes on.
  QtViewRenderContext(QtGraphicsPort* port, const Rect16& traceArea);

  void PrepareLayer(int32_t category) override;
  void DrawTraceLayers(int32_t throughLayer) override;
  bool DrawObjectTrace(GObj* object, int32_t layer, Rect16& rect, const std::function<void()>& draw) override;

 private:
  QtGraphicsPort* port_;
  const Rect16& traceArea_;
};

}  // namespace vgp
