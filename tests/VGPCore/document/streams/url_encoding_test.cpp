// Percent-encoding URLs: UTF-8 bytes in upper-case hex, filling the buffer exactly, and unterminated text.

#include "VGPCore/document/streams/url_encoding.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vgp {
namespace {

constexpr char16_t kGuard = 0xAAAA;

struct Buffer {
  std::array<char16_t, 64> units;
  explicit Buffer(std::u16string_view text) {
    units.fill(kGuard);
    std::copy(text.begin(), text.end(), units.begin());
    units[text.size()] = 0;
  }
  std::u16string Text() const { return std::u16string(units.data()); }
};

TEST(PercentEncodeUrl, EscapesUtf8BytesWithUpperCaseHex) {
  struct Case {
    std::u16string_view text;
    size_t n;
    bool ok;
    std::u16string_view want;
  };
  const Case cases[] = {
      {u"a b~c", 8, true, u"a%20b~c"},
      {u"a b~c", 7, false, u"a b~c"},  // the escape does not fit
      {u"a b~c", 5, false, u"a b~c"},  // the UTF-8 form does not fit
      {u"", 1, true, u""},
      {u"AZaz09-._~", 11, true, u"AZaz09-._~"},
      {u"100%", 8, true, u"100%25"},
      {u"a/b?c=d&e+f", 32, true, u"a%2Fb%3Fc%3Dd%26e%2Bf"},
      {u"\u00E9", 7, true, u"%C3%A9"},
      {u"圆", 10, true, u"%E5%9C%86"},
      {u"\U0001F600", 13, true, u"%F0%9F%98%80"},
      {u"\xD800x", 32, true, u"%EF%BF%BDx"},  // a lone surrogate is replaced by U+FFFD
      {u"\t\x7f", 8, true, u"%09%7F"},
      // Escaped up to the unit that no longer fits, raw behind it.
      {u"\u00E9", 6, false, u"%C3\u00A9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " want " << std::string(c.want.begin(), c.want.end()));
    Buffer b(c.text);
    EXPECT_EQ(PercentEncodeUrl(c.n, b.units.data()), c.ok);
    EXPECT_EQ(b.Text(), c.want);
    EXPECT_LT(b.Text().size(), std::max<size_t>(c.n, c.text.size() + 1));
    for (size_t i = std::max(c.n, c.text.size() + 1); i < b.units.size(); ++i) EXPECT_EQ(b.units[i], kGuard) << i;
  }
}

TEST(PercentEncodeUrl, FillsTheBufferExactly) {
  // Three spaces need nine units and the terminator.
  Buffer fits(u"   ");
  EXPECT_TRUE(PercentEncodeUrl(10, fits.units.data()));
  EXPECT_EQ(fits.Text(), u"%20%20%20");
  EXPECT_EQ(fits.units[10], kGuard);
  Buffer shortBy1(u"   ");
  EXPECT_FALSE(PercentEncodeUrl(9, shortBy1.units.data()));
  EXPECT_EQ(shortBy1.Text(), u"%20%20 ");
  EXPECT_EQ(shortBy1.units[9], kGuard);
}

TEST(PercentEncodeUrl, RefusesTextNotTerminatedWithinItsBuffer) {
  Buffer b(u"abc def");
  EXPECT_FALSE(PercentEncodeUrl(4, b.units.data()));
  EXPECT_EQ(b.Text(), u"abc def");
  EXPECT_FALSE(PercentEncodeUrl(0, b.units.data()));
  EXPECT_FALSE(PercentEncodeUrl(8, nullptr));
}

}  // namespace
}  // namespace vgp
