#pragma once
// Where a line of UTF-16 text may break where there is no space: East Asian
// text runs its words together, so a line may end between any two CJK
// characters (ideographs, kana, Hangul, full-width forms and punctuation),
// and between one of them and a Latin neighbour; never inside a surrogate
// pair, never before a closing mark or a small kana, never after an opening
// mark. Latin text without CJK characters only breaks at its spaces, which the
// caller handles.

#include <cstddef>
#include <string_view>

namespace vgp {

// Whether the character is one of the East Asian characters between which a
// line may break (a high surrogate of the supplementary ideographs counts).
bool IsCjkBreakCharacter(char16_t c);
// Closing marks and characters that may not begin a line.
bool ForbidsBreakBefore(char16_t c);
// Opening marks that may not end a line.
bool ForbidsBreakAfter(char16_t c);

// Whether the line may break before text[index] without removing a
// character; false at the ends and next to a space.
bool MayBreakWithoutSpace(std::u16string_view text, size_t index);

}  // namespace vgp
