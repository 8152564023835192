// Name slots of a user-string table.

#include "VGPCore/interaction/custom_transforms/user_string_table.h"

#include <string_view>

#include "VGPCore/base/wide_strings.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"

namespace vgp {

// Stores a name in a fixed slot: a 300-unit text keeps 255 units, or 254 if the cut would split a
// pair, and an empty text leaves just the terminator.
void UserStringTable_CopyName(char16_t* slot, const char16_t* text, size_t length) {
  const std::u16string_view cut = WideCutAtCharacter(std::u16string_view(text, length), kUserStringUnits - 1);
  cut.copy(slot, cut.size());
  slot[cut.size()] = 0;
}

}  // namespace vgp
