#pragma once
// Where an object's name is kept: up to four UTF-16 characters inline in the
// label record, a longer name in an owned block of length + 1 characters
// (from the core allocator) with its length in the record. Nothing else in
// the core touches the storage directly.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr size_t kInlineLabelCharacters = 4;

// The label's text (empty when it has none).
std::u16string_view LabelTextOf(const ObjectLabel& label);
inline std::u16string_view LabelTextOf(const GObj* object) { return LabelTextOf(object->label); }

// Replaces the text: a text of more than four characters goes into a new
// block. 0, or 100 when that block cannot be had (the label then has no text).
int32_t StoreLabelText(ObjectLabel& label, std::u16string_view text);
// Frees a long text and leaves the label empty.
void FreeLabelText(ObjectLabel& label);
// A label record that creation did not use: not shown, no long text, no tree.
void ResetLabelArea(ObjectLabel* label);
// Frees the label's styled text and marks the label for measuring.
void FreeLabelTree(GObj* object);

}  // namespace vgp
