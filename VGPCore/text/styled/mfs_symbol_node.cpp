// Symbol leaves, and the caret behaviour shared by every atomic leaf (symbol,
// choice, graphic): one position, the caret at the left edge.

#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/overscore_decorations.h"
#include "VGPCore/text/styled/symbol_glyphs.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {
// Measures, draws and copies symbol leaves, and answers range visits and hit tests for leaves that
// count as a single position. Measuring stores the box that drawing, highlighting, the caret and
// hit testing read later, so it has to come first. In a range visit the operation selects the
// answer: some end the visit with a result, others let it continue to further nodes.
int CodeOf(const MfsNode* node) { return static_cast<const MfsSymbolNode*>(node)->code; }
}  // namespace

int SymbolMeasure(MfsNode* node, TextDrawState* state) {
  const PortFontMetrics metrics = StateFontMetrics(*state);
  const int width = MeasureSymbolGlyph(*state, metrics.ascent, CodeOf(node));
  const int overhang = state->style[kStyleSlant] == 2 ? metrics.ascent / 8 + 1 : 0;
  // Only the full ascent grows by the decoration; the plain font ascent is stored beside it, so
  // the glyph and the caret keep their height under a bar or hat.
  const int ascent = metrics.ascent + DecorationExtraHeight(state->style, width);
  return SetMfsBox(node, width, overhang, metrics.ascent, ascent, metrics.descent, 1);
}

void SymbolDraw(MfsNode* node, TextDrawState* state, const Rect16*) {
  DrawSymbolGlyph(*state, CodeOf(node), node->textAscent, node->descent);
  DrawDecoration(*state, node->ascent, node->width);
}

int SymbolClone(MfsNode* copy, const MfsNode* source) {
  static_cast<MfsSymbolNode*>(copy)->code = CodeOf(source);
  return 1;
}

// A code that is not listed answers true, so a new symbol gets brackets until it is added here.
bool SymbolNeedsBrackets(const MfsNode* node) {
  switch (CodeOf(node)) {
    case 0x3F:  // ?
    case 0x61:  // alpha
    case 0x62:  // beta
    case 0x65:  // epsilon
    case 0x67:  // gamma
    case 0x6A:  // phi
    case 0x70:  // pi
    case 0x71:  // theta
    case 0xA5:  // infinity
    case 0xB0:  // degree
    case 0xD0:  // angle
      return false;
    default:
      return true;
  }
}

int AtomicVisitRange(MfsNode* node, MfsRangeVisit* visit) {
  TextDrawState& state = visit->state;
  switch (visit->operation) {
    case kRangeHighlight:
      // The range is half open: a leaf at position 5 is filled for 5 to 6 but not for 3 to 5.
      if (visit->start <= visit->position && visit->position < visit->end) {
        FillHighlightRect(state, Rect16{state.penX, static_cast<int16_t>(state.penY - node->ascent),
                                        static_cast<int16_t>(state.penX + node->width),
                                        static_cast<int16_t>(state.penY + node->descent)});
      }
      return kVisitContinue;
    case kRangeWord:
      // Starts with the leaf's own position and lets the neighbours widen the word on both sides.
      visit->foundStart = visit->position;
      visit->foundEnd = visit->position + 1;
      ExtendWordBackward(node, &visit->foundStart);
      ExtendWordForward(node, &visit->foundEnd);
      visit->found = true;
      return kVisitDone;
    case kRangeCaret:
      visit->caretTop = {state.penX, static_cast<int16_t>(state.penY - node->textAscent)};
      visit->caretBottom = {state.penX, static_cast<int16_t>(state.penY + node->descent)};
      AdjustCaretForStyle(state.style, &visit->caretTop, &visit->caretBottom);
      visit->found = true;
      return kVisitDone;
    case kRangeFind:
      visit->leaf = node;
      visit->atStart = true;
      visit->found = true;
      return kVisitDone;
    case kRangeInsert:
      // The flag is true when the insertion point lies past the leaf, so the new content goes
      // after it.
      return visit->edit ? InsertNextToMfsNode(node, visit->start > visit->position, visit) : kVisitContinue;
    case kRangeSplit:
      // The flag runs the other way from insertion: true means the split falls before the leaf.
      return visit->edit ? SplitMfsNodeAtEdge(node, visit->start <= visit->position, visit) : kVisitContinue;
    case kRangeApplyStyle:
    case kRangeAlign:
    case kRangeQueryStyle:
      return visit->leafVisitor ? visit->leafVisitor(node, visit) : kVisitContinue;
    default:
      return kVisitContinue;
  }
}

// Returns the nearer edge, 0 for left and 1 for right. With width 10, x of 5 still gives 0 and 6
// gives 1.
int AtomicHitTest(MfsNode** node, TextDrawState*, int x, int, int*) { return 2 * x > (*node)->width ? 1 : 0; }

}  // namespace vgp
