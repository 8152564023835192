#pragma once
// The status prompt of the construction tools: what the next press would do
// with what lies under the pointer, as an item of string list 15 naming the
// type of the object made or offered.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int kConstructionPromptList = 15;

enum ConstructionPromptCode : int32_t {
  kPromptMatchGiven = 0,  // shown as kPromptConstruct for the built-in tools
  kPromptConstruct = 1,
  kPromptStartAtPoint = 2,
  kPromptStartAtIntersection = 3,
  kPromptStartOnPath = 4,
  kPromptEndAtObject = 5,
  kPromptEndAtIntersection = 6,
  kPromptEndOnPath = 7,
  kPromptPointAtPoint = 8,
  kPromptPointAtIntersection = 9,
  kPromptPointOnPath = 10,
  kPromptNone = 12,
};

// Hands the prompt {given genus, code, object} to the status prompt when it
// differs from the one shown. A custom tool names the given it asks for by
// its 1-based number; the built-in tools pass 0.
void SetConstructionPrompt(int32_t givenGenus, int32_t code, const GObj* object, int32_t givenNumber = 0);
void ForgetConstructionPrompt();

}  // namespace vgp
