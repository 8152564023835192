// Where East Asian text may break without a space: between its characters,
// not before closing marks or small kana, not after opening marks, never
// inside a surrogate pair; Latin text only at its spaces.

#include "VGPCore/base/line_break_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace vgp {
namespace {

// Checks where UTF-16 text may be broken when there is no space to break at. The first test asks
// MayBreakWithoutSpace about one position in each short string, covering character pairs, the two
// ends of the text and surrogate pairs. The second asks the single-character predicates directly:
// which marks forbid a break before or after them, and which code units count as East Asian at the
// block edges.
TEST(LineBreakRulesTest, BreaksBetweenCharactersFollowTheEastAsianRules) {
  const struct {
    std::u16string text;
    // Counts UTF-16 code units and names the gap before text[index], so 0 and text.size() are the
    // ends. Two supplementary ideographs take four units, and only the gap at 2 lies between them.
    size_t index;
    bool breaks;
    const char* why;
  } cases[] = {
      {u"中文", 1, true, "two ideographs"},
      {u"かな", 1, true, "two kana"},
      {u"한국", 1, true, "two Hangul syllables"},
      {u"ab", 1, false, "Latin letters"},
      {u"12", 1, false, "digits"},
      {u"a中", 1, true, "Latin before an ideograph"},
      {u"中a", 1, true, "an ideograph before Latin"},
      {u"好，", 1, false, "before a full-width comma"},
      {u"，世", 1, true, "after a full-width comma"},
      {u"好。", 1, false, "before a full stop"},
      {u"中」", 1, false, "before a closing corner bracket"},
      {u"「中", 1, false, "after an opening corner bracket"},
      {u"中「", 1, true, "before an opening corner bracket"},
      {u"中（", 1, true, "before a full-width parenthesis"},
      {u"（中", 1, false, "after a full-width parenthesis"},
      {u"中)", 1, false, "before a Latin closing parenthesis"},
      {u"(中", 1, false, "after a Latin opening parenthesis"},
      {u"キャ", 1, false, "before a small kana"},
      {u"中ー", 1, false, "before the prolonged sound mark"},
      {u"中…", 1, false, "before an ellipsis"},
      {u"中 ", 1, false, "before a space: the space rule's"},
      {u" 中", 1, false, "after a space: the space rule's"},
      {u"中文", 0, false, "at the start"},
      {u"中文", 2, false, "at the end"},
      {u"\xD840\xDC00\xD840\xDC01", 1, false, "inside a surrogate pair"},
      {u"\xD840\xDC00\xD840\xDC01", 2, true, "between two supplementary ideographs"},
      {u"a\xD83D\xDE00", 1, false, "an emoji is no East Asian character"},
      {u"中\x3000文", 1, true, "before an ideographic space"},
      {u"ＡＢ", 1, true, "full-width letters"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayBreakWithoutSpace(c.text, c.index), c.breaks) << c.why;
  }
}

TEST(LineBreakRulesTest, TheMarkTablesAndBlocksAnswerForTheirCharacters) {
  for (char16_t c : {u'，', u'。', u'、', u'！', u'？', u'）', u'」', u'』', u'》', u'】', u'ゃ', u'ッ', u'.', u','})
    EXPECT_TRUE(ForbidsBreakBefore(c)) << static_cast<int>(c);
  for (char16_t c : {u'（', u'「', u'『', u'《', u'【', u'(', u'['})
    EXPECT_TRUE(ForbidsBreakAfter(c)) << static_cast<int>(c);
  // An opening bracket holds on to what follows it, not to what precedes it, so it must not be
  // found here; the closing one is likewise refused by the next check.
  for (char16_t c : {u'中', u'a', u'（'}) EXPECT_FALSE(ForbidsBreakBefore(c)) << static_cast<int>(c);
  for (char16_t c : {u'中', u'a', u'）'}) EXPECT_FALSE(ForbidsBreakAfter(c)) << static_cast<int>(c);
  // The first and last of the blocks, and their neighbours outside.
  const struct {
    // A single code unit, so a supplementary character is judged by its lead surrogate: 0xD840
    // counts and 0xD83D does not, in step with the ideograph and emoji rows above.
    char16_t c;
    bool cjk;
  } edges[] = {{0x4E00, true},  {0x9FFF, true}, {0x4DFF, false}, {0xA000, true}, {0xA4D0, false}, {0x1100, true},
               {0x10FF, false}, {0xFF60, true}, {0xFF61, false}, {0xD840, true}, {0xD83D, false}, {0xFFE6, true}};
  for (const auto& e : edges) EXPECT_EQ(IsCjkBreakCharacter(e.c), e.cjk) << std::hex << static_cast<int>(e.c);
}

}  // namespace
}  // namespace vgp
