// The translate dialog's control table, row by row: each control's look in
// polar mode with typed and with marked values, in rectangular mode likewise,
// and in marked-vector mode.

#include "dialogs/transform/translate_control_table.h"

#include <gtest/gtest.h>

#include <set>

namespace vgp {
namespace {

// Looks: S shown and enabled, D shown but disabled, H hidden.
enum Look : char { S = 'S', D = 'D', H = 'H' };

Look LookOf(const TranslateControlLook& look) {
  if (!look.shown) return H;
  return look.enabled ? S : D;
}

constexpr uint32_t kAllTyped = kDistanceTyped | kAngleTyped | kVerticalTyped;
constexpr uint32_t kAllMarked = kDistanceMarked | kAngleMarked | kVerticalMarked;

struct RowCase {
  int control;
  Look polarTyped, polarMarked, rectangularTyped, rectangularMarked, vector;
};

// clang-format off
constexpr RowCase kCases[] = {
    // control  P typed  P marked  R typed  R marked  vector
    {1041,      S,       S,        S,       S,        H},  // distance fixed: always offered
    {1042,      D,       S,        D,       S,        H},  // distance marked
    {1019,      S,       H,        S,       H,        H},  // distance field
    {1045,      S,       H,        S,       H,        H},  // its unit
    {1023,      H,       S,        H,       S,        H},  // marked distance
    {1055,      H,       H,        S,       S,        H},  // "horizontal" group
    {1056,      S,       S,        H,       H,        H},  // "by" group
    {1043,      H,       H,        S,       S,        H},  // vertical fixed
    {1044,      H,       H,        D,       S,        H},  // vertical marked
    {1030,      H,       H,        S,       H,        H},  // vertical field
    {1046,      H,       H,        S,       H,        H},  // its unit
    {1031,      H,       H,        H,       S,        H},  // marked vertical distance
    {1050,      H,       H,        S,       S,        H},  // "vertical" group
    {1048,      S,       S,        H,       H,        H},  // angle fixed
    {1049,      D,       S,        H,       H,        H},  // angle marked
    {1032,      S,       H,        H,       H,        H},  // angle field
    {1047,      S,       H,        H,       H,        H},  // its unit
    {1033,      H,       S,        H,       H,        H},  // marked angle
    {1051,      S,       S,        H,       H,        H},  // lower "by" group
    {1053,      H,       H,        H,       H,        S},  // "from" group
    {1054,      H,       H,        H,       H,        S},  // "to" group
    {1029,      H,       H,        H,       H,        S},  // tail
    {1028,      H,       H,        H,       H,        S},  // head
};
// clang-format on

TEST(TranslateControlTableTest, EachRowShowsItsControlInItsModesAsTheValuesAreTypedOrMarked) {
  const auto rows = TranslateControlRows();
  ASSERT_EQ(rows.size(), std::size(kCases));
  for (size_t i = 0; i < rows.size(); ++i) {
    const TranslateControlRow& row = rows[i];
    const RowCase& c = kCases[i];
    ASSERT_EQ(row.control, c.control) << "row " << i;
    EXPECT_EQ(LookOf(LookOfTranslateControl(row, kTranslateModePolar, kAllTyped)), c.polarTyped) << c.control;
    EXPECT_EQ(LookOf(LookOfTranslateControl(row, kTranslateModePolar, kAllMarked)), c.polarMarked) << c.control;
    EXPECT_EQ(LookOf(LookOfTranslateControl(row, kTranslateModeRectangular, kAllTyped)), c.rectangularTyped)
        << c.control;
    EXPECT_EQ(LookOf(LookOfTranslateControl(row, kTranslateModeRectangular, kAllMarked)), c.rectangularMarked)
        << c.control;
    EXPECT_EQ(LookOf(LookOfTranslateControl(row, kTranslateModeVector, kAllTyped)), c.vector) << c.control;
    EXPECT_EQ(LookOf(LookOfTranslateControl(row, kTranslateModeVector, kAllMarked)), c.vector) << c.control;
  }
}

TEST(TranslateControlTableTest, EachValueFollowsItsOwnChoiceOnly) {
  // Distance marked, angle typed: the angle field stays while the distance
  // field gives way to its marked caption.
  const uint32_t mixed = kDistanceMarked | kAngleTyped | kVerticalTyped;
  std::set<int> shown;
  for (const TranslateControlRow& row : TranslateControlRows()) {
    if (LookOfTranslateControl(row, kTranslateModePolar, mixed).shown) shown.insert(row.control);
  }
  EXPECT_EQ(shown, (std::set<int>{1041, 1042, 1023, 1056, 1048, 1049, 1032, 1047, 1051}));
}

TEST(TranslateControlTableTest, EveryControlHasOneRow) {
  std::set<int> controls;
  for (const TranslateControlRow& row : TranslateControlRows()) EXPECT_TRUE(controls.insert(row.control).second);
  EXPECT_EQ(controls.size(), 23u);
}

}  // namespace
}  // namespace vgp
