// Brackets, radicals, fractions and scripts: their caret stops, their place in
// plain text and their empty forms. The editor treats each as one unit.

#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp {

namespace {

// Gives brackets, radicals, fractions and scripts their caret arithmetic, plain text, cloning and
// empty forms. A structure's positions are its children's positions plus the stops it adds itself,
// and the child offset functions place the children inside that span, so the two sets must change
// together. The children's counts have to be up to date before the structure's own count is taken.
// Questions about baseline, plain text and brackets pass down to a child through its class slots,
// which may be null.
int PositionsOf(const MfsNode* node) { return node ? node->positions : 0; }

// Null for a structure with one child as well as for an empty one; PositionsOf and PlainTextOf
// accept that null.
MfsNode* Second(const MfsNode* node) { return node->firstChild ? node->firstChild->next : nullptr; }

void PlainTextOf(const MfsNode* node, std::string* out, uint16_t flags) {
  if (!node) return;
  const MfsNodeClass& cls = MfsClassOf(node);
  if (cls.plainText) cls.plainText(node, out, flags);
}

// A structure whose parts are text nodes holding "?".
MfsNode* CreateEmptyStructure(int type, int parts, MfsNode** first, MfsNode** last, MfsNode** caret,
                              int32_t userValue) {
  MfsNode* node = CreateMfsNode(type, nullptr, userValue);
  if (!node) return nullptr;
  // Two slots, so parts must be 1 or 2.
  MfsNode* made[2] = {nullptr, nullptr};
  for (int i = 0; i < parts; ++i) {
    made[i] = CreateQueryTextNode(node, 0);
    if (!made[i]) {
      // A part made earlier already hangs under node, so it is not freed on its own. The out
      // pointers stay unwritten.
      FreeMfsNode(node);
      return nullptr;
    }
  }
  if (first) *first = made[0];
  if (last) *last = made[parts - 1];
  if (caret) *caret = made[0];
  return node;
}

}  // namespace

int BracketChildOffset(const MfsNode* node, const MfsNode*) { return MfsStartPosition(node) + 1; }

// One stop lies before the first child and one between the two. With "?" in both places and start
// 10, the children begin at 11 and 13, and the count of 5 ends the fraction at 15.
int FractionChildOffset(const MfsNode* node, const MfsNode* child) {
  const int start = MfsStartPosition(node);
  return child == node->firstChild ? start + 1 : start + PositionsOf(node->firstChild) + 2;
}

// The base shares the structure's own start, with no stop before it. For "x" with script "12" at
// 10, the base begins at 10, the script at 12, and the count is 5.
int ScriptChildOffset(const MfsNode* node, const MfsNode* child) {
  const int start = MfsStartPosition(node);
  return child == node->firstChild ? start : start + PositionsOf(node->firstChild) + 1;
}

int FractionBaseline(const MfsNode* node, int, int*, int* textAscent) {
  *textAscent = node->textAscent;
  return 0;
}

// Follows first children down until a node other than a script answers, so a script on a script
// aligns on the innermost base.
int ScriptBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent) {
  const MfsNode* base = node->firstChild;
  if (!base) {
    *textAscent = node->textAscent;
    return 0;
  }
  // Offsets add up over nested scripts, so the caller must have set yOffset beforehand.
  if (!firstLine) *yOffset += base->offsetY;
  const MfsNodeClass& cls = MfsClassOf(base);
  if (!cls.baseline) {
    *textAscent = base->textAscent;
    return 0;
  }
  return cls.baseline(base, firstLine, yOffset, textAscent);
}

// The base keeps the enclosing style. The script inherits every field and adds one level, so a
// script within a script reaches level 2.
bool ScriptStyleForChildren(const MfsNode* node, const MfsNode* child, MfsStyle* own) {
  if (child == node->firstChild) return false;
  *own = MfsStyle{};
  (*own)[kStyleScriptLevel] = 1;
  return true;
}

// Copies only the fields a bracket adds to a node and leaves the children alone. The casts are
// unchecked, so both nodes must be bracket records.
int BracketClone(MfsNode* copy, const MfsNode* source) {
  auto* to = static_cast<MfsBracketNode*>(copy);
  const auto* from = static_cast<const MfsBracketNode*>(source);
  to->mode = from->mode;
  to->leftOffset = from->leftOffset;
  for (int i = 0; i < 6; ++i) to->metrics[i] = from->metrics[i];
  return 1;
}

int FractionClone(MfsNode* copy, const MfsNode* source) {
  auto* to = static_cast<MfsFractionNode*>(copy);
  const auto* from = static_cast<const MfsFractionNode*>(source);
  to->barThickness = from->barThickness;
  to->sideExtension = from->sideExtension;
  return 1;
}

bool BaseNeedsBrackets(const MfsNode* node) {
  const MfsNode* base = node->firstChild;
  if (!base) return false;
  const MfsNodeClass& cls = MfsClassOf(base);
  return cls.needsBrackets && cls.needsBrackets(base);
}

// Content "ab" gives 4, and a bracket with no child still has 2.
void BracketCountPositions(MfsNode* node) { node->positions = PositionsOf(node->firstChild) + 2; }

void FractionCountPositions(MfsNode* node) {
  node->positions = PositionsOf(node->firstChild) + PositionsOf(Second(node)) + 3;
}

void ScriptCountPositions(MfsNode* node) {
  node->positions = PositionsOf(node->firstChild) + PositionsOf(Second(node)) + 2;
}

void BracketPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  if (node->type == kMfsRadical) {
    out->append("\xE2\x88\x9A(");  // U+221A
  } else {
    char16_t opening = 0;
    char16_t closing = 0;
    BracketCharacters(node->type, &opening, &closing);
    // The cast keeps one byte, so the character must be ASCII to fit the UTF-8 that the radical
    // sign is written in.
    out->push_back(static_cast<char>(opening));
  }
  for (const MfsNode* c = node->firstChild; c; c = c->next) PlainTextOf(c, out, flags);
  char16_t opening = 0;
  char16_t closing = 0;
  BracketCharacters(node->type, &opening, &closing);
  out->push_back(static_cast<char>(closing));
}

// The outer parentheses keep the grouping when structures nest: 1/2 over 3 becomes ((1/2)/3). A
// missing child leaves its side empty.
void FractionPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  out->push_back('(');
  PlainTextOf(node->firstChild, out, flags);
  out->push_back('/');
  PlainTextOf(Second(node), out, flags);
  out->push_back(')');
}

void SuperscriptPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  out->push_back('(');
  PlainTextOf(node->firstChild, out, flags);
  out->push_back('^');
  PlainTextOf(Second(node), out, flags);
  out->push_back(')');
}

// "x" with script "1" becomes x[1]; without a second child only the base is written.
void SubscriptPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  PlainTextOf(node->firstChild, out, flags);
  if (const MfsNode* script = Second(node)) {
    out->push_back('[');
    PlainTextOf(script, out, flags);
    out->push_back(']');
  }
}

MfsNode* CreateEmptyRoundBracket(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue) {
  return CreateEmptyStructure(kMfsRoundBracket, 1, first, last, caret, userValue);
}
MfsNode* CreateEmptySquareBracket(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue) {
  return CreateEmptyStructure(kMfsSquareBracket, 1, first, last, caret, userValue);
}
MfsNode* CreateEmptyCurlyBracket(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue) {
  return CreateEmptyStructure(kMfsCurlyBracket, 1, first, last, caret, userValue);
}
MfsNode* CreateEmptyBars(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue) {
  return CreateEmptyStructure(kMfsBars, 1, first, last, caret, userValue);
}
MfsNode* CreateEmptyRadical(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue) {
  return CreateEmptyStructure(kMfsRadical, 1, first, last, caret, userValue);
}
// The first part goes to both first and caret, the second to last.
MfsNode* CreateEmptyFraction(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue) {
  return CreateEmptyStructure(kMfsFraction, 2, first, last, caret, userValue);
}
MfsNode* CreateEmptySuperscript(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue) {
  return CreateEmptyStructure(kMfsSuperscript, 2, first, last, caret, userValue);
}
MfsNode* CreateEmptySubscript(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue) {
  return CreateEmptyStructure(kMfsSubscript, 2, first, last, caret, userValue);
}

}  // namespace vgp
