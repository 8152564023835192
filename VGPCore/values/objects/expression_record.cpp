// The expression part of the value objects' class-data record, current and older forms.

#include "VGPCore/values/objects/expression_record.h"

#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {
namespace {

using namespace record_bytes;

// Converts the expression part of a value object to and from two byte layouts. The current one has
// 12 tag bytes, a head with class, flags and parameter settings, then two bytes per token; the
// older one has only class, count and tokens. Both readers fill a local set of fields and move it
// to the output after the last check, so a failed read leaves the output untouched.
constexpr uint32_t kTagBytes = 12;  // tag, length, head length
constexpr uint16_t kHighestStoredClass = 4;
constexpr uint16_t kHighestLegacyClass = 5;

}  // namespace

ExpressionRecordFields ExpressionFieldsOf(const GObj* object) {
  ExpressionRecordFields fields;
  const ValueObject* value = ValueObjectOf(object);
  if (!value) return fields;
  fields.expressionClass = static_cast<uint16_t>(value->expressionClass);
  fields.settings = value->settings;
  const bool hasTokens = value->tokenCount > 0;
  // The first flag is inverted: function notation leaves its bit clear. The controls flag is
  // stored only for an object that has tokens.
  fields.valueFlags = static_cast<uint16_t>((value->functionNotation ? 0 : kValueNotFunctionNotation) |
                                            (hasTokens && value->showsControls ? kValueShowsControls : 0));
  fields.tokens.assign(value->tokens, value->tokens + value->tokenCount);
  return fields;
}

std::vector<uint8_t> WriteExpressionRecord(const ExpressionRecordFields& fields) {
  const size_t n = fields.tokens.size();
  // The length written below covers the whole record, tag bytes included: three tokens give 60 + 6
  // = 66.
  std::vector<uint8_t> out(kExpressionRecordFixed + 2 * n);
  uint8_t* p = out.data();
  PutU32(p, kExpressionRecordTag);
  PutU32(p + 4, static_cast<uint32_t>(out.size()));
  PutU32(p + 8, kExpressionRecordHead);
  p += kTagBytes;
  PutU16(p, static_cast<uint16_t>(n));
  PutU16(p + 2, fields.expressionClass);
  PutU16(p + 4, fields.settings.flags);
  PutU16(p + 6, fields.valueFlags);
  PutF64(p + 8, fields.settings.step);
  PutF64(p + 16, fields.settings.low);
  PutF64(p + 24, fields.settings.high);
  PutF64(p + 32, fields.settings.rate);
  PutF64(p + 40, fields.settings.period);
  p += kExpressionRecordHead;
  for (size_t i = 0; i < n; ++i) PutU16(p + 2 * i, fields.tokens[i]);
  return out;
}

int32_t ReadExpressionRecord(const uint8_t* data, size_t size, bool stored, ExpressionRecordFields& out) {
  if (!data || size < kTagBytes) return kRecordMalformed;
  const uint32_t head = GetU32(data + 8);
  // The head must at least hold the count and the class. The subtraction cannot wrap, because a
  // size below 12 was refused above.
  if (head < 4 || head > size - kTagBytes) return kRecordMalformed;
  const uint8_t* p = data + kTagBytes;
  ExpressionRecordFields fields;
  const uint16_t count = GetU16(p);
  fields.expressionClass = GetU16(p + 2);
  const bool shortHead = head < kExpressionRecordHead;
  // A full-length record that does not come from a document skips this test and may carry a higher
  // class.
  if ((stored || shortHead) && fields.expressionClass > kHighestStoredClass) return kRecordRefused;
  // A shorter head carries no usable settings, so the flags and parameter settings keep their
  // defaults.
  if (!shortHead) {
    fields.settings.flags = GetU16(p + 4);
    fields.valueFlags = GetU16(p + 6);
    fields.settings.step = GetF64(p + 8);
    fields.settings.low = GetF64(p + 16);
    fields.settings.high = GetF64(p + 24);
    fields.settings.rate = GetF64(p + 32);
    fields.settings.period = GetF64(p + 40);
  }
  // Tokens begin after the head's declared length, not the known one, so extra fields in a longer
  // head are skipped.
  const uint8_t* tokens = p + head;
  // For 66 bytes and a head of 48, 6 bytes remain, enough for a count of 3 but not 4.
  if (size - kTagBytes - head < 2 * static_cast<size_t>(count)) return kRecordMalformed;
  fields.tokens.resize(count);
  for (size_t i = 0; i < count; ++i) fields.tokens[i] = GetU16(tokens + 2 * i);
  if (stored) ReplaceNegateTokens(fields.tokens.data(), fields.tokens.size());
  out = std::move(fields);
  // A longer head is a notice, not a failure: the output has already been filled.
  return head > kExpressionRecordHead ? kRecordLonger : 0;
}

int32_t WriteLegacyExpressionRecord(const ExpressionRecordFields& fields, std::vector<uint8_t>& out) {
  // Refused before the output is touched. This limit is one class higher than the one used when
  // reading the current form.
  if (fields.expressionClass > kHighestLegacyClass) return kRecordNotStorable;
  const size_t n = fields.tokens.size();
  out.assign(4 + 2 * n, 0);
  PutU16(out.data(), fields.expressionClass);
  PutU16(out.data() + 2, static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) PutU16(out.data() + 4 + 2 * i, fields.tokens[i]);
  return 0;
}

int32_t ReadLegacyExpressionRecord(const uint8_t* data, size_t size, ExpressionRecordFields& out) {
  if (!data || size < 4) return kRecordMalformed;
  const uint16_t count = GetU16(data + 2);
  // The size was checked to be at least 4, so the subtraction cannot wrap; bytes after the last
  // token are ignored.
  if (size - 4 < 2 * static_cast<size_t>(count)) return kRecordMalformed;
  ExpressionRecordFields fields;
  fields.expressionClass = GetU16(data);
  fields.tokens.resize(count);
  for (size_t i = 0; i < count; ++i) fields.tokens[i] = GetU16(data + 4 + 2 * i);
  // There is no stored flag here, so the tokens are converted on every read.
  ReplaceNegateTokens(fields.tokens.data(), fields.tokens.size());
  out = std::move(fields);
  return 0;
}

// Replaces one token by one token in place, so the count and all positions stay the same.
void ReplaceNegateTokens(ExpressionToken* tokens, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (tokens[i] == token::kNegate) tokens[i] = token::kSubtract;
  }
}

}  // namespace vgp
