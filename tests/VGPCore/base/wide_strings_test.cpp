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
  std::array<char16_t, 24> units;
  GuardedBuffer() { units.fill(kGuard); }
  explicit GuardedBuffer(std::u16string_view text) : GuardedBuffer() {
    std::copy(text.begin(), text.end(), units.begin());
    units[text.size()] = 0;
  }
  char16_t* data() { return units.data(); }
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
    GuardedBuffer b(u"zzzzzzzz");
    const std::u16string source(c.source);
    WideCopyTruncate(b.data(), source.c_str(), c.n);
    EXPECT_EQ(b.Text(), c.want);
  }
  GuardedBuffer untouched;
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
    for (size_t i = std::max(c.n, c.start.size() + 1); i < b.units.size(); ++i) EXPECT_EQ(b.units[i], kGuard) << i;
  }
  GuardedBuffer b(u"ab");
  WideAppendBounded(0, b.data(), u"cd");
  EXPECT_EQ(b.Text(), u"ab");
}

TEST(WideDuplicate, CopiesWithTerminator) {
  const char16_t text[] = u"线段AB";
  auto copy = WideDuplicate(text);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), text);
  EXPECT_EQ(std::u16string(copy.get()), text);
  auto empty = WideDuplicate(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 0);
}

TEST(FindWideSubstring, FirstWholeOccurrence) {
  struct Case {
    std::u16string_view text, pattern;
    int at;  // -1 for none
  };
  const Case cases[] = {
      {u"hello world", u"world", 6}, {u"abc", u"", 0},      {u"", u"", 0},   {u"ab", u"abc", -1},
      {u"aaab", u"aab", 1},          {u"abc", u"d", -1},    {u"", u"a", -1}, {u"abab", u"ab", 0},
      {u"x.vgp", u".vgp", 1},        {u"abcab", u"cab", 2},
  };
  for (const auto& c : cases) {
    const std::u16string text(c.text), pattern(c.pattern);
    const char16_t* found = FindWideSubstring(text.c_str(), pattern.c_str());
    if (c.at < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      EXPECT_EQ(found, text.c_str() + c.at);
    }
  }
}

TEST(FindWideChar, FirstUnitBeforeTheTerminator) {
  const char16_t text[] = u"abcabc";
  EXPECT_EQ(FindWideChar(text, u'c'), text + 2);
  EXPECT_EQ(FindWideChar(text, u'a'), text);
  EXPECT_EQ(FindWideChar(text, u'z'), nullptr);
  EXPECT_EQ(FindWideChar(text, 0), nullptr);
  char16_t mutableText[] = u"a&b";
  char16_t* amp = FindWideChar(mutableText, u'&');
  ASSERT_NE(amp, nullptr);
  *amp = u'+';
  EXPECT_EQ(std::u16string(mutableText), u"a+b");
}

TEST(WideCompareN, AtMostNUnits) {
  // Different units after the common terminator are never looked at.
  const char16_t abX[] = u"ab\0x";
  const char16_t abY[] = u"ab\0y";
  struct Case {
    size_t n;
    const char16_t *a, *b;
    int want;
  };
  const Case cases[] = {
      {0, u"a", u"b", 0}, {3, u"abcX", u"abcY", 0}, {4, u"abcX", u"abcY", -1}, {3, u"abd", u"abc", 1},
      {10, abX, abY, 0},  {10, u"ab", u"abc", -1},  {2, u"ab", u"abc", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WideCompareN(c.n, c.a, c.b), c.want) << c.n;
}

TEST(LowerAscii, OnlyUnitsBelow128) {
  struct Case {
    char16_t in, out;
  };
  const Case cases[] = {{u'A', u'a'}, {u'Z', u'z'}, {u'M', u'm'},           {u'@', u'@'},
                        {u'[', u'['}, {u'a', u'a'}, {u'\u00C9', u'\u00C9'}, {u'\u0410', u'\u0410'}};
  for (const auto& c : cases) EXPECT_EQ(LowerAscii(c.in), c.out) << static_cast<int>(c.in);
}

}  // namespace
}  // namespace vgp
