// The control table of the property pages, cell by cell, and the forms that
// tell the exchange how each field moves.

#include "dialogs/properties/prop_page_control_table.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace vgp::testing {
namespace {

// Every slot that has a control, as the pages' templates number them.
const std::map<std::pair<int, int>, int> kExpected = {
    {{0, 2}, 1066},  {{0, 4}, 1015},  {{0, 5}, 1016},  {{0, 6}, 1159},  {{0, 7}, 1071},  {{1, 0}, 1064},
    {{1, 1}, 1065},  {{1, 2}, 1067},  {{1, 3}, 1100},  {{2, 0}, 1380},  {{2, 1}, 1384},  {{2, 2}, 1385},
    {{2, 3}, 1386},  {{2, 4}, 1340},  {{3, 0}, 1440},  {{3, 1}, 1159},  {{4, 0}, 1075},  {{4, 1}, 1073},
    {{4, 2}, 1125},  {{4, 3}, 1126},  {{4, 4}, 1127},  {{4, 6}, 1159},  {{4, 7}, 1437},  {{5, 0}, 1078},
    {{5, 1}, 1266},  {{5, 2}, 1252},  {{5, 4}, 1715},  {{6, 5}, 1330},  {{6, 6}, 1322},  {{6, 7}, 1323},
    {{6, 8}, 1133},  {{6, 9}, 1310},  {{6, 10}, 1313}, {{6, 11}, 1315}, {{6, 12}, 1317}, {{6, 13}, 1319},
    {{7, 0}, 1266},  {{7, 1}, 1129},  {{7, 2}, 1159},  {{8, 0}, 1130},  {{8, 1}, 1266},  {{9, 0}, 1145},
    {{10, 0}, 1203}, {{10, 1}, 1213}, {{10, 2}, 1214}, {{10, 3}, 1153}, {{11, 0}, 1305}, {{11, 1}, 1160},
    {{11, 2}, 1159}, {{11, 3}, 1161}, {{11, 4}, 1266}, {{11, 5}, 1252}, {{11, 6}, 1253}, {{12, 0}, 1281},
    {{12, 1}, 1266}, {{12, 2}, 1294}, {{13, 0}, 1253}, {{13, 1}, 1254}, {{13, 2}, 1307}, {{13, 3}, 1257},
    {{13, 4}, 1258}, {{13, 5}, 1266}, {{14, 0}, 1159}, {{15, 0}, 1380}, {{16, 0}, 1561}, {{16, 1}, 1261},
};

// The loops run over the whole grid, so a cell that kExpected leaves out must answer 0. A control
// that turns up in an unlisted slot therefore fails just as a wrong number does.
TEST(PropPageControlTable, EveryCellNamesItsControlOrNone) {
  int withControl = 0;
  for (int aspect = 0; aspect < kPropertyAspectCount; ++aspect) {
    for (int slot = 0; slot < kPropertySlotLimit; ++slot) {
      const auto found = kExpected.find({aspect, slot});
      const int expected = found == kExpected.end() ? 0 : found->second;
      EXPECT_EQ(PropPageControlId(aspect, slot), expected) << "aspect " << aspect << " slot " << slot;
      withControl += expected != 0 ? 1 : 0;
    }
  }
  // Guards the loops themselves. Had the slot limit dropped to 13, the entry {6, 13} would never
  // be visited, every comparison above would still pass, and only this count would fall short.
  EXPECT_EQ(withControl, static_cast<int>(kExpected.size()));
}

TEST(PropPageControlTable, OutsideTheTableThereIsNoControl) {
  // One past each end and far out: 17 follows the last aspect listed in kExpected, 14 follows its
  // highest slot, and -1 is tried in either place.
  const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {17, 0}, {0, 14}, {6, 14}, {1000, 3}};
  for (const auto& [aspect, slot] : outside) {
    EXPECT_EQ(PropPageControlId(aspect, slot), 0) << aspect << "," << slot;
    // The form lookup is a second entry point and has to hold the same bounds: outside the table
    // it answers the kind that carries no value.
    EXPECT_EQ(PropertySlotFormOf(aspect, slot).kind, kValueStateOnly) << aspect << "," << slot;
  }
}

// The forms the pages rely on: radio groups with their last button, the
// label text edited in the core's buffer, the real and whole numbers.
TEST(PropPageControlTable, SlotFormsFollowTheControls) {
  struct Case {
    int aspect, slot;
    DialogValueKind kind;
    // Stays 0 in each case that is not a radio group.
    int lastRadio;
  };
  // The form belongs to the cell and not to the control number. Control 1380 is a group ending at
  // 3 in {2, 0} but at 1 in {15, 0}, and 1266 ends at 2 in {5, 1} but at 1 in {13, 5}. Having a
  // control does not imply a value either: {0, 4} and {0, 7} have one, yet are state only.
  const Case cases[] = {
      {0, 2, kValueCheckBox, 0},    {0, 6, kValueCheckBox, 0},    {0, 4, kValueStateOnly, 0},
      {0, 7, kValueStateOnly, 0},   {1, 0, kValueTextBuffer, 0},  {1, 1, kValueCheckBox, 0},
      {2, 0, kValueRadioGroup, 3},  {2, 1, kValueComboChoice, 0}, {2, 3, kValueRadioGroup, 3},
      {2, 4, kValueRadioGroup, 1},  {3, 0, kValueReal, 0},        {4, 0, kValueInteger, 0},
      {4, 1, kValueRadioGroup, 1},  {4, 7, kValueComboChoice, 0}, {5, 1, kValueRadioGroup, 2},
      {5, 2, kValueReal, 0},        {7, 0, kValueRadioGroup, 2},  {11, 4, kValueRadioGroup, 2},
      {13, 5, kValueRadioGroup, 1}, {15, 0, kValueRadioGroup, 1}, {16, 0, kValueInteger, 0},
  };
  for (const Case& c : cases) {
    const PropertySlotForm form = PropertySlotFormOf(c.aspect, c.slot);
    EXPECT_EQ(form.kind, c.kind) << c.aspect << "," << c.slot;
    EXPECT_EQ(form.lastRadio, c.lastRadio) << c.aspect << "," << c.slot;
  }
}

}  // namespace
}  // namespace vgp::testing
