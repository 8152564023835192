#pragma once
// NUL-terminated UTF-16 texts in fixed buffers: object names, labels, document
// names, help keys. Sizes count 16-bit units and include the terminator, so a
// buffer of size n holds at most n - 1 units of text. None of these helpers
// writes outside the size it is given, and the bounded ones always leave a
// terminated text. A null source reads as the empty text.

#include <cstddef>
#include <string_view>

namespace vgp {

// Units before the terminator.
size_t WideLength(const char16_t* text);

// Copies at most n - 1 units and a terminator; a size of 0 writes nothing.
void WideCopyTruncate(char16_t* destination, const char16_t* source, size_t n);
// Appends as much of the source as keeps the whole within n units. A
// destination whose text is not shorter than n is cut to n - 1 units first; a
// size of 0 writes nothing.
void WideAppendBounded(size_t n, char16_t* destination, const char16_t* source);

// Only units below 128 are lower-cased.
char16_t LowerAscii(char16_t unit);

// The first units of the text, at most the limit, never ending between the
// two halves of a character outside the basic plane.
std::u16string_view WideCutAtCharacter(std::u16string_view text, size_t limit);

}  // namespace vgp
