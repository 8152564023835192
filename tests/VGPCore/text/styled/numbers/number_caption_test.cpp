// Number captions updated in place: the main text, the form the choice shows
// and the exponent, for each sign style, precision and kind of value; the forms
// built once, the first time a value needs them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "../mfs_test_support.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"

namespace vgp {
namespace {

using testing::MfsPortTest;
using testing::Tree;
using testing::Utf8;

constexpr double kPi = 3.14159265358979323846;
constexpr double kInf = std::numeric_limits<double>::infinity();

int FormOf(const CaptionPartList& list, size_t p) {
  const MfsNode* choice = list.At(p + 1);
  return choice ? static_cast<const MfsChoiceNode*>(choice)->current : 0;
}

class NumberCaption : public MfsPortTest {
 protected:
  // A caption row holding one number, freed before the leak check.
  void SetUp() override {
    MfsPortTest::SetUp();
    root.reset(CreateMfsNode(kMfsRow, nullptr, 0));
    CreateCaptionPartNode(root.get(), list, 0);
  }
  void TearDown() override {
    root.reset();
    MfsPortTest::TearDown();
  }
  std::string Main() const { return Utf8(MfsNodeText(list.At(0))); }
  std::string Exponent() const { return list.At(2) ? Utf8(MfsNodeText(list.At(2))) : ""; }
  Tree root;
  CaptionPartList list{3};
};

// The fixed form of a value with a precision is printf's "%.Nf" digit for
// digit, over values of every size up to a million, halfway cases and values
// one step either side of them included.
TEST_F(NumberCaption, APrecisionWritesTheDigitsPrintfWrites) {
  std::mt19937_64 random(82);
  std::vector<double> values = {0.0,   0.5,      1.5,       2.5,        0.125, 0.375, 0.005, 0.015, 0.045, 1.005,
                                2.675, 999999.5, 1000000.0, 123456.789, 0.1,   0.7,   1e-9,  4.35,  8.345, 1.0 / 3};
  for (int i = 0; i < 4000; ++i) {
    const double unit = std::ldexp(1.0, static_cast<int>(random() % 50) - 30);
    values.push_back(std::fmod(static_cast<double>(random() >> 11) * unit, 1000000.0));
    // Halves of the last shown digit, which printf rounds to even on the exact binary value.
    const double half = 0.5 * std::pow(10.0, -static_cast<double>(random() % 7));
    const double tie = static_cast<double>(random() % 100000) * 2 * half + half;
    for (const double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 2e6)}) values.push_back(v);
  }
  for (const double value : values) {
    for (int precision = 0; precision <= 9; ++precision) {
      char expected[512];
      if (precision == 0) {
        std::snprintf(expected, sizeof expected, "%.0f", value);
      } else {
        std::snprintf(expected, sizeof expected, "%#.*f", precision, value);
      }
      FormatNumberNodes(0, value, list, precision, kSignPlain);
      ASSERT_EQ(Main(), expected) << value << " at precision " << precision;
    }
  }
}

TEST_F(NumberCaption, ValuesSignStylesAndPrecisions) {
  struct Case {
    double value;
    int precision, signStyle;
    const char* main;
    int form;
    const char* exponent;
  } cases[] = {
      {2.5, 2, kSignPlain, "2.50", kFormPlain, ""},
      {2.5, -1, kSignPlain, "2.5", kFormPlain, ""},
      {2.5, 0, kSignPlain, "2", kFormPlain, ""},
      {-2.5, 1, kSignPlain, "\u20132.5", kFormPlain, ""},  // an en dash, not a hyphen
      // Never a negative zero: below half the last digit a negative value is 0.
      {-0.004, 2, kSignPlain, "0.00", kFormPlain, ""},
      {-0.006, 2, kSignPlain, "\u20130.01", kFormPlain, ""},
      {-0.4, 0, kSignPlain, "0", kFormPlain, ""},
      // Terms: spaced signs, zero shows nothing.
      {0.0, -1, kSignTerm, "", kFormPlain, ""},
      {3.0, 0, kSignTerm, " + 3", kFormPlain, ""},
      {-2.5, 1, kSignTerm, " \u2013 2.5", kFormPlain, ""},
      // Coefficients: ±1 shows only its sign.
      {-1.0, 2, kSignCoefficient, "\u2013", kFormPlain, ""},
      {1.0, 2, kSignCoefficient, "", kFormPlain, ""},
      {1.0, 2, kSignTermCoefficient, " + ", kFormPlain, ""},
      {-1.0, 2, kSignTermCoefficient, " \u2013 ", kFormPlain, ""},
      {0.0, 2, kSignTermCoefficient, " + 0.00", kFormPlain, ""},
      // Above a million: a power of ten with precision + 1 significant digits.
      {12345678.0, 2, kSignPlain, "1.23", kFormPowerOfTen, "7"},
      {-12345678.0, 2, kSignPlain, "\u20131.23", kFormPowerOfTen, "7"},
      {1234567.0, 3, kSignPlain, "1.235", kFormPowerOfTen, "6"},
      {2.0e6, -1, kSignPlain, "2", kFormPowerOfTen, "6"},
      {5.0e20, 0, kSignPlain, "5", kFormPowerOfTen, "20"},
      {3.0e6, 2, kSignTerm, " + 3.00", kFormPowerOfTen, "6"},
      {1000000.0, 0, kSignPlain, "1000000", kFormPlain, ""},  // not above the threshold
      // Small values stay in fixed form.
      {1.0e-7, 2, kSignPlain, "0.00", kFormPlain, ""},
      {1.0e-7, -1, kSignPlain, "1e-07", kFormPlain, ""},
      // Infinity: the sign alone before the infinity symbol.
      {kInf, 2, kSignPlain, "", kFormInfinity, ""},
      {-kInf, 2, kSignPlain, "\u2013", kFormInfinity, ""},
      {-kInf, 2, kSignTerm, " \u2013 ", kFormInfinity, ""},
      // A value that is not a number has a text of its own.
      {std::nan(""), 2, kSignPlain, "?", kFormPlain, ""},
  };
  for (const auto& c : cases) {
    FormatNumberNodes(0, c.value, list, c.precision, c.signStyle);
    EXPECT_EQ(Main(), c.main) << c.value << " p" << c.precision << " s" << c.signStyle;
    EXPECT_EQ(FormOf(list, 0), c.form) << c.value << " p" << c.precision << " s" << c.signStyle;
    if (c.form == kFormPowerOfTen) {
      EXPECT_EQ(Exponent(), c.exponent) << c.value;
    }
  }
}

TEST_F(NumberCaption, FormsAreBuiltOnceAndOnlyWhenNeeded) {
  FormatNumberNodes(0, 2.5, list, 2, kSignPlain);
  EXPECT_EQ(list.At(1), nullptr);
  EXPECT_EQ(root->firstChild, list.At(0));
  FormatNumberNodes(0, 12345678.0, list, 2, kSignPlain);
  MfsNode* choice = list.At(1);
  ASSERT_NE(choice, nullptr);
  // The main node and the choice now sit in a row in the main node's place.
  MfsNode* row = root->firstChild;
  EXPECT_EQ(row->type, kMfsRow);
  EXPECT_EQ(row->firstChild, list.At(0));
  EXPECT_EQ(row->firstChild->next, choice);
  FormatNumberNodes(0, 3.0, list, 2, kSignPlain);
  FormatNumberNodes(0, 5.0e9, list, 2, kSignPlain);
  EXPECT_EQ(list.At(1), choice);
  EXPECT_EQ(Exponent(), "9");
  EXPECT_EQ(testing::PrintUtf8(root.get(), 0x08), "<H<H<T4x5.00><+<H<!D7><T2x10>><T1x9>>>>");
}

TEST_F(NumberCaption, RewritingTheSameTextLeavesTheLayoutClean) {
  FormatNumberNodes(0, 2.5, list, 2, kSignPlain);
  LayoutMfsTree(root.get(), State());
  FormatNumberNodes(0, 2.5001, list, 2, kSignPlain);
  EXPECT_EQ(root->dirty, kMfsClean);
  FormatNumberNodes(0, 2.75, list, 2, kSignPlain);
  EXPECT_NE(root->dirty, kMfsClean);
}

TEST_F(NumberCaption, PiForms) {
  struct Case {
    int numerator, denominator;
    bool negative;
    const char* main;
    int form;
    const char* printed;  // the caption with the choice written as its form
  } cases[] = {
      {1, 2, false, "", kFormPiFraction, "<H<H<T''><S+1</<H<T''><!70>><T1x2>>>>>"},
      {3, 4, true, "\u2013", kFormPiFraction, "<H<H<T1x\u2013><S+1</<H<T1x3><!70>><T1x4>>>>>"},
      {2, 1, false, "", kFormPiMultiple, "<H<H<T''><H<T1x2><!70>>>>"},
      {1, 1, true, "\u2013", kFormPiMultiple, "<H<H<T1x\u2013><H<T''><!70>>>>"},
  };
  for (const auto& c : cases) {
    FormatPiFractionNodes(0, list, c.numerator, c.denominator, c.negative);
    EXPECT_EQ(Main(), c.main) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(FormOf(list, 0), c.form) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(testing::PrintUtf8(root.get(), 0x08), c.printed) << c.numerator << "/" << c.denominator;
  }
}

TEST_F(NumberCaption, FixedTextHidesTheForms) {
  FormatNumberNodes(0, -kInf, list, 2, kSignPlain);
  SetNumberNodeText(list, 0, u"undefined");
  EXPECT_EQ(Main(), "undefined");
  EXPECT_EQ(FormOf(list, 0), kFormPlain);
}

TEST_F(NumberCaption, BuiltCaptions) {
  struct Case {
    double value;
    int precision;
    bool pi;
    const char* printed;
  } cases[] = {
      {0.5236, 2, true, "<H<H<T''><S+1</<H<T''><!70>><T1x6>>>>>"},
      {0.5236, 2, false, "<H<T4x0.52>>"},
      {3.0, 2, true, "<H<T4x3.00>>"},  // never a multiple of pi
      {-kPi / 2, 2, true, "<H<H<T1x\u2013><S+1</<H<T''><!70>><T1x2>>>>>"},
      {12345678.0, 2, false, "<H<H<T4x1.23><+<H<!D7><T2x10>><T1x7>>>>"},
  };
  for (const auto& c : cases) {
    Tree caption(BuildNumberCaption(nullptr, c.value, c.precision, c.pi));
    ASSERT_NE(caption, nullptr) << c.value;
    EXPECT_EQ(testing::PrintUtf8(caption.get(), 0x08), c.printed) << c.value;
  }
  MfsNode* parent = root.get();
  MfsNode* caption = BuildNumberCaption(parent, 2.0, 1, false);
  EXPECT_EQ(caption->parent, parent);
}

TEST_F(NumberCaption, PowerOfTenLaysOutBesideTheMantissa) {
  FormatNumberNodes(0, 12345678.0, list, 2, kSignPlain);
  LayoutMfsTree(root.get(), State());
  // "1.23" 28 wide, the dot and "10" 21, the exponent "7" 7.
  EXPECT_EQ(root->width, 56);
  EXPECT_EQ(root->positions, 5);
}

}  // namespace
}  // namespace vgp
