// The calculator's preview. An unfinished expression is shown as far as it
// goes, with its missing brackets supplied; a calculation that compiles
// whole also shows its value and unit. The value uses the core's plain
// number text: three decimals (more for small values), trailing zeros
// trimmed, and always the point as the decimal character, as the tokens are
// shown.

#include "VGPCore/interaction/calculator/calculator_preview.h"

#include <string>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/calculator/calculator_display.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/text/captions/expression_caption.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/expressions/expression_evaluator.h"
#include "VGPCore/values/expressions/token_text.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Builds the row of styled nodes that shows the expression being typed, or a list of completions
// while a name is being typed. BuildCalculatorResult compiles the tokens with closing brackets
// supplied, drops tokens from the end while that fails, and appends the left side, expression,
// value, unit and note to one row. The expression shown comes from this possibly shortened
// attempt, while the value and the note depend on state.compileResult, which
// UpdateCalculatorKeyStates must have set for the same tokens. Each run also renews the preview's
// parents, stamp sum and timer in the calculator's state.
constexpr int kFunctionList = 14;
constexpr int kUnfinishedNote = 29;
constexpr int kUndefinedValue = 30;
constexpr int kValueTemplate = 31;
constexpr int kCompletionFrame = 46;
constexpr int kCompletionLine = 47;
constexpr int kTabHint = 48;
constexpr int kNumberCapacity = 64;

std::u16string Replace(std::u16string text, std::u16string_view placeholder, std::u16string_view with) {
  const size_t at = text.find(placeholder);
  if (at != std::u16string::npos) text.replace(at, placeholder.size(), with);
  return text;
}

// A text node's source; a name that the source cannot quote is not shown.
bool Quoted(std::u16string_view text, std::u16string* out) {
  // These characters would end the quoted text or start a tag in the source. On refusal out is
  // left untouched; an empty text succeeds and gives no node at all.
  if (text.find_first_of(u"'<>") != std::u16string_view::npos) return false;
  *out = text.empty() ? std::u16string() : u"<T'" + std::u16string(text) + u"'>";
  return true;
}

MfsNode* Parse(const std::u16string& source) {
  MfsNode* root = nullptr;
  const int result = ParseMfs(nullptr, &root, source);
  if (result != 0 && result != 1) return nullptr;
  return root;
}

// Each line splits a name in three: with "ar" typed, "area" gives "ar", "e" and "a". The first
// part is taken from the typed text and the others from the name by position alone, so the
// completions are expected to begin with what was typed.
MfsNode* CompletionList(const CalculatorState& state) {
  const std::u16string& typed = state.typed;
  std::u16string column;
  for (size_t i = 0; i < state.completionCount; ++i) {
    const std::u16string& name = state.completions[i];
    std::u16string soFar, next, rest;
    if (!Quoted(typed, &soFar)) continue;
    if (name.size() > typed.size()) {
      if (!Quoted(name.substr(typed.size(), 1), &next) || !Quoted(name.substr(typed.size() + 1), &rest)) continue;
    } else {
      // Nothing is left to type, so the hint takes the place of the next letter. It goes in
      // unquoted and is read as styled source.
      next = GetListString(kFunctionList, kTabHint);
    }
    std::u16string line = GetListString(kFunctionList, kCompletionLine);
    line = Replace(Replace(Replace(line, u"<%1>", soFar), u"<%2>", next), u"<%3>", rest);
    // A trial parse of each line: one that fails is left out, so a single bad name cannot spoil
    // the whole list.
    if (MfsNode* check = Parse(line)) {
      FreeMfsNode(check);
      column += line;
    }
  }
  // The lines stand one under another in a column: side by side in the
  // frame's bracket they would be drawn over each other.
  if (!column.empty()) column = u"<VL" + column + u">";
  // With no usable line the frame is still built, with nothing in place of <%0>.
  return Parse(Replace(GetListString(kFunctionList, kCompletionFrame), u"<%0>", column));
}

// A number, optionally signed, of digits, points and units only.
bool JustANumber(const std::vector<ExpressionToken>& tokens) {
  // One leading minus is passed over, and a minus alone or no tokens at all is not a number. Only
  // the kinds of token are looked at, not their order; -3.5 qualifies and 2+3 does not.
  size_t i = tokens.empty() || tokens[0] != token::kSubtract ? 0 : 1;
  if (i == tokens.size()) return false;
  for (; i < tokens.size(); ++i) {
    const ExpressionToken t = tokens[i];
    if (!token::IsDigit(t) && t != token::kPoint && !token::IsAngleUnit(t) && !token::IsDistanceUnit(t)) return false;
  }
  return true;
}

// The index counts in the vector of parents the compiled expression uses, not in valueList. That
// vector must stay alive while the captions are built.
MfsNode* ParentCaption(void* userData, size_t index) {
  const auto& parents = *static_cast<const std::vector<GObj*>*>(userData);
  return index < parents.size() ? NameCaptionOf(parents[index]) : nullptr;
}

// The compiled expression and its parents are read only when the outcome is kCompileOk.
struct Attempt {
  CompileOutcome outcome;
  CompiledExpression compiled;
  CompiledParents parents;
};

// Compiles the first `length` tokens, supplying closing brackets while only
// they are missing.
Attempt CompileWithBrackets(const CalculatorState& state, size_t length, const CompileRequest& request) {
  Attempt attempt;
  // The brackets are added to a copy, so the calculator's own tokens stay as typed. "(2*(3" needs
  // two rounds; when the limit is used up the result is still kCompileMissingClose, and the caller
  // shortens the expression.
  InfixExpression work{state.form, {state.tokens.begin(), state.tokens.begin() + static_cast<std::ptrdiff_t>(length)}};
  attempt.outcome = CompileExpression(work, request, attempt.compiled, attempt.parents);
  for (size_t added = 0; attempt.outcome.result == kCompileMissingClose && added < kCalculatorSuppliedBrackets;
       ++added) {
    work.tokens.push_back(token::kCloseBracket);
    attempt.outcome = CompileExpression(work, request, attempt.compiled, attempt.parents);
  }
  return attempt;
}

void Append(MfsNode* row, MfsNode* node) {
  if (node) AttachMfsChild(row, node);
}

// "f(x) = " for a named function, "y = " otherwise, "name = " for a named
// calculation.
std::u16string LeftSide(const CalculatorState& state, std::u16string* variable) {
  std::u16string result;
  GetFormVariableNames(variable, state.form, &result);
  if (!FormHasVariable(state.form)) return state.name;
  if (state.named && !state.name.empty()) return state.name;
  // An empty variable tells the caller to write the plain "y = " and not the form with an
  // argument.
  variable->clear();
  return result;
}

}  // namespace

MfsNode* BuildCalculatorResult() {
  CalculatorState* state = OpenCalculator();
  if (!state) return nullptr;
  state->previewRefresh = false;
  // The old parents and timer are dropped before any return, so a completion list or an expression
  // that does not compile leaves none from an earlier preview.
  PointerList_Free(&state->previewParents);
  state->previewTimerRunning = false;
  if (!state->typed.empty() && state->completionShown) return CompletionList(*state);

  size_t count = 0;
  ListItem* items = PointerList_Items(state->valueList, &count);
  std::vector<GObj*> values;
  // Empty slots are copied too, so that positions here equal those in valueList, which the tokens
  // carry as operands.
  for (size_t i = 0; i < count; ++i) values.push_back(static_cast<GObj*>(items[i]));
  const SketchExpressionParents listed(values.data(), values.size());
  CompileRequest request;
  request.parents = values.empty() ? nullptr : &listed;
  request.units = CurrentSketchUnits();

  size_t length = state->tokens.size();
  Attempt attempt = CompileWithBrackets(*state, length, request);
  // Shortens from the end until something compiles: "2+3*" loses its last token and shows 2+3. It
  // stops at two tokens, so "2+" is not cut to "2" and leaves only the note. The range test relies
  // on the order of the CompileResult values.
  while (attempt.outcome.result >= kCompileMissingClose && attempt.outcome.result <= kCompileUnexpectedToken &&
         length > 2) {
    --length;
    attempt = CompileWithBrackets(*state, length, request);
  }

  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return nullptr;
  std::u16string variable;
  const std::u16string name = LeftSide(*state, &variable);
  const bool function = FormHasVariable(state->form);
  const bool number = JustANumber(state->tokens);
  // This is the verdict on the tokens as typed, so an expression that needed a supplied bracket or
  // lost a token is shown without a value.
  const bool whole = state->compileResult == kCompileOk;
  std::vector<GObj*> parents;
  if (attempt.outcome.result == kCompileOk) {
    // Sources are positions in values, and the parents are gathered in the compiled expression's
    // order: sources 4 and 1 give values[4], then values[1]. Sources outside the list are skipped.
    for (int32_t source : attempt.parents.sources) {
      if (source >= 0 && static_cast<size_t>(source) < values.size())
        parents.push_back(values[static_cast<size_t>(source)]);
    }
    PointerList_FromItems(parents, &state->previewParents);
    ExpressionCaptionContext context;
    context.expression = &attempt.compiled;
    context.parents = parents.data();
    context.parentCount = parents.size();
    context.parentCaption = &ParentCaption;
    context.userData = &parents;
    std::u16string formVariable;
    GetFormVariableNames(&formVariable, state->form, nullptr);
    context.variable = formVariable;
    // A calculation gets its name in front only when it is a plain number, as in "a = 5"; a
    // function gets its left side in either notation.
    const bool withLeft = function || (number && !name.empty());
    if (withLeft && !variable.empty()) {
      Append(row, BuildEquationCaption(context, name, variable, nullptr));
    } else {
      // A left side without a variable is the bare name: "y = ", "a = ".
      if (withLeft) Append(row, CreateTextNode(nullptr, name + u" = "));
      Append(row, BuildWholeExpressionCaption(context, nullptr));
    }
    // A plain number would only repeat itself as its value, and a function has no single value to
    // show.
    if (!function && whole && !number) {
      const SketchExpressionParents used(parents.data(), parents.size());
      double value = 0;
      // Evaluation takes the gathered parents, not the whole list, because the compiled expression
      // numbers its parents in that order.
      if (EvaluateExpression(attempt.compiled, used, nullptr, request.units, &value)) {
        std::u16string number;
        Quoted(FormatNumberText(value, kNumberCapacity, 0), &number);
        Append(row,
               Parse(Replace(Replace(GetListString(kFunctionList, kValueTemplate), u"<%V>", number), u"<%U>", u"")));
        const ExpressionUnits units = attempt.compiled.units;
        // The template's unit placeholder was blanked above; the unit follows as a node of its
        // own, and only when a single combination of powers holds and one of them is not zero.
        if (!units.mixed && (units.anglePower != 0 || units.distancePower != 0)) {
          Append(row, BuildUnitCaption(units.anglePower, units.distancePower, nullptr));
        }
      } else {
        Append(row, ParseStringListMfs(kFunctionList, kUndefinedValue));
      }
    }
    // Taken once previewParents holds the new parents. The timer starts only on this path, so a
    // preview that did not compile has none running.
    state->previewStampSum = CalculatorPreviewStampSum(*state);
    state->previewTimer = CalculatorClock();
    state->previewTimerRunning = true;
  } else if (length == 1 && attempt.outcome.result == kCompileUnexpectedToken && function) {
    // A lone token that cannot start a function leaves just the left side, such as "f(x) = " or "y
    // = ".
    std::u16string left = name;
    if (!variable.empty()) left += u"(" + variable + u")";
    Append(row, CreateTextNode(nullptr, left + u" = "));
  }
  const int32_t check = state->compileResult;
  // The verdict on all typed tokens decides, so the note can stand beside a shortened expression
  // that compiled. Missing closing brackets alone bring no note.
  if (check == kCompileUnmatchedClose || check == kCompileUnexpectedEnd || check == kCompileUnexpectedToken) {
    Append(row, CreateTextNode(nullptr, GetListString(kFunctionList, kUnfinishedNote)));
  }
  return row;
}

}  // namespace vgp
