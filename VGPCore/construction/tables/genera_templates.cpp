// The parent genera template of each way of construction.

#include "VGPCore/construction/tables/genera_templates.h"

#include <array>

namespace vgp {
namespace {

using namespace genera_template;

// clang-format off
constexpr uint16_t kT0[] = {0};  // 0
constexpr uint16_t kT1[] = {14, 0};  // 14 0
constexpr uint16_t kT2[] = {kRepeat, 4, 0};  // _ 4 0
// Row 77 is a union, so the second parent may be a segment (14) or a distance measurement (43).
constexpr uint16_t kT3[] = {4, 77, 0};  // 4 77 0
constexpr uint16_t kT4[] = {4, 7, 0};  // 4 7 0
constexpr uint16_t kT5[] = {7, 7, 0};  // 7 7 0
constexpr uint16_t kT6[] = {22, 0};  // 22 0
constexpr uint16_t kT7[] = {7, 8, 0};  // 7 8 0
constexpr uint16_t kT8[] = {8, 8, 0};  // 8 8 0
constexpr uint16_t kT9[] = {5, 0};  // 5 0
constexpr uint16_t kT10[] = {74, 0};  // 74 0
// Unions nest: 88 stands for 80 or a picture (62), and 80 for row 6 or row 3, so the first parent
// may be a path object, a point or a picture.
constexpr uint16_t kT11[] = {88, kRepeat, 4, 0};  // 88 _ 4 0
constexpr uint16_t kT12[] = {88, 0};  // 88 0
constexpr uint16_t kT13[] = {88, kRepeat, 43, 0};  // 88 _ 43 0
constexpr uint16_t kT14[] = {88, 44, 0};  // 88 44 0
constexpr uint16_t kT15[] = {88, 74, 0};  // 88 74 0
constexpr uint16_t kT16[] = {88, 4, 4, 4, 43, 0};  // 88 4 4 4 43 0
constexpr uint16_t kT17[] = {88, 44, 43, 0};  // 88 44 43 0
constexpr uint16_t kT18[] = {88, 74, 43, 0};  // 88 74 43 0
constexpr uint16_t kT19[] = {88, 4, 44, 0};  // 88 4 44 0
constexpr uint16_t kT20[] = {88, 4, 74, 0};  // 88 4 74 0
constexpr uint16_t kT21[] = {88, 89, 89, 43, 0};  // 88 89 89 43 0
constexpr uint16_t kT22[] = {88, 4, 14, 14, 0};  // 88 4 14 14 0
constexpr uint16_t kT23[] = {88, 4, 46, 0};  // 88 4 46 0
constexpr uint16_t kT24[] = {88, 7, 0};  // 88 7 0
constexpr uint16_t kT25[] = {kAny, 5, 4, kRepeat, kAny, 0};  // any 5 4 _ any 0
constexpr uint16_t kT26[] = {kRepeat, kAny, 0};  // _ any 0
constexpr uint16_t kT27[] = {15, 0};  // 15 0
// With one parent the codes start at position 3: a single arc (23). With any other number they
// start at 2 + 3 = 5: a circle (22), then points. The 0 at position 4 ends only the first variant,
// so the whole array must be kept.
constexpr uint16_t kT28[] = {kCountVariant, 1, 2, 23, 0, 22, kRepeat, 4, 0};  // a 1 2 23 0 22 _ 4 0
constexpr uint16_t kT29[] = {7, 0};  // 7 0
// The repeated code is the choice together with its two operands: each parent is a measurement
// (28) or a function (54), in any mix.
constexpr uint16_t kT30[] = {kRepeat, kChoice, 28, 54, 0};  // _ c 28 54 0
constexpr uint16_t kT31[] = {4, 34, 0};  // 4 34 0
constexpr uint16_t kT32[] = {12, 34, 0};  // 12 34 0
constexpr uint16_t kT33[] = {22, 34, 0};  // 22 34 0
constexpr uint16_t kT34[] = {kRepeat, 33, 0};  // _ 33 0
// Two parents must both be segments; any other number starts at 3 + 3 = 6, where all must be
// points.
constexpr uint16_t kT35[] = {kCountVariant, 2, 3, 14, 14, 0, kRepeat, 4, 0};  // a 2 3 14 14 0 _ 4 0
constexpr uint16_t kT36[] = {78, 0};  // 78 0
constexpr uint16_t kT37[] = {82, 0};  // 82 0
constexpr uint16_t kT38[] = {34, 0};  // 34 0
constexpr uint16_t kT39[] = {28, 34, 0};  // 28 34 0
constexpr uint16_t kT40[] = {28, 28, 34, 0};  // 28 28 34 0
constexpr uint16_t kT41[] = {54, 34, 0};  // 54 34 0
constexpr uint16_t kT42[] = {kRepeat, 1, 0};  // _ 1 0
constexpr uint16_t kT43[] = {80, kRepeat, 28, 0};  // 80 _ 28 0
constexpr uint16_t kT44[] = {54, kStop, 0};  // 54 d 0
constexpr uint16_t kT45[] = {22, 4, 4, 0};  // 22 4 4 0
constexpr uint16_t kT46[] = {81, 0};  // 81 0
constexpr uint16_t kT47[] = {83, 0};  // 83 0
// Same codes as kT37, but an index of its own: dropping it would shift every later template.
constexpr uint16_t kT48[] = {82, 0};  // 82 0
constexpr uint16_t kT49[] = {24, 0};  // 24 0
constexpr uint16_t kT50[] = {4, 4, 34, 0};  // 4 4 34 0
constexpr uint16_t kT51[] = {7, 34, 0};  // 7 34 0
constexpr uint16_t kT52[] = {4, 17, 0};  // 4 17 0
constexpr uint16_t kT53[] = {13, 15, 0};  // 13 15 0
constexpr uint16_t kT54[] = {4, 5, 0};  // 4 5 0
constexpr uint16_t kT55[] = {28, 5, 0};  // 28 5 0
// The first parent may be a straight object, circle, arc, function plot or point locus; the second
// only one of the last two.
constexpr uint16_t kT56[] = {87, 84, 0};  // 87 84 0
constexpr uint16_t kT57[] = {4, 62, 4, kRepeat, kAny};  // 4 62 4 _ any
constexpr uint16_t kT58[] = {4, 4, 4, kRepeat, kAny};  // 4 4 4 _ any
constexpr uint16_t kT59[] = {62, kAny, 0};  // 62 any 0
constexpr uint16_t kT60[] = {62, 34, 0};  // 62 34 0
constexpr uint16_t kT61[] = {54, 54, 34, 0};  // 54 54 34 0

// The position here is the TemplateIndex that construction rows store, so the order must not
// change. A list that is too short still compiles and leaves empty spans at the end.
constexpr std::array<std::span<const uint16_t>, kGeneraTemplateCount> kTemplates = {
    kT0, kT1, kT2, kT3, kT4, kT5, kT6, kT7,
    kT8, kT9, kT10, kT11, kT12, kT13, kT14, kT15,
    kT16, kT17, kT18, kT19, kT20, kT21, kT22, kT23,
    kT24, kT25, kT26, kT27, kT28, kT29, kT30, kT31,
    kT32, kT33, kT34, kT35, kT36, kT37, kT38, kT39,
    kT40, kT41, kT42, kT43, kT44, kT45, kT46, kT47,
    kT48, kT49, kT50, kT51, kT52, kT53, kT54, kT55,
    kT56, kT57, kT58, kT59, kT60, kT61,
};
// clang-format on

}  // namespace

// The span views static arrays, so it stays valid, and it includes the markers and inner zeros.
std::span<const uint16_t> GeneraTemplate(TemplateIndex index) {
  // The array's index operator checks no bounds, so this test must come first. An empty result
  // lacks even the end code that template 0 holds.
  if (RawValue(index) >= kGeneraTemplateCount) return {};
  return kTemplates[RawValue(index)];
}

}  // namespace vgp
