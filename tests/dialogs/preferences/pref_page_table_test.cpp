// The preference pages as data: the control of every slot of every page, and
// each page's template, slots, extent control and help topic.

#include "dialogs/preferences/pref_page_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace vgp {
namespace {

// One row for each page kind, in the order of the kinds, and one column for each slot. A 0 is a
// slot for which the table names no control.
TEST(PrefPageTable, EveryCellNamesTheControlOfItsSlot) {
  const std::vector<std::vector<int>> rows = {
      {1110, 1108, 1111, 1112, 1115},
      {1159, 1166, 1261, 1262, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {1105, 1106, 1159, 1160, 1261, 1262, 1713, 0},
      {1442, 1441, 1553, 1252, 1266, 1556, 1557},
      {1159, 1280, 1266},
      {1256, 1257, 1258, 1259},
      {1252, 1254, 1253, 1255, 0, 1433, 1434, 1700},
  };
  for (int kind = 0; kind < kPrefPageKindCount; ++kind) {
    for (int slot = 0; slot < kPrefMostSlots; ++slot) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " slot " << slot);
      const auto& row = rows[static_cast<size_t>(kind)];
      // The loop runs to the longest page's slot count, so short rows are read past their end and
      // 0 is expected there: kind 4 has three entries, so its slot 3 gives 0.
      const int expected = slot < static_cast<int>(row.size()) ? row[static_cast<size_t>(slot)] : 0;
      EXPECT_EQ(PrefPageControlId(kind, slot), expected);
    }
  }
}

TEST(PrefPageTable, NumbersOutsideTheTableHaveNoControl) {
  // Mostly the first number past an edge: kind 7 after kinds 0 to 6, slot 5 of a five-slot page,
  // slot 3 of a three-slot page, slot 13 of the longest page, and -1 on either side.
  const int cases[][2] = {{-1, 0}, {7, 0}, {0, -1}, {0, 5}, {4, 3}, {1, 13}, {100, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1]);
    EXPECT_EQ(PrefPageControlId(c[0], c[1]), 0);
  }
}

TEST(PrefPageTable, PagesCarryTheirTemplateSlotsExtentAndHelp) {
  // The columns are template, kind, slot count, extent control and help topic. The slot count
  // includes slots without a control: kind 2 counts 8 though its last slot has none.
  const PrefPageLayout expected[] = {{175, 0, 5, 1265, 25}, {191, 1, 13, 1265, 26}, {174, 2, 8, 1265, 27},
                                     {287, 3, 7, 1560, 28}, {239, 4, 3, 1717, 29},  {238, 5, 4, 1730, 30},
                                     {225, 6, 8, 1260, 31}};
  for (int kind = 0; kind < kPrefPageKindCount; ++kind) {
    SCOPED_TRACE(kind);
    const PrefPageLayout& page = kPrefPageLayouts[static_cast<size_t>(kind)];
    EXPECT_EQ(page.templateId, expected[kind].templateId);
    // Held against the index, because the layouts are looked up by kind and so must stand in that
    // order.
    EXPECT_EQ(page.pageKind, kind);
    EXPECT_EQ(page.slotCount, expected[kind].slotCount);
    EXPECT_EQ(page.extentControl, expected[kind].extentControl);
    EXPECT_EQ(page.helpTopic, expected[kind].helpTopic);
  }
}

}  // namespace
}  // namespace vgp
