#pragma once
// The arrow's prompt over an object: what a click and a drag would do there,
// naming the object by its type and label and the selection by its common
// type. The text is composed only when what it depends on changed, so that
// the pointer's many moves over one object cost a comparison.

#include <cstdint>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Items of the tool prompts list.
namespace hover_prompt {
inline constexpr int32_t kSelect = 38;        // click to select ^B ^A, or drag it
inline constexpr int32_t kDeselectOnly = 40;  // drag ^B ^A, or click to deselect
inline constexpr int32_t kReselect = 42;      // drag ^C, or click to select ^B ^A instead
inline constexpr int32_t kDeselectOne = 44;   // drag ^C, or click to deselect ^B ^A
inline constexpr int32_t kIntersection = 46;  // click to construct the intersection
}  // namespace hover_prompt

// What the prompt is made of: the object under the pointer, the selected
// object the hit test found under it (the object itself when it is selected),
// and whether the hit was a crossing of two paths.
struct HoverPromptInputs {
  GObj* object = nullptr;
  GObj* selectedUnder = nullptr;
  bool implicitIntersection = false;
};

// The prompt's text in the current sketch.
std::u16string ComposeHoverPrompt(const HoverPromptInputs& inputs);
// Makes the prompt current; a request over the same object in the same
// circumstances changes nothing.
void RequestHoverPrompt(const HoverPromptInputs& inputs);

}  // namespace vgp
