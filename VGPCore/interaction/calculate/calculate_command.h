#pragma once
// The Calculate command and its variants (execute 40): new calculations and
// functions, edits of calculations, functions and parameter definitions, all
// through the calculator; and New Parameter (execute 60), which runs the
// command in mode 8.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

inline constexpr int32_t kCalculateExecute = 40;
inline constexpr int32_t kNewParameterExecute = 60;

// The argument's bits 0, 1 and 3 choose the mode; bit 2 also plots a new
// function; the high bits are the menu's mark bits and are ignored.
enum CalculateMode : int32_t {
  kNewCalculation = 0,
  kNewFunction = 1,
  kEditCalculation = 2,
  kEditFunction = 3,
  kNewParameterMode = 8,
  kEditParameter = 10,
};
inline constexpr int32_t kCalculateModeBits = 0x0B;
inline constexpr int32_t kPlotNewFunctionBit = 0x04;

// Refusals of the edit modes.
inline constexpr int32_t kEditDerivativeError = 137;
inline constexpr int32_t kEditDataFunctionError = 439;

// What the calculator of a mode is opened with: its help topic and the item
// of string list 17 that captions it. A new calculation has no item of its
// own and keeps the title of the calculator's template.
inline constexpr int32_t kTemplateCaption = 0;
struct CalculatorCaption {
  int32_t mode;
  int32_t helpTopic;
  int32_t captionItem;
};

// The parameter dialog's record (dialog kind 11). The value is in the units
// the unit kind gives, as the user reads them.
struct ParameterDialogRecord {
  double value = 1;
  char16_t name[256] = {};  // empty: the next automatic label
  int32_t unitKind = 0;     // 0 none, 1 angle, 2 distance
  int32_t titleItem = 45;   // string list 17: 45 new, 46 edit
  int32_t precision = 2;    // decimals, written back by the dialog
  int32_t nameFirst = 0;    // 1: the name takes the focus first
  int32_t unitChoice = 1;   // 0: the unit kind is fixed and not offered
};
inline constexpr int32_t kNewParameterHelpTopic = 45;
inline constexpr int32_t kEditParameterTitle = 46;

// The open calculator's menu item New Parameter: a parameter of value 1 with
// the next automatic label, appended to the value list; it stays pending
// until the command ends. Answers its parent-value token, 0 on failure.
ExpressionToken CreateParameterForCalculator(ListHandle* list);
// Whether a click on the object may bring it into the open calculator: a
// measurement or function that is not the edited object nor depends on it.
bool CanPickCalculatorOperand(GObj* object);
// A value or function clicked in the sketch while the calculator is open:
// added to the value list (once), inserted at the caret (a function as a call
// with its closing bracket) and selected. Refuses (answers 0) the edited
// object and what depends on it.
ExpressionToken PickCalculatorOperand(GObj* object);

// The batch producer of a new calculation: below the number of values the
// calculator made, those values; at it, the calculation or function; above
// it, the graph of the new function.
GObj* CreateCalculationObject(size_t index, void* context, uint16_t* flags);

// What the calculator runs after each step of a drag: one pass of the idle
// work, and the drag's wait adapted to how busy that pass was.
void CalculatorDragIdle();
// The drag's extra wait between steps, in milliseconds (0 to 250 and a step).
int32_t CalculatorDragDelay();

void Command_Calculate(int32_t argument);
// Execute 60.
void Command_NewParameter(int32_t argument);
// A double click on a value object: a parameter's name and value are edited
// in its dialog (a changed value is one undo step), a calculation or a
// function in the calculator. The object becomes the only selection.
void EditValueObject(GObj* object);
// The parameter's dialog over an existing parameter; false when cancelled.
bool EditParameterInDialog(GObj* parameter);

}  // namespace vgp
