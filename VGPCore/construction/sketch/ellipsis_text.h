#pragma once
// The ellipsis that number formatting puts between the two ends of a range and
// that styled text and edit controls use for shortened text. It is a resource
// text, loaded once at start-up into a fixed buffer so that those callers can
// read it without allocating.

#include <cstddef>

namespace vgp {

inline constexpr size_t kEllipsisCapacity = 16;  // UTF-16 units with the terminator

// Loads the text from the string lists (at most 15 characters).
void LoadEllipsisText();
// The loaded text; empty before start-up.
const char16_t* EllipsisText();

}  // namespace vgp
