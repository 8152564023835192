// Caret directives expanded from arguments and from callbacks, and the bounded append.

#include "VGPCore/text/captions/template_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/string_list_table.h"

namespace vgp::testing {
namespace {

// Expands caret directives in plain text, taking values from an argument array or from a callback,
// and checks how results are fitted into a buffer. The helpers fill a buffer longer than the
// stated capacity with a marker character and then check that the excess is untouched, so each
// expansion made through them is also tested for overruns. Values too long for the room are
// dropped, replaced by an ellipsis, or cut, depending on the routine and its mode.
std::u16string Expand(std::u16string_view text, const std::vector<TemplateArgument>& args, size_t capacity = 64) {
  std::vector<char16_t> out(capacity + 8, u'#');
  ExpandTemplateText(out.data(), args.data(), text, static_cast<int32_t>(args.size()), capacity);
  // Nothing is written past the capacity.
  for (size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], u'#') << "overrun at " << i;
  return std::u16string(out.data());
}

TemplateArgument Integer(int32_t n) { return TemplateArgument{TemplateArgument::kInteger, n}; }
TemplateArgument Wide(const char16_t* text) {
  TemplateArgument a;
  a.kind = TemplateArgument::kWideText;
  a.wide = text;
  return a;
}

TEST(TemplateText, TheUntitledTemplateTakesItsNumber) {
  const std::u16string untitled = GetListString(3, 9);
  ASSERT_EQ(untitled, u"未命名^A");
  EXPECT_EQ(Expand(untitled, {Integer(3)}), u"未命名3");
  // A directive without an argument leaves a visible mark instead of vanishing.
  EXPECT_EQ(Expand(untitled, {}), u"未命名<?>");
}

TEST(TemplateText, ArgumentsOfEveryPlainKind) {
  TemplateArgument item{TemplateArgument::kListItem, 3, 51};
  TemplateArgument narrow;
  narrow.kind = TemplateArgument::kNarrowText;
  narrow.narrow = "abc";
  EXPECT_EQ(Expand(u"^A ^B ^C ^D.", {Integer(-12), item, narrow, Wide(u"xyz")}), u"-12 → abc xyz.");
  // A letter beyond the arguments, or below A.
  EXPECT_EQ(Expand(u"[^B][^!]", {Integer(1)}), u"[<?>][<?>]");
}

TEST(TemplateText, AnIndexLetterMustLieInsideTheTemplate) {
  // "^A|" at the very end takes two characters; the separator stays as text.
  EXPECT_EQ(Expand(u"x^A|", {Integer(5)}), u"x5|");
  // Here a character follows the index letter, so the bar and the b belong to the directive; an
  // integer has no use for the index, and the y remains.
  EXPECT_EQ(Expand(u"x^A|by", {Integer(5)}), u"x5y");
}

TEST(TemplateText, AValueThatWouldCrowdOutTheRestIsDropped) {
  // Room 9: "ab" leaves 7; "12345" and the 2 characters after it need 8.
  EXPECT_EQ(Expand(u"ab^A.z", {Integer(12345)}, 10), u"ab.z");
  // One digit fewer needs 7, exactly what is left.
  EXPECT_EQ(Expand(u"ab^A.z", {Integer(1234)}, 10), u"ab1234.z");
}

TEST(TemplateText, ATemplateLongerThanItsBufferNeverOverrunsIt) {
  const std::u16string longText(100, u'x');
  const std::u16string out = Expand(longText + u"^A" + longText, {Integer(7)}, 16);
  // Of 16 places one is kept for the terminator, leaving 15 characters.
  EXPECT_EQ(out, std::u16string(15, u'x'));
  // A capacity of 1 holds the terminator alone.
  EXPECT_EQ(Expand(u"abc", {}, 1), u"");
}

// A callback that answers the letter repeated `index + 3` times.
size_t Repeat(char16_t letter, int32_t index, void*, size_t capacity, char16_t* out) {
  // The full length is returned even when the output is null or too short, which lets the caller
  // measure first and notice a value that does not fit.
  const size_t full = static_cast<size_t>(index) + 3;
  if (out)
    for (size_t i = 0; i < std::min(full, capacity); ++i) out[i] = letter;
  return full;
}

// Builds the result from the returned length and not from a terminator, so a text that fills the
// whole capacity can be read too.
std::u16string Directive(std::u16string_view text, int32_t cut, size_t capacity) {
  std::vector<char16_t> out(capacity + 4, u'#');
  const size_t n = ExpandDirectiveText(&Repeat, nullptr, text, cut, capacity, out.data());
  EXPECT_LE(n, capacity);
  for (size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], u'#') << "overrun at " << i;
  return std::u16string(out.data(), n);
}

TEST(TemplateText, DirectiveTextMeasuresAndWrites) {
  // A null buffer only measures. Without an index letter B is repeated 3 times; index letter c
  // stands for 2 and gives 5 of C, so the sum is 11.
  EXPECT_EQ(ExpandDirectiveText(&Repeat, nullptr, u"a^Bc^C|cd", 0, 0, nullptr), 1u + 3 + 1 + 5 + 1);
  EXPECT_EQ(Directive(u"a^Bc^C|cd", kCutKeepsTemplate, 40), u"aBBBcCCCCCd");
}

TEST(TemplateText, ALongValueBecomesAnEllipsisAndTheSentenceEndStays) {
  // Capacity 8: "<" + value + ">" leaves 6 for a value of 3 + 9.
  EXPECT_EQ(Directive(u"<^A|j>", kCutKeepsTemplate, 8), u"<…>");
}

TEST(TemplateText, CuttingAtTheCapacityEndsInAnEllipsis) {
  const std::u16string out = Directive(u"<^A|j>", kCutAtCapacity, 8);
  EXPECT_EQ(out.size(), 8u);
  // The opening bracket, six letters and the ellipsis fill all 8 places; the closing bracket is
  // lost, unlike in the mode that keeps the template.
  EXPECT_EQ(out, u"<AAAAAA…");
  EXPECT_EQ(Directive(u"abcdefghijkl", kCutAtCapacity, 5), u"abcd…");
}

TEST(TemplateText, AppendWideStringKeepsBelowTheCapacity) {
  char16_t buffer[8] = u"abc";
  size_t end = 0;
  // A first argument of 0 sets no limit of its own. After "abc" there is room for 4 more
  // characters and the terminator, and the end index becomes 7.
  EXPECT_EQ(AppendWideString(0, buffer, 8, u"defghij", &end), 4u);
  EXPECT_EQ(std::u16string_view(buffer), u"abcdefg");
  EXPECT_EQ(end, 7u);
  EXPECT_EQ(AppendWideString(0, buffer, 8, u"x", &end), 0u);
  char16_t partial[8] = u"a";
  // A first argument of 2 caps the append at two characters, although the buffer has room for the
  // third.
  EXPECT_EQ(AppendWideString(2, partial, 8, u"xyz"), 2u);
  EXPECT_EQ(std::u16string_view(partial), u"axy");
}

}  // namespace
}  // namespace vgp::testing
