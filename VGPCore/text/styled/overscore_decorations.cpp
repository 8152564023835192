// Measuring and drawing the bars, arrows, arcs and hats over object names.

#include "VGPCore/text/styled/overscore_decorations.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/text/styled/text_port.h"
#include "platform/drawing/math_symbols.h"

namespace vgp {

float DecorationUnit(const MfsStyle& style) {
  const int size = ScaledFontSize(style);
  return static_cast<float>(size == 0 ? 12 : size) / 13.0f;
}

int DecorationExtraHeight(const MfsStyle& style, int width) {
  const float u = DecorationUnit(style);
  const float w = static_cast<float>(width);
  float h = 0;
  switch (style[kStyleDecoration]) {
    case 2:
      h = u;
      break;
    case 3:
    case 4:
      h = 5 * u + 2;
      break;
    case 5:
      // The factor is (√2 - 1) / 2, the rise of a quarter circle over its chord: a run 100 wide
      // adds about 20.7 to u.
      h = u + 0.20710678f * w;
      break;
    case 6:
      h = u + 0.25f * w;
      break;
    default:
      return 0;
  }
  // Rounds up, so that part of a unit still gets a whole one.
  return static_cast<int>(std::ceil(h));
}

void DrawDecoration(const TextDrawState& state, int ascent, int width) {
  const int kind = state.style[kStyleDecoration];
  // Returns before the pen is pushed, so that push and pop stay paired.
  if (kind < 2 || kind > 6) return;
  const float u = DecorationUnit(state.style);
  // With slant 2 the mark moves right by a ninth of the ascent, 2 for an ascent of 18.
  const int x0 = state.penX + (state.style[kStyleSlant] == 2 ? ascent / 9 : 0);
  const int y0 = state.penY - ascent;
  // At least 1: size 12 gives u = 0.92 and a line of 1, size 24 gives 1.85 and a line of 2.
  const float lineWidth = std::max(1.0f, std::round(u));
  GraphicsPort* port = state.port;
  PushStylePen(state, lineWidth);
  if (kind <= 4) {
    // Top and bottom are equal, so the rectangle carries only the bar's two ends and its level,
    // one below y0.
    const Rect16 bar{static_cast<int16_t>(x0), static_cast<int16_t>(y0 + 1), static_cast<int16_t>(x0 + width - 1),
                     static_cast<int16_t>(y0 + 1)};
    // Kind 2 sets neither flag, kind 3 only the last, kind 4 both.
    DrawArrowAccent(*port, bar, u, kind == 4, kind >= 3);
  } else if (kind == 5) {
    // The upper quarter of the circle whose top touches y0, centred over the
    // text: the arc over its bounding square.
    const int side = static_cast<int>(width * 1.414213562731);
    // The side exceeds the width, so this offset is negative: width 100 gives side 141 and a left
    // edge 20 before x0.
    const int left = x0 + (width - side) / 2;
    DrawArcAccent(*port,
                  Rect16{static_cast<int16_t>(left), static_cast<int16_t>(y0), static_cast<int16_t>(left + side),
                         static_cast<int16_t>(y0 + side)},
                  u);
  } else {
    // A run narrower than its ascent takes the hat's height from the ascent, which keeps it from
    // going flat: width 12 and ascent 18 give 6 instead of 3.
    const int k = width < ascent ? ascent / 3 : width / 4;
    DrawHatAccent(*port,
                  Rect16{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x0 + width),
                         static_cast<int16_t>(y0 + k)},
                  u);
  }
  PopStylePen(state);
}

}  // namespace vgp
