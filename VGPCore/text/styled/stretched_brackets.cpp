// Stretched brackets drawn as polylines: round ones bow, square ones have
// corners, curly ones a point in the middle.

#include "VGPCore/text/styled/stretched_brackets.h"

#include <algorithm>
#include <array>

#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// The glyph's outline from its top end to its bottom end, for a glyph whose
// open side faces right, in a box of width w and height h from (0, 0). The
// closing glyph is the same mirrored.
int Outline(char16_t bracket, float w, float h, std::array<PointF, 7>* points) {
  const float inner = w - 1;
  switch (bracket) {
    case u'[':
    case u']':
      (*points)[0] = {inner, 0};
      (*points)[1] = {1, 0};
      (*points)[2] = {1, h};
      (*points)[3] = {inner, h};
      return 4;
    case u'{':
    case u'}': {
      const float middle = w / 2;
      (*points)[0] = {inner, 0};
      (*points)[1] = {middle, h / 8};
      (*points)[2] = {middle, h / 2 - h / 8};
      (*points)[3] = {1, h / 2};
      (*points)[4] = {middle, h / 2 + h / 8};
      (*points)[5] = {middle, h - h / 8};
      (*points)[6] = {inner, h};
      return 7;
    }
    default:
      (*points)[0] = {inner, 0};
      (*points)[1] = {1, h / 4};
      (*points)[2] = {1, h - h / 4};
      (*points)[3] = {inner, h};
      return 4;
  }
}

void DrawGlyph(const TextDrawState& state, char16_t bracket, float left, float top, float width, float height,
               bool mirrored) {
  std::array<PointF, 7> points{};
  const int n = Outline(bracket, width, height, &points);
  for (int i = 0; i < n; ++i) {
    PointF& p = points[static_cast<size_t>(i)];
    p.x = mirrored ? left + width - p.x : left + p.x;
    p.y += top;
  }
  state.port->PortDrawPolyline(std::span<const PointF>(points.data(), static_cast<size_t>(n)));
}

}  // namespace

StretchedBracketSize StretchedBracketMetrics(const TextDrawState& state, char16_t, char16_t, int contentHeight) {
  const PortFontMetrics font = StateFontMetrics(state);
  // A third of the font's height, as the pieces of a text font's brackets are.
  const int width = std::max(3, (font.ascent + font.descent + 1) / 3);
  const int reach = std::max(1, contentHeight / 16);
  return StretchedBracketSize{width, width, reach, contentHeight + reach};
}

void DrawStretchedBrackets(const TextDrawState& state, char16_t opening, char16_t closing,
                           const StretchedBracketSize& size, int innerWidth) {
  const float x = state.penX;
  const float y = state.penY;
  const float height = static_cast<float>(size.offset + size.extent);
  DrawGlyph(state, opening, x, y, static_cast<float>(size.leftWidth), height, false);
  DrawGlyph(state, closing, x + static_cast<float>(size.leftWidth + innerWidth), y, static_cast<float>(size.rightWidth),
            height, true);
}

}  // namespace vgp
