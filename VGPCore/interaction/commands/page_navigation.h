#pragma once
// Stepping through the pages of the front document from the keyboard.

#include <cstdint>

namespace vgp {

enum PageStep : int32_t { kNextPage = 0, kPreviousPage = 1, kLastPage = 2, kFirstPage = 3 };

// Goes to the next, previous, last or first page of the front document; a
// beep when the page does not change (already there, or no document).
void GoToAdjacentPage(int32_t step);

}  // namespace vgp
