#pragma once
// The render context of a picture copied from the sketch: besides drawing
// through its port it writes the begin and end comment records around each
// object into a sink, switching the port to device mode for the write and
// back, as the device-mode comments of a picture expect. Without a sink it
// draws like the plain context.

#include "platform/drawing/gdi_comment_sink.h"
#include "platform/drawing/render_context.h"

namespace vgp {

class CommentedRenderContext : public RenderContext {
 public:
  // The sink stays the caller's and must outlive the context (or be null).
  CommentedRenderContext(GraphicsPort* port, GdiCommentSink* sink) : RenderContext(port), sink_(sink) {}

  GdiCommentSink* Sink() const { return sink_; }
  void SetSink(GdiCommentSink* sink) { sink_ = sink; }

  void WriteGdiCommentBegin(const Rect16& rect) override;
  void WriteGdiCommentEnd() override;

 private:
  void WriteInDeviceMode(std::span<const uint8_t> record);

  GdiCommentSink* sink_;
};

}  // namespace vgp
