// Texts in fixed fields are cut before a character that does not fit whole.

#include "VGPCore/base/field_text.h"

#include <gtest/gtest.h>

#include <array>

namespace vgp {
namespace {

// Checks copying UTF-16 text into a fixed field and reading it back. One unit is reserved for the
// terminator, and a surrogate pair is never split: with capacity 4, "ab" plus a pair would need 5
// units, so just "ab" is kept. Copying also stops at a null inside the text.
TEST(FieldText, ALongTextIsCutBeforeTheCharacterThatDoesNotFit) {
  struct Case {
    std::u16string_view text;
    size_t capacity;
    std::u16string_view kept;
  };
  // U+1D465 (a mathematical italic x) takes two code units.
  const Case cases[] = {
      {u"abc", 8, u"abc"},
      {u"abcdef", 4, u"abc"},
      {u"ab\U0001D465", 5, u"ab\U0001D465"},
      {u"ab\U0001D465", 4, u"ab"},
      {u"ab\U0001D465", 3, u"ab"},
      {u"abc\U0001D465d", 5, u"abc"},
      {u"\U0001D465", 2, u""},
      {u"\U0001D465\U0001D465", 4, u"\U0001D465"},
      {u"x", 1, u""},
      {std::u16string_view(u"a\0b", 3), 8, u"a"},
  };
  for (const Case& c : cases) {
    // The span covers the first capacity units of this larger array; the '#' filling behind it
    // reveals a write past the field.
    std::array<char16_t, 8> field;
    field.fill(u'#');
    const size_t copied = CopyTextIntoField(std::span(field.data(), c.capacity), c.text);
    EXPECT_EQ(copied, c.kept.size());
    EXPECT_EQ(FieldText(std::span<const char16_t>(field.data(), c.capacity)), c.kept);
    EXPECT_EQ(field[c.kept.size()], u'\0');
    for (size_t i = c.capacity; i < field.size(); ++i) EXPECT_EQ(field[i], u'#') << "written past the field";
  }
}

TEST(FieldText, AnEmptyFieldTakesNothingAndAFieldWithoutTerminatorIsWhole) {
  char16_t none = u'#';
  // A field of size zero has no room even for the terminator, so nothing is written.
  EXPECT_EQ(CopyTextIntoField(std::span<char16_t>(&none, 0), u"abc"), 0u);
  EXPECT_EQ(none, u'#');
  const char16_t full[3] = {u'a', u'b', u'c'};
  EXPECT_EQ(FieldText(full), u"abc");
}

}  // namespace
}  // namespace vgp
