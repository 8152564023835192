// Point sizes typed or pasted into the format bar, their messages, and how
// sizes are shown.

#include "app/frame/bars/size_text.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

// Tables fix how ReadSizeText turns text into twentieths of a point, which message SizeMessage
// picks for the result, and how ShownSizeText writes a size back. Blank text, text that is no
// number and sizes that are too large come back through the same integer as special values, so
// callers must check the result before using it as a size.
TEST(SizeTextTest, ATextReadsAsTwentiethsOfAPoint) {
  const struct {
    const char16_t* text;
    int64_t twentieths;
  } cases[] = {
      {u"", kNoSizeText},
      {u" \t ", kNoSizeText},
      {u"12", 240},
      {u"  12\t ", 240},
      {u"10.5", 210},
      {u"10.52", 210},
      {u"10.56", 211},
      {u".5", 10},
      {u"7.", 140},
      {u"+9", 180},
      {u"1e1", 200},
      {u"0", 0},
      {u"-12", 0},
      {u"-1e999", 0},
      {u"1e-999", 0},
      {u"1638", 32760},
      {u"1638.5", kLargestSize + 1},
      {u"1700", kLargestSize + 1},
      {u"abc", kSizeNotANumber},
      {u"1 2", kSizeNotANumber},
      {u"12pt", kSizeNotANumber},
      {u"1,5", kSizeNotANumber},
      {u"nan", kSizeNotANumber},
      {u"inf", kSizeNotANumber},
      {u"0x10", kSizeNotANumber},
      {u"--1", kSizeNotANumber},
  };
  // 10.56 * 20 = 211.2 gives 211, and 1638 * 20 = 32760 still fits; 1638.5 would be 32770 and
  // comes back as kLargestSize + 1. Negative numbers give 0.
  for (const auto& c : cases)
    EXPECT_EQ(ReadSizeText(QString::fromUtf16(c.text)), c.twentieths) << QString::fromUtf16(c.text).toStdString();
}

TEST(SizeTextTest, AHugePastedNumberIsTooLargeNotWrappedRound) {
  // Times 20 in 32 bits, 214748365 would have come out negative, and
  // 214748364.8 as a small positive size.
  for (const char16_t* text : {u"214748365", u"214748364.8", u"4294967296", u"99999999999999999999", u"1e999"}) {
    const int64_t size = ReadSizeText(QString::fromUtf16(text));
    EXPECT_GT(size, kLargestSize) << QString::fromUtf16(text).toStdString();
    EXPECT_EQ(SizeMessage(size), kSizeOutOfRangeMessage);
  }
}

TEST(SizeTextTest, MessagesForNoNumberAndForSizesOutOfRange) {
  const struct {
    int64_t size;
    uint16_t message;
  } cases[] = {{kSizeNotANumber, 214}, {0, 215},        {19, 215}, {20, 0}, {240, 0}, {32760, 0},
               {32761, 215},           {kNoSizeText, 0}};
  // One point, 20 twentieths, is the smallest size accepted; 0 stands for no message, also for
  // blank text.
  for (const auto& c : cases) EXPECT_EQ(SizeMessage(c.size), c.message) << c.size;
}

TEST(SizeTextTest, SizesShowAsWholePointsOrWithOneDecimal) {
  const struct {
    int64_t twentieths;
    const char16_t* text;
  } cases[] = {{240, u"12"}, {220, u"11"}, {210, u"10.5"}, {200, u"10"},     {205, u"10.5"},
               {204, u"10"}, {215, u"11"}, {20, u"1"},     {32760, u"1638"}, {30, u"1.5"}};
  // Sizes go to the nearest half point, ties upward: 204 (10.2) shows 10, 205 (10.25) shows 10.5.
  for (const auto& c : cases) EXPECT_EQ(ShownSizeText(c.twentieths), QString::fromUtf16(c.text)) << c.twentieths;
}

}  // namespace
}  // namespace vgp
