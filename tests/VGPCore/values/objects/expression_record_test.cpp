// The expression part of the value objects' class-data record: layout, round trips and damaged records.

#include <gtest/gtest.h>

#include "VGPCore/kinds/records/record_bytes.h"
#include "VGPCore/values/objects/expression_record.h"

namespace vgp {
namespace {

using namespace record_bytes;

// The six settings all differ, so two fields swapped in the layout show up. The leading kNegate is
// there because stored and working reads treat it differently.
ExpressionRecordFields Sample() {
  ExpressionRecordFields fields;
  fields.expressionClass = 4;
  fields.settings = {0x6, -2, 8, 0.5, 3, 0.25};
  fields.valueFlags = kValueShowsControls;
  fields.tokens = {token::kNegate, 7, token::kAdd, token::Make(token::kParentValue, 1)};
  return fields;
}

TEST(ExpressionRecordTest, TheCurrentFormIsLaidOutAsStored) {
  const std::vector<uint8_t> bytes = WriteExpressionRecord(Sample());
  // Twelve bytes precede the head of 48, so the tokens start at byte 60, and four tokens of two
  // bytes end at 68.
  ASSERT_EQ(bytes.size(), 60u + 2 * 4);
  EXPECT_EQ(GetU32(bytes.data()), 2311u);
  // The size at byte 4 counts the whole record; the head length at byte 8 counts only from byte 12
  // up to the tokens.
  EXPECT_EQ(GetU32(bytes.data() + 4), 68u);
  EXPECT_EQ(GetU32(bytes.data() + 8), 48u);
  EXPECT_EQ(GetU16(bytes.data() + 12), 4);     // token count
  EXPECT_EQ(GetU16(bytes.data() + 14), 4);     // class
  EXPECT_EQ(GetU16(bytes.data() + 16), 6);     // change flags
  EXPECT_EQ(GetU16(bytes.data() + 18), 2);     // value flags
  // The step comes last in the settings of Sample() but is stored ahead of the other doubles.
  EXPECT_EQ(GetF64(bytes.data() + 20), 0.25);  // step first
  EXPECT_EQ(GetF64(bytes.data() + 28), -2);
  EXPECT_EQ(GetF64(bytes.data() + 36), 8);
  EXPECT_EQ(GetF64(bytes.data() + 44), 0.5);
  EXPECT_EQ(GetF64(bytes.data() + 52), 3);
  EXPECT_EQ(GetU16(bytes.data() + 60), token::kNegate);
}

TEST(ExpressionRecordTest, TheWorkingFormReadsBackAsWrittenAndAStoredOneLosesItsNegations) {
  const std::vector<uint8_t> bytes = WriteExpressionRecord(Sample());
  ExpressionRecordFields working;
  ASSERT_EQ(ReadExpressionRecord(bytes.data(), bytes.size(), false, working), 0);
  EXPECT_EQ(working.tokens, Sample().tokens);
  EXPECT_EQ(working.settings.step, 0.25);
  EXPECT_EQ(working.settings.period, 3);
  EXPECT_EQ(working.valueFlags, kValueShowsControls);
  // The same bytes are read again with only the stored flag changed, so it is the reader that
  // turns kNegate into kSubtract; the writer keeps the token as it is.
  ExpressionRecordFields stored;
  ASSERT_EQ(ReadExpressionRecord(bytes.data(), bytes.size(), true, stored), 0);
  EXPECT_EQ(stored.tokens[0], token::kSubtract);
}

TEST(ExpressionRecordTest, HeadsOfOtherLengths) {
  ExpressionRecordFields fields = Sample();
  const std::vector<uint8_t> current = WriteExpressionRecord(fields);
  // A head of 56 bytes: the known 48 are taken, with a warning.
  std::vector<uint8_t> longer(current.begin(), current.begin() + 60);
  // Eight filler bytes go between the known head and the tokens, which now start at 12 + 56 = 68.
  longer.insert(longer.end(), 8, 0xEE);
  longer.insert(longer.end(), current.begin() + 60, current.end());
  PutU32(longer.data() + 8, 56);
  ExpressionRecordFields out;
  EXPECT_EQ(ReadExpressionRecord(longer.data(), longer.size(), true, out), kRecordLonger);
  EXPECT_EQ(out.tokens.size(), 4u);
  // A reader that took the tokens from byte 60 would find filler here instead of 7.
  EXPECT_EQ(out.tokens[1], 7);
  // A head of 4 bytes: only count and class, the rest 0.
  std::vector<uint8_t> shorter = {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 0, 3, 0, 9, 0};
  // The first eight bytes are zero and the read still succeeds, so neither of the first two words
  // is required to match here. The single token sits at 12 + 4 = 16.
  ASSERT_EQ(ReadExpressionRecord(shorter.data(), shorter.size(), false, out), 0);
  EXPECT_EQ(out.expressionClass, 3);
  EXPECT_EQ(out.tokens, std::vector<ExpressionToken>{9});
  // The same fields object held a step of 0.25 and set flags after the previous read, so the zeros
  // show that values absent from the head are cleared, not left over.
  EXPECT_EQ(out.settings.step, 0);
  EXPECT_EQ(out.valueFlags, 0);
  // A short head with a class above 4 is refused even in the working form.
  shorter[14] = 5;
  EXPECT_EQ(ReadExpressionRecord(shorter.data(), shorter.size(), false, out), kRecordRefused);
}

TEST(ExpressionRecordTest, DamagedRecordsAreMalformedAndStoredClassesAboveFourRefused) {
  ExpressionRecordFields fields = Sample();
  std::vector<uint8_t> bytes = WriteExpressionRecord(fields);
  ExpressionRecordFields out;
  // A marker value that no record here contains, to show that failed reads write nothing.
  out.expressionClass = 99;
  // One byte short, the last of the four counted tokens is incomplete.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
  EXPECT_EQ(ReadExpressionRecord(cut.data(), cut.size(), false, out), kRecordMalformed);
  std::vector<uint8_t> tiny(bytes);
  // Three bytes cannot hold the token count and class, which need four.
  PutU32(tiny.data() + 8, 3);
  EXPECT_EQ(ReadExpressionRecord(tiny.data(), tiny.size(), false, out), kRecordMalformed);
  // A head of 4000 bytes would run far past the 68 in the buffer.
  PutU32(tiny.data() + 8, 4000);
  EXPECT_EQ(ReadExpressionRecord(tiny.data(), tiny.size(), false, out), kRecordMalformed);
  // Eight bytes end just before the head length can be read.
  EXPECT_EQ(ReadExpressionRecord(bytes.data(), 8, false, out), kRecordMalformed);
  EXPECT_EQ(out.expressionClass, 99) << "a refused record leaves the fields alone";
  // This record is whole, so only the class decides: 5 is refused as stored but accepted in the
  // working form, unlike with the short head.
  fields.expressionClass = 5;
  bytes = WriteExpressionRecord(fields);
  EXPECT_EQ(ReadExpressionRecord(bytes.data(), bytes.size(), true, out), kRecordRefused);
  EXPECT_EQ(ReadExpressionRecord(bytes.data(), bytes.size(), false, out), 0);
}

TEST(ExpressionRecordTest, TheOlderGenerationKeepsOnlyClassAndTokens) {
  ExpressionRecordFields fields = Sample();
  std::vector<uint8_t> bytes;
  ASSERT_EQ(WriteLegacyExpressionRecord(fields, bytes), 0);
  // The older form is just count and class, two bytes each, followed by the tokens: 4 + 4 * 2 = 12
  // bytes.
  ASSERT_EQ(bytes.size(), 4u + 8);
  EXPECT_EQ(GetU16(bytes.data()), 4);
  EXPECT_EQ(GetU16(bytes.data() + 2), 4);
  ExpressionRecordFields out;
  ASSERT_EQ(ReadLegacyExpressionRecord(bytes.data(), bytes.size(), out), 0);
  // There is no stored flag here; the negation comes back as kSubtract after the round trip.
  EXPECT_EQ(out.tokens[0], token::kSubtract);
  EXPECT_EQ(out.settings.step, 0);
  EXPECT_EQ(out.valueFlags, 0);
  // Dropping two bytes leaves three tokens where the count still says four.
  EXPECT_EQ(ReadLegacyExpressionRecord(bytes.data(), bytes.size() - 2, out), kRecordMalformed);
  fields.expressionClass = 6;
  // The older writer can fail, so it returns a status and fills the bytes through a parameter.
  EXPECT_EQ(WriteLegacyExpressionRecord(fields, bytes), kRecordNotStorable);
}

}  // namespace
}  // namespace vgp
