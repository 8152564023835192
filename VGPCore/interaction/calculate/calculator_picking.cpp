// The calculator's pick session.

#include "VGPCore/interaction/calculate/calculator_picking.h"

#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/calculator/calculator_state.h"

namespace vgp {

namespace {

// The object of the last accepted click, until its handler has run.
GObj* g_picked = nullptr;

}  // namespace

bool CalculatorPick_CanPick(GObj* object, int32_t, uintptr_t) {
  const CalculatorState* state = OpenCalculator();
  // This needs an open calculator whose value key is on at the caret. The object itself is judged
  // last.
  return state && state->keys[kCalculatorValues] && CanPickCalculatorOperand(object);
}

void CalculatorPick_Pick(GObj* object, GObj*, int32_t, uintptr_t, PickHandler* result) {
  g_picked = object;
  if (result) *result = &InsertPickedCalculatorOperand;
}

int32_t InsertPickedCalculatorOperand(void*) {
  GObj* object = g_picked;
  // Cleared before the insertion, so one click is inserted at most once. A second run without a
  // new pick finds null and answers 0.
  g_picked = nullptr;
  return object && PickCalculatorOperand(object) != 0 ? 1 : 0;
}

CalculatorPickSession::CalculatorPickSession() {
  g_picked = nullptr;
  BeginPickSession(&CalculatorPick_CanPick, &CalculatorPick_Pick, nullptr, nullptr, 0);
}

CalculatorPickSession::~CalculatorPickSession() {
  // An object whose handler has not run is dropped here, so it cannot reach the next session.
  g_picked = nullptr;
  EndPickSession();
}

}  // namespace vgp
