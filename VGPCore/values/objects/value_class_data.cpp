// The stored class-data record of measurements and value objects: caption, value settings, expression.

#include "VGPCore/values/objects/value_class_data.h"

#include <algorithm>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {
namespace {

using namespace record_bytes;

constexpr size_t kTaggedTextOffset = 18;  // tag, length, fixed length, x, y, n
constexpr uint32_t kTaggedFixedLength = 4;
constexpr size_t kCompactTextOffset = 6;  // x, y, n
constexpr uint16_t kHighestPrecision = 5;
constexpr uint16_t kHighestVersion1Precision = 4;
constexpr uint16_t kHighestDisplayMode = 3;

constexpr size_t RoundUp4(size_t n) { return (n + 3) & ~size_t{3}; }

void PadTo4(std::vector<uint8_t>& out) { out.resize(RoundUp4(out.size()), 0); }

}  // namespace

std::vector<uint8_t> WriteTextBlockRecord(const TextBlockRecordFields& fields, int32_t fileVersion) {
  // Longer texts cannot be counted in the record's word.
  const size_t n = std::min<size_t>(fields.text.size(), UINT16_MAX);
  std::vector<uint8_t> out;
  if (fileVersion <= 1) {
    out.assign(RoundUp4(kCompactTextOffset + n + 1), 0);
    PutI16(out.data(), fields.x);
    PutI16(out.data() + 2, fields.y);
    PutU16(out.data() + 4, static_cast<uint16_t>(n));
    std::copy_n(fields.text.begin(), n, out.begin() + kCompactTextOffset);
    return out;
  }
  size_t length = kTaggedTextOffset + n + 1;
  length += length & 1;
  out.assign(RoundUp4(length), 0);
  PutU32(out.data(), kTextBlockRecordTag);
  PutU32(out.data() + 4, static_cast<uint32_t>(length));
  PutU32(out.data() + 8, kTaggedFixedLength);
  PutI16(out.data() + 12, fields.x);
  PutI16(out.data() + 14, fields.y);
  PutU16(out.data() + 16, static_cast<uint16_t>(n));
  std::copy_n(fields.text.begin(), n, out.begin() + kTaggedTextOffset);
  return out;
}

int32_t ReadTextBlockRecord(std::span<const uint8_t> record, int32_t fileVersion, TextBlockRecordFields& out,
                            size_t& payloadOffset) {
  size_t textOffset = kCompactTextOffset, end = 0;
  if (fileVersion <= 1) {
    if (record.size() < kCompactTextOffset) return kResultDamaged;
    end = kCompactTextOffset + GetU16(record.data() + 4) + 1;
  } else {
    if (record.size() < kTaggedTextOffset || GetU32(record.data()) != kTextBlockRecordTag) return kResultDamaged;
    const uint32_t length = GetU32(record.data() + 4);
    const uint32_t fixed = GetU32(record.data() + 8);
    if (fixed > UINT32_MAX - 12 || length < fixed + 12 || length > record.size()) return kResultDamaged;
    textOffset = kTaggedTextOffset;
    end = length;
    if (textOffset + GetU16(record.data() + 16) + 1 > end) return kResultDamaged;
  }
  const size_t n = GetU16(record.data() + textOffset - 2);
  if (textOffset + n + 1 > record.size()) return kResultDamaged;
  payloadOffset = RoundUp4(end);
  if (payloadOffset > record.size()) return kResultDamaged;
  out.x = GetI16(record.data());
  out.y = GetI16(record.data() + 2);
  if (fileVersion > 1) {
    out.x = GetI16(record.data() + 12);
    out.y = GetI16(record.data() + 14);
  }
  out.text.assign(reinterpret_cast<const char*>(record.data() + textOffset), n);
  return kResultOk;
}

int32_t LocateClassDataPayload(std::span<const uint8_t> record, int32_t fileVersion, size_t& payloadOffset) {
  TextBlockRecordFields ignored;
  return ReadTextBlockRecord(record, fileVersion, ignored, payloadOffset);
}

int TextBlock_TrimTextAt(TextBlockRecordFields& fields, uint32_t position) {
  if (position == 0) return 1;
  if (position >= fields.text.size()) return 0;
  size_t cut = position;
  while (cut > 0 && (fields.text[cut - 1] == ' ' || fields.text[cut - 1] == '=')) --cut;
  fields.text.resize(cut);
  return 1;
}

std::vector<uint8_t> WriteValueSettings(const ValueSettingsFields& fields, int32_t recordVersion) {
  if (recordVersion == 1) {
    std::vector<uint8_t> out(kValueSettingsVersion1Bytes, 0);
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
    out.displayMode = std::min(GetU16(body.data() + 2), kHighestDisplayMode);
    out.precision = std::min(GetU16(body.data() + 4), kHighestPrecision);
    return body.size() > kValueSettingsBytes ? kResultRecordLonger : kResultOk;
  }
  const size_t size = recordVersion == 1 ? kValueSettingsVersion1Bytes : kValueSettingsVersion2Bytes;
  if (body.size() < size) return kResultDamaged;
  const uint8_t* words = recordVersion == 1 ? body.data() : body.data() + 2;
  const uint16_t position = GetU16(words);
  const uint16_t valueInCaption = GetU16(words + 4);
  out.precision = std::min(GetU16(words + 6), kHighestPrecision);
  out.displayMode = 0;
  if (valueInCaption == 0 && TextBlock_TrimTextAt(caption, position)) {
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
  PadTo4(out);
  std::vector<uint8_t> expression;
  if (format.recordVersion == 1) {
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
  if (fields.hasExpression) settings = settings.first(std::min(settings.size(), settingsSize));
  result = ReadValueSettings(settings, format.recordVersion, fields.caption, fields.settings);
  if (IsFailure(result) || !fields.hasExpression) return result;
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
