// Stretched brackets: round ones as arcs of a tall ellipse, square and curly
// ones stacked from the Symbol font's bracket pieces.

#include "VGPCore/text/styled/stretched_brackets.h"

#include <algorithm>

#include "VGPCore/text/styled/overscore_decorations.h"
#include "VGPCore/text/styled/text_port.h"
#include "platform/drawing/math_symbols.h"

namespace vgp {

namespace {

// The Symbol font's pieces of a tall bracket: top, extension, bottom, and for
// braces the middle. The opening bracket's pieces come first in each pair.
struct BracketPieces {
  uint8_t top[2];
  uint8_t extension[2];
  uint8_t bottom[2];
  uint8_t middle[2];  // 0: no middle piece
};

constexpr BracketPieces kSquarePieces{{0xE9, 0xF9}, {0xEA, 0xFA}, {0xEB, 0xFB}, {0, 0}};
constexpr BracketPieces kCurlyPieces{{0xEC, 0xFC}, {0xEF, 0xEF}, {0xEE, 0xFE}, {0xED, 0xFD}};

const BracketPieces* PiecesOf(char16_t opening) {
  if (opening == u'[') return &kSquarePieces;
  if (opening == u'{') return &kCurlyPieces;
  return nullptr;
}

// The pieces are as large as the run's font; a style without a size stands
// for 12 points.
int PieceSize(const TextDrawState& state) {
  const int size = PortFontOfStyle(state.style).size;
  return size > 0 ? size : 12;
}

Rect16 MakeRect(int left, int top, int right, int bottom) {
  return Rect16{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

// A parenthesis w wide and h high from (left, top): the side of an ellipse
// four times as wide and a third taller than the glyph, whose arc between the
// rays of the paren arc then bows across about half the glyph's width and ends
// near its top and bottom.
void DrawParen(const TextDrawState& state, int left, int top, int w, int h, bool opening) {
  const int tall = h * 4 / 3;
  const int y = top - (tall - h) / 2;
  const int outer = opening ? left + 1 : left + w - 1;
  const Rect16 rect =
      opening ? MakeRect(outer, y, outer + 4 * w, y + tall) : MakeRect(outer - 4 * w, y, outer, y + tall);
  DrawParenArc(*state.port, rect, DecorationUnit(state.style), opening);
}

// Stacks the pieces of both brackets from `top` down over `height`: the top
// and bottom pieces at the ends, the middle one centred, extensions between.
void DrawPieces(const TextDrawState& state, const BracketPieces& pieces, int top, int height, int offset) {
  GraphicsPort& port = *state.port;
  const int size = PieceSize(state);
  const SymbolPairMetrics m = MeasureSymbolPair(port, size, pieces.top[0], pieces.top[1]);
  const int piece = std::max(1, m.ascent + m.descent);
  const auto pair = [&](const uint8_t codes[2], int pieceTop) {
    DrawSymbolPair(port, state.penX, pieceTop + m.ascent, codes[0], codes[1], size, offset);
  };
  const auto extend = [&](int from, int to) {
    for (int y = from; y < to; y += piece) pair(pieces.extension, std::min(y, to - piece));
  };
  const int bottom = top + height - piece;
  pair(pieces.top, top);
  if (pieces.middle[0] != 0) {
    const int middle = top + (height - piece) / 2;
    extend(top + piece, middle);
    pair(pieces.middle, middle);
    extend(middle + piece, bottom);
  } else {
    extend(top + piece, bottom);
  }
  pair(pieces.bottom, bottom);
}

}  // namespace

StretchedBracketSize StretchedBracketMetrics(const TextDrawState& state, char16_t opening, char16_t,
                                             int contentHeight) {
  const int reach = std::max(1, contentHeight / 16);
  if (const BracketPieces* pieces = PiecesOf(opening)) {
    const SymbolPairMetrics m = MeasureSymbolPair(*state.port, PieceSize(state), pieces->top[0], pieces->top[1]);
    if (m.firstWidth > 0) return StretchedBracketSize{m.firstWidth, m.secondWidth, reach, contentHeight + reach};
  }
  const PortFontMetrics font = StateFontMetrics(state);
  // A third of the font's height, as the pieces of a text font's brackets are.
  const int width = std::max(3, (font.ascent + font.descent + 1) / 3);
  return StretchedBracketSize{width, width, reach, contentHeight + reach};
}

void DrawStretchedBrackets(const TextDrawState& state, char16_t opening, char16_t, const StretchedBracketSize& size,
                           int innerWidth) {
  const int height = size.offset + size.extent;
  if (const BracketPieces* pieces = PiecesOf(opening)) {
    DrawPieces(state, *pieces, state.penY, height, size.leftWidth + innerWidth);
    return;
  }
  DrawParen(state, state.penX, state.penY, size.leftWidth, height, true);
  DrawParen(state, state.penX + size.leftWidth + innerWidth, state.penY, size.rightWidth, height, false);
}

}  // namespace vgp
