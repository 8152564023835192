#pragma once
// What one read of an older binary document holds from its start to its end:
// the byte order, version and text code page, the objects read so far by
// number, the coordinate system made so far, the shared auxiliary parameter of
// the marked-ratio dilations, and the scratch area of the field tables.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "VGPCore/document/legacy/legacy_byte_cursor.h"
#include "VGPCore/document/legacy/legacy_byte_swap.h"
#include "VGPCore/document/legacy/legacy_object_table.h"
#include "VGPCore/document/legacy/legacy_record_layouts.h"

namespace vgp {

struct CoreDocument;
struct GObj;
struct Sketch;

struct LegacyHeader {
  std::array<uint8_t, kLegacyHeaderBytes> bytes{};
  uint32_t objectCount = 0;
  uint16_t version = 0;
};

struct LegacyReader {
  explicit LegacyReader(std::span<const uint8_t> file) : cursor(file) {}

  LegacyByteCursor cursor;
  bool bigEndian = false;
  int32_t version = 0;
  int32_t codePage = 0;
  Sketch* sketch = nullptr;
  LegacyObjectTable objects;
  GObj* coordinateSystem = nullptr;
  GObj* axes[2] = {};
  GObj* sharedRatio = nullptr;  // of parent orders 7 and 8, made on first use
  bool gridOption = false;      // header byte 321
  bool snapToGrid = false;      // header byte 320
  std::array<uint8_t, kLegacyScratchBytes> scratch{};
  // The old font numbers the native labels and texts carry until the
  // trailer's font table maps them.
  std::vector<std::pair<GObj*, int32_t>> oldFonts;
  int32_t lostTexts = 0;
  // What was kept in a nearer form (legacy_simplified.h).
  uint32_t simplified = 0;
};

// u16 and u32 of a record in native order (records are swapped to it first),
// and of raw data in the file's order.
uint16_t LegacyU16(const uint8_t* p);
uint32_t LegacyU32(const uint8_t* p);
float LegacyF32(const uint8_t* p);
uint16_t FileU16(const LegacyReader& reader, const uint8_t* p);

// Reads count bytes of a kind's data into out and swaps them by the layout in
// a big-endian file; 39 when the object's data ends early.
int32_t ReadSwapped(LegacyReader& reader, size_t count, std::span<const SwapStep> layout, std::vector<uint8_t>& out);

}  // namespace vgp
