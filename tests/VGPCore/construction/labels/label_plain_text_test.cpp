// Names as plain text: bracketed subscripts become subscript characters where
// every character inside has one, and stay as typed otherwise.

#include "VGPCore/construction/labels/label_plain_text.h"

#include <gtest/gtest.h>

namespace vgp::testing {
namespace {

TEST(LabelPlainText, BracketedSubscriptsBecomeSubscriptCharactersWhereTheyHaveThem) {
  const struct {
    std::u16string_view typed;
    std::u16string_view shown;
  } cases[] = {
      {u"A", u"A"},
      {u"c[1]", u"c\u2081"},
      {u"A[10]B[2]", u"A\u2081\u2080B\u2082"},
      {u"x[n+1]", u"x\u2099\u208A\u2081"},
      {u"P[a-e]'", u"P\u2090\u208B\u2091'"},
      {u"t[(0)=]", u"t\u208D\u2080\u208E\u208C"},
      // No subscript form for a capital, a Greek letter or an empty bracket.
      {u"c[A]", u"c[A]"},
      {u"c[\u03B1]", u"c[\u03B1]"},
      {u"c[]", u"c[]"},
      // A bracket left open, or one inside another, stays as typed.
      {u"c[1", u"c[1"},
      {u"c]1[", u"c]1["},
      {u"c[[1]]", u"c[[1]]"},
      {u"AB[1]C[x]", u"AB\u2081C\u2093"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LabelAsPlainText(c.typed), std::u16string(c.shown)) << std::string(c.typed.begin(), c.typed.end());
  }
}

}  // namespace
}  // namespace vgp::testing
