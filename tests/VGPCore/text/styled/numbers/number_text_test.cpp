// Numbers as plain text and read back: multiples of pi, decimals, trimming,
// the general form's exponent, values that are not finite, and typed text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VGPCore/text/styled/numbers/evaluate_number_text.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "support/recording_host.h"

namespace vgp {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string Utf8Of(const std::u16string& text) { return testing::Utf8(text); }

TEST(AsPiFraction, RecognisesTwelfthsOfPi) {
  struct Case {
    double value;
    bool recognised;
    int numerator, denominator;
    bool negative;
  } cases[] = {
      {0.5236, true, 1, 6, false},  // within 0.001 twelfths of pi / 6
      {-kPi / 2, true, 1, 2, true},
      {3 * kPi / 4, true, 3, 4, false},
      {2 * kPi, true, 2, 1, false},
      {5 * kPi / 12, true, 5, 12, false},
      {3 * kPi / 2, true, 3, 2, false},
      {2 * kPi / 3, true, 2, 3, false},
      {3.0, false, 0, 0, false},  // integral values never are
      {0.1, false, 0, 0, false},  // no twelfths at all
      {0.5, false, 0, 0, false},  // 1.91 twelfths: too far from 2
      // Far beyond what a count of twelfths can hold: refused, not overflowed.
      {1.0e300 + 0.5, false, 0, 0, false},
      {123456789012.5, false, 0, 0, false},
      {-9.87654321e15 + 0.25, false, 0, 0, false},
      {kInf, false, 0, 0, false},
      {std::nan(""), false, 0, 0, false},
  };
  for (const auto& c : cases) {
    PiFraction fraction;
    ASSERT_EQ(AsPiFraction(c.value, &fraction), c.recognised) << c.value;
    if (!c.recognised) continue;
    EXPECT_EQ(fraction.numerator, c.numerator) << c.value;
    EXPECT_EQ(fraction.denominator, c.denominator) << c.value;
    EXPECT_EQ(fraction.negative, c.negative) << c.value;
  }
}

TEST(FormatNumberText, Rules) {
  struct Case {
    double value;
    int capacity, minimumDecimals;
    const char* text;
  } cases[] = {
      {2.5, 32, 0, "2.5"},
      {2.0, 32, 0, "2"},              // the point goes with the zeros
      {0.005, 32, 0, "0.005"},        // four decimals, trimmed
      {0.0001234, 32, 0, "0.00012"},  // five below a thousandth
      {1.23456, 32, 0, "1.235"},
      {-1.5, 32, 0, "-1.5"},
      {0.0, 32, 0, "0"},
      {2.0, 32, 2, "2.00"},              // trimming keeps the minimum decimals
      {1.123456789, 32, 6, "1.123457"},  // and more decimals are formatted
      {2.0, 32, 12, "2.000"},            // a minimum of 10 or more formats no more digits
      // Multiples of pi, each piece only while it fits.
      {kPi / 2, 32, 0, "π/2"},
      {3 * kPi / 4, 32, 0, "3π/4"},
      {2 * kPi, 32, 0, "2π"},
      {-kPi / 6, 32, 0, "-π/6"},
      {-3 * kPi / 4, 4, 0, "-3π"},
      // Too wide for the capacity: the general form, fraction digits trimmed
      // before the exponent, which keeps at least two digits.
      {123456789.0, 10, 0, "1.23e+08"},
      {1.0e8, 10, 0, "1e+08"},
      {1.5e20, 16, 0, "1.5e+20"},
      {-2.5e100, 16, 0, "-2.5e+100"},
      {1.5e20, 32, 0, "150000000000000000000"},
      {123.456, 4, 0, "123"},
      // Cut to the capacity, the terminator included.
      {2.25, 3, 0, "2."},
      {2.25, 1, 0, ""},
      // Values that are not finite have texts of their own.
      {kInf, 32, 0, "∞"},
      {-kInf, 32, 0, "-∞"},
      {std::nan(""), 32, 0, "?"},
      {kInf, 1, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8Of(FormatNumberText(c.value, c.capacity, c.minimumDecimals)), c.text)
        << c.value << " in " << c.capacity;
  }
}

TEST(FormatNumberText, TheCapacityCountsATerminator) {
  EXPECT_EQ(FormatNumberText(2.5, 4, 0), u"2.5");
  EXPECT_EQ(FormatNumberText(1234.5, 4, 0).size(), 3u);
  EXPECT_EQ(FormatNumberText(2.5, 1, 0), u"");
  EXPECT_EQ(FormatNumberText(2.5, 0, 0), u"");
}

TEST(EvaluateNumber, ReadsTypedNumbersAndSimpleExpressions) {
  struct Case {
    const char16_t* text;
    double value;
    int decimals;
  } cases[] = {
      {u"3.25", 3.25, 2},        {u"2*pi", 2 * kPi, -1},    {u"PI", kPi, -1}, {u"2 * π", 2 * kPi, -1},
      {u"e", std::exp(1.0), -1}, {u"1/4", 0.25, -1},        {u"2^3", 8, 0},   {u"(1+2)*3", 9, 0},
      {u"1.5+2.25", 3.75, 2},    {u"10.125-0.5", 9.625, 3}, {u" 42 ", 42, 0}, {u"-3.5", -3.5, 1},
      {u"0.125*8", 1, 3},
  };
  for (const auto& c : cases) {
    double value = 0;
    int decimals = 99;
    ASSERT_TRUE(EvaluateNumberText(c.text, &value, &decimals)) << testing::Utf8(c.text);
    EXPECT_NEAR(value, c.value, 1e-9) << testing::Utf8(c.text);
    EXPECT_EQ(decimals, c.decimals) << testing::Utf8(c.text);
  }
  double value = 0;
  EXPECT_TRUE(EvaluateNumberText(u"1.5", &value, nullptr));  // the decimals are optional
  EXPECT_EQ(value, 1.5);
}

TEST(EvaluateNumber, RefusesAndLeavesTheOutputsAlone) {
  const char16_t* refused[] = {u"", u"3,25", u"abc", u"2+", u"(1", u"p", u"1/0", u"2**3", u"0^-1"};
  for (const char16_t* text : refused) {
    double value = 7;
    int decimals = 5;
    EXPECT_FALSE(EvaluateNumberText(text, &value, &decimals)) << testing::Utf8(text);
    EXPECT_EQ(value, 7) << testing::Utf8(text);
    EXPECT_EQ(decimals, 5) << testing::Utf8(text);
  }
}

}  // namespace
}  // namespace vgp
