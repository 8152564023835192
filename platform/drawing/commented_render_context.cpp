// Comment records around the objects of a copied picture.

#include "platform/drawing/commented_render_context.h"

#include "platform/drawing/gdi_comment_record.h"

namespace vgp {

// Puts a begin and an end comment record around an object of a picture. Each writer builds its
// record on the stack and hands a view of it to one helper, which does nothing without a sink and
// writes without a mode switch when there is no port.
void CommentedRenderContext::WriteInDeviceMode(std::span<const uint8_t> record) {
  if (!sink_) return;
  if (GraphicsPort* port = Port()) {
    PortModeScope device(*port);
    sink_->WriteGdiComment(record);
  } else {
    sink_->WriteGdiComment(record);
  }
}

void CommentedRenderContext::WriteGdiCommentBegin(const Rect16& rect) {
  const GdiCommentBeginRecord record = BuildGdiCommentBegin(rect);
  WriteInDeviceMode(record);
}

void CommentedRenderContext::WriteGdiCommentEnd() {
  const GdiCommentEndRecord record = BuildGdiCommentEnd();
  WriteInDeviceMode(record);
}

}  // namespace vgp
