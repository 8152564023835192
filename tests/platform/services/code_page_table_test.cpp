// The code page table: rows, defaults, flags, exact round trips, replaced and lossy bytes, small buffers and flushing.

#include "platform/services/code_page_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vgp {
namespace {

// Checks the table that leads from encoding numbers to code pages, and the conversion of text in
// both directions. Numbers without a code page of their own use the document default, which is
// shared state, so the fixture sets it back before and after each test. The conversions report
// replaced characters through an optional flag, except for code pages that accept no flags. Given
// a null output buffer, they only measure.
class CodePages : public ::testing::Test {
 protected:
  void SetUp() override { SetDocumentDefaultEncoding(kFallbackTextEncoding); }
  void TearDown() override { SetDocumentDefaultEncoding(kFallbackTextEncoding); }
};

TEST_F(CodePages, RowsHoldTheirCodePages) {
  struct Row {
    int encoding;
    uint32_t codePage;
    uint32_t offered;
  };
  const Row rows[] = {{2, 10000, 1},  {3, 1252, 1},    {9, 65001, 0},   {14, 10001, 1},  {40, 10029, 1}, {45, 10081, 1},
                      {48, 10010, 1}, {57, 28591, 0},  {69, 28605, 0},  {71, 437, 1},    {85, 869, 1},   {87, 936, 1},
                      {95, 1361, 1},  {106, 54936, 1}, {116, 50227, 1}, {126, 52936, 1}, {129, 21866, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.encoding);
    EXPECT_EQ(CodePageTableRow(r.encoding).codePage, r.codePage);
    EXPECT_EQ(CodePageTableRow(r.encoding).offered, r.offered);
  }
  for (int empty :
       {0, 1, 6, 7, 8, 41, 44, 49, 56, 70, 96, 105, 107, 111, 113, 115, 117, 119, 123, 125, 127, 128, 130, 134}) {
    EXPECT_EQ(CodePageTableRow(empty).codePage, 0u) << empty;
    EXPECT_EQ(CodePageTableRow(empty).offered, 0u) << empty;
  }
  int filled = 0;
  for (int n = 0; n < kCodePageRowCount; ++n) filled += CodePageTableRow(n).codePage != 0;
  // The total catches a row gained or lost that neither list above names.
  EXPECT_EQ(filled, 85);
}

TEST_F(CodePages, EmptyRowsAndNumbersPastTheTableUseTheDocumentDefault) {
  // Row 87 is code page 936, so an answer of 936 shows that the default was used. Encoding 3 has a
  // row of its own and keeps 1252.
  SetDocumentDefaultEncoding(87);
  EXPECT_EQ(CodePageOfEncoding(8), 936u);
  EXPECT_EQ(CodePageOfEncoding(135), 936u);
  EXPECT_EQ(CodePageOfEncoding(-4), 936u);
  EXPECT_EQ(CodePageOfEncoding(3), 1252u);
  // "中" in code page 936, stored under the empty row 8.
  const uint8_t gbk[] = {0xD6, 0xD0};
  EXPECT_EQ(DecodeText(8, gbk, 2, nullptr), u"中");
}

TEST_F(CodePages, AcceptsFlags) {
  for (uint32_t cp :
       {42u, 50220u, 50221u, 50222u, 50225u, 50227u, 50229u, 52936u, 54936u, 57002u, 57006u, 57011u, 65000u, 65001u})
    EXPECT_FALSE(CodePageAcceptsFlags(cp)) << cp;
  // 57001 and 57012 lie just outside the refused range, whose two ends, 57002 and 57011, are
  // tested above.
  for (uint32_t cp : {0u, 437u, 936u, 1252u, 57001u, 57012u, 10000u}) EXPECT_TRUE(CodePageAcceptsFlags(cp)) << cp;
}

TEST_F(CodePages, Availability) {
  EXPECT_TRUE(IsCodePageAvailable(3));
  EXPECT_TRUE(IsCodePageAvailable(9));
  EXPECT_TRUE(IsCodePageAvailable(87));
  EXPECT_FALSE(IsCodePageAvailable(8));    // empty row
  EXPECT_FALSE(IsCodePageAvailable(135));  // past the table
  EXPECT_EQ(EncodingOfSystemCodePage(936), 87);
  // An unknown code page gives the fallback encoding, not an error value, so callers cannot tell
  // the two apart by the answer.
  EXPECT_EQ(EncodingOfSystemCodePage(12345), kFallbackTextEncoding);
}

struct RoundTrip {
  int encoding;
  std::u16string text;
  std::vector<uint8_t> bytes;
};

class CodePageRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CodePageRoundTrip, DecodesAndEncodesExactly) {
  const auto& c = GetParam();
  // Starts at 7 so that the check for 0 proves the call wrote the flag. An untouched variable
  // would fail the test.
  int lossy = 7;
  EXPECT_EQ(DecodeText(c.encoding, c.bytes.data(), c.bytes.size(), &lossy), c.text);
  EXPECT_EQ(lossy, 0);
  int usedDefault = 7;
  std::string bytes = EncodeText(c.encoding, c.text.data(), c.text.size(), &usedDefault);
  // Compared byte by byte, because the encoded text comes back in a string whose characters may be
  // signed.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), c.bytes);
  EXPECT_EQ(usedDefault, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodePageRoundTrip,
    ::testing::Values(RoundTrip{3, u"caf\u00E9 \u20AC\u2122", {'c', 'a', 'f', 0xE9, ' ', 0x80, 0x99}},
                      // The five unassigned bytes of 1252 stand for the C1 controls.
                      RoundTrip{3, u"\u0081\u008D\u008F\u0090\u009D", {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
                      RoundTrip{9, u"点A\U0001D400", {0xE7, 0x82, 0xB9, 'A', 0xF0, 0x9D, 0x90, 0x80}},
                      RoundTrip{87, u"圆心O", {0xD4, 0xB2, 0xD0, 0xC4, 'O'}}, RoundTrip{88, u"圓", {0xB6, 0xEA}},
                      RoundTrip{86, u"円", {0x89, 0x7E}}, RoundTrip{5, u"Ж", {0xC6}}, RoundTrip{71, u"\u2591", {0xB0}},
                      RoundTrip{57, u"\u00FF", {0xFF}}, RoundTrip{124, u"Ж", {0xF6}}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) {
      // The index keeps the names unique, since encoding 3 occurs twice, and GoogleTest accepts
      // only letters, digits and underscores here.
      return "encoding" + std::to_string(info.param.encoding) + "_" + std::to_string(info.index);
    });

TEST_F(CodePages, InvalidBytesAreReplacedAndReportedAsLossy) {
  // A cut-off UTF-8 sequence becomes one replacement character.
  const uint8_t utf8[] = {'a', 0xE7, 0x82, 'b', 0xFF};
  int lossy = 0;
  EXPECT_EQ(DecodeText(9, utf8, sizeof utf8, &lossy), u"a\uFFFDb\uFFFD");
  // UTF-8 takes no flags, so nothing is reported for it.
  EXPECT_EQ(lossy, 0);

  // A lead byte of 936 without its trail byte.
  const uint8_t gbk[] = {'x', 0xD6};
  lossy = 0;
  std::u16string text = DecodeText(87, gbk, sizeof gbk, &lossy);
  EXPECT_EQ(lossy, 1);
  // Code page 936 puts a question mark in place of the broken byte, where UTF-8 puts U+FFFD.
  EXPECT_EQ(text, u"x?");
}

TEST_F(CodePages, AMiddleZeroByteIsKeptWithoutLoss) {
  const uint8_t bytes[] = {'a', 0, 'b'};
  char16_t out[3];
  int lossy = 0;
  EXPECT_EQ(DecodeText(3, bytes, 3, out, 3, &lossy), 3u);
  // The length is given explicitly, because building the string from the literal alone would stop
  // at the zero.
  EXPECT_EQ(std::u16string(out, 3), std::u16string(u"a\0b", 3));
  EXPECT_EQ(lossy, 0);
}

TEST_F(CodePages, TidyTurnsZeroCharactersFromNonZeroBytesIntoQuestionMarks) {
  const uint8_t bytes[] = {0x1B, 0x24};
  char16_t text[] = {u'x', 0};
  int lossy = 0;
  // The tidying step is called directly. Neither byte is zero, so the zero character in the text
  // cannot be genuine and is replaced and reported.
  detail::TidyDecodedText(bytes, 2, text, 2, &lossy);
  EXPECT_EQ(text[1], u'?');
  EXPECT_EQ(lossy, 1);

  // Bytes ending in zero must give a text ending in zero.
  const uint8_t terminated[] = {'a', 0};
  char16_t cut[] = {u'a', u'b'};
  lossy = 0;
  detail::TidyDecodedText(terminated, 2, cut, 2, &lossy);
  // The last character is overwritten, not appended after, so u'b' is lost and the flag says so.
  EXPECT_EQ(cut[1], 0);
  EXPECT_EQ(lossy, 1);
}

TEST_F(CodePages, EncodingReportsDefaultCharactersOnlyWhereFlagsAreAccepted) {
  const std::u16string text = u"a中";
  int usedDefault = 0;
  EXPECT_EQ(EncodeText(3, text.data(), text.size(), &usedDefault), "a?");
  EXPECT_EQ(usedDefault, 1);
  // No look-alike: a macron letter is not written as its base letter.
  const std::u16string macron = u"\u0101";
  // The letter is lost openly as a question mark, since a silent change to a plain a would go
  // unnoticed.
  EXPECT_EQ(EncodeText(3, macron.data(), 1, &usedDefault), "?");
  // UTF-8 holds everything and never reports.
  EXPECT_EQ(EncodeText(9, text.data(), text.size(), &usedDefault), "a\xE4\xB8\xAD");
  EXPECT_EQ(usedDefault, 0);
  // A lone surrogate becomes U+FFFD in UTF-8.
  const char16_t lone[] = {u'a', 0xD800, u'b'};
  // The expected text is split in two because a hex escape takes in every hex digit that follows,
  // and b would become part of \xBF\xBD's last byte.
  EXPECT_EQ(EncodeText(9, lone, 3, &usedDefault),
            "a\xEF\xBF\xBD"
            "b");
}

TEST_F(CodePages, ABufferTooSmallReceivesNothing) {
  const uint8_t bytes[] = {'a', 'b', 'c', 'd'};
  // The filler shows whether a refused call wrote anything.
  char16_t out[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
  // Capacity is the caller's buffer size, never "unbounded".
  EXPECT_EQ(DecodeText(3, bytes, 4, out, 0, nullptr), 0u);
  // Three places for four characters give 0 and an untouched buffer, not a shortened text.
  EXPECT_EQ(DecodeText(3, bytes, 4, out, 3, nullptr), 0u);
  EXPECT_EQ(out[0], u'#');
  EXPECT_EQ(DecodeText(3, bytes, 4, out, 4, nullptr), 4u);
  // A null buffer with capacity 0 asks for the size needed, while a real buffer with capacity 0
  // above is simply too small.
  EXPECT_EQ(DecodeText(3, bytes, 4, nullptr, 0, nullptr), 4u);  // measuring

  const std::u16string text = u"中文";
  uint8_t buf[3] = {0xEE, 0xEE, 0xEE};
  // The two characters need four bytes. With room for three, not even the first whole character is
  // written.
  EXPECT_EQ(EncodeText(87, text.data(), 2, buf, 3, nullptr), 0u);
  EXPECT_EQ(buf[0], 0xEE);
  EXPECT_EQ(EncodeText(87, text.data(), 2, nullptr, 0, nullptr), 4u);
}

TEST_F(CodePages, EmptyInputGivesNothing) {
  EXPECT_EQ(DecodeText(3, nullptr, 0, nullptr), u"");
  // The input length decides, not the pointer: a valid pointer with length 0 still gives nothing.
  EXPECT_EQ(MultiByteToWideChecked(nullptr, 1252, reinterpret_cast<const uint8_t*>("x"), 0, 0, nullptr), 0u);
  EXPECT_EQ(EncodeText(9, u"", 0, nullptr), "");
}

TEST_F(CodePages, StatefulEncodingsAreFlushed) {
  // ISO-2022-JP must return to ASCII at the end of the text.
  const std::u16string text = u"日";
  std::string bytes = EncodeText(112, text.data(), text.size(), nullptr);
  // Keeps size() - 3 below from wrapping round on a short result.
  ASSERT_GE(bytes.size(), 3u);
  // These three bytes are the escape sequence that switches back to ASCII. Without them, text
  // appended later would be read in the Japanese set.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x1B(B");
  // The escape sequences change the state only and leave no characters in the decoded text.
  EXPECT_EQ(DecodeText(112, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nullptr), text);
}

}  // namespace
}  // namespace vgp
