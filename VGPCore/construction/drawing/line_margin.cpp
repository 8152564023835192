// The line margin: how far strokes and point marks reach beyond their geometry.

#include "VGPCore/construction/drawing/line_margin.h"

namespace vgp {

namespace {

int32_t g_lineMargin = kScreenLineMargin;

}  // namespace

int32_t LineMargin() { return g_lineMargin; }

void SetLineMargin(int32_t margin) { g_lineMargin = margin < 0 ? 0 : margin; }

Rect16 WidenByLineMargin(const Rect16& rect) {
  if (RectIsEmpty(rect)) return kEmptyRect16;
  Rect16 widened = rect;
  Rect16_InsetSaturating(widened, -g_lineMargin, -g_lineMargin);
  return widened;
}

}  // namespace vgp
