#pragma once
// Construction descriptions: which resource text describes how an object was
// made, and the directive letters those texts use to name the object, its
// parents and their types.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kDescriptionList = 11;
inline constexpr int32_t kScriptStepList = 13;

// The item of string list 11 (step mode 0) or 13 (step mode 1) describing the
// object's construction.
int32_t ConstructionTemplateIndex(const GObj* object, int32_t stepMode);

// The directive callback of construction descriptions; `context` is the
// described object.
size_t ExpandCaptionDirective(char16_t letter, int32_t index, void* context, size_t capacity, char16_t* out);

// Why the object is undefined, as a template of the directive letters: one
// undefined parent, several, or the construction's own reason. Empty for a
// defined object and in a sketch that defines a custom tool.
std::u16string UndefinedReasonTemplate(const GObj* object);

// Item `item` of string list `list` expanded for the object (a value that
// does not fit becomes "…"), terminated; null when memory is short.
std::unique_ptr<char16_t[]> ExpandDirectiveResource(int32_t list, int32_t item, GObj* object);

}  // namespace vgp
