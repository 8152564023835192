// Brackets and radicals measured, drawn and hit-tested. Round, square and curly
// brackets around one line of plain text are the font's own characters; around
// anything taller they are stretched; bars and radicals are always shapes.

#include <algorithm>

#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/text/styled/stretched_brackets.h"
#include "VGPCore/text/styled/symbol_glyphs.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// What the six metrics hold: in mode 2 the glyphs' reach above the content and
// their extent; in mode 1 the widths of the two characters; in mode 0 the
// extent and the strokes, serif and tail of the shapes.
enum BracketMetric : int {
  kTop = 0,     // mode 0: extent H; mode 1: opening width; mode 2: reach above
  kExtent = 1,  // mode 0: stroke t; mode 1: closing width; mode 2: extent
  // This and the metrics below are filled for shapes only; in the other modes they keep what an
  // earlier measuring left, so check the mode before reading them.
  kInner = 2,
  kOuter = 3,
  kSerif = 4,
  kTail = 5,
};

enum BracketMode : int { kShapes = 0, kCharacters = 1, kStretched = 2 };

MfsBracketNode* AsBracket(MfsNode* node) { return static_cast<MfsBracketNode*>(node); }

struct ContentBox {
  int width = 0;
  int ascent = 0;
  int descent = 0;
  int positions = 0;
};

ContentBox BoxOfContent(const MfsNode* content) {
  if (!content) return {};
  return {content->width, content->ascent, content->descent, content->positions};
}

// Returns the width left of the content and sets the rest through the pointers. Content 30 up and
// 10 down gives t = 80 / 80 = 1, extent 42, serif 62 / 40 = 1 and tail 1 (67 / 70 is 0, raised to
// the minimum). Bars then take 5 on each side, with ascent 32 and descent 12.
int MeasureShapes(MfsBracketNode* node, const ContentBox& c, int* ascent, int* descent, int* rightPart) {
  int* m = node->metrics;
  const int t = std::max(1, (c.ascent + c.descent + 40) / 80);
  int extent = c.ascent + c.descent + 2 * t;
  const int serif = std::max(1, (extent + 20) / 40);
  const int tail = std::max(1, (extent + 25) / 70);
  m[kExtent] = m[kInner] = m[kOuter] = t;
  m[kSerif] = serif;
  m[kTail] = tail;
  *ascent = c.ascent + 2 * t;
  *descent = c.descent + 2 * t;
  if (node->type == kMfsBars) {
    m[kInner] = m[kOuter] = 2 * t;
    node->leftOffset = serif;
    *rightPart = serif + 4 * t;
  } else {
    // The sign's width is half the extent before the tail is added, so this has to come before the
    // extent grows. For the same content it is 21, the left part is 1 + 1 + 21 = 23, the ascent 33
    // and the descent stays 10.
    node->leftOffset = extent / 2;
    *ascent += tail;
    *descent = c.descent;
    extent += tail / 2;
    *rightPart = 2 * t;
  }
  m[kTop] = extent;
  return m[kOuter] + m[kInner] + node->leftOffset;
}

}  // namespace

// Reads the content's box without measuring it, so the content must have been laid out already.
// The mode, metrics and leftOffset stored here are what BracketDraw works from.
int BracketMeasure(MfsNode* node, TextDrawState* state) {
  MfsBracketNode* bracket = AsBracket(node);
  MfsNode* content = node->firstChild;
  const ContentBox c = BoxOfContent(content);
  const PortFontMetrics font = StateFontMetrics(*state);
  char16_t opening = 0;
  char16_t closing = 0;
  BracketCharacters(node->type, &opening, &closing);
  int ascent = 0;
  int descent = 0;
  int leftPart = 0;
  int rightPart = 0;
  if (node->type == kMfsBars || node->type == kMfsRadical) {
    bracket->mode = kShapes;
    // Characters fit only when the content's ascent and descent both equal the font's; one unit
    // more in either direction makes the brackets stretched.
    leftPart = MeasureShapes(bracket, c, &ascent, &descent, &rightPart);
  } else if (font.ascent == c.ascent && font.descent == c.descent) {
    bracket->mode = kCharacters;
    leftPart = bracket->metrics[kTop] = MeasureSymbolGlyph(*state, font.ascent, opening);
    rightPart = bracket->metrics[kExtent] = MeasureSymbolGlyph(*state, font.ascent, closing);
    // The wider character's width is reserved on the left, while the right keeps the closing
    // character's own width.
    bracket->leftOffset = std::max(leftPart, rightPart);
    leftPart = bracket->leftOffset;
    ascent = font.ascent;
    descent = font.descent;
  } else {
    bracket->mode = kStretched;
    const int height = c.ascent + c.descent;
    const StretchedBracketSize size = StretchedBracketMetrics(*state, opening, closing, height);
    bracket->metrics[kTop] = size.offset;
    bracket->metrics[kExtent] = size.extent;
    ascent = c.ascent;
    descent = c.descent;
    // What the glyphs need beyond the content's height is shared between top and bottom, the odd
    // unit going below: offset 3 and extent 50 around height 44 leave 9, so 4 go to the ascent and
    // 5 to the descent.
    const int over = size.offset + size.extent - height;
    if (over > 0) {
      ascent += over / 2;
      descent += over - over / 2;
    }
    bracket->leftOffset = std::max(size.leftWidth, size.rightWidth);
    leftPart = bracket->leftOffset;
    rightPart = size.rightWidth;
  }
  if (content) {
    content->offsetX = static_cast<int16_t>(leftPart);
    content->offsetY = 0;
  }
  // The two extra positions belong to the opening and the closing bracket; BracketHitTest answers
  // in the same count.
  return SetMfsBox(node, c.width + leftPart + rightPart, 0, ascent, ascent, descent, c.positions + 2);
}

void BracketDraw(MfsNode* node, TextDrawState* state, const Rect16* clip) {
  DrawMfsChildren(node, state, clip);
  MfsBracketNode* bracket = AsBracket(node);
  const int* m = bracket->metrics;
  const MfsNode* content = node->firstChild;
  const int contentWidth = content ? content->width : 0;
  // The content's offset is the full left part. For shapes leftOffset lacks the inner and outer
  // margins, so it serves only when there is no content.
  const int contentX = content ? content->offsetX : bracket->leftOffset;
  char16_t opening = 0;
  char16_t closing = 0;
  BracketCharacters(node->type, &opening, &closing);
  if (bracket->mode == kCharacters) {
    DrawSymbolGlyph(*state, opening, node->textAscent, node->descent);
    // The closing character is drawn from a copy, so the caller's pen position is not moved.
    TextDrawState after = *state;
    after.penX = MovePen(state->penX, contentX + contentWidth);
    DrawSymbolGlyph(after, closing, node->textAscent, node->descent);
    return;
  }
  auto f = [](int v) { return static_cast<float>(v); };
  // Characters returned above, so only the modes that draw below push a pen, and each of their
  // branches reaches the matching pop at the end.
  PushDefaultStylePen(*state);
  if (bracket->mode == kStretched) {
    const int height = content ? content->ascent + content->descent : 0;
    // Asked again for the widths; the offset and extent are then replaced by the measured ones, so
    // that the drawing agrees with the box.
    StretchedBracketSize size = StretchedBracketMetrics(*state, opening, closing, height);
    size.offset = m[kTop];
    size.extent = m[kExtent];
    TextDrawState top = *state;
    top.penY = MovePen(state->penY, -(content ? content->ascent : 0) - m[kTop]);
    // The last argument is the content's right edge less the opening bracket's width: content at
    // 8, 40 wide, with a bracket of 6 gives 42.
    DrawStretchedBrackets(top, opening, closing, size, contentWidth + contentX - size.leftWidth);
  } else if (node->type == kMfsBars) {
    const int t = m[kExtent];
    const int serif = m[kSerif];
    const int extent = m[kTop];
    // The bars stop t short of the box at top and bottom, and 2t separates each from the box's
    // side and from the content. With t = 1 and serif 1, the left bar covers 2 to 3 and the
    // content starts at 5.
    const int top = state->penY - node->ascent + t;
    const int left = state->penX + 2 * t;
    const int right = state->penX + node->width - 2 * t - serif;
    state->port->PortFillRect({f(left), f(top), f(left + serif), f(top + extent)});
    state->port->PortFillRect({f(right), f(top), f(right + serif), f(top + extent)});
  } else {
    const int extent = m[kTop];
    // Never below 1: a height of 43 gives 1, a height of 120 gives 3.
    const int k = (node->ascent + node->descent) / 50 + 1;
    const int x0 = state->penX + m[kOuter];
    const int w = bracket->leftOffset;
    const int top = state->penY + m[kInner] - node->ascent;
    const int bottom = top + extent;
    // The sign's stroke grows with its height; in a scaled picture it is as
    // wide as the picture's other thin pens.
    CurrentPenState pen = state->port->GetPenState();
    pen.width = PrintAwarePenWidth(f(k));
    state->port->SetPenState(pen);
    // A short flat start, down to the foot, up to the top at the sign's full width, then the line
    // over the content to the right margin.
    const PointF sign[5] = {{f(x0), f(bottom - extent / 3)},
                            {f(x0 + w / 4), f(bottom - extent / 3)},
                            {f(x0 + w / 2), f(bottom - k)},
                            {f(x0 + w), f(top)},
                            {f(state->penX + node->width - m[kOuter]), f(top)}};
    state->port->PortDrawPolyline(sign);
  }
  PopStylePen(*state);
}

// Answers a position from 0 to count + 2, without looking inside the content: a point over it gets
// the position before or after it, whichever half of the whole width it lies in. The flag is
// written only past the middle of the closing bracket, and must not be null there.
int BracketHitTest(MfsNode** node, TextDrawState*, int x, int, int* flag) {
  const MfsNode* bracket = *node;
  const MfsNode* content = bracket->firstChild;
  const int count = content ? content->positions : 0;
  const int leftPart = content ? content->offsetX : AsBracket(*node)->leftOffset;
  const int rightPart = bracket->width - leftPart - (content ? content->width : 0);
  // Each bracket is split at its own middle: with a left part of 8, x = 4 still answers 0 and x =
  // 5 answers 1.
  if (2 * x < bracket->width) return 2 * x > leftPart ? 1 : 0;
  if (2 * (bracket->width - x) < rightPart) {
    *flag = 1;
    return count + 2;
  }
  return count + 1;
}

}  // namespace vgp
