// The code maps of the older documents at their edges, and the parent orders
// of the older constructions.

#include "VGPCore/document/legacy/legacy_maps.h"

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/document/legacy/legacy_parent_order.h"

namespace vgp::testing {
namespace {

// Pins the translation of codes stored in older documents to today's rows, units, styles and
// colours, and the reshuffling of parent lists that some constructions need. Most lookups return
// an optional that is empty for a code outside their table, while the palette lookup returns a
// plain word and falls back to 0. The two halves meet in the order number: LegacyConstructionOf
// gives it beside the row, and RearrangeLegacyParents takes it to reorder the parents. The tests
// share no state and open no document.
TEST(LegacyMapsTest, CodesPastATableHaveNoEntry) {
  EXPECT_FALSE(LegacyKindOfClass(16));
  EXPECT_FALSE(LegacyKindOfClass(-1));
  EXPECT_FALSE(LegacyGenusOf(41));
  EXPECT_FALSE(LegacyConstructionOf(68));
  EXPECT_FALSE(LegacyMeasureOf(21));
  EXPECT_FALSE(LegacyAngleUnit(3));
  EXPECT_FALSE(LegacyDistanceUnit(3));
  EXPECT_FALSE(LegacyLineStyleOf(3));
  EXPECT_FALSE(LegacySecondWord(4));
  // The last code of a table sits right beside the first refused one above, 15 against 16 or 67
  // against 68, so a table that grows or shrinks by one entry fails here.
  EXPECT_EQ(*LegacyKindOfClass(15), 6);
  EXPECT_EQ(*LegacyGenusOf(40), 38);
  EXPECT_EQ(LegacyConstructionOf(67)->row, 81);
  EXPECT_EQ(LegacyMeasureOf(20)->row, 52);
}

TEST(LegacyMapsTest, TheRowsThatRearrangeTheirParentsCarryTheirOrder) {
  struct Row {
    int32_t code, row, order;
  };
  // The order belongs to the code, not to the row: 46 and 48 both give row 24, with orders 2 and
  // 0.
  for (const Row& r : std::vector<Row>{{2, 2, 1},
                                       {6, 5, 1},
                                       {28, 70, 1},
                                       {42, 30, 3},
                                       {46, 24, 2},
                                       {48, 24, 0},
                                       {57, 71, 7},
                                       {58, 71, 8},
                                       {59, 80, 6},
                                       {60, 84, 6},
                                       {63, 42, 5}}) {
    const auto mapped = LegacyConstructionOf(r.code);
    ASSERT_TRUE(mapped) << r.code;
    EXPECT_EQ(mapped->row, r.row) << r.code;
    EXPECT_EQ(mapped->parentOrder, r.order) << r.code;
  }
}

TEST(LegacyMapsTest, PaletteAndUnits) {
  EXPECT_EQ(LegacyPaletteWord(5), 0x0000FFu) << "red in the low byte";
  EXPECT_EQ(LegacyPaletteWord(14), 0xFF6060u);
  EXPECT_EQ(LegacyPaletteWord(28), 0xFFFFFFu);
  EXPECT_EQ(LegacyPaletteWord(30), 0u) << "an index past the palette is black";
  EXPECT_EQ(*LegacyAngleUnit(0), 1);
  EXPECT_EQ(*LegacyAngleUnit(2), 0);
  EXPECT_EQ(*LegacyDistanceUnit(0), 2);
  EXPECT_EQ(*LegacyDistanceUnit(2), 0);
  EXPECT_EQ(LegacyLineStyleOf(2)->first, 1);
  EXPECT_EQ(LegacyLineStyleOf(2)->second, 1);
}

TEST(LegacyParentOrderTest, Table) {
  // Made-up addresses that serve only as identities; the rearranging may move or copy these
  // pointers but must not dereference them.
  GObj* a = reinterpret_cast<GObj*>(0x10);
  GObj* b = reinterpret_cast<GObj*>(0x20);
  GObj* c = reinterpret_cast<GObj*>(0x30);
  struct Case {
    int32_t order;
    std::vector<GObj*> in;
    bool ok;
    std::vector<GObj*> out;
  };
  // Orders 2 and 5 lengthen the list by repeating its last parent, at the end or in front, so the
  // count can change. A refused list must come back unchanged.
  const std::vector<Case> cases = {
      {0, {a, b, c}, true, {a, b, c}},
      {1, {a, b, c}, true, {c, b, a}},
      {3, {a, b, c}, true, {a, c, b}},
      {5, {a, b, c}, true, {c, a, b, c}},
      {6, {a, b, c}, true, {c, a, b}},
      {2, {a, b}, true, {a, b, b}},
      {7, {a, b, c}, true, {a, b, c}},
      {8, {a, b}, true, {a, b}},
      // Fewer parents than the order rearranges: refused, never read past.
      {2, {a}, false, {a}},
      {3, {a}, false, {a}},
      {5, {}, false, {}},
      {6, {a, b}, false, {a, b}},
      {4, {a, b}, false, {a, b}},
  };
  for (const Case& c : cases) {
    // The call edits its argument in place, so it works on a copy.
    std::vector<GObj*> parents = c.in;
    EXPECT_EQ(RearrangeLegacyParents(parents, c.order), c.ok) << c.order << " on " << c.in.size();
    EXPECT_EQ(parents, c.out) << c.order << " on " << c.in.size();
  }
}

}  // namespace
}  // namespace vgp::testing
