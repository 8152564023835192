#pragma once
// The Derivative command: a derivative object for each selected function,
// made as one undo step with the approximate definition, then re-derived
// exactly under a long operation the user can cancel. Derivatives too complex
// or interrupted keep the approximate definition, and a message says so.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kDerivativeExecute = 51;
// Asked before deriving trigonometric functions in degrees.
inline constexpr int32_t kRadiansForDerivativeMessage = 144;

// What the batch producer works on: the selected functions, and the new
// derivatives it collects for re-derivation.
struct DerivativeBatch {
  ListHandle selected = 0;
  ListHandle output = 0;
};

// The batch producer: the approximate derivative of selected function
// `index`; null when it cannot be made.
GObj* DeriveFunctionObject(size_t index, void* context, uint16_t* flags);

// Re-derives each listed derivative exactly, first to last, taking each from
// the list once done; stops at the first failure and shows it (134, or 136
// when cancelled). Answers the first failure's result or 0.
int32_t RecomputeDerivatives(ListHandle list);

// Execute handler 51.
void DerivativeCommand(int32_t argument);

}  // namespace vgp
