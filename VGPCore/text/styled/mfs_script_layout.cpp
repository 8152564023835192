// Super- and subscripts measured, drawn, hit-tested and simplified: the script
// is set beside the base one level smaller, raised or lowered so that it keeps
// to the base's height where it can.

#include <algorithm>

#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/structure_part_box.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// The script's state: one level smaller, its font selected.
TextDrawState ScriptState(const TextDrawState& state, const MfsNode* script) {
  // Nothing is selected here: a caller selects the font of the returned state before using it and
  // selects its own font again afterwards.
  TextDrawState raised = state;
  raised.style[kStyleScriptLevel] = static_cast<int16_t>(raised.style[kStyleScriptLevel] + 1);
  raised.penX = MovePen(state.penX, script->offsetX);
  raised.penY = MovePen(state.penY, script->offsetY);
  return raised;
}

// Answers a position counted from the part's own start. The point is clamped into the part's box
// first, so a point beside it answers for the nearest edge; the inner max keeps the upper bound
// from falling below the lower one, which std::clamp requires.
int AnswerAt(MfsNode* part, TextDrawState* partState, int x, int y, int* flag) {
  const MfsNodeClass& cls = MfsClassOf(part);
  if (!cls.hitTest) return 0;
  const int px = std::clamp(x, 0, std::max(0, part->width));
  const int py = std::clamp(y, -part->textAscent, std::max(-part->textAscent, part->descent));
  MfsNode* answering = part;
  return cls.hitTest(&answering, partState, px, py, flag);
}

}  // namespace

int ScriptMeasure(MfsNode* node, TextDrawState*) {
  MfsNode* base = node->firstChild;
  MfsNode* script = base ? base->next : nullptr;
  const PartBox b = BoxOf(base);
  const PartBox s = BoxOf(script);
  int raise = 0;
  if (node->type == kMfsSuperscript) {
    // With a base ascent of 14 and a script of ascent 6 and descent 2, raise starts at 6; the
    // script's top would reach only 12, so raise becomes 8 and the tops meet. The last test keeps
    // the script's bottom from going below the baseline.
    raise = 3 * b.ascent / 7;
    if (s.ascent + raise < b.ascent) raise = b.ascent - s.ascent;
    if (raise - s.descent < 0) raise = s.descent;
  } else {
    // The script's top starts at half the base's ascent; if its bottom then ends above the base's,
    // it is lowered until the bottoms meet. Base 14 and 4, script 6 and 2: raise is 1, then -2.
    raise = b.ascent / 2 - s.ascent;
    if (raise - s.descent > -b.descent) raise = s.descent - b.descent;
  }
  if (base) {
    base->offsetX = 0;
    base->offsetY = 0;
  }
  if (script) {
    script->offsetX = static_cast<int16_t>(b.width);
    script->offsetY = static_cast<int16_t>(-raise);
  }
  const int ascent = std::max(s.ascent + raise, b.ascent);
  const int descent = std::max(b.descent, s.descent - raise);
  // The two extra positions are the steps into the script and out behind it: a base of 3 and a
  // script of 1 make 6, the script covering 4 to 5.
  return SetMfsBox(node, b.width + s.width, s.overhang, ascent, ascent, descent, b.positions + s.positions + 2);
}

void ScriptDraw(MfsNode* node, TextDrawState* state, const Rect16* clip) {
  MfsNode* base = node->firstChild;
  if (!base) return;
  const MfsNodeClass& baseClass = MfsClassOf(base);
  if (baseClass.draw) {
    TextDrawState baseState = *state;
    baseState.penX = MovePen(state->penX, base->offsetX);
    baseState.penY = MovePen(state->penY, base->offsetY);
    baseClass.draw(base, &baseState, clip);
  }
  MfsNode* script = base->next;
  if (!script || !MfsClassOf(script).draw) return;
  TextDrawState raised = ScriptState(*state, script);
  SelectStyleFont(raised);
  MfsClassOf(script).draw(script, &raised, clip);
  // The selected font outlives this call, so the outer one is put back for whatever is drawn next.
  SelectStyleFont(*state);
}

int ScriptHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag) {
  MfsNode* base = (*node)->firstChild;
  if (!base) return 0;
  MfsNode* script = base->next;
  const int b = base->positions;
  if (x < base->width) {
    if (y <= -base->ascent) return 2 * x > base->width ? b : 0;
    TextDrawState baseState = *state;
    return AnswerAt(base, &baseState, x, y, flag);
  }
  if (script) {
    const int sx = x - script->offsetX;
    const int sy = y - script->offsetY;
    if (sx >= 0 && sx < script->width && sy >= -script->ascent && sy < script->descent) {
      TextDrawState raised = ScriptState(*state, script);
      SelectStyleFont(raised);
      const int inScript = AnswerAt(script, &raised, sx, sy, flag);
      SelectStyleFont(*state);
      return b + 1 + inScript;
    }
    // Above or below the script its left half stands for the end of the base, its right half for
    // the position after the whole node.
    if (2 * sx < script->width) return b;
  }
  return (*node)->positions;
}

// The node may be freed here, so callers go on with the answer. The base is detached before that,
// so that it survives and can take the node's place under the parent.
MfsNode* ScriptNormalize(MfsNode* node, const MfsStyle&) {
  if (MfsNode* above = HoistCommonStyle(node)) return above;
  MfsNode* base = node->firstChild;
  MfsNode* script = base ? base->next : nullptr;
  if (!script || script->type != kMfsEmpty) return node;
  FreeMfsNode(script);
  DetachMfsNode(base);
  MfsNode* parent = node->parent;
  if (parent) ReplaceMfsChild(node, base, parent);
  FreeMfsNode(node);
  return base;
}

MfsNode* FractionNormalize(MfsNode* node, const MfsStyle&) {
  MfsNode* above = HoistCommonStyle(node);
  return above ? above : node;
}

}  // namespace vgp
