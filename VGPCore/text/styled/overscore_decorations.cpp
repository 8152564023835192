// Measuring and drawing the bars, arrows, arcs and hats over object names.

#include "VGPCore/text/styled/overscore_decorations.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/text/styled/text_port.h"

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
      h = u + 0.20710678f * w;
      break;
    case 6:
      h = u + 0.25f * w;
      break;
    default:
      return 0;
  }
  return static_cast<int>(std::ceil(h));
}

void DrawDecoration(const TextDrawState& state, int ascent, int width) {
  const int kind = state.style[kStyleDecoration];
  if (kind < 2 || kind > 6) return;
  const float u = DecorationUnit(state.style);
  const int x0 = state.penX + (state.style[kStyleSlant] == 2 ? ascent / 9 : 0);
  const int y0 = state.penY - ascent;
  const float lineWidth = std::max(1.0f, std::round(u));
  auto f = [](double v) { return static_cast<float>(v); };
  GraphicsPort* port = state.port;
  PushStylePen(state, lineWidth);
  if (kind <= 4) {
    const int c = std::max(1, static_cast<int>(u));
    const int y = y0 + 1 + (kind >= 3 ? 3 * c - c / 2 : 0);
    const int x1 = x0 + width - 1;
    port->PortDrawLine({f(x0), f(y)}, {f(x1), f(y)});
    if (kind >= 3) {
      port->PortDrawLine({f(x1), f(y)}, {f(x1 - 2 * c), f(y - 2 * c)});
      port->PortDrawLine({f(x1), f(y)}, {f(x1 - 2 * c), f(y + 2 * c)});
    }
    if (kind == 4) {
      port->PortDrawLine({f(x0), f(y)}, {f(x0 + 2 * c), f(y - 2 * c)});
      port->PortDrawLine({f(x0), f(y)}, {f(x0 + 2 * c), f(y + 2 * c)});
    }
  } else if (kind == 5) {
    // The upper quarter of the circle whose top touches y0, centred over the text.
    const int s = static_cast<int>(width * 1.414213562731);
    const double r = s / 2.0;
    const double cx = x0 + width / 2.0;
    const double cy = y0 + r;
    constexpr int kSegments = 16;
    PointF points[kSegments + 1];
    for (int i = 0; i <= kSegments; ++i) {
      const double angle = (135.0 - 90.0 * i / kSegments) * 3.14159265358979323846 / 180.0;
      points[i] = {f(cx + r * std::cos(angle)), f(cy - r * std::sin(angle))};
    }
    port->PortDrawPolyline(points);
  } else {
    const int k = width < ascent ? ascent / 3 : width / 4;
    const int quarter = k / 4;
    const PointF left{f(x0), f(y0 + k)};
    const PointF top{f(x0 + width / 2.0), f(y0)};
    const PointF right{f(x0 + width), f(y0 + k)};
    if (quarter == 0) {
      const PointF stroke[3] = {left, top, right};
      port->PortDrawPolyline(stroke);
    } else {
      const PointF outline[4] = {left, top, right, {f(x0 + width / 2.0), f(y0 + quarter)}};
      port->PortFillPolygon(outline);
    }
  }
  PopStylePen(state);
}

}  // namespace vgp
