// Token captions: plain texts for the characters, the styled name of a
// function with its bracket, the name caption of a value or called function.

#include "VGPCore/interaction/calculator/calculator_captions.h"

#include <algorithm>
#include <limits>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "VGPCore/values/expressions/token_text.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Builds the styled text tree that shows one calculator token, and measures it. The token's class
// decides the tree, the item keeps it so that later calls reuse it, and measuring lays the kept
// tree out in one shared formula style. Variable names and parent names come from the open
// calculator's state, so no caption is built while none is open.
constexpr int kFunctionList = 14;
constexpr int kStyledFunctionNames = 13;
constexpr int kFormVariableNames = 32;
constexpr char16_t kPiSymbol = u'\u03C0';
constexpr char16_t kThetaSymbol = u'\u03B8';

// Takes over both nodes: on failure it frees whichever exists and answers null, so callers can
// pass freshly made nodes without checking them.
MfsNode* RowOf(MfsNode* first, MfsNode* second) {
  if (!first || !second) {
    if (first) FreeMfsNode(first);
    if (second) FreeMfsNode(second);
    return nullptr;
  }
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) {
    FreeMfsNode(first);
    FreeMfsNode(second);
    return nullptr;
  }
  AttachMfsChild(row, first);
  AttachMfsChild(row, second);
  return row;
}

// Answers null when the token's operand lies past the end of the list; the caption then shows a
// question mark.
GObj* ValueListObject(const CalculatorState& state, ExpressionToken t) {
  size_t count = 0;
  ListItem* items = PointerList_Items(state.valueList, &count);
  const size_t index = token::OperandOf(t);
  return index < count ? static_cast<GObj*>(items[index]) : nullptr;
}

// Theta comes from a constant; the other forms read the string list at 32 plus the form, so form 1
// reads entry 33.
MfsNode* VariableCaption(uint32_t form) {
  if (form == kFormPolarOfTheta) return ApplyItalicLabelStyle(CreateTextNode(nullptr, std::u16string(1, kThetaSymbol)));
  return ApplyItalicLabelStyle(
      CreateTextNode(nullptr, GetListString(kFunctionList, kFormVariableNames + static_cast<int>(form))));
}

constexpr int16_t kFormulaSize = 14;

MfsStyle DefaultFormulaStyle() {
  MfsStyle style;
  for (int field = 0; field < kStyleScriptLevel; ++field) style[field] = 1;
  // Set after the loop, so that the fill with ones cannot overwrite the size.
  style[kStyleSize] = kFormulaSize;
  return style;
}

// Made on first use and then shared, so a change through the setter reaches each later measure and
// drawing.
MfsStyle& FormulaStyle() {
  static MfsStyle style = DefaultFormulaStyle();
  return style;
}

// Clamps before narrowing, so that 40000 becomes 32767 instead of wrapping to a negative measure.
int16_t Short(int32_t v) {
  return static_cast<int16_t>(std::clamp<int32_t>(v, 0, std::numeric_limits<int16_t>::max()));
}

}  // namespace

const MfsStyle& CalculatorTextStyle() { return FormulaStyle(); }

void SetCalculatorTextStyle(const MfsStyle& style) { FormulaStyle() = style.IsEmpty() ? DefaultFormulaStyle() : style; }

MfsNode* CreateTokenCaption(ExpressionToken t) {
  const CalculatorState* state = OpenCalculator();
  if (!state) return nullptr;
  const ExpressionToken tokenClass = token::ClassOf(t);
  if (t == token::kPi) return CreateTextNode(nullptr, std::u16string(1, kPiSymbol));
  if (t == token::kVariable) return VariableCaption(state->form);
  if (token::IsBinaryOperator(t)) {
    return CreateTextNode(nullptr, u" " + GetInfixTokenText(t, nullptr, false) + u" ");
  }
  if (token::IsKnownFunction(t)) {
    MfsNode* name = ParseStringListMfs(kFunctionList, kStyledFunctionNames + token::OperandOf(t));
    // The parsed name may be null; RowOf then frees the bracket node.
    return RowOf(name, CreateTextNode(nullptr, u"("));
  }
  if (tokenClass == token::kParentValue || tokenClass == token::kFunctionCall) {
    GObj* object = ValueListObject(*state, t);
    MfsNode* name = object ? NameCaptionOf(object) : CreateTextNode(nullptr, u"?");
    if (tokenClass == token::kParentValue) return name;
    // A called function keeps its bracket even when its object is not found, and then reads "?(".
    return RowOf(name, CreateTextNode(nullptr, u"("));
  }
  std::u16string text = GetInfixTokenText(t, nullptr, false);
  if (text.empty()) text = u"?";
  return CreateTextNode(nullptr, text);
}

MfsNode* CalculatorItemCaption(CalculatorState& state, size_t index) {
  if (index >= state.items.size()) return nullptr;
  CalculatorTokenItem& item = state.items[index];
  // Items and tokens run in parallel, so the index checked against the items also serves the
  // tokens. A null result is not remembered as built, and the next call tries again.
  if (!item.caption) item.caption = CreateTokenCaption(state.tokens[index]);
  return item.caption;
}

CalculatorCaptionSize MeasureCalculatorCaption(CalculatorState& state, size_t index, GraphicsPort* port) {
  MfsNode* caption = CalculatorItemCaption(state, index);
  // Declared at function level because the draw state keeps its port pointer until the layout is
  // done.
  ScopedMeasuringPort measuring;
  TextDrawState draw;
  draw.port = port ? port : measuring.Port();
  if (!caption || !draw.port) return {};
  draw.style = CalculatorTextStyle();
  LayoutMfsTree(caption, draw);
  return {Short(caption->width), Short(caption->ascent + caption->descent), Short(caption->ascent)};
}

}  // namespace vgp
