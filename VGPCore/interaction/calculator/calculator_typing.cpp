// Name completion in the calculator. Names are compared with the typed
// characters case-sensitively; one candidate left is inserted at once, more
// are listed in the preview after a short wait.

#include "VGPCore/interaction/calculator/calculator_typing.h"

#include <algorithm>
#include <array>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/calculator/calculator_display.h"
#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// The first three numbers choose a string list for GetListString. Items 26 to 28 below are read
// from the function list, 56 and 57 from the application list.
constexpr int kFunctionList = 14;
constexpr int kUnitList = 7;
constexpr int kApplicationList = 3;
constexpr int kKeypadCharacters = 26;
constexpr int kOperatorCharacters = 27;
constexpr int kVariableLetters = 28;
constexpr int kPiNames = 56;
constexpr int kThetaNames = 57;
constexpr char16_t kSpellingSeparator = u'#';
constexpr char16_t kTab = u'\t';

// The units a name can give, with their item in the unit list.
struct UnitName {
  int item;
  ExpressionToken token;
};
constexpr std::array<UnitName, 4> kUnitNames = {{
    {5, token::kDistanceUnit + 1},
    {6, token::kDistanceUnit + 2},
    {7, token::kAngleUnit + 0},
    {8, token::kAngleUnit + 1},
}};

// The keypad group that offers each character of the keypad's list.
int GroupOfKeypadCharacter(ExpressionToken t) {
  if (token::IsDigit(t)) return kCalculatorDigits;
  if (t == token::kPoint) return kCalculatorPoint;
  if (t == token::kCloseBracket) return kCalculatorCloseBracket;
  // Whatever is not a digit, the point or the closing bracket follows the values key.
  return kCalculatorValues;
}

// Counts every match but stores only the first `limit`, so a caller can tell that there are more
// than it received. It keeps a view of the typed text, which must outlive it.
class Collector {
 public:
  Collector(std::u16string_view typed, CalculatorCandidate* out, size_t limit)
      : typed_(typed), out_(out), limit_(limit) {}

  void Offer(std::u16string_view name, ExpressionToken t) {
    // The typed text must be a beginning of the name: "si" accepts "sin", while "sn" or "Si" does
    // not.
    if (name.size() < typed_.size() || name.substr(0, typed_.size()) != typed_) return;
    if (count_ < limit_ && out_) out_[count_] = CalculatorCandidate{std::u16string(name), t};
    ++count_;
  }
  // Each spelling of a "#"-separated list.
  void OfferSpellings(std::u16string_view names, ExpressionToken t) {
    size_t from = 0;
    // "ab#a" offers "ab", then "a", and stops when `from` passes the end. Empty pieces are
    // skipped. Each spelling counts as its own candidate, so typing "a" here gives two matches for
    // one token.
    while (from <= names.size()) {
      size_t to = names.find(kSpellingSeparator, from);
      if (to == std::u16string_view::npos) to = names.size();
      if (to > from) Offer(names.substr(from, to - from), t);
      from = to + 1;
    }
  }
  size_t Count() const { return count_; }

 private:
  std::u16string_view typed_;
  CalculatorCandidate* out_;
  size_t limit_;
  size_t count_ = 0;
};

bool IsA(const GObj* o, int32_t genus) { return GenusIsA(GenusRow{o->genus}, GenusRow{genus}); }

void OfferValueList(const CalculatorState& state, Collector& collector) {
  size_t count = 0;
  ListItem* items = PointerList_Items(state.valueList, &count);
  // The token carries the object's position in the list, so null entries are skipped without
  // renumbering the rest. Positions from kIndexLimit on are not offered.
  for (size_t i = 0; i < count && i < token::kIndexLimit; ++i) {
    auto* o = static_cast<GObj*>(items[i]);
    if (!o) continue;
    const auto index = static_cast<uint32_t>(i);
    if (IsA(o, kFunctionGenus)) {
      collector.Offer(GetLabelText(o, 0), token::Make(token::kFunctionCall, index));
    } else if (IsA(o, kMeasurementGenus)) {
      const ValuePart* part = ValuePartOf(o);
      // A measurement is offered by name only when it has a value part in display mode 1 or 3.
      if (part && (part->displayMode == 1 || part->displayMode == 3)) {
        collector.Offer(GetLabelText(o, 0), token::Make(token::kParentValue, index));
      }
    }
  }
}

void OfferSingleCharacters(const CalculatorState& state, char16_t c, Collector& collector) {
  const std::u16string keypad = GetListString(kFunctionList, kKeypadCharacters);
  const size_t at = keypad.find(c);
  if (at != std::u16string::npos) {
    // A character's position in the keypad string is its token value: the one at position 4 gives
    // token 4. Reordering that string would change what the keys insert.
    const auto t = static_cast<ExpressionToken>(at);
    if (state.keys[static_cast<size_t>(GroupOfKeypadCharacter(t))]) collector.Offer(std::u16string_view(&c, 1), t);
  }
  const std::u16string operators = GetListString(kFunctionList, kOperatorCharacters);
  const size_t op = operators.find(c);
  if (op == std::u16string::npos) return;
  // Both minus signs of the list stand for the subtraction.
  const bool minus = op == 1 || op + 1 == operators.size();
  const ExpressionToken t = minus ? token::kSubtract : static_cast<ExpressionToken>(token::kAdd + op);
  if (state.keys[minus ? kCalculatorMinus : kCalculatorOperators]) collector.Offer(std::u16string_view(&c, 1), t);
}

// `typedLength` characters of the candidate's name were typed; the rest may
// still come.
bool InsertCandidate(CalculatorState& state, const CalculatorCandidate& candidate, size_t typedLength,
                     ExpressionToken* inserted) {
  InsertCalculatorToken(candidate.token);
  // Two characters typed of "sqrt" leave "rt" here for TypeCalculatorCharacter to swallow; a name
  // typed in full leaves nothing.
  state.nameRest = candidate.text.substr(std::min(typedLength, candidate.text.size()));
  if (inserted) *inserted = candidate.token;
  return true;
}

}  // namespace

// The order of the offers matters, because only the first `limit` are stored. Each group is
// offered only while its key flag is on, so a name that cannot go at the caret is not a candidate.
// A null `out` just counts.
size_t FindCalculatorCandidates(std::u16string_view typed, CalculatorCandidate* out, size_t limit) {
  const CalculatorState* state = OpenCalculator();
  if (!state || typed.empty()) return 0;
  Collector collector(typed, out, limit);
  const bool values = state->keys[kCalculatorValues];
  const bool first = typed.size() == 1;
  if (values && first && FormHasVariable(state->form)) {
    const std::u16string letters = GetListString(kFunctionList, kVariableLetters);
    // The form number indexes the letters, so a form beyond the string offers no variable.
    if (state->form < letters.size()) collector.Offer(std::u16string_view(&letters[state->form], 1), token::kVariable);
  }
  if (values) {
    for (int i = 0; i < token::kFunctionCount; ++i) {
      // Item i of the function list must name the function whose token is kSin + i.
      collector.Offer(GetListString(kFunctionList, i), static_cast<ExpressionToken>(token::kSin + i));
    }
    OfferValueList(*state, collector);
    collector.OfferSpellings(GetListString(kApplicationList, kPiNames), token::kPi);
    if (state->form == kFormPolarOfTheta) {
      collector.OfferSpellings(GetListString(kApplicationList, kThetaNames), token::kVariable);
    }
  }
  if (state->keys[kCalculatorUnits]) {
    for (const UnitName& unit : kUnitNames) collector.Offer(GetListString(kUnitList, unit.item), unit.token);
  }
  // Single characters are tried only for the first character typed, and only while the names leave
  // room in the completion list.
  if (first && collector.Count() < kCalculatorCompletionLimit) OfferSingleCharacters(*state, typed[0], collector);
  return collector.Count();
}

bool TypeCalculatorCharacter(char16_t character, GraphicsPort* port, ExpressionToken* inserted) {
  (void)port;
  CalculatorState* state = OpenCalculator();
  if (!state) return false;
  OrderCalculatorSelection(*state);
  // If "si" already inserted "sin", a following "n" is swallowed here. Any other character drops
  // the rest and is handled as new input.
  if (!state->nameRest.empty()) {
    if (state->nameRest.front() == character) {
      state->nameRest.erase(0, 1);
      return false;
    }
    state->nameRest.clear();
  }
  std::array<CalculatorCandidate, kCalculatorCompletionLimit> found;
  // The first pass extends the typed name, the second tries the character alone. With "si" typed,
  // "+" finds nothing as "si+", so the name is cleared and "+" is looked up by itself.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::u16string name = state->typed + character;
    const size_t count = FindCalculatorCandidates(name, found.data(), found.size());
    if (count == 1) {
      ClearCalculatorCompletion(*state);
      return InsertCandidate(*state, found[0], name.size(), inserted);
    }
    if (count >= 2) {
      // A name past the limit is abandoned without a beep, even though it still has matches.
      if (name.size() > kCalculatorTypedLimit) {
        ClearCalculatorCompletion(*state);
        return false;
      }
      state->typed = name;
      // The count covers all matches and may exceed the four that were stored.
      state->completionCount = std::min(count, found.size());
      for (size_t i = 0; i < state->completionCount; ++i) state->completions[i] = found[i].text;
      state->completionPending = true;
      // Each further character restarts the wait.
      state->completionTimer = CalculatorClock();
      return false;
    }
    // Reached only when the name with the Tab appended matched nothing.
    if (character == kTab && !state->typed.empty()) {
      // Tab takes the one candidate left, or the one whose name is typed in
      // full (the line that shows the Tab hint).
      const size_t left = FindCalculatorCandidates(state->typed, found.data(), found.size());
      for (size_t i = 0; i < std::min(left, found.size()); ++i) {
        if (left == 1 || found[i].text == state->typed) {
          const CalculatorCandidate chosen = found[i];
          // Read before the clearing below empties `typed`.
          const size_t typedLength = state->typed.size();
          ClearCalculatorCompletion(*state);
          return InsertCandidate(*state, chosen, typedLength, inserted);
        }
      }
    }
    // With nothing typed before, a second pass would repeat the same search.
    if (state->typed.empty()) break;
    // The typed name leads nowhere: the character is tried on its own.
    ClearCalculatorCompletion(*state);
  }
  Platform().MessageBeep(0);
  return false;
}

}  // namespace vgp
