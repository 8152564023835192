// The stored class-data record of measurements and value objects: caption sub-record, value settings of every
// version, the expression part behind them, and damaged records.

#include "VGPCore/values/objects/value_class_data.h"

#include <gtest/gtest.h>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {
namespace {

using namespace record_bytes;

// The two versions are set separately because a file and its records can differ, such as file
// version 4 with record version 3.
FormatDescriptor Format(int32_t fileVersion, int32_t recordVersion) {
  FormatDescriptor format;
  format.fileVersion = fileVersion;
  format.recordVersion = recordVersion;
  return format;
}

// A record with every part filled in. The eight letters of the caption matter to the layout test,
// which counts on the offsets they lead to.
ValueClassDataFields SampleValue() {
  ValueClassDataFields fields;
  fields.caption = {-12, 340, "Area ABC"};
  fields.settings = {2, 3};
  fields.hasExpression = true;
  fields.expression.expressionClass = 4;
  fields.expression.settings = {0x5, -1, 9, 2, 0, 0.5};
  fields.expression.valueFlags = kValueShowsControls;
  fields.expression.tokens = {1, token::kAdd, token::Make(token::kParentValue, 0)};
  return fields;
}

TEST(ValueClassDataTest, TheTaggedCaptionIsLaidOutWithItsPayloadFourByteAligned) {
  // 18 + 3 + 1 = 22 is even; the payload starts at 24.
  const std::vector<uint8_t> bytes = WriteTextBlockRecord({7, -3, "abc"}, 5);
  // The array is padded to 24 bytes while the length field at offset 4 says 22, so a reader has to
  // round the length up to find the payload.
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(GetU32(bytes.data()), 2300u);
  EXPECT_EQ(GetU32(bytes.data() + 4), 22u);
  EXPECT_EQ(GetU32(bytes.data() + 8), 4u);
  EXPECT_EQ(GetI16(bytes.data() + 12), 7);
  EXPECT_EQ(GetI16(bytes.data() + 14), -3);
  EXPECT_EQ(GetU16(bytes.data() + 16), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 18), 3), "abc");
  // The text is followed by a zero byte that the count at offset 16 leaves out.
  EXPECT_EQ(bytes[21], 0);

  // An odd end gets one zero byte: 18 + 4 + 1 = 23 becomes 24.
  EXPECT_EQ(GetU32(WriteTextBlockRecord({0, 0, "abcd"}, 4).data() + 4), 24u);
}

TEST(ValueClassDataTest, TheCompactCaptionOfTheFirstFileVersionRoundsUpItsSize) {
  const std::vector<uint8_t> bytes = WriteTextBlockRecord({5, 6, "xy"}, 1);
  // The compact form has no tag or length field: x, y and the count take six bytes, then come the
  // text and its zero byte.
  ASSERT_EQ(bytes.size(), 12u);  // 2 + 7 = 9 rounded up
  EXPECT_EQ(GetI16(bytes.data()), 5);
  EXPECT_EQ(GetI16(bytes.data() + 2), 6);
  EXPECT_EQ(GetU16(bytes.data() + 4), 2);
  TextBlockRecordFields back;
  size_t payload = 0;
  ASSERT_EQ(ReadTextBlockRecord(bytes, 1, back, payload), kResultOk);
  // The reader has to apply the same rounding as the writer, or the settings behind the caption
  // would be read from the wrong place.
  EXPECT_EQ(payload, 12u);
  EXPECT_EQ(back.x, 5);
  EXPECT_EQ(back.y, 6);
  EXPECT_EQ(back.text, "xy");
}

TEST(ValueClassDataTest, DamagedCaptionsAreRefused) {
  const std::vector<uint8_t> good = WriteTextBlockRecord({1, 2, "text"}, 5);
  struct Case {
    const char* what;
    size_t offset;
    uint32_t value;
  };
  // Each row spoils one field of a good 24-byte record. A length of 15 ends inside the 18 fixed
  // bytes, 200 runs past the 24, and 40 letters from offset 18 would end at 58.
  const Case cases[] = {
      {"wrong tag", 0, 2301},
      {"length below the fixed part", 4, 15},
      {"length past the record", 4, 200},
      {"text past the length", 16, 40},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    // The text count is 16 bits wide. Writing 32 bits there would also overwrite the first two
    // letters and damage more than the case means to.
    if (c.offset == 16) {
      PutU16(bytes.data() + c.offset, static_cast<uint16_t>(c.value));
    } else {
      PutU32(bytes.data() + c.offset, c.value);
    }
    TextBlockRecordFields out;
    size_t payload = 0;
    EXPECT_EQ(ReadTextBlockRecord(bytes, 5, out, payload), kResultDamaged) << c.what;
  }
  TextBlockRecordFields out;
  size_t payload = 0;
  // Both cuts fall inside the fixed part, 10 of 18 bytes and 4 of 6, so the reader must check the
  // size before it reads any count.
  EXPECT_EQ(ReadTextBlockRecord(std::span(good).first(10), 5, out, payload), kResultDamaged);
  EXPECT_EQ(ReadTextBlockRecord(std::span(good).first(4), 1, out, payload), kResultDamaged);
}

TEST(ValueClassDataTest, TrimmingDropsTheValueTextAndTheSpacesAndEqualsBeforeIt) {
  struct Case {
    const char* text;
    uint32_t position;
    int result;
    const char* left;
  };
  // The position is where the value text begins. In the first row that is the 3 at offset 7; the
  // cut leaves "m AB = " and the spaces and equals sign go too. Position 0 reports success but
  // keeps the text, and a position at or past the end, 13 or 40, returns 0 and changes nothing.
  const Case cases[] = {
      {"m AB = 3.2 cm", 7, 1, "m AB"},
      {"m AB = 3.2 cm", 0, 1, "m AB = 3.2 cm"},
      {"m AB = 3.2 cm", 13, 0, "m AB = 3.2 cm"},
      {"m AB = 3.2 cm", 40, 0, "m AB = 3.2 cm"},
      {" = 4", 3, 1, ""},
      {"a=b", 2, 1, "a"},
  };
  for (const Case& c : cases) {
    TextBlockRecordFields fields{0, 0, c.text};
    EXPECT_EQ(TextBlock_TrimTextAt(fields, c.position), c.result) << c.text << " at " << c.position;
    EXPECT_EQ(fields.text, c.left) << c.text << " at " << c.position;
  }
}

// Turns 16-bit words into the bytes of a record, in the byte order PutU16 writes.
std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> out(2 * words.size());
  size_t i = 0;
  for (uint16_t w : words) PutU16(out.data() + 2 * i++, w);
  return out;
}

TEST(ValueClassDataTest, OlderValueSettingsDecideTheDisplayModeFromWhatTheCaptionKeeps) {
  struct Case {
    int32_t version;
    std::vector<uint8_t> body;
    const char* caption;
    uint16_t mode;
    uint16_t precision;
    const char* left;
  };
  // Mode 2 results when a label is left after the cut. Mode 1 results when the value starts at 0
  // or nothing is left before it, and mode 0 when the value is marked as part of the caption or
  // the position lies past its end. A stored precision of 9 is cut to 5.
  const Case cases[] = {
      // Version 1: {position, unread, value in caption, precision}.
      {1, Words({7, 99, 0, 2}), "m AB = 3.2 cm", 2, 2, "m AB"},
      {1, Words({7, 99, 1, 2}), "m AB", 0, 2, "m AB"},
      {1, Words({0, 99, 0, 9}), "3.2 cm", 1, 5, "3.2 cm"},
      {1, Words({3, 0, 0, 1}), " = 3.2", 1, 1, ""},
      {1, Words({30, 0, 0, 1}), "short", 0, 1, "short"},
      // Version 2: {unread, position, unread, value in caption, precision}.
      {2, Words({99, 4, 99, 0, 3}), "x_A=1.5", 2, 3, "x_A"},
      {2, Words({99, 4, 99, 1, 3}), "x_A=1.5", 0, 3, "x_A=1.5"},
  };
  for (const Case& c : cases) {
    TextBlockRecordFields caption{0, 0, c.caption};
    ValueSettingsFields out;
    EXPECT_EQ(ReadValueSettings(c.body, c.version, caption, out), kResultOk) << c.caption;
    EXPECT_EQ(out.displayMode, c.mode) << c.caption;
    EXPECT_EQ(out.precision, c.precision) << c.caption;
    EXPECT_EQ(caption.text, c.left) << c.caption;
  }
}

TEST(ValueClassDataTest, CurrentValueSettingsAreClampedAndCheckedForLength) {
  TextBlockRecordFields caption{0, 0, "keep"};
  ValueSettingsFields out;
  // The first word is the size of the settings in bytes, 6 for three words. The other two are the
  // display mode, cut from 9 to 3, and the precision, cut from 9 to 5.
  EXPECT_EQ(ReadValueSettings(Words({6, 9, 9}), 5, caption, out), kResultOk);
  EXPECT_EQ(out.displayMode, 3);
  EXPECT_EQ(out.precision, 5);
  EXPECT_EQ(caption.text, "keep");
  // One word too many is only reported, while one too few is damage.
  EXPECT_EQ(ReadValueSettings(Words({6, 1, 2, 0}), 3, caption, out), kResultRecordLonger);
  EXPECT_EQ(ReadValueSettings(Words({6, 1}), 3, caption, out), kResultDamaged);
  // Version 1 needs four words and version 2 needs five, so each of these is one word short.
  EXPECT_EQ(ReadValueSettings(Words({0, 0, 0}), 1, caption, out), kResultDamaged);
  EXPECT_EQ(ReadValueSettings(Words({0, 0, 0, 0}), 2, caption, out), kResultDamaged);
}

TEST(ValueClassDataTest, VersionOneWritesTheValueInTheCaptionWithAtMostFourDecimals) {
  const std::vector<uint8_t> bytes = WriteValueSettings({2, 5}, 1);
  // The display mode 2 has no place in this form. The third word marks the value as part of the
  // caption, and the precision is cut from 5 to 4.
  EXPECT_EQ(bytes, Words({0, 0, 1, 4}));
  EXPECT_EQ(WriteValueSettings({2, 5}, 4), Words({6, 2, 5}));
}

TEST(ValueClassDataTest, MeasurementAndValueRecordsRoundTripInEveryFormat) {
  const FormatDescriptor formats[] = {Format(5, 5), Format(4, 3), Format(1, 1)};
  for (const FormatDescriptor& format : formats) {
    for (const bool value : {false, true}) {
      ValueClassDataFields fields = SampleValue();
      fields.hasExpression = value;
      std::vector<uint8_t> bytes;
      ASSERT_EQ(WriteValueClassData(fields, format, bytes), kResultOk);
      ValueClassDataFields back;
      // The reader has to be told beforehand whether an expression part is expected, since
      // measurements and values share the record up to there.
      back.hasExpression = value;
      ASSERT_EQ(ReadValueClassData(bytes, format, back), kResultOk) << format.recordVersion;
      EXPECT_EQ(back.caption.x, -12);
      EXPECT_EQ(back.caption.y, 340);
      EXPECT_EQ(back.caption.text, "Area ABC");
      if (format.recordVersion == 1) {
        // The value was written into the caption, so nothing is cut.
        EXPECT_EQ(back.settings.displayMode, 0);
      } else {
        EXPECT_EQ(back.settings.displayMode, 2);
      }
      EXPECT_EQ(back.settings.precision, 3);
      if (!value) continue;
      EXPECT_EQ(back.expression.expressionClass, 4);
      EXPECT_EQ(back.expression.tokens, fields.expression.tokens);
      if (format.recordVersion == 1) {
        // The oldest form does not carry the step, so it comes back as 0 and not as the 0.5 that
        // was written.
        EXPECT_EQ(back.expression.settings.step, 0);
      } else {
        EXPECT_EQ(back.expression.settings.step, 0.5);
        EXPECT_EQ(back.expression.valueFlags, kValueShowsControls);
      }
    }
  }
}

TEST(ValueClassDataTest, TheExpressionStartsFourByteAlignedBehindTheSettings) {
  std::vector<uint8_t> bytes;
  ASSERT_EQ(WriteValueClassData(SampleValue(), Format(5, 5), bytes), kResultOk);
  // Caption 18 + 8 + 1 = 27, made even 28; settings 6 to 34; expression at 36.
  EXPECT_EQ(GetU16(bytes.data() + 28), 6);
  EXPECT_EQ(GetU32(bytes.data() + 36), kExpressionRecordTag);
}

TEST(ValueClassDataTest, FaultyValueRecordsGiveTheirCodes) {
  std::vector<uint8_t> bytes;
  ValueClassDataFields sample = SampleValue();
  sample.expression.expressionClass = 6;
  // The oldest format has no way to store this class, so writing itself fails.
  EXPECT_EQ(WriteValueClassData(sample, Format(1, 1), bytes), kResultNotSaveable);

  // A stored class above 4 is refused, and the object is dropped.
  sample.expression.expressionClass = 5;
  // The current format writes class 5 without complaint; it is the reader that turns it down.
  ASSERT_EQ(WriteValueClassData(sample, Format(5, 5), bytes), kResultOk);
  ValueClassDataFields back;
  back.hasExpression = true;
  EXPECT_EQ(ReadValueClassData(bytes, Format(5, 5), back), kResultObjectsDropped);

  // Cut before the expression, or inside it.
  ASSERT_EQ(WriteValueClassData(SampleValue(), Format(5, 5), bytes), kResultOk);
  // The settings end at 34, so this cut leaves a whole caption and whole settings but no
  // expression, which the reader was told to expect.
  EXPECT_EQ(ReadValueClassData(std::span(bytes).first(34), Format(5, 5), back), kResultDamaged);
  EXPECT_EQ(ReadValueClassData(std::span(bytes).first(bytes.size() - 1), Format(5, 5), back), kResultDamaged);

  // A measurement record with a longer settings tail is read with a note.
  ValueClassDataFields measurement = SampleValue();
  measurement.hasExpression = false;
  ASSERT_EQ(WriteValueClassData(measurement, Format(5, 5), bytes), kResultOk);
  // Two more bytes make the settings longer than their known fields, which is the case of one
  // extra word above, now met through the whole record.
  bytes.push_back(0);
  bytes.push_back(0);
  ValueClassDataFields read;
  EXPECT_EQ(ReadValueClassData(bytes, Format(5, 5), read), kResultRecordLonger);
}

}  // namespace
}  // namespace vgp
