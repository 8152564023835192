// Texts cut to a length for menus and titles: never inside a character.

#include "dialogs/widgets/character_cut.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

struct CutCase {
  const char16_t* text;
  int units;
  const char16_t* expected;
};

TEST(CharacterCutTest, CutsAtTheLastCharacterBoundaryWithinTheCount) {
  const CutCase cases[] = {
      {u"abc", 2, u"ab"},
      {u"abc", 3, u"abc"},
      {u"abc", 50, u"abc"},
      {u"abc", 0, u""},
      {u"abc", -4, u""},
      {u"", 3, u""},
      {u"目标：无", 2, u"目标"},
      // A surrogate pair is two units: a cut between them drops the pair.
      {u"a\U0001F600b", 2, u"a"},
      {u"a\U0001F600b", 3, u"a\U0001F600"},
      {u"\U0001F600", 1, u""},
      // A letter keeps its combining mark, or both go.
      {u"e\u0301x", 1, u""},
      {u"e\u0301x", 2, u"e\u0301"},
      {u"xe\u0301", 2, u"x"},
  };
  for (const CutCase& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(CutAtCharacter(text, c.units), QString::fromUtf16(c.expected)) << text.toStdString() << " at " << c.units;
  }
}

TEST(CharacterCutTest, ATitleOfEightyUnitsEndingInsideAPairKeepsSeventyNine) {
  const QString text = QString(79, u'x') + QString::fromUtf16(u"\U0001F600tail");
  const QString cut = CutAtCharacter(text, 80);
  EXPECT_EQ(cut, QString(79, u'x'));
  EXPECT_FALSE(cut.back().isHighSurrogate());
}

}  // namespace
}  // namespace vgp
