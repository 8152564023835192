#pragma once
// The calculator's four pop-up menus (Values, Functions, Units, Equation):
// their items, filled when a menu opens and freed when it closes, and what
// choosing one does.

#include <cstdint>
#include <span>

#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

struct GObj;
struct MfsNode;

enum CalculatorMenu : int {
  kCalculatorValuesMenu = 0,
  kCalculatorFunctionsMenu = 1,
  kCalculatorUnitsMenu = 2,
  kCalculatorEquationMenu = 3,
};

// Command ids of the items that insert no token of their own.
inline constexpr int32_t kNewParameterItem = 0x8000;
inline constexpr int32_t kEquationFormItem = 0x8000;  // + the form
inline constexpr int32_t kShowBySymbolItem = 0x8010;
inline constexpr int32_t kShowByNameItem = 0x8011;

struct CalculatorMenuItem {
  int32_t command = 0;
  ExpressionToken token = 0;
  MfsNode* caption = nullptr;  // owned until the menu is freed
  bool checked = false;
  bool separatorBefore = false;
};

// Fills the items of a menu of the open calculator; false (nothing to show)
// when it cannot be filled.
bool BuildCalculatorMenu(int menu);
// The items of the menu that is open.
std::span<const CalculatorMenuItem> CalculatorMenuItems();
// Carries out an item of the open menu: inserts its token, makes a new
// parameter, or changes the equation's form or notation.
void ExecuteCalculatorMenuItem(int32_t command);
// The New Parameter shortcut typed in the calculator: a new parameter's
// token at the caret when a value may stand there; false, with nothing made,
// otherwise.
bool InsertNewParameterToken();
// The value or function behind a Values or Functions item, or null.
GObj* FindCalculatorMenuObject(int32_t command);
void FreeCalculatorMenu();

}  // namespace vgp
