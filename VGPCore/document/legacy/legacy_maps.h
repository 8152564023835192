#pragma once
// The tables that map the codes of the older documents onto today's object
// model: class to kind, genus, construction row with its parent order,
// measure code, palette, units and line styles. A code past a table's end has
// no entry: the lookups answer false and never index past the data.

#include <cstdint>
#include <optional>

namespace vgp {

inline constexpr int32_t kLegacyClassCount = 16;
inline constexpr int32_t kLegacyGenusCount = 41;
inline constexpr int32_t kLegacyConstructionCount = 68;
inline constexpr int32_t kLegacyNoKind = 20;
inline constexpr int32_t kLegacyNoGenus = 90;
// Construction rows without a counterpart today.
inline constexpr int32_t kLegacyUnmappedRow = 123;

struct LegacyConstruction {
  int32_t row;
  int32_t parentOrder;
};

struct LegacyMeasure {
  int32_t row;
  int32_t displayOption;
};

struct LegacyRgb {
  uint8_t red, green, blue;
};

std::optional<int32_t> LegacyKindOfClass(int32_t oldClass);
std::optional<int32_t> LegacyGenusOf(int32_t oldGenus);
std::optional<LegacyConstruction> LegacyConstructionOf(int32_t oldConstruction);
std::optional<LegacyMeasure> LegacyMeasureOf(int32_t measureCode);
// Indices above 28 give black.
LegacyRgb LegacyPaletteColor(int32_t index);
// The colour as an object holds it: red in the low byte.
uint32_t LegacyPaletteWord(int32_t index);
// Old angle unit 0, 1, 2 → 1 degree, 2 directed degree, 0 radian.
std::optional<int32_t> LegacyAngleUnit(int32_t oldUnit);
// Old distance unit 0, 1, 2 → 2 inch, 1 centimetre, 0 pixel.
std::optional<int32_t> LegacyDistanceUnit(int32_t oldUnit);
// The line-style byte → the two style words.
struct LegacyLineStyle {
  int32_t first;
  int32_t second;
};
std::optional<LegacyLineStyle> LegacyLineStyleOf(int32_t styleByte);
// The second header word by byte 32 of the record.
std::optional<int32_t> LegacySecondWord(int32_t value);

}  // namespace vgp
