#pragma once
// Copying one of the program's support files beside a saved file.

#include <cstdint>
#include <string_view>

namespace vgp {

// Support file n is named by items 2n (in the support folder) and 2n + 1 (at
// the destination) of string list 28: 0 the page viewer archive, 1 the example
// tools document. 0; 24 when the program's own path is not known; else the
// copy's 455 (source missing) or 456 (other failure).
int32_t CopySupportFile(int32_t index, std::u16string_view destinationFolder);

inline constexpr int kSupportFileNameList = 28;

}  // namespace vgp
