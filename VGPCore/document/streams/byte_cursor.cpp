// Reading and writing values through byte cursors that refuse when too few bytes remain.

#include "VGPCore/document/streams/byte_cursor.h"

#include <bit>
#include <cstring>

#include "VGPCore/document/streams/little_endian.h"

namespace vgp {

// Bounds arithmetic and fixed-width little-endian moves over a record's bytes. The cursor
// functions save the start address, let Take claim the bytes, then load or store at the saved
// address, so a refusal leaves both the caller's state and the output value as they were. The
// count and the cursor must describe the same buffer, since they advance together. RecordHolds
// checks a whole array at once: 3 elements of 2 bytes after 4 fixed bytes need 10, so 10 available
// bytes pass and 9 fail.
bool RecordHolds(uint64_t available, uint64_t count, uint64_t elementSize, uint64_t fixed) {
  uint64_t elements = 0, needed = 0;
  if (__builtin_mul_overflow(count, elementSize, &elements)) return false;
  if (__builtin_add_overflow(elements, fixed, &needed)) return false;
  return needed <= available;
}

namespace {

// Templated so that one check serves the const cursors of the readers and the mutable ones of the
// writers.
template <typename Cursor>
bool Take(size_t& remaining, Cursor& cursor, size_t count) {
  // Must come before the subtraction: remaining is unsigned and would wrap to a huge count.
  if (remaining < count) return false;
  remaining -= count;
  cursor += count;
  return true;
}

}  // namespace

bool Cursor_ReadPair(size_t& remaining, const uint8_t*& cursor, uint32_t& first, uint32_t& second) {
  const uint8_t* at = cursor;
  if (!Take(remaining, cursor, 8)) return false;
  first = LoadLe32(at);
  second = LoadLe32(at + 4);
  return true;
}

bool Cursor_ReadU16(size_t& remaining, const uint8_t*& cursor, uint16_t& value) {
  const uint8_t* at = cursor;
  if (!Take(remaining, cursor, 2)) return false;
  value = LoadLe16(at);
  return true;
}

bool Cursor_ReadFlag16(size_t& remaining, const uint8_t*& cursor, bool& value) {
  uint16_t raw = 0;
  if (!Cursor_ReadU16(remaining, cursor, raw)) return false;
  value = raw != 0;
  return true;
}

bool Cursor_ReadRgb(size_t& remaining, const uint8_t*& cursor, uint32_t& value) {
  const uint8_t* at = cursor;
  if (!Take(remaining, cursor, 4)) return false;
  // The fourth byte is skipped, so the top byte of value is 0: bytes 10 20 30 FF (hex) give
  // 0x302010.
  value = uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16);
  return true;
}

bool Cursor_WriteRgb(size_t& remaining, uint8_t*& cursor, uint32_t value) {
  uint8_t* at = cursor;
  if (!Take(remaining, cursor, 4)) return false;
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
  at[2] = static_cast<uint8_t>(value >> 16);
  at[3] = 0;
  return true;
}

bool Cursor_WriteU16(size_t& remaining, uint8_t*& cursor, uint16_t value) {
  uint8_t* at = cursor;
  if (!Take(remaining, cursor, 2)) return false;
  StoreLe16(at, value);
  return true;
}

bool Cursor_WriteDouble(size_t& remaining, uint8_t*& cursor, double value) {
  uint8_t* at = cursor;
  if (!Take(remaining, cursor, 8)) return false;
  // Stores the bit pattern, so negative zero and NaN payloads are kept.
  StoreLe64(at, std::bit_cast<uint64_t>(value));
  return true;
}

bool Cursor_WriteFlag16(size_t& remaining, uint8_t*& cursor, bool value) {
  return Cursor_WriteU16(remaining, cursor, value ? 1 : 0);
}

}  // namespace vgp
