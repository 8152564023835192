// The class-data record of action buttons: both stored forms, the counted
// link text and the damage a record can carry.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/buttons/button_record.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "platform/services/code_page_table.h"

namespace vgp::testing {
namespace {

using namespace record_bytes;
using Bytes = std::vector<uint8_t>;

// Checks the button record in both directions, from a ButtonObject to bytes and from bytes to a
// ButtonInit. Body lays out the 12 fixed bytes, Nested puts a header with tag, total length and
// body size in front and any text behind, and Read parses the result with the UTF-8 format made
// here. The damage tests start from a well-formed record and spoil one property at a time. Link
// text that a successful read leaves in ButtonInit has to be released with Button_FreeText.
FormatDescriptor Utf8Format() {
  FormatDescriptor format;
  format.textEncoding = kUtf8TextEncoding;
  format.fileVersion = 5;
  return format;
}

// A button record in memory with the fields the record holds.
struct ButtonRecordTest : ::testing::Test {
  ButtonRecordTest() {
    // Clearing comes first, since it would wipe the kind and the running link set after it.
    std::memset(static_cast<void*>(&button), 0, sizeof button);
    button.header.kind = kButtonKind;
    button.runningLink = kNotRunning;
  }
  // Tests that set no link text pass the null left by the clearing.
  ~ButtonRecordTest() override { Button_FreeText(button.linkText); }
  ButtonObject button;
};

// Bytes 6 and 7 lie between the value and x; no field is written there, so they stay zero.
Bytes Body(uint16_t type, uint16_t options, int16_t value, int16_t x, int16_t y) {
  Bytes body(12);
  PutU16(body.data(), type);
  PutU16(body.data() + 2, options);
  PutI16(body.data() + 4, value);
  PutI16(body.data() + 8, x);
  PutI16(body.data() + 10, y);
  return body;
}

Bytes Nested(const Bytes& body, const Bytes& text = {}) {
  Bytes out(12);
  PutU32(out.data(), kButtonRecordTag);
  // The total length counts the header too, 12 + 12 = 24 without text, whereas the next field
  // counts the body alone. Text therefore begins at 12 plus the body size.
  PutU32(out.data() + 4, static_cast<uint32_t>(12 + body.size() + text.size()));
  PutU32(out.data() + 8, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

int32_t Read(const Bytes& record, ButtonInit& init) {
  const int32_t result = ReadButtonRecord(record, Utf8Format(), init);
  return result;
}

TEST_F(ButtonRecordTest, AHyperlinkButtonWritesItsBodyAndCountedTextAndReadsBack) {
  button.type = kHyperlinkButton;
  button.options = 0x12;
  // Negative here and in the left bound below, so that a reader treating the fields as unsigned
  // would fail.
  button.optionValue = -3;
  button.header.bounds = Rect16{-40, 70, 0, 0};
  ASSERT_TRUE(Button_SetLinkText(&button, u"https://example.org/ü"));
  Bytes record;
  ASSERT_EQ(WriteButtonRecord(button, Utf8Format(), record), kResultOk);
  // The tag, the length (24 plus the text), the body size, the body.
  const size_t textBytes = std::string("https://example.org/ü").size();
  // The text area is a two-byte count, the text and at least one more byte, made even. The 22
  // UTF-8 bytes here (the last letter takes two) give (22 + 4) & ~1 = 26, so the record has 50
  // bytes.
  ASSERT_EQ(record.size(), 24 + ((textBytes + 4) & ~size_t{1}));
  EXPECT_EQ(GetU32(record.data()), 2310u);
  EXPECT_EQ(GetU32(record.data() + 4), record.size());
  EXPECT_EQ(GetU32(record.data() + 8), 12u);
  EXPECT_EQ(GetU16(record.data() + 12), 6);
  EXPECT_EQ(GetU16(record.data() + 14), 0x12);
  EXPECT_EQ(GetI16(record.data() + 16), -3);
  EXPECT_EQ(GetI16(record.data() + 20), -40);
  EXPECT_EQ(GetI16(record.data() + 22), 70);
  // The stored count covers the encoded bytes only, without the padding after them.
  EXPECT_EQ(GetU16(record.data() + 24), textBytes);

  ButtonInit init;
  ASSERT_EQ(Read(record, init), kResultOk);
  EXPECT_EQ(init.type, kHyperlinkButton);
  EXPECT_EQ(init.options, 0x12);
  EXPECT_EQ(init.optionValue, -3);
  EXPECT_EQ(init.x, -40);
  EXPECT_EQ(init.y, 70);
  ASSERT_NE(init.linkText, nullptr);
  EXPECT_EQ(std::u16string(init.linkText), u"https://example.org/ü");
  Button_FreeText(init.linkText);
}

TEST_F(ButtonRecordTest, OtherTypesStoreNoText) {
  button.type = kShowButton;
  // The object does hold a text, so the 24 bytes expected below (header and body) show that the
  // type decides whether it is written.
  ASSERT_TRUE(Button_SetLinkText(&button, u"kept only by hyperlinks"));
  Bytes record;
  ASSERT_EQ(WriteButtonRecord(button, Utf8Format(), record), kResultOk);
  EXPECT_EQ(record.size(), 24u);
}

TEST_F(ButtonRecordTest, TheBareBodyOfOlderDocumentsReads) {
  ButtonInit init;
  ASSERT_EQ(Read(Body(kPageLinkButton, 3, -1, 5, 6), init), kResultOk);
  EXPECT_EQ(init.type, kPageLinkButton);
  // A page link's -1 of old documents means no object.
  EXPECT_EQ(init.optionValue, 0);
  EXPECT_EQ(init.x, 5);
  // The same body inside the nested form keeps its -1: the conversion to 0 depends on the stored
  // form, not on the value alone.
  ASSERT_EQ(Read(Nested(Body(kPageLinkButton, 3, -1, 5, 6)), init), kResultOk);
  EXPECT_EQ(init.optionValue, -1);
}

TEST_F(ButtonRecordTest, DamagedAndUnknownRecordsAreRefused) {
  Bytes longer = Body(kHideButton, 0, 0, 0, 0);
  longer.resize(16);
  Bytes shortNested = Nested(Body(kHideButton, 0, 0, 0, 0));
  // The header still announces 24 bytes while only 20 are left.
  shortNested.resize(20);
  Bytes lyingLength = Nested(Body(kHideButton, 0, 0, 0, 0));
  // Here the bytes are complete but the header claims 400 of them.
  PutU32(lyingLength.data() + 4, 400);
  // Header and size agree in this one, so only the minimum body size of 12 can refuse it.
  Bytes smallBody = Nested(Bytes(8));
  struct Case {
    const char* what;
    Bytes record;
    int32_t expected;
  };
  // Three outcomes are kept apart: damage, an unknown type, which drops the object, and a body
  // with more bytes than expected, which has its own code.
  const Case cases[] = {
      {"short bare body", Bytes(11), kResultDamaged},
      {"empty", Bytes{}, kResultDamaged},
      {"nested block cut short", shortNested, kResultDamaged},
      {"length beyond the record", lyingLength, kResultDamaged},
      {"nested body below 12", smallBody, kResultDamaged},
      {"type 10", Body(10, 0, 0, 0, 0), kResultObjectsDropped},
      {"longer body", longer, kResultRecordLonger},
      {"longer nested body", Nested(Bytes(14)), kResultRecordLonger},
  };
  for (const Case& c : cases) {
    ButtonInit init;
    EXPECT_EQ(Read(c.record, init), c.expected) << c.what;
    // No outcome in the table may leave a text behind, so the loop has nothing to free.
    EXPECT_EQ(init.linkText, nullptr) << c.what;
  }
}

TEST_F(ButtonRecordTest, ALinkTextCountBeyondTheRecordIsDamage) {
  Bytes text(6);
  // Only four text bytes follow the count, so the reader has to check it against the record before
  // copying.
  PutU16(text.data(), 500);  // announces far more than the record holds
  std::memcpy(text.data() + 2, "abcd", 4);
  ButtonInit init;
  EXPECT_EQ(Read(Nested(Body(kHyperlinkButton, 0, 0, 0, 0), text), init), kResultDamaged);
  EXPECT_EQ(init.linkText, nullptr);
  // The same count inside a record that holds it reads.
  Bytes fits(4 + 500 + 2, 'x');
  PutU16(fits.data(), 500);
  // The zero sits right behind the 500 counted bytes. The three 'x' bytes after it must not reach
  // the text, which the size check below confirms.
  fits[2 + 500] = 0;
  ASSERT_EQ(Read(Nested(Body(kHyperlinkButton, 0, 0, 0, 0), fits), init), kResultOk);
  ASSERT_NE(init.linkText, nullptr);
  EXPECT_EQ(std::u16string(init.linkText).size(), 500u);
  Button_FreeText(init.linkText);
}

}  // namespace
}  // namespace vgp::testing
