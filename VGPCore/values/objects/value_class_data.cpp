// The stored class-data record of measurements and value objects: caption, value settings, expression.

#include "VGPCore/values/objects/value_class_data.h"

#include <algorithm>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {
namespace {

using namespace record_bytes;

// Converts value settings and whole class-data records between field structs and bytes. Writing
// appends caption, settings and, if present, the expression; reading walks the same order, using
// the offset the caption reader returns. The caption is read first because settings of versions 1
// and 2 may cut text from it to work out the display mode. Both directions must agree on sizes and
// padding for each record version.
constexpr uint16_t kHighestPrecision = 5;
constexpr uint16_t kHighestVersion1Precision = 4;
constexpr uint16_t kHighestDisplayMode = 3;

// Multiples of 4 stay as they are: 24 gives 24, while 26 gives 29 with the low two bits cleared,
// so 28.
constexpr size_t RoundUp4(size_t n) { return (n + 3) & ~size_t{3}; }

void PadTo4(std::vector<uint8_t>& out) { out.resize(RoundUp4(out.size()), 0); }

}  // namespace

std::vector<uint8_t> WriteValueSettings(const ValueSettingsFields& fields, int32_t recordVersion) {
  if (recordVersion == 1) {
    std::vector<uint8_t> out(kValueSettingsVersion1Bytes, 0);
    // A nonzero flag here makes the reader leave the caption uncut and choose display mode 0.
    PutU16(out.data() + 4, 1);
    PutU16(out.data() + 6, std::min(fields.precision, kHighestVersion1Precision));
    return out;
  }
  std::vector<uint8_t> out(kValueSettingsBytes);
  PutU16(out.data(), static_cast<uint16_t>(kValueSettingsBytes));
  PutU16(out.data() + 2, fields.displayMode);
  PutU16(out.data() + 4, fields.precision);
  return out;
}

int32_t ReadValueSettings(std::span<const uint8_t> body, int32_t recordVersion, TextBlockRecordFields& caption,
                          ValueSettingsFields& out) {
  if (recordVersion != 1 && recordVersion != 2) {
    if (body.size() < kValueSettingsBytes) return kResultDamaged;
    // Values above the range are lowered, not refused: a stored mode of 9 reads as 3.
    out.displayMode = std::min(GetU16(body.data() + 2), kHighestDisplayMode);
    out.precision = std::min(GetU16(body.data() + 4), kHighestPrecision);
    return body.size() > kValueSettingsBytes ? kResultRecordLonger : kResultOk;
  }
  const size_t size = recordVersion == 1 ? kValueSettingsVersion1Bytes : kValueSettingsVersion2Bytes;
  if (body.size() < size) return kResultDamaged;
  // Version 2 holds the same words two bytes further on, so its precision sits at byte 8 instead
  // of 6.
  const uint8_t* words = recordVersion == 1 ? body.data() : body.data() + 2;
  const uint16_t position = GetU16(words);
  const uint16_t valueInCaption = GetU16(words + 4);
  out.precision = std::min(GetU16(words + 6), kHighestPrecision);
  out.displayMode = 0;
  if (valueInCaption == 0 && TextBlock_TrimTextAt(caption, position)) {
    // Position 0 gives mode 1 whatever the caption holds; if the cut itself fails, the mode stays
    // 0.
    out.displayMode = caption.text.empty() || position == 0 ? 1 : 2;
  }
  return body.size() > size ? kResultRecordLonger : kResultOk;
}

int32_t WriteValueClassData(const ValueClassDataFields& fields, const FormatDescriptor& format,
                            std::vector<uint8_t>& out) {
  out = WriteTextBlockRecord(fields.caption, format.fileVersion);
  const std::vector<uint8_t> settings = WriteValueSettings(fields.settings, format.recordVersion);
  out.insert(out.end(), settings.begin(), settings.end());
  if (!fields.hasExpression) return kResultOk;
  // Six-byte settings can end off a boundary: a caption of 20 bytes puts their end at 26 and the
  // expression at 28.
  PadTo4(out);
  std::vector<uint8_t> expression;
  if (format.recordVersion == 1) {
    // On this failure `out` already holds the caption and settings, so the caller must not store
    // it.
    if (WriteLegacyExpressionRecord(fields.expression, expression) == kRecordNotStorable) return kResultNotSaveable;
  } else {
    expression = WriteExpressionRecord(fields.expression);
  }
  out.insert(out.end(), expression.begin(), expression.end());
  return kResultOk;
}

int32_t ReadValueClassData(std::span<const uint8_t> record, const FormatDescriptor& format,
                           ValueClassDataFields& fields) {
  size_t offset = 0;
  int32_t result = ReadTextBlockRecord(record, format.fileVersion, fields.caption, offset);
  if (result != kResultOk) return result;
  const size_t settingsSize = format.recordVersion == 1   ? kValueSettingsVersion1Bytes
                              : format.recordVersion == 2 ? kValueSettingsVersion2Bytes
                                                          : kValueSettingsBytes;
  // Without an expression part the settings run to the record's end, so a
  // longer tail is noticed.
  std::span<const uint8_t> settings = record.subspan(offset);
  // Taking the smaller size keeps the span within the record; settings that are too short are then
  // reported as damaged by ReadValueSettings.
  if (fields.hasExpression) settings = settings.first(std::min(settings.size(), settingsSize));
  result = ReadValueSettings(settings, format.recordVersion, fields.caption, fields.settings);
  if (IsFailure(result) || !fields.hasExpression) return result;
  // Rounds from the start of the record, as PadTo4 does when writing; a record that ends inside
  // the padding is damaged.
  const size_t expressionOffset = RoundUp4(offset + settingsSize);
  if (expressionOffset > record.size()) return kResultDamaged;
  const std::span<const uint8_t> expression = record.subspan(expressionOffset);
  const int32_t read = format.recordVersion == 1
                           ? ReadLegacyExpressionRecord(expression.data(), expression.size(), fields.expression)
                           : ReadExpressionRecord(expression.data(), expression.size(), true, fields.expression);
  if (read == kRecordMalformed) return kResultDamaged;
  if (read == kRecordRefused) return kResultObjectsDropped;
  return CombineResults(result, read == kRecordLonger ? kResultRecordLonger : kResultOk);
}

}  // namespace vgp
