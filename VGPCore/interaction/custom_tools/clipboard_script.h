#pragma once
// The selection copied as a script for the clipboard's script format: the
// objects the selection needs and does not build become givens, everything
// else the selection needs becomes a step, written as a tool stream.
//
// How to call (the copy command does this with the front sketch current):
//   std::vector<uint8_t> data; Rect16 bounds;
//   int32_t result = BuildClipboardScript(false, data, bounds);
//   // result 0: data holds the whole tool stream, bounds the selection's area
// With allDescendants every descendant of the selection is taken along, and
// stays selected afterwards; without it only undefined descendants are, and
// they leave the selection again at the end.

#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"

namespace vgp {

// 0, 100 out of memory, 200 nothing selected, or the first error of building
// or writing the script.
int32_t BuildClipboardScript(bool allDescendants, std::vector<uint8_t>& data, Rect16& bounds);

}  // namespace vgp
