// The recording render context: layers, traces and comment records logged as lines into its port's log.

#include "support/recording_render_context.h"

namespace vgp::testing {

// Writes the view's side of a pass into the port's `calls`, so layer, trace and comment lines fall
// in order among the drawing primitives. The port is borrowed and must outlive the context's
// calls.
std::string RectText(const Rect16& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

void RecordingRenderContext::PrepareLayer(int32_t category) {
  port_->calls.push_back("prepare-layer " + std::to_string(category));
}

void RecordingRenderContext::DrawTraceLayers(int32_t throughLayer) {
  port_->calls.push_back("trace-layers " + std::to_string(throughLayer));
}

bool RecordingRenderContext::DrawObjectTrace(GObj* object, int32_t layer, Rect16& rect,
                                             const std::function<void()>& draw) {
  port_->calls.push_back("trace " + (nameOf ? nameOf(object) : std::string("object")) + " layer " +
                         std::to_string(layer) + " " + RectText(rect));
  // Runs after the trace line is logged, so whatever it draws follows that line.
  if (draw) draw();
  // Cuts the caller's rectangle last: the log shows it uncut, while the caller gets back the part
  // the layer holds.
  if (traceLayerHolds) RectIntersect(*traceLayerHolds, rect);
  return true;
}

void RecordingRenderContext::WriteGdiCommentBegin(const Rect16& rect) {
  port_->calls.push_back("comment-begin " + RectText(rect));
}

void RecordingRenderContext::WriteGdiCommentEnd() { port_->calls.push_back("comment-end"); }

}  // namespace vgp::testing
