// Fractions measured, drawn and hit-tested: the bar sits on the fraction's
// baseline, the numerator above it and the denominator below, both centred.

#include <algorithm>

#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/structure_metrics.h"
#include "VGPCore/text/styled/structure_part_box.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// Places a fraction's first child above the bar and its second below, draws the bar and maps
// points to caret positions. Measuring reads the boxes of the parts without laying them out, and
// stores the bar thickness that drawing and hit-testing use afterwards. Positions run through the
// numerator, then the denominator: with 2 and 3 positions inside, the numerator answers from 1,
// the denominator from 4, and the total is 8. Either part may be missing.
MfsFractionNode* AsFraction(MfsNode* node) { return static_cast<MfsFractionNode*>(node); }

// A part answers a point in its own frame, clamped into its box.
int PartHitTest(MfsNode* part, TextDrawState* state, int x, int y, int* flag) {
  const MfsNodeClass& cls = MfsClassOf(part);
  // A part that cannot hit-test answers its first position.
  if (!cls.hitTest) return 0;
  TextDrawState partState = *state;
  partState.penX = MovePen(state->penX, part->offsetX);
  partState.penY = MovePen(state->penY, part->offsetY);
  const int px = std::clamp(x - part->offsetX, 0, std::max(0, part->width));
  const int py = std::clamp(y - part->offsetY, -part->textAscent, std::max(-part->textAscent, part->descent));
  MfsNode* answering = part;
  return cls.hitTest(&answering, &partState, px, py, flag);
}

}  // namespace

int FractionMeasure(MfsNode* node, TextDrawState* state) {
  MfsFractionNode* fraction = AsFraction(node);
  MfsNode* numerator = node->firstChild;
  MfsNode* denominator = numerator ? numerator->next : nullptr;
  const PartBox n = BoxOf(numerator);
  const PartBox d = BoxOf(denominator);
  const MfsStructureMetrics& rules = CurrentStructureMetrics();
  const int size = ScaledFontSize(state->style);
  // Sizes under 25 use the thin line; from there the bar grows with the font, so 36 gives 3.
  const int t = size < 25 ? rules.thinLine : size / 12;
  const int inner = std::max(n.width + n.overhang, d.width + d.overhang);
  // The bar reaches past the wider part by 1/32 of its width, at least 2: a width of 160 gives 5,
  // and 40 gives 2.
  const int m = std::max(2, inner / 32);
  fraction->barThickness = t;
  fraction->sideExtension = m;
  const int width = inner + 2 * (m + rules.margin);
  // The bar's halves are rounded apart so that they add up to t: a thickness of 3 puts 1 above the
  // baseline and 2 below. FractionDraw starts the bar at the same t / 2.
  const int ascent = t / 2 + n.ascent + n.descent + rules.gap;
  const int descent = (t + 1) / 2 + d.ascent + d.descent + rules.gap;
  if (numerator) {
    numerator->offsetX = static_cast<int16_t>((width - n.width) / 2);
    // The numerator's bottom edge, not its baseline, ends one gap above the bar.
    numerator->offsetY = static_cast<int16_t>(-(n.descent + t / 2 + rules.gap));
  }
  if (denominator) {
    denominator->offsetX = static_cast<int16_t>((width - d.width) / 2);
    denominator->offsetY = static_cast<int16_t>((t + 1) / 2 + d.ascent + rules.gap);
  }
  return SetMfsBox(node, width, 0, ascent, ascent, descent, n.positions + d.positions + 3);
}

void FractionDraw(MfsNode* node, TextDrawState* state, const Rect16* clip) {
  DrawMfsChildren(node, state, clip);
  const int t = AsFraction(node)->barThickness;
  const int margin = CurrentStructureMetrics().margin;
  auto f = [](int v) { return static_cast<float>(v); };
  const int top = state->penY - t / 2;
  PushDefaultStylePen(*state);
  state->port->PortFillRect({f(state->penX + margin), f(top), f(state->penX + node->width - margin), f(top + t)});
  PopStylePen(*state);
}

int FractionHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag) {
  MfsNode* numerator = (*node)->firstChild;
  MfsNode* denominator = numerator ? numerator->next : nullptr;
  const int n = numerator ? numerator->positions : 0;
  const int band = AsFraction(*node)->barThickness / 2 + CurrentStructureMetrics().gap;
  // The bar and its gaps belong to neither part: below the baseline the answer is the
  // denominator's start, otherwise the numerator's end.
  if (y >= -band && y <= band) return y > 0 ? n + 2 : n + 1;
  if (y < 0) return numerator ? 1 + PartHitTest(numerator, state, x, y, flag) : 1;
  return denominator ? n + 2 + PartHitTest(denominator, state, x, y, flag) : n + 2;
}

}  // namespace vgp
