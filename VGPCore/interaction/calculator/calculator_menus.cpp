// The calculator's menus. Every item is a styled caption; the token an item
// inserts is its command id, apart from New Parameter and the Equation
// menu's items.

#include "VGPCore/interaction/calculator/calculator_menus.h"

#include <array>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/calculator/calculator_captions.h"
#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/calculator/calculator_key_states.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/values/expressions/token_text.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Builds the items of one menu at a time into a single static store and turns a chosen command
// back into a token or a change of the equation. BuildCalculatorMenu empties the store and picks a
// fill function, which appends through Add, with EndGroup asking for separators between groups.
// Executing an item or finding its object looks the command up in that same store, so the menu
// must still be built at that moment. Tokens of listed values and functions hold positions in the
// calculator's valueList, and these are resolved against the list again when the object is wanted.
constexpr int kFunctionList = 14;
constexpr int kUnitList = 7;
constexpr int kStyledFunctionNames = 13;
constexpr int kNewParameterText = 44;
constexpr int kEText = 45;
constexpr int kFormTemplate = 49;
constexpr int kBySymbolText = 50;
constexpr int kByNameText = 51;
// The thirteen functions have a separator after the inverse ones.
constexpr int kFunctionsBeforeSeparator = 6;
constexpr int kFormCount = 4;

struct UnitItem {
  int textItem;
  ExpressionToken token;
  bool separatorBefore;
};
constexpr std::array<UnitItem, 5> kUnitItems = {{
    {4, token::kDistanceUnit + 0, false},
    {5, token::kDistanceUnit + 1, false},
    {6, token::kDistanceUnit + 2, false},
    {7, token::kAngleUnit + 0, true},
    {8, token::kAngleUnit + 1, false},
}};

// The captions are owned through plain pointers, so assigning or clearing this struct frees none
// of them; FreeCalculatorMenu has to release them first. The menu is -1 while none is built.
struct OpenMenu {
  int menu = -1;
  std::vector<CalculatorMenuItem> items;
  bool separatorDue = false;
};

OpenMenu& Menu() {
  static OpenMenu open;
  return open;
}

// A due separator is used up here even when it is dropped: with no functions listed, EndGroup runs
// before the first built-in one, which then starts the menu without a separator. A null caption is
// stored as it is and makes BuildCalculatorMenu fail afterwards.
void Add(int32_t command, ExpressionToken t, MfsNode* caption, bool checked = false) {
  OpenMenu& open = Menu();
  open.items.push_back(CalculatorMenuItem{command, t, caption, checked, open.separatorDue && !open.items.empty()});
  open.separatorDue = false;
}

// A separator goes before the next item, when one follows.
void EndGroup() { Menu().separatorDue = true; }

bool IsA(const GObj* o, int32_t genus) { return GenusIsA(GenusRow{o->genus}, GenusRow{genus}); }

// Empty slots are skipped but still counted, so the number handed to each is the object's position
// in valueList, the operand its token carries. Objects from kIndexLimit on are not offered.
template <typename Each>
void ForEachListed(const CalculatorState& state, Each each) {
  size_t count = 0;
  ListItem* items = PointerList_Items(state.valueList, &count);
  for (size_t i = 0; i < count && i < token::kIndexLimit; ++i) {
    if (auto* o = static_cast<GObj*>(items[i])) each(o, static_cast<uint32_t>(i));
  }
}

MfsNode* Parse(const std::u16string& source) {
  MfsNode* root = nullptr;
  const int result = ParseMfs(nullptr, &root, source);
  // Results 0 and 1 both deliver the tree; any other gives null, and the menu that wanted the
  // caption is not shown.
  return result == 0 || result == 1 ? root : nullptr;
}

// The names go into the template's source before it is parsed, each as a text node: a result named
// y turns <%1> into <T'y'>. Only the first occurrence of each placeholder is replaced, and a
// missing one is passed over.
MfsNode* FormCaption(uint32_t form) {
  std::u16string variable, result;
  GetFormVariableNames(&variable, form, &result);
  std::u16string text = GetListString(kFunctionList, kFormTemplate);
  for (auto [placeholder, with] : {std::pair{std::u16string_view(u"<%1>"), result}, {u"<%0>", variable}}) {
    const size_t at = text.find(placeholder);
    if (at != std::u16string::npos) text.replace(at, placeholder.size(), u"<T'" + with + u"'>");
  }
  return Parse(text);
}

void FillValues(const CalculatorState& state) {
  if (FormHasVariable(state.form)) {
    Add(token::kVariable, token::kVariable, CreateTokenCaption(token::kVariable));
    EndGroup();
  }
  ForEachListed(state, [](GObj* o, uint32_t i) {
    if (IsA(o, kMeasurementGenus)) {
      const ExpressionToken t = token::Make(token::kParentValue, i);
      Add(t, t, NameCaptionOf(o));
    }
  });
  EndGroup();
  // The token is 0 because the parameter does not exist yet; it is made when the item is chosen.
  Add(kNewParameterItem, 0, ParseStringListMfs(kFunctionList, kNewParameterText));
  EndGroup();
  Add(token::kPi, token::kPi, CreateTokenCaption(token::kPi));
  Add(token::kE, token::kE, ParseStringListMfs(kFunctionList, kEText));
}

void FillFunctions(const CalculatorState& state) {
  ForEachListed(state, [](GObj* o, uint32_t i) {
    if (IsA(o, kFunctionGenus)) {
      const ExpressionToken t = token::Make(token::kFunctionCall, i);
      Add(t, t, FunctionNotationOf(o));
    }
  });
  EndGroup();
  for (int n = 0; n < token::kFunctionCount; ++n) {
    if (n == kFunctionsBeforeSeparator) EndGroup();
    // Tokens and styled names run in step: n = 2 pairs the token kSin + 2 with text item 15. Both
    // sequences must keep the same order.
    const auto t = static_cast<ExpressionToken>(token::kSin + n);
    Add(t, t, ParseStringListMfs(kFunctionList, kStyledFunctionNames + n));
  }
}

void FillUnits() {
  for (const UnitItem& unit : kUnitItems) {
    if (unit.separatorBefore) EndGroup();
    Add(unit.token, unit.token, CreateStringListTextNode(kUnitList, unit.textItem));
  }
}

void FillEquation(const CalculatorState& state) {
  Add(kShowBySymbolItem, 0, ParseStringListMfs(kFunctionList, kBySymbolText), !state.named);
  Add(kShowByNameItem, 0, ParseStringListMfs(kFunctionList, kByNameText), state.named);
  EndGroup();
  for (int form = 0; form < kFormCount; ++form) {
    // The form is added to the base id, so form 2 has the command 0x8002, and ChangeEquation
    // subtracts the base again.
    Add(kEquationFormItem + form, 0, FormCaption(static_cast<uint32_t>(form)),
        state.form == static_cast<uint32_t>(form));
  }
}

// The pointer leads into the menu's vector and is good only until the menu is built again or
// freed.
const CalculatorMenuItem* FindItem(int32_t command) {
  for (const CalculatorMenuItem& item : Menu().items) {
    if (item.command == command) return &item;
  }
  return nullptr;
}

// A command changes either the notation or the form and leaves the other as it was: 0x8011 sets
// named alone, 0x8002 sets form 2 alone. The upper limit on the form range keeps 0x8010 and 0x8011
// from being taken for forms.
void ChangeEquation(CalculatorState& state, int32_t command) {
  const bool named = command == kShowByNameItem ? true : command == kShowBySymbolItem ? false : state.named;
  const uint32_t form = command >= kEquationFormItem && command < kEquationFormItem + kFormCount
                            ? static_cast<uint32_t>(command - kEquationFormItem)
                            : state.form;
  // Choosing the item that is already checked ends here, so no captions are dropped and no preview
  // is asked for.
  if (named == state.named && form == state.form) return;
  state.named = named;
  state.form = form;
  state.previewRefresh = true;
  DropCalculatorCaptions(state, true);
  // The form takes part in the syntax check, so the key states have to follow a change of it. This
  // must come after state.form is set.
  UpdateCalculatorKeyStates();
}

}  // namespace

bool BuildCalculatorMenu(int menu) {
  // Freeing first means that building a second menu without closing the first does not leak its
  // captions.
  FreeCalculatorMenu();
  const CalculatorState* state = OpenCalculator();
  if (!state) return false;
  Menu().menu = menu;
  switch (menu) {
    case kCalculatorValuesMenu:
      FillValues(*state);
      break;
    case kCalculatorFunctionsMenu:
      FillFunctions(*state);
      break;
    case kCalculatorUnitsMenu:
      FillUnits();
      break;
    case kCalculatorEquationMenu:
      FillEquation(*state);
      break;
    default:
      return false;
  }
  for (const CalculatorMenuItem& item : Menu().items) {
    // One missing caption gives up the whole menu, so after a true result every item has a
    // caption.
    if (!item.caption) {
      FreeCalculatorMenu();
      return false;
    }
  }
  return true;
}

std::span<const CalculatorMenuItem> CalculatorMenuItems() { return Menu().items; }

void ExecuteCalculatorMenuItem(int32_t command) {
  CalculatorState* state = OpenCalculator();
  const CalculatorMenuItem* item = FindItem(command);
  if (!state || !item) return;
  // The open menu must be asked first, because New Parameter and equation form 0 share the command
  // 0x8000.
  if (Menu().menu == kCalculatorEquationMenu) {
    ChangeEquation(*state, command);
    return;
  }
  if (Menu().menu == kCalculatorValuesMenu && command == kNewParameterItem) {
    // The list goes in by address, so the call can change it. A zero token means that no parameter
    // was made, and nothing is inserted.
    if (const ExpressionToken t = CreateParameterForCalculator(&state->valueList)) InsertCalculatorToken(t);
    return;
  }
  InsertCalculatorToken(item->token);
}

bool InsertNewParameterToken() {
  CalculatorState* state = OpenCalculator();
  // Tested before the parameter is made, so a refusal leaves no unused parameter behind. The flag
  // is the one stored by the last UpdateCalculatorKeyStates.
  if (!state || !state->keys[kCalculatorValues]) return false;
  const ExpressionToken t = CreateParameterForCalculator(&state->valueList);
  if (t == 0) return false;
  InsertCalculatorToken(t);
  return true;
}

GObj* FindCalculatorMenuObject(int32_t command) {
  const CalculatorState* state = OpenCalculator();
  const CalculatorMenuItem* item = FindItem(command);
  if (!state || !item) return nullptr;
  const ExpressionToken tokenClass = token::ClassOf(item->token);
  // New Parameter and the Equation items have token 0, and pi, the variable or a unit refers to no
  // listed object.
  if (item->token == 0 || (tokenClass != token::kParentValue && tokenClass != token::kFunctionCall)) return nullptr;
  size_t count = 0;
  ListItem* items = PointerList_Items(state->valueList, &count);
  const size_t index = token::OperandOf(item->token);
  // The list is read afresh, so the position is checked against its present length and not the one
  // it had when the menu was built.
  return index < count ? static_cast<GObj*>(items[index]) : nullptr;
}

void FreeCalculatorMenu() {
  for (CalculatorMenuItem& item : Menu().items) {
    if (item.caption) FreeMfsNode(item.caption);
  }
  // Resetting the store also drops the freed pointers, so a second call finds nothing to free.
  Menu() = OpenMenu{};
}

}  // namespace vgp
