#pragma once
// Clicking values into the calculator: while it is open the sketch's pointer
// is lent to it, and a click on a measurement or function that may stand at
// the caret brings that value into the expression there.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/picking/pick_session.h"

namespace vgp {

// Accepted while the caret is where a value may go and the object is one the
// calculator can take.
bool CalculatorPick_CanPick(GObj* object, int32_t mode, uintptr_t data);
// Keeps the object for the handler it gives, which the calculator window runs
// to insert the object's token exactly as one of its keys would.
void CalculatorPick_Pick(GObj* object, GObj* referenceText, int32_t mode, uintptr_t data, PickHandler* result);
// The handler: inserts the kept object's token; 1 when it went in.
int32_t InsertPickedCalculatorOperand(void* context);

// The session for the calculator's run: begun on construction, ended on
// destruction.
class CalculatorPickSession {
 public:
  CalculatorPickSession();
  ~CalculatorPickSession();
  CalculatorPickSession(const CalculatorPickSession&) = delete;
  CalculatorPickSession& operator=(const CalculatorPickSession&) = delete;
};

}  // namespace vgp
