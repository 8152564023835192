#pragma once
// The expression part of a value object's class-data record: the current
// stored form (sub-record 2311, with the parameter settings) and the older
// generation's bare token list, converted to and from the fields a value
// object keeps. Little-endian, as documents store it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/objects/value_records.h"

namespace vgp {

inline constexpr uint32_t kExpressionRecordTag = 2311;
inline constexpr uint32_t kExpressionRecordHead = 48;
inline constexpr uint32_t kExpressionRecordFixed = 60;  // bytes besides the tokens

// Result codes of the conversions.
inline constexpr int32_t kRecordLonger = 4;
inline constexpr int32_t kRecordRefused = 12;
inline constexpr int32_t kRecordNotStorable = 13;
inline constexpr int32_t kRecordMalformed = 39;

struct ExpressionRecordFields {
  uint16_t expressionClass = kFormCalculation;
  ParameterSettings settings;
  uint16_t valueFlags = 0;
  std::vector<ExpressionToken> tokens;
};

// The fields of a value object, and a value object's fields set from them
// (the tokens are left to the caller, who compiles them).
ExpressionRecordFields ExpressionFieldsOf(const GObj* object);

std::vector<uint8_t> WriteExpressionRecord(const ExpressionRecordFields& fields);
// `stored` is set for a record read from a document: its tokens are brought
// to the working form, and a class above 4 is refused. 0, or 4 when the head
// was longer than known, or 12 or 39.
int32_t ReadExpressionRecord(const uint8_t* data, size_t size, bool stored, ExpressionRecordFields& out);

// The older generation: {u16 class, u16 count, count tokens}. 13 when the
// class cannot be stored in it.
int32_t WriteLegacyExpressionRecord(const ExpressionRecordFields& fields, std::vector<uint8_t>& out);
int32_t ReadLegacyExpressionRecord(const uint8_t* data, size_t size, ExpressionRecordFields& out);

// Stored documents write negation as subtraction's token.
void ReplaceNegateTokens(ExpressionToken* tokens, size_t count);

}  // namespace vgp
