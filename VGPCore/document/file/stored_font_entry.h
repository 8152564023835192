#pragma once
// Fonts as documents and the preferences file store them: a font entry is the
// family's 16-bit font flags followed by its name in UTF-8 and a zero byte.
// Stored entries name fonts, never list positions, because the font list
// differs from machine to machine.

#include <cstdint>
#include <span>

namespace vgp {

// The entry of the font a style field names (field - 1 in the font list; a
// field of 0 or less names entry 0), written to out unless out is null. The
// answer is the name's UTF-8 length with its zero plus 4, the room that the
// stored forms reserve for an entry; 0 for a field beyond the list, and then
// nothing is written. out needs room for the answer less 2 bytes.
uint32_t EncodeFontEntryUtf8(int32_t fontField, uint8_t* out);

// The style font field for a stored entry: the first list entry whose name
// matches the stored name without regard to case gives its index + 1; else the
// old names "Geneva" and "Times" give the Arial and Times New Roman families;
// else, and for an empty or missing entry, 1. The name ends at its zero byte
// or at the end of the entry, whichever comes first, and only its first 32
// characters count.
int16_t MapMacFontName(std::span<const uint8_t> entry);

}  // namespace vgp
