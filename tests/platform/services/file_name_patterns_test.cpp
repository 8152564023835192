// File-name patterns: the document patterns, case, wildcards, blanks and the list's length limit.

#include "platform/services/file_name_patterns.h"

#include <gtest/gtest.h>

#include <string>

namespace vgp {
namespace {

TEST(MatchFileSpecList, NamesAgainstPatternLists) {
  struct Case {
    const char16_t* name;
    const char16_t* patterns;
    bool matches;
  };
  for (const Case& c : {
           Case{u"triangle.vgp", u"*.vgp;*.vg4", true},
           Case{u"TRIANGLE.VGP", u"*.vgp;*.vg4", true},  // letters without regard to case
           Case{u"old.vg4", u"*.vgp;*.vg4", true},
           Case{u"notes.vgpx", u"*.vgp;*.vg4", false},  // an extension that only begins with vgp
           Case{u"vgp", u"*.vgp;*.vg4", false},
           Case{u"a.vgp", u"*.txt; *.vgp", true},  // blanks before a pattern
           Case{u"README", u"*.*", true},          // every name, dotted or not
           Case{u"a1.vgp", u"a?.vgp", true},
           Case{u"a12.vgp", u"a?.vgp", false},
           Case{u"x.tar.vgp", u"*.tar.*", true},
           Case{u"aaaab", u"*a*a*b", true},
           Case{u"aaaa", u"*a*a*b", false},
           Case{u"name.vgp", u"", false},
           Case{u"name.vgp", u";;", false},
           Case{u"图形.vgp", u"*.VGP", true},
       }) {
    EXPECT_EQ(MatchFileSpecList(c.name, c.patterns), c.matches)
        << std::string(std::u16string_view(c.name).begin(), std::u16string_view(c.name).end());
  }
}

TEST(MatchFileSpecList, OnlyTheFirst260CharactersOfTheListAreRead) {
  std::u16string list(255, u'x');
  list += u";*.vgp";  // begins at 255 and is cut to ";*.vg"
  EXPECT_FALSE(MatchFileSpecList(u"a.vgp", list));
  EXPECT_TRUE(MatchFileSpecList(u"a.vg", list));
}

}  // namespace
}  // namespace vgp
