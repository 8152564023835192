// Counted text records in each encoding: replaced characters, refused lengths, damage, line breaks and UTF-16 order.

#include "VGPCore/document/streams/counted_text.h"

#include <gtest/gtest.h>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/text_conversion.h"
#include "platform/services/code_page_table.h"

namespace vgp {
namespace {

// Encodes text into counted records, decodes them back and compares bytes, sizes and result codes,
// then tests the conversions underneath directly. This helper calls the encoder twice: once
// without a buffer to learn the size, then into a buffer of exactly that size, so both passes must
// agree. The 0xEE fill makes a byte the encoder skipped show up in the comparison. Most tests
// start their outputs from a wrong value, so that a call which forgets to set them fails.
std::vector<uint8_t> Encode(std::u16string_view text, int32_t encoding, bool* lost = nullptr) {
  size_t size = 0;
  EXPECT_EQ(EncodeCountedText(text.data(), text.size(), encoding, nullptr, 0, size, nullptr), 0);
  std::vector<uint8_t> record(size, 0xEE);
  size_t written = 0;
  EXPECT_EQ(EncodeCountedText(text.data(), text.size(), encoding, record.data(), record.size(), written, lost), 0);
  EXPECT_EQ(written, size);
  return record;
}

TEST(CountedText, RecordsInTheCommonEncodings) {
  // A record is a 16-bit little-endian count of bytes, the encoded text, a terminating zero and,
  // where needed, one more zero to make the size even. In UTF-8 "abc" takes 2 + 3 + 1 = 6 bytes,
  // and "ab" also takes 6 with its padding. In UTF-16 the count for "ab" is 4, since it counts
  // bytes and not characters.
  const struct {
    std::u16string_view text;
    int32_t encoding;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {u"abc", kUtf8TextEncoding, {3, 0, 'a', 'b', 'c', 0}},
      {u"ab", kUtf8TextEncoding, {2, 0, 'a', 'b', 0, 0}},
      {u"", kUtf8TextEncoding, {0, 0, 0, 0}},
      {u"圆", kUtf8TextEncoding, {3, 0, 0xE5, 0x9C, 0x86, 0}},
      {u"圆", 87, {2, 0, 0xD4, 0xB2, 0, 0}},  // code page 936
      {u"é", kFallbackTextEncoding, {1, 0, 0xE9, 0}},
      {u"ab", kUtf16TextEncoding, {4, 0, 'a', 0, 'b', 0, 0, 0}},
      {u"圆", kUtf16TextEncoding, {2, 0, 0x06, 0x57, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    EXPECT_EQ(Encode(c.text, c.encoding), c.bytes);
    std::u16string back;
    size_t size = 0;
    ASSERT_EQ(DecodeCountedText(c.bytes.data(), c.bytes.size(), c.encoding, &back, &size, nullptr), 0);
    EXPECT_EQ(back, c.text);
    EXPECT_EQ(size, c.bytes.size());
  }
}

TEST(CountedText, EveryConvertibleEncodingOfTheTableCarriesPlainText) {
  int tried = 0;
  for (int row = 0; row < kCodePageRowCount; ++row) {
    // The UTF-16 row is tried even if it is not reported as an available code page.
    if (!IsCodePageAvailable(row) && row != kUtf16TextEncoding) continue;
    SCOPED_TRACE(row);
    ++tried;
    bool lost = true;
    const std::vector<uint8_t> record = Encode(u"Ab1 x", row, &lost);
    EXPECT_FALSE(lost);
    std::u16string back;
    ASSERT_EQ(DecodeCountedText(record.data(), record.size(), row, &back, nullptr, &lost), 0);
    EXPECT_EQ(back, u"Ab1 x");
    EXPECT_FALSE(lost);
  }
  // Without this the test would pass if every row had been skipped.
  EXPECT_GT(tried, 50);
}

TEST(CountedText, ReplacedCharactersAreReported) {
  bool lost = false;
  // The replacement counts as one byte, so the count is 2 for the two characters.
  EXPECT_EQ(Encode(u"a圆", kFallbackTextEncoding, &lost), (std::vector<uint8_t>{2, 0, 'a', '?', 0, 0}));
  EXPECT_TRUE(lost);
}

TEST(CountedText, ATextLongerThanItsCountCanSayIsRefused) {
  size_t size = 99;
  const std::u16string limit(kCountedTextLimit, u'a');
  EXPECT_EQ(EncodeCountedText(limit.data(), limit.size(), kUtf8TextEncoding, nullptr, 0, size, nullptr), 0);
  EXPECT_EQ(size, 65538u);
  const std::u16string over(kCountedTextLimit + 1, u'a');
  std::vector<uint8_t> record(70000, 0xEE);
  // The size still holds 65538 from the call above, so the 0 expected below shows that a refusal
  // resets it.
  EXPECT_EQ(EncodeCountedText(over.data(), over.size(), kUtf8TextEncoding, record.data(), record.size(), size, nullptr),
            kResultNotSaveable);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(record[0], 0xEE) << "nothing is written";
  // Fewer than 65,536 characters, but more bytes once encoded.
  const std::u16string wide(30000, u'圆');
  // The limit applies to encoded bytes: 30,000 characters of 3 bytes make 90,000 in UTF-8, too
  // many for a 16-bit count, while UTF-16 needs only 60,000. The 40,000 characters below come to
  // 80,000 bytes and fail there too.
  EXPECT_EQ(EncodeCountedText(wide.data(), wide.size(), kUtf8TextEncoding, nullptr, 0, size, nullptr),
            kResultNotSaveable);
  EXPECT_EQ(EncodeCountedText(wide.data(), wide.size(), kUtf16TextEncoding, nullptr, 0, size, nullptr), kResultOk);
  const std::u16string wider(40000, u'圆');
  EXPECT_EQ(EncodeCountedText(wider.data(), wider.size(), kUtf16TextEncoding, nullptr, 0, size, nullptr),
            kResultNotSaveable);
}

TEST(CountedText, AZeroLengthMeansTheTextEndsAtItsZero) {
  size_t size = 0;
  // The length is found by scanning for the zero, giving 2 + 3 + 1 bytes. A caller passing length
  // 0 must therefore hand over zero-terminated text, even when it is empty.
  EXPECT_EQ(EncodeCountedText(u"abc", 0, kUtf8TextEncoding, nullptr, 0, size, nullptr), 0);
  EXPECT_EQ(size, 6u);
}

TEST(CountedText, ARecordMustFitItsBuffer) {
  // Five bytes hold the count and the letters but not the terminator, which makes the record 6
  // bytes long.
  uint8_t record[5];
  size_t size = 0;
  EXPECT_EQ(EncodeCountedText(u"abc", 3, kUtf8TextEncoding, record, sizeof record, size, nullptr), kResultBufferFull);
}

TEST(CountedText, ACountPastTheBytesIsDamaged) {
  const struct {
    std::vector<uint8_t> bytes;
    int32_t result;
    size_t size;
  } cases[] = {
      {{}, kResultDamaged, 0},
      {{3}, kResultDamaged, 0},
      {{3, 0, 'a', 'b'}, kResultDamaged, 0},
      {{0xFF, 0xFF, 'a', 'b', 0, 0}, kResultDamaged, 0},
      {{3, 0, 'a', 'b', 'c'}, 0, 5},  // the terminator is missing: what is there is read
      {{1, 0, 'a', 0, 'x', 'y'}, 0, 4},
  };
  // Damage must set the size to 0, so a caller cannot step forward over a bad record. In the last
  // case the size is 4, which leaves 'x' and 'y' for whatever follows the record.
  for (const auto& c : cases) {
    std::u16string text = u"old";
    size_t size = 99;
    EXPECT_EQ(DecodeCountedText(c.bytes.data(), c.bytes.size(), kUtf8TextEncoding, &text, &size, nullptr), c.result);
    EXPECT_EQ(size, c.size);
  }
}

TEST(TextConversion, LineBreaksBecomeCrLf) {
  EXPECT_EQ(NormalizeLineBreaks(u"a\rb\nc\r\n"), u"a\r\nb\r\nc\r\n");
  // In this order the two characters are two separate breaks, unlike the pair "\r\n", which stays
  // one.
  EXPECT_EQ(NormalizeLineBreaks(u"\n\r"), u"\r\n\r\n");
  EXPECT_EQ(NormalizeLineBreaks(u""), u"");
}

TEST(TextConversion, Utf16UnitsAreStoredLittleEndian) {
  bool lost = false;
  // The literal is split because 'a' is a hex digit and would otherwise be taken into the \x57
  // escape. The explicit length keeps the final zero byte, where a plain C string would end.
  EXPECT_EQ(ConvertTextFromUtf16(u"圆a", kUtf16TextEncoding, &lost), std::string("\x06\x57"
                                                                                 "a\0",
                                                                                 4));
  const uint8_t odd[] = {'a', 0, 'b'};
  EXPECT_EQ(ConvertTextToUtf16(odd, 3, kUtf16TextEncoding, &lost), u"a");
  EXPECT_TRUE(lost) << "a byte left over is reported";
  std::u16string text = u"old";
  const uint8_t gbk[] = {0xD4, 0xB2};
  // The flag is still true from the odd byte above, so a clean conversion has to clear it, and the
  // new text replaces "old" instead of being added to it.
  ASSERT_TRUE(ConvertTextFromCodePage(text, gbk, 2, 87, &lost));
  EXPECT_EQ(text, u"圆");
  EXPECT_FALSE(lost);
}

}  // namespace
}  // namespace vgp
