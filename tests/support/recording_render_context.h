#pragma once
// A render context for tests: what it is asked to do for the view's side
// (layers, traces, comment records) goes as lines of text into its port's
// log, between the port's own primitives and whatever the draw slots under
// test write there, so that one log shows the order of a whole pass.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/drawing/render_context.h"
#include "support/recording_port.h"

namespace vgp::testing {

class RecordingRenderContext : public RenderContext {
 public:
  explicit RecordingRenderContext(RecordingPort* port) : RenderContext(port), port_(port) {}

  // How objects are named in the log; "object" without it.
  std::function<std::string(const GObj*)> nameOf;
  // What the trace layer holds; a trace is cut to it. Null: everything.
  const Rect16* traceLayerHolds = nullptr;

  void PrepareLayer(int32_t category) override;
  void DrawTraceLayers(int32_t throughLayer) override;
  bool DrawObjectTrace(GObj* object, int32_t layer, Rect16& rect, const std::function<void()>& draw) override;
  void WriteGdiCommentBegin(const Rect16& rect) override;
  void WriteGdiCommentEnd() override;

 private:
  RecordingPort* port_;
};

std::string RectText(const Rect16& rect);

}  // namespace vgp::testing
