// The font dialog's rules without a window: the size list, the digits kept,
// sizes a style can hold, and how the three-state boxes move.

#include "dialogs/fonts/font_style_rules.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

// Each test runs a table of inputs through one free function and compares the answers, so no
// widget or application is set up. This list is the shared baseline: the size test copies it and
// adds at most one entry for each case. The last two tests belong together, the first tying stored
// field numbers to box states and the second stepping through those states.
const QStringList kStandard = {"9", "10", "12", "14", "16", "18", "24", "36", "48", "64", "72"};

TEST(FontStyleRules, AnOddSizeGoesBeforeTheFirstLargerSize) {
  struct Case {
    int size;
    int at;  // where the size stands, -1: no entry added
    int selected;
  };
  // Size 11 goes to index 2, ahead of 12; 100 exceeds every entry and is appended at index 11.
  // Zero adds and selects nothing.
  const Case cases[] = {{0, -1, -1}, {12, -1, 2}, {9, -1, 0},    {72, -1, 10},
                        {11, 2, 2},  {1, 0, 0},   {100, 11, 11}, {65, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const SizeListEntries list = SizeListFor(c.size);
    QStringList expected = kStandard;
    if (c.at >= 0) expected.insert(c.at, QString::number(c.size));
    EXPECT_EQ(list.entries, expected);
    EXPECT_EQ(list.selected, c.selected);
  }
}

TEST(FontStyleRules, TheSizeFieldKeepsItsLeadingDigits) {
  // The Arabic-Indic digit ends the run at once, so a Unicode-wide digit test would fail here.
  // Leading zeros stay, as the result is text.
  const std::pair<QString, QString> cases[] = {{"1a2", "1"},   {"24", "24"}, {"abc", ""},   {"", ""},
                                               {"12.5", "12"}, {"٣4", ""},   {"007", "007"}};
  for (const auto& [typed, kept] : cases) EXPECT_EQ(KeepLeadingDigits(typed), kept) << typed.toStdString();
}

TEST(FontStyleRules, OnlySizesTheStyleFieldHoldsAreRead) {
  EXPECT_EQ(StyleSizeFromNumber(12.0), int16_t{12});
  EXPECT_EQ(StyleSizeFromNumber(12.9), int16_t{12});
  EXPECT_EQ(StyleSizeFromNumber(1.0), int16_t{1});
  EXPECT_EQ(StyleSizeFromNumber(32767.0), int16_t{32767});
  // 0.5 is refused because its whole part is 0, and 32768 is one past the int16_t maximum.
  for (double bad : {0.0, 0.5, -3.0, 32768.0, 70000.0, 1e20}) EXPECT_FALSE(StyleSizeFromNumber(bad)) << bad;
}

TEST(FontStyleRules, FieldsAndBoxStatesCorrespond) {
  EXPECT_EQ(CheckStateOfField(0), Qt::PartiallyChecked);
  EXPECT_EQ(CheckStateOfField(1), Qt::Unchecked);
  EXPECT_EQ(CheckStateOfField(2), Qt::Checked);
  EXPECT_EQ(FieldOfCheckState(Qt::Unchecked, 0), 1);
  EXPECT_EQ(FieldOfCheckState(Qt::Checked, 1), 2);
  EXPECT_EQ(FieldOfCheckState(Qt::PartiallyChecked, 0), 0);
  // An indeterminate box hands back the field value passed in, even a definite 2.
  EXPECT_EQ(FieldOfCheckState(Qt::PartiallyChecked, 2), 2);
}

TEST(FontStyleRules, ADefiniteFieldTogglesAndAnUnspecifiedOneCycles) {
  struct Case {
    bool definite;
    Qt::CheckState from, to;
  };
  const Case cases[] = {{true, Qt::Unchecked, Qt::Checked},          {true, Qt::Checked, Qt::Unchecked},
                        {true, Qt::PartiallyChecked, Qt::Unchecked}, {false, Qt::Unchecked, Qt::Checked},
                        {false, Qt::Checked, Qt::PartiallyChecked},  {false, Qt::PartiallyChecked, Qt::Unchecked}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.definite << " " << c.from);
    EXPECT_EQ(NextCheckState(c.definite, c.from), c.to);
  }
  // Three clicks bring an unspecified field back to indeterminate.
  Qt::CheckState state = Qt::PartiallyChecked;
  // The steps are unchecked, checked, then partially checked.
  for (int i = 0; i < 3; ++i) state = NextCheckState(false, state);
  EXPECT_EQ(state, Qt::PartiallyChecked);
}

}  // namespace
}  // namespace vgp
