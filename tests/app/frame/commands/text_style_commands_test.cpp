// What each style command changes in the current style, when its item is
// enabled and checked, and which font commands name a font of the list.

#include "app/frame/commands/text_style_commands.h"

#include <gtest/gtest.h>

#include "platform/drawing/system_font_list.h"

namespace vgp {
namespace {

// Checks the rules behind the style and font commands without a sketch: the change a command asks
// for, the state of its menu item and the font its id names. Style() builds the current style that
// the first two work from, with a fixed font so that a change leaking into that field would show.
// In a current style a switch is 1 for off, 2 for on and 0 when the selection is mixed; in a
// change, 0 means that the field is left alone.
MfsStyle Style(int16_t weight, int16_t slant, int16_t underline, int16_t size = 12) {
  MfsStyle style;
  style[kStyleFont] = 3;
  style[kStyleSize] = size;
  style[kStyleWeight] = weight;
  style[kStyleSlant] = slant;
  style[kStyleUnderline] = underline;
  return style;
}

// Each row gives the one field that may change and its new value. Bold on a weight of 0 gives 2,
// the same as on 1, and only a weight of 2 gives 1.
TEST(TextStyleCommandsTest, SwitchesTurnOnWhenMixedAndFlipOtherwise) {
  const struct {
    uint32_t command;
    MfsStyle current;
    int field;
    int16_t value;
  } cases[] = {
      {kBoldCommand, Style(1, 1, 1), kStyleWeight, 2},         {kBoldCommand, Style(2, 1, 1), kStyleWeight, 1},
      {kBoldCommand, Style(0, 1, 1), kStyleWeight, 2},         {kItalicCommand, Style(2, 1, 2), kStyleSlant, 2},
      {kItalicCommand, Style(2, 2, 2), kStyleSlant, 1},        {kItalicCommand, Style(1, 0, 1), kStyleSlant, 2},
      {kUnderlineCommand, Style(1, 1, 1), kStyleUnderline, 2}, {kUnderlineCommand, Style(1, 1, 2), kStyleUnderline, 1},
      {kUnderlineCommand, Style(1, 1, 0), kStyleUnderline, 2},
  };
  for (const auto& c : cases) {
    const TextStyleChange change = TextStyleChangeFor(c.command, c.current);
    // The other fields must stay 0 even where the current style has them on: italic on Style(2, 1,
    // 2) sets the slant to 2 and does not repeat the weight or underline.
    for (int field = 0; field < kStyleFieldCount; ++field)
      EXPECT_EQ(change.fields[field], field == c.field ? c.value : 0) << c.command << " field " << field;
    EXPECT_EQ(change.sizeStep, 0);
  }
}

TEST(TextStyleCommandsTest, PlainSizesAndStepsAndTheCommandsThatChangeNothing) {
  // All three switches start on, so plain has something to turn off in each.
  const MfsStyle current = Style(2, 2, 2);
  TextStyleChange plain = TextStyleChangeFor(kPlainTextCommand, current);
  EXPECT_EQ(plain.fields[kStyleWeight], 1);
  EXPECT_EQ(plain.fields[kStyleSlant], 1);
  EXPECT_EQ(plain.fields[kStyleUnderline], 1);
  EXPECT_EQ(plain.fields[kStyleSize], 0);
  const int16_t sizes[] = {9, 10, 12, 14, 18, 24};
  for (uint32_t i = 0; i < 6; ++i) {
    const TextStyleChange change = TextStyleChangeFor(kFirstSizeCommand + i, current);
    // Starts with no field set, so the comparison also proves that a size command touches nothing
    // but the size.
    MfsStyle expected;
    expected[kStyleSize] = sizes[i];
    EXPECT_EQ(change.fields, expected) << i;
    EXPECT_EQ(TextSizeOfCommand(kFirstSizeCommand + i), sizes[i]);
  }
  // There are six sizes, at offsets 0 to 5, so offset 6 names none and gives 0.
  EXPECT_EQ(TextSizeOfCommand(kFirstSizeCommand + 6), 0);
  // Larger and smaller are relative, so they travel as a step of 1 or -1 and leave the size field
  // unset.
  EXPECT_EQ(TextStyleChangeFor(kLargerCommand, current).sizeStep, 1);
  EXPECT_TRUE(TextStyleChangeFor(kLargerCommand, current).fields.IsEmpty());
  EXPECT_EQ(TextStyleChangeFor(kSmallerCommand, current).sizeStep, -1);
  EXPECT_TRUE(TextStyleChangeFor(kOverlineCommand, current).IsEmpty());
  EXPECT_TRUE(TextStyleChangeFor(kTextStyleDialogCommand, current).IsEmpty());
  EXPECT_TRUE(TextStyleChangeFor(12345, current).IsEmpty());
}

// A null style stands for having no current style, and then the items are neither enabled nor
// checked. With a style, plain is checked only if all three switches are 1, so a mixed weight of 0
// unchecks it. A mixed size of 0 likewise checks no size item.
TEST(TextStyleCommandsTest, ItemsAreEnabledWithAStyleAndCheckedByIt) {
  for (uint32_t command = kPlainTextCommand; command <= kSmallerCommand; ++command) {
    const StyleItemState none = TextStyleItemState(command, nullptr);
    EXPECT_FALSE(none.enabled) << command;
    EXPECT_FALSE(none.checked) << command;
  }
  const struct {
    uint32_t command;
    MfsStyle style;
    bool checked;
  } cases[] = {
      {kPlainTextCommand, Style(1, 1, 1), true},
      {kPlainTextCommand, Style(2, 1, 1), false},
      {kPlainTextCommand, Style(0, 1, 1), false},
      {kBoldCommand, Style(2, 1, 1), true},
      {kBoldCommand, Style(0, 1, 1), false},
      {kBoldCommand, Style(1, 2, 2), false},
      {kItalicCommand, Style(1, 2, 1), true},
      {kUnderlineCommand, Style(1, 1, 2), true},
      {kFirstSizeCommand + 2, Style(1, 1, 1, 12), true},
      {kFirstSizeCommand + 2, Style(1, 1, 1, 0), false},
      {kFirstSizeCommand, Style(1, 1, 1, 12), false},
      {kOverlineCommand, Style(2, 2, 2), false},
      {kLargerCommand, Style(1, 1, 1), false},
  };
  for (const auto& c : cases) {
    const StyleItemState state = TextStyleItemState(c.command, &c.style);
    EXPECT_TRUE(state.enabled) << c.command;
    EXPECT_EQ(state.checked, c.checked) << c.command;
  }
  EXPECT_TRUE(IsTextStyleCommand(kPlainTextCommand));
  EXPECT_TRUE(IsTextStyleCommand(kSmallerCommand));
  // The range includes both of its ends, and the dialog's command lies outside it.
  EXPECT_FALSE(IsTextStyleCommand(kTextStyleDialogCommand));
  EXPECT_FALSE(IsTextStyleCommand(kPlainTextCommand - 1));
}

// SystemFonts() hands out one shared list, which the test empties and refills. The fixture keeps a
// full copy and puts it back, so later tests see the fonts they had before.
class FontCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = SystemFonts(); }
  void TearDown() override { SystemFonts() = saved_; }
  SystemFontList saved_;
};

TEST_F(FontCommandTest, OnlyFontsOfTheListAreNamedAndOneBeyondIsIgnored) {
  SystemFontList& fonts = SystemFonts();
  fonts.Reset(0);
  for (const char16_t* name : {u"Alpha", u"Beta", u"Gamma"}) {
    FontRecord record;
    record.name = name;
    fonts.AddEnumerated(record);
  }
  // Three fonts are added but four are counted, because Reset leaves an entry at index 0.
  ASSERT_EQ(fonts.Count(), 4);
  const struct {
    uint32_t command;
    bool named;
    int32_t index;
  } cases[] = {{32899, false, 0},
               {32900, true, 1},
               {32902, true, 3},
               // One past the list: the range the command ids allow is wider than the list.
               {32903, false, 0},
               {33899, false, 0},
               {33900, false, 0},
               {33901, false, 0}};
  // The index is the id less 32899: 32902 gives 3, the last entry here, while 32903 would give 4
  // and is refused. The index is compared only when a font was named.
  for (const auto& c : cases) {
    int32_t index = 0;
    EXPECT_EQ(FontOfFontCommand(c.command, index), c.named) << c.command;
    if (c.named) {
      EXPECT_EQ(index, c.index) << c.command;
    }
  }
  // Without a sketch a font beyond the list is not run either; it never stops the program.
  EXPECT_FALSE(RunFontMenuCommand(32903, false));
  EXPECT_FALSE(RunFontMenuCommand(33900, false));
}

}  // namespace
}  // namespace vgp
