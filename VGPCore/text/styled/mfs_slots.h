/*
 * Declares the functions that carry out each operation for each kind of node; generic code reaches
 * them through the record that MfsClassOf answers and tests optional slots for null before
 * calling. Children are measured before their parent, which then stores each child's offset in the
 * child. Drawing and hit testing rely on those offsets and give a child a copy of the state with
 * the pen moved to it. Normalising may free the node passed in or put another above it, so a
 * caller has to go on with the node that is returned.
 */
#pragma once
// The operations that fill the slots of the node-class table, by class. Only
// the class table and the engine's own files use them.

#include <string>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// --- shared -----------------------------------------------------------------------
int ContainerBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent);
void DrawMfsChildren(MfsNode* node, TextDrawState* state, const Rect16* clip);
int ContainerVisitRange(MfsNode* node, MfsRangeVisit* visit);
int SumChildOffset(const MfsNode* node, const MfsNode* child);
void SumPositions(MfsNode* node);
void NoPositions(MfsNode* node);
void OnePosition(MfsNode* node);
bool AnyChildNeedsBrackets(const MfsNode* node);
bool AlwaysNeedsBrackets(const MfsNode* node);
bool NeverNeedsBrackets(const MfsNode* node);
bool AlwaysStructural(const MfsNode* node);
void ChildrenPlainText(const MfsNode* node, std::string* out, uint16_t flags);
void StyleNodePlainText(const MfsNode* node, std::string* out, uint16_t flags);

// --- row --------------------------------------------------------------------------
int RowMeasure(MfsNode* node, TextDrawState* state);
// Children share the position where they meet, so the answer is the child's own plus the positions
// of the children before it: in a row of 3 and 2 positions, position 1 of the second child is 4.
int RowHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag);
// Returns after the first change that succeeds, so one call need not finish the work. Three plain
// texts take three calls: the first joins two of them, the second joins the third, and the last
// frees the row and answers the one text left. The answer can also be a column that took the row
// in, or a style node above the row.
MfsNode* RowNormalize(MfsNode* node, const MfsStyle& inherited);
// The child whose right edge reaches the limit is tried first; with lastFitting the search then
// goes back to the left, without it on to the right with limit 0. For widths 40, 50, 30 and a
// limit of 100 the third child gets 10, then the second 60 and the first 100. False without
// outOfMemory means that no child could be broken.
bool RowBreakLine(MfsNode* node, MfsBreakRequest* request);
// When every child is a style node of one style (empty nodes between them
// allowed), a style node of that style goes above the node and the children
// lose theirs; answers the new node above, or null when nothing was hoisted.
MfsNode* HoistCommonStyle(MfsNode* node);

// --- column -----------------------------------------------------------------------
int ColumnBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent);
int ColumnMeasure(MfsNode* node, TextDrawState* state);
int ColumnInit(MfsNode* node);
void ColumnDestroy(MfsNode* node);
int ColumnVisitRange(MfsNode* node, MfsRangeVisit* visit);
// The edits across rows: removing takes the row breaks inside the range and joins
// the rest of the first and the last row; splitting makes two rows of one.
int RemoveColumnRange(MfsNode* node, MfsRangeVisit* visit);
int SplitColumnLine(MfsNode* node, MfsRangeVisit* visit);
int ColumnHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag);
int ColumnChildOffset(const MfsNode* node, const MfsNode* child);
MfsNode* ColumnNormalize(MfsNode* node, const MfsStyle& inherited);
int ColumnParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);
// ReparseMfsTree copies a tree by printing it and parsing the result, so what is written here has
// to be readable by the parser, or the copy comes back null.
void ColumnPrintContent(const MfsNode* node, MfsPrintState* state);
void ColumnPlainText(const MfsNode* node, std::string* out, uint16_t flags);
int ColumnClone(MfsNode* copy, const MfsNode* source);
void ColumnCountPositions(MfsNode* node);

// --- text, empty and envelope -----------------------------------------------------
int TextBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent);
int TextMeasure(MfsNode* node, TextDrawState* state);
void TextDraw(MfsNode* node, TextDrawState* state, const Rect16* clip);
void TextDestroy(MfsNode* node);
int TextVisitRange(MfsNode* node, MfsRangeVisit* visit);
// The point is relative to the node's own origin, with negative y above the baseline. Rows and
// scripts clamp it into the node's box before calling.
int TextHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag);
int TextParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);
void TextPrintContent(const MfsNode* node, MfsPrintState* state);
void TextPlainText(const MfsNode* node, std::string* out, uint16_t flags);
int TextClone(MfsNode* copy, const MfsNode* source);
bool TextNeedsBrackets(const MfsNode* node);
// keptNode may be set only when mayKeepNode came in; otherwise the row frees this node after
// taking both parts. In a row that is kept, a rest that is a text is not measured when
// firstAdvance is 0 or more: a text 300 wide with a firstAdvance of 120 leaves 180.
bool TextBreakLine(MfsNode* node, MfsBreakRequest* request);
void TextCountPositions(MfsNode* node);
int EmptyParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);
int EnvelopeParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);

// --- style node -------------------------------------------------------------------
int StyleNodeMeasure(MfsNode* node, TextDrawState* state);
// ScriptDraw draws its base without selecting a font, so drawing starts from the font of the given
// state already being selected; code that selects another for its children has to select that one
// again.
void StyleNodeDraw(MfsNode* node, TextDrawState* state, const Rect16* clip);
int StyleNodeVisitRange(MfsNode* node, MfsRangeVisit* visit);
int StyleNodeHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag);
bool StyleNodeStyleForChildren(const MfsNode* node, const MfsNode* child, MfsStyle* own);
MfsNode* StyleNodeNormalize(MfsNode* node, const MfsStyle& inherited);
int StyleNodeParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);
void StyleNodePrintContent(const MfsNode* node, MfsPrintState* state);
// Hoisting a style and pushing it into a column's rows both clone the style node without its
// children, so the copy has to carry the style by itself.
int StyleNodeClone(MfsNode* copy, const MfsNode* source);
bool StyleNodeBreakLine(MfsNode* node, MfsBreakRequest* request);

// --- symbol and the atomic leaves -------------------------------------------------
int SymbolMeasure(MfsNode* node, TextDrawState* state);
void SymbolDraw(MfsNode* node, TextDrawState* state, const Rect16* clip);
int AtomicVisitRange(MfsNode* node, MfsRangeVisit* visit);
int AtomicHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag);
int SymbolParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);
void SymbolPrintContent(const MfsNode* node, MfsPrintState* state);
void SymbolPlainTextSlot(const MfsNode* node, std::string* out, uint16_t flags);
int SymbolClone(MfsNode* copy, const MfsNode* source);
bool SymbolNeedsBrackets(const MfsNode* node);

// --- placeholder and choice -------------------------------------------------------
int PlaceholderParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);
int ChoiceBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent);
int ChoiceMeasure(MfsNode* node, TextDrawState* state);
void ChoiceDraw(MfsNode* node, TextDrawState* state, const Rect16* clip);
int ChoiceInit(MfsNode* node);
void ChoiceDestroy(MfsNode* node);
int ChoiceParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);
void ChoicePrintContent(const MfsNode* node, MfsPrintState* state);
void ChoicePlainText(const MfsNode* node, std::string* out, uint16_t flags);
int ChoiceClone(MfsNode* copy, const MfsNode* source);
bool ChoiceNeedsBrackets(const MfsNode* node);
void ChoiceCountPositions(MfsNode* node);

// --- graphic ----------------------------------------------------------------------
int GraphicBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent);
// A parent reads the width, ascent, descent and positions of its measured children, and hit
// testing their textAscent too, so the whole box has to be set here.
int GraphicMeasure(MfsNode* node, TextDrawState* state);
void GraphicDraw(MfsNode* node, TextDrawState* state, const Rect16* clip);
int GraphicInit(MfsNode* node);
void GraphicDestroy(MfsNode* node);
void GraphicPlainText(const MfsNode* node, std::string* out, uint16_t flags);
int GraphicClone(MfsNode* copy, const MfsNode* source);

// --- brackets, fractions and scripts: measuring, drawing and hit testing -----------
int BracketMeasure(MfsNode* node, TextDrawState* state);
void BracketDraw(MfsNode* node, TextDrawState* state, const Rect16* clip);
int BracketHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag);
int FractionMeasure(MfsNode* node, TextDrawState* state);
void FractionDraw(MfsNode* node, TextDrawState* state, const Rect16* clip);
int FractionHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag);
MfsNode* FractionNormalize(MfsNode* node, const MfsStyle& inherited);
int ScriptMeasure(MfsNode* node, TextDrawState* state);
void ScriptDraw(MfsNode* node, TextDrawState* state, const Rect16* clip);
int ScriptHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag);
MfsNode* ScriptNormalize(MfsNode* node, const MfsStyle& inherited);

// --- brackets, fractions and scripts (their text form and caret stops) ------------
// Finding, inserting, removing and splitting at their own caret stops; the other
// operations walk their parts.
int StructureVisitRange(MfsNode* node, MfsRangeVisit* visit);
int ParseMfsGenericNode(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);
int BracketChildOffset(const MfsNode* node, const MfsNode* child);
int FractionChildOffset(const MfsNode* node, const MfsNode* child);
int ScriptChildOffset(const MfsNode* node, const MfsNode* child);
// RowMeasure asks with firstLine 1 how a child begins and with 0 how it ends; a nonzero answer
// counts as text, 0 as a structure to be centred. After a text with a textAscent of 12, a child
// answering 0 is raised by 6, and a following text of the same textAscent comes back down to 0.
int FractionBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent);
int ScriptBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent);
// The answer depends on the child: layout raises the script level for the script but not for the
// base, so at level 0 outside, a script is at 1 and a script inside that one at 2.
bool ScriptStyleForChildren(const MfsNode* node, const MfsNode* child, MfsStyle* own);
int BracketClone(MfsNode* copy, const MfsNode* source);
int FractionClone(MfsNode* copy, const MfsNode* source);
bool BaseNeedsBrackets(const MfsNode* node);
void BracketCountPositions(MfsNode* node);
void FractionCountPositions(MfsNode* node);
// The count has to match the one ScriptMeasure stores, base plus script plus 2, because
// ScriptHitTest answers in that numbering.
void ScriptCountPositions(MfsNode* node);
void BracketPlainText(const MfsNode* node, std::string* out, uint16_t flags);
void FractionPlainText(const MfsNode* node, std::string* out, uint16_t flags);
void SuperscriptPlainText(const MfsNode* node, std::string* out, uint16_t flags);
void SubscriptPlainText(const MfsNode* node, std::string* out, uint16_t flags);
MfsNode* CreateEmptyRoundBracket(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue);
MfsNode* CreateEmptySquareBracket(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue);
MfsNode* CreateEmptyCurlyBracket(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue);
MfsNode* CreateEmptyBars(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue);
MfsNode* CreateEmptyRadical(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue);
MfsNode* CreateEmptyFraction(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue);
MfsNode* CreateEmptySuperscript(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue);
MfsNode* CreateEmptySubscript(MfsNode** first, MfsNode** last, MfsNode** caret, int32_t userValue);

}  // namespace vgp
