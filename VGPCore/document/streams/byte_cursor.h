#pragma once
// Little cursors over the bytes of a record: each takes the count of bytes left
// and the cursor, refuses (false, nothing moved) when too few bytes remain, and
// otherwise moves the value and advances both.

#include <cstddef>
#include <cstdint>

namespace vgp {

// Whether a record of available bytes holds count elements of elementSize bytes
// after fixed bytes. Worked in 64 bits with overflow refused, so a hostile count
// cannot wrap past the check.
bool RecordHolds(uint64_t available, uint64_t count, uint64_t elementSize, uint64_t fixed);

bool Cursor_ReadPair(size_t& remaining, const uint8_t*& cursor, uint32_t& first, uint32_t& second);
bool Cursor_ReadU16(size_t& remaining, const uint8_t*& cursor, uint16_t& value);
// Any value other than 0 reads as true.
bool Cursor_ReadFlag16(size_t& remaining, const uint8_t*& cursor, bool& value);
// Red, green and blue bytes and one unused byte: r | g << 8 | b << 16.
bool Cursor_ReadRgb(size_t& remaining, const uint8_t*& cursor, uint32_t& value);

bool Cursor_WriteRgb(size_t& remaining, uint8_t*& cursor, uint32_t value);
bool Cursor_WriteU16(size_t& remaining, uint8_t*& cursor, uint16_t value);
bool Cursor_WriteDouble(size_t& remaining, uint8_t*& cursor, double value);
// Writes 1 for true and 0 for false.
bool Cursor_WriteFlag16(size_t& remaining, uint8_t*& cursor, bool value);

}  // namespace vgp
