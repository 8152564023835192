// The speed field's text: decimals by significance, one speed or a range.

#include "app/frame/bars/speed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vgp {
namespace {

// Checks how many decimals SignificantDecimals gives a value, and how FormatSignificantNumber
// writes one speed, a range or nothing.
TEST(SpeedTextTest, DecimalsGrowWithEachPlaceBelowOneUpToFour) {
  const struct {
    double value;
    int decimals;
  } cases[] = {{0.0, 1},  {1.0, 1},  {2.5, 1},   {1000.0, 1}, {0.999, 2}, {0.5, 2},  {0.1, 2},
               {0.05, 3}, {0.01, 3}, {0.005, 4}, {0.0001, 4}, {1e-9, 4},  {-0.5, 4}, {-3.0, 4}};
  // A limit belongs to the larger side: 0.1 has 2 decimals, 0.05 has 3. Negative values get 4,
  // whatever their size.
  for (const auto& c : cases) EXPECT_EQ(SignificantDecimals(c.value), c.decimals) << c.value;
}

TEST(SpeedTextTest, OneSpeedARangeOrNothing) {
  const std::u16string sep = u"\u2026";
  const struct {
    double low, high;
    const char16_t* text;
  } cases[] = {
      {0.0, 0.0, u""},
      {0.0, 0.00005, u""},
      {1.0, 1.0, u"1.0"},
      {0.5, 0.5, u"0.50"},
      {0.05, 0.05004, u"0.050"},
      {2.25, 2.25, u"2.2"},  // printf's rounding of the binary value
      {0.5, 2.0, u"0.50\u20262.0"},
      {0.005, 12.0, u"0.0050\u202612.0"},
      {-1.0, 1.0, u"-1.0000\u20261.0"},
  };
  // Nearly equal ends count as one speed: 0.05 and 0.05004 give 0.050, without the separator.
  for (const auto& c : cases)
    EXPECT_EQ(FormatSignificantNumber(c.low, c.high, sep), std::u16string(c.text)) << c.low << " " << c.high;
}

TEST(SpeedTextTest, AHugeSpeedIsShownWhole) {
  const std::u16string text = FormatSignificantNumber(1e300, 1e300, u"-");
  // 1e300 has 301 digits before the point, and .0 makes 303, so no digit may be cut off.
  EXPECT_EQ(text.size(), 303u);
  EXPECT_EQ(text.substr(text.size() - 2), u".0");
}

}  // namespace
}  // namespace vgp
