// Wide-string helpers: bounded copies and appends that never write past n, search, comparison and ASCII case.

#include "VGPCore/base/wide_strings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vgp {
namespace {

constexpr char16_t kGuard = 0xAAAA;

// A buffer filled with guard units: an operation bounded to n units must leave
// every unit from n on as it was.
struct GuardedBuffer {
  // Holds 24 units, and the text constructor also writes a terminator, so a starting text may have
  // at most 23 units.
  std::array<char16_t, 24> units;
  GuardedBuffer() { units.fill(kGuard); }
  // The delegated constructor fills the guards first, so every unit after the terminator still
  // holds a guard.
  explicit GuardedBuffer(std::u16string_view text) : GuardedBuffer() {
    std::copy(text.begin(), text.end(), units.begin());
    units[text.size()] = 0;
  }
  char16_t* data() { return units.data(); }
  // Reads up to the first zero unit, so it needs a terminated buffer; an all-guard one is checked
  // with UntouchedFrom instead.
  std::u16string Text() const { return std::u16string(units.data()); }
  bool UntouchedFrom(size_t n) const {
    for (size_t i = n; i < units.size(); ++i)
      if (units[i] != kGuard) return false;
    return true;
  }
};

TEST(WideLength, CountsUnitsBeforeTheTerminator) {
  EXPECT_EQ(WideLength(u""), 0u);
  EXPECT_EQ(WideLength(u"abc"), 3u);
  EXPECT_EQ(WideLength(u"圆心O"), 3u);
  EXPECT_EQ(WideLength(nullptr), 0u);
}

TEST(WideCopyTruncate, CopiesAtMostNMinusOneAndTerminates) {
  struct Case {
    size_t n;
    std::u16string_view source, want;
  };
  const Case cases[] = {
      {1, u"abc", u""}, {2, u"abc", u"a"}, {3, u"abc", u"ab"}, {4, u"abc", u"abc"}, {9, u"abc", u"abc"}, {5, u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    // Eight old units make a missing terminator visible: with n = 2 the text must be "a", not "a"
    // followed by leftover z's.
    GuardedBuffer b(u"zzzzzzzz");
    const std::u16string source(c.source);
    WideCopyTruncate(b.data(), source.c_str(), c.n);
    EXPECT_EQ(b.Text(), c.want);
  }
  GuardedBuffer untouched;
  // With n = 0 there is no room even for a terminator, so not one unit may change.
  WideCopyTruncate(untouched.data(), u"abc", 0);
  EXPECT_TRUE(untouched.UntouchedFrom(0));
}

TEST(WideAppendBounded, KeepsTheWholeWithinN) {
  struct Case {
    std::u16string_view start;
    size_t n;
    std::u16string_view source, want;
  };
  const Case cases[] = {
      {u"ab", 10, u"cde", u"abcde"},
      {u"ab", 6, u"cde", u"abcde"},
      {u"ab", 5, u"cde", u"abcd"},
      {u"ab", 3, u"cde", u"ab"},
      {u"", 1, u"cde", u""},
      {u"ab", 6, u"", u"ab"},
      // A destination not shorter than n is cut to n - 1 units.
      {u"abcdef", 4, u"x", u"abc"},
      {u"abcd", 4, u"x", u"abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.start.begin(), c.start.end()) << " n=" << c.n);
    GuardedBuffer b(c.start);
    const std::u16string source(c.source);
    WideAppendBounded(c.n, b.data(), source.c_str());
    EXPECT_EQ(b.Text(), c.want);
    // Starts past both the n units the append may use and the units the constructor wrote. For
    // "abcdef" with n = 4 that is unit 7, for "ab" with n = 10 it is unit 10.
    for (size_t i = std::max(c.n, c.start.size() + 1); i < b.units.size(); ++i) EXPECT_EQ(b.units[i], kGuard) << i;
  }
  GuardedBuffer b(u"ab");
  // A bound of 0 leaves the old text whole; it is not cut as it is for n = 4.
  WideAppendBounded(0, b.data(), u"cd");
  EXPECT_EQ(b.Text(), u"ab");
}

TEST(LowerAscii, OnlyUnitsBelow128) {
  struct Case {
    char16_t in, out;
  };
  // '@' and '[' sit just outside 'A' to 'Z' and catch a range that is one too wide. The last two
  // are capitals beyond ASCII, which must stay as they are.
  const Case cases[] = {{u'A', u'a'}, {u'Z', u'z'}, {u'M', u'm'},           {u'@', u'@'},
                        {u'[', u'['}, {u'a', u'a'}, {u'\u00C9', u'\u00C9'}, {u'\u0410', u'\u0410'}};
  for (const auto& c : cases) EXPECT_EQ(LowerAscii(c.in), c.out) << static_cast<int>(c.in);
}

}  // namespace
}  // namespace vgp
