// The code maps of the older binary documents, kept as data.

#include "VGPCore/document/legacy/legacy_maps.h"

#include <array>

namespace vgp {

namespace {

// Translates the numeric codes stored in older documents into today's values through constant
// tables in which the old code is the position. The typed lookups all go through one
// bounds-checked helper, so a code outside its table comes back as an empty optional, except for
// colours, which fall back to black. Nothing here changes after compilation, and the lookups can
// run in any order.
constexpr std::array<int32_t, kLegacyClassCount> kClassKinds = {0, 1, 2, 3, 17, 4, 20, 10, 20, 20, 12, 13, 8, 9, 6, 6};

// Position is meaning, so an entry may be changed but not inserted or removed midway. A short list
// would still compile, its tail filled with zeros. 90 is a real entry: the lookup succeeds and the
// caller must test for it.
constexpr std::array<int32_t, kLegacyGenusCount> kGenera = {90, 90, 90, 4,  90, 90, 90, 11, 12, 13, 14, 15, 16, 17,
                                                            18, 19, 90, 90, 68, 20, 90, 90, 90, 90, 22, 23, 24, 26,
                                                            27, 18, 29, 90, 31, 32, 33, 34, 35, 36, 90, 37, 38};

// Rows 123 and 124 are found like any other; FixUps is what refuses them. Old codes 57 and 58
// share row 71 and differ only in parent order, 7 or 8, which picks the operand order of the
// marked ratio.
constexpr std::array<LegacyConstruction, kLegacyConstructionCount> kConstructions = {{
    {0, 0},  {1, 0},   {2, 1},   {41, 0},  {9, 0},  {37, 0},  {5, 1},   {6, 1},   {3, 0},  {15, 0}, {15, 0}, {11, 0},
    {12, 0}, {21, 0},  {33, 0},  {13, 0},  {14, 0}, {123, 0}, {8, 0},   {4, 0},   {7, 0},  {10, 0}, {43, 0}, {123, 0},
    {20, 0}, {34, 0},  {39, 0},  {105, 0}, {70, 1}, {38, 0},  {123, 0}, {123, 0}, {93, 0}, {15, 0}, {91, 0}, {94, 0},
    {95, 0}, {35, 0},  {40, 0},  {27, 0},  {26, 0}, {31, 0},  {30, 3},  {29, 0},  {23, 0}, {22, 0}, {24, 2}, {25, 0},
    {24, 0}, {123, 0}, {69, 0},  {69, 0},  {66, 0}, {66, 0},  {60, 0},  {69, 0},  {69, 0}, {71, 7}, {71, 8}, {80, 6},
    {84, 6}, {124, 0}, {124, 0}, {42, 5},  {15, 0}, {15, 0},  {77, 0},  {81, 0},
}};

// Several codes share a row, so the map cannot be inverted: codes 6 and 14 both give row 51, with
// display options 4 and 0.
constexpr std::array<LegacyMeasure, 21> kMeasures = {{
    {43, 0}, {44, 1}, {46, 0}, {47, 0}, {48, 0}, {50, 0}, {51, 4}, {52, 4}, {53, 0}, {54, 0}, {45, 1},
    {55, 0}, {56, 0}, {55, 0}, {51, 0}, {52, 0}, {57, 0}, {58, 0}, {59, 0}, {51, 0}, {52, 0},
}};

// Four greys, six hues of four shades each, then white at 28, the index Create uses for white
// points.
constexpr std::array<LegacyRgb, 29> kPalette = {{
    {0, 0, 0},      {64, 64, 64},    {128, 128, 128}, {192, 192, 192}, {192, 0, 0},     {255, 0, 0},
    {255, 96, 96},  {255, 160, 160}, {192, 0, 192},   {255, 0, 255},   {255, 96, 255},  {255, 160, 255},
    {0, 0, 192},    {0, 0, 255},     {96, 96, 255},   {160, 160, 255}, {0, 192, 192},   {0, 255, 255},
    {96, 255, 255}, {160, 255, 255}, {0, 192, 0},     {0, 255, 0},     {96, 255, 96},   {160, 255, 160},
    {192, 192, 0},  {255, 255, 0},   {255, 255, 96},  {255, 255, 160}, {255, 255, 255},
}};

constexpr std::array<int32_t, 3> kAngleUnits = {1, 2, 0};
constexpr std::array<int32_t, 3> kDistanceUnits = {2, 1, 0};
constexpr std::array<LegacyLineStyle, 3> kLineStyles = {{{1, 2}, {2, 2}, {1, 1}}};
// An empty result here makes BuildPrototype fail, which stops the object reading.
constexpr std::array<int32_t, 4> kSecondWords = {0, 1, 0, 1};

template <typename T, size_t N>
std::optional<T> At(const std::array<T, N>& table, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= N) return std::nullopt;
  return table[static_cast<size_t>(index)];
}

}  // namespace

std::optional<int32_t> LegacyKindOfClass(int32_t oldClass) { return At(kClassKinds, oldClass); }
std::optional<int32_t> LegacyGenusOf(int32_t oldGenus) { return At(kGenera, oldGenus); }
std::optional<LegacyConstruction> LegacyConstructionOf(int32_t oldConstruction) {
  return At(kConstructions, oldConstruction);
}
std::optional<LegacyMeasure> LegacyMeasureOf(int32_t measureCode) { return At(kMeasures, measureCode); }

// An unknown index, negative ones included, cannot be told from a stored black.
LegacyRgb LegacyPaletteColor(int32_t index) { return At(kPalette, index).value_or(LegacyRgb{0, 0, 0}); }

uint32_t LegacyPaletteWord(int32_t index) {
  const LegacyRgb rgb = LegacyPaletteColor(index);
  // Index 6, {255, 96, 96}, becomes 0x006060FF; the top byte stays zero.
  return uint32_t{rgb.red} | (uint32_t{rgb.green} << 8) | (uint32_t{rgb.blue} << 16);
}

std::optional<int32_t> LegacyAngleUnit(int32_t oldUnit) { return At(kAngleUnits, oldUnit); }
// Test the optional, not its value: old unit 2 validly gives 0.
std::optional<int32_t> LegacyDistanceUnit(int32_t oldUnit) { return At(kDistanceUnits, oldUnit); }
std::optional<LegacyLineStyle> LegacyLineStyleOf(int32_t styleByte) { return At(kLineStyles, styleByte); }
std::optional<int32_t> LegacySecondWord(int32_t value) { return At(kSecondWords, value); }

}  // namespace vgp
