// Converting the calculations of the older documents into infix expression tokens.

#include "VGPCore/document/legacy/legacy_calculation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "VGPCore/document/legacy/legacy_maps.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

// Turns the u16 tokens of an old calculation into infix tokens in a single walk, choosing by value
// range first and by the one-to-one table last. Some tokens take operands from the tokens after
// them, and a missing or unusable operand ends the walk as damaged. A token without counterpart is
// left out and noted in the result, and the walk goes on. Parent references go in as placeholders
// and get their numbers after the walk, when the list of distinct parents is built.
constexpr uint16_t kLargestInteger = 32767;
constexpr uint16_t kFirstParentToken = 65337;
constexpr uint16_t kLastParentToken = 65436;
constexpr uint16_t kDistanceNumber = 65510;
constexpr uint16_t kAngleNumber = 65511;
constexpr uint16_t kPlainNumber = 65512;
constexpr uint16_t kConstantWithUnit = 65508;
constexpr uint16_t kOldPi = 65528;
constexpr uint16_t kOldE = 65509;
constexpr uint16_t kOldEAfterUnit = 65525;
constexpr uint16_t kXCoordinate = 65234;
constexpr uint16_t kYCoordinate = 65235;
constexpr uint16_t kFirstAngleUnitCode = 128;
constexpr double kDegreesPerRadian = 57.295779513082195;

struct TokenPair {
  uint16_t old;
  ExpressionToken now;
};

// Operators, brackets, constants and functions that map one to one.
constexpr TokenPair kSimpleTokens[] = {
    {65535, token::kAdd},
    {65534, token::kSubtract},
    {65533, token::kMultiply},
    {65532, token::kDivide},
    {65531, token::kNegate},
    {65530, token::kPower},
    {65529, token::kCloseBracket},
    {65526, token::kCloseBracket},
    {65527, token::kOpenBracket},
    {kOldPi, token::kPi},
    {kOldE, token::kE},
    {65336, token::kSin},
    {65335, token::kCos},
    {65329, token::kTan},
    {65328, token::kArcsin},
    {65327, token::kArccos},
    {65326, token::kArctan},
    {65334, token::kAbs},
    {65333, token::kSqrt},
    {65332, token::kLn},
    {65325, token::kLog},
    {65324, token::kSgn},
    {65331, token::kRound},
    {65330, token::kTrunc},
};

class TokenReader {
 public:
  TokenReader(std::span<const uint8_t> bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
  // A single byte left at the end cannot form a token and simply ends the walk.
  bool AtEnd() const { return at_ + 2 > bytes_.size(); }
  bool Next(uint16_t& out) {
    if (AtEnd()) return false;
    const uint8_t* p = bytes_.data() + at_;
    // The bytes 01 02 give 258 in big-endian order and 513 in little-endian order.
    out = bigEndian_ ? static_cast<uint16_t>((p[0] << 8) | p[1]) : static_cast<uint16_t>(p[0] | (p[1] << 8));
    at_ += 2;
    return true;
  }
  // The f32 held by the next two tokens.
  bool NextFloat(float& out) {
    if (at_ + 4 > bytes_.size()) return false;
    uint8_t raw[4];
    std::memcpy(raw, bytes_.data() + at_, 4);
    // This puts the bytes in little-endian order, which the copy into the float takes to be the
    // machine's own.
    if (bigEndian_) std::reverse(raw, raw + 4);
    std::memcpy(&out, raw, 4);
    at_ += 4;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  bool bigEndian_;
  size_t at_ = 0;
};

void AppendDigits(std::vector<ExpressionToken>& out, std::string_view digits) {
  for (char c : digits) {
    // A digit's token is its own value, 0 to 9. Characters other than digits, point and minus add
    // nothing.
    if (c >= '0' && c <= '9') out.push_back(static_cast<ExpressionToken>(c - '0'));
    if (c == '.') out.push_back(token::kPoint);
    if (c == '-') out.push_back(token::kNegate);
  }
}

}  // namespace

void AppendLegacyNumber(std::vector<ExpressionToken>& out, double value, ExpressionToken unit) {
  // Infinity and NaN print as letters, which AppendDigits would skip, leaving an operator without
  // its operand; 0 keeps the expression whole.
  if (!std::isfinite(value)) value = 0;
  char text[40];
  std::snprintf(text, sizeof text, "%.7g", value);
  const std::string_view all(text);
  const size_t e = all.find('e');
  if (e == std::string_view::npos) {
    AppendDigits(out, all);
    if (unit != 0) out.push_back(unit);
    return;
  }
  // The brackets keep the product together as one operand: 1.5e-07 becomes ( 1 . 5 unit × 1 0 ^
  // negate 7 ).
  out.push_back(token::kOpenBracket);
  AppendDigits(out, all.substr(0, e));
  if (unit != 0) out.push_back(unit);
  out.push_back(token::kMultiply);
  out.push_back(1);
  out.push_back(0);
  out.push_back(token::kPower);
  std::string_view exponent = all.substr(e + 1);
  bool negative = false;
  // The sign is taken off first so that the leading zeros can be dropped: "+08" leaves 8. The last
  // digit always stays.
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    negative = exponent[0] == '-';
    exponent.remove_prefix(1);
  }
  while (exponent.size() > 1 && exponent[0] == '0') exponent.remove_prefix(1);
  if (negative) out.push_back(token::kNegate);
  AppendDigits(out, exponent);
  out.push_back(token::kCloseBracket);
}

LegacyCalculation LegacyDoc_ConvertCalculation(std::span<const uint8_t> tokenBytes, std::span<GObj* const> oldParents,
                                               const LegacyCalculationContext& context) {
  LegacyCalculation out;
  TokenReader reader(tokenBytes, context.bigEndian);
  // Parent references are collected first as objects, renumbered at the end.
  std::vector<GObj*> referenced;
  std::vector<size_t> referenceAt;
  const auto refer = [&](GObj* object) {
    // The position is noted before the push, so it is the index of the placeholder itself.
    referenceAt.push_back(out.tokens.size());
    referenced.push_back(object);
    out.tokens.push_back(token::kParentValue);
  };
  const auto damaged = [&] {
    // The tokens gathered so far are returned as well, but their placeholders are unnumbered and
    // parents is still empty, so they must not be used.
    out.result = kResultDamaged;
    return out;
  };
  const double perInch = context.bigEndian ? 72.0 : 96.0;
  uint16_t t = 0;
  while (reader.Next(t)) {
    // Small values are whole numbers standing for themselves, written digit by digit: 120 becomes
    // 1, 2, 0.
    if (t <= kLargestInteger) {
      AppendDigits(out.tokens, std::to_string(t));
      continue;
    }
    if (t >= kFirstParentToken && t <= kLastParentToken) {
      // Parent tokens count downwards: 65436 is parent 0, 65435 is parent 1 and 65337 is parent
      // 99.
      const size_t index = kLastParentToken - t;
      if (index >= oldParents.size() || !oldParents[index]) return damaged();
      refer(oldParents[index]);
      continue;
    }
    if (t == kDistanceNumber || t == kAngleNumber || t == kPlainNumber) {
      float f = 0;
      if (!reader.NextFloat(f)) return damaged();
      double value = f;
      ExpressionToken unit = 0;
      if (t == kDistanceNumber) {
        // Distances arrive in pixels, 72 or 96 to the inch depending on the byte order. At 72, a
        // value of 144 becomes 2 inches or 5.08 centimetres; with pixels as the unit it stays as
        // it is.
        if (context.distanceUnit == 2) value /= perInch;
        if (context.distanceUnit == 1) value *= 2.54 / perInch;
        // The unit token is a base plus the sketch's unit number, so the unit tokens must follow
        // the order of those numbers.
        unit = static_cast<ExpressionToken>(token::kDistanceUnit + context.distanceUnit);
      } else if (t == kAngleNumber) {
        // Angles arrive in radians and stay so for unit 0; otherwise 1.570796 becomes about 90
        // degrees.
        if (context.angleUnit != 0) value *= kDegreesPerRadian;
        unit = static_cast<ExpressionToken>(token::kAngleUnit + context.angleUnit);
      }
      AppendLegacyNumber(out.tokens, value, unit);
      continue;
    }
    if (t == kConstantWithUnit) {
      uint16_t constant = 0;
      uint16_t unit = 0;
      // Both operands are read before either is judged, so an unknown constant does not leave the
      // reader in the middle of the group.
      if (!reader.Next(constant) || !reader.Next(unit)) return damaged();
      if (constant == kOldPi) {
        out.tokens.push_back(token::kPi);
      } else if (constant == kOldEAfterUnit) {
        out.tokens.push_back(token::kE);
      } else {
        out.result = CombineResults(out.result, kResultObjectsDropped);
      }
      // Codes below 128 are distance units and the rest are angle units counted from 128, so 129
      // is looked up as angle unit 1. The test asks whether a mapping exists, so a unit that maps
      // to 0 still counts.
      if (unit < kFirstAngleUnitCode) {
        if (const auto mapped = LegacyDistanceUnit(unit)) {
          out.tokens.push_back(static_cast<ExpressionToken>(token::kDistanceUnit + *mapped));
          continue;
        }
      } else if (const auto mapped = LegacyAngleUnit(unit - kFirstAngleUnitCode)) {
        out.tokens.push_back(static_cast<ExpressionToken>(token::kAngleUnit + *mapped));
        continue;
      }
      // Reached only when the unit has no counterpart; a constant already written stays, without a
      // unit.
      out.result = CombineResults(out.result, kResultObjectsDropped);
      continue;
    }
    if (t == kXCoordinate || t == kYCoordinate) {
      // The point is the parent the next token names.
      uint16_t pointToken = 0;
      // The range test comes before the subtraction below, which would otherwise wrap for tokens
      // above the last parent.
      if (!reader.Next(pointToken) || pointToken < kFirstParentToken || pointToken > kLastParentToken) return damaged();
      const size_t index = kLastParentToken - pointToken;
      if (index >= oldParents.size() || !oldParents[index] || !context.coordinate) return damaged();
      GObj* coordinate = context.coordinate(oldParents[index], t == kXCoordinate);
      if (!coordinate) return damaged();
      // The reference is to the coordinate object, so the point itself does not become a parent
      // through this token.
      refer(coordinate);
      continue;
    }
    const auto simple = std::find_if(std::begin(kSimpleTokens), std::end(kSimpleTokens),
                                     [t](const TokenPair& pair) { return pair.old == t; });
    if (simple != std::end(kSimpleTokens)) {
      out.tokens.push_back(simple->now);
      continue;
    }
    out.result = CombineResults(out.result, kResultObjectsDropped);
  }
  // Numbers follow first use: references to A, B, A give the parents A, B and the numbers 0, 1, 0.
  for (size_t i = 0; i < referenced.size(); ++i) {
    auto found = std::find(out.parents.begin(), out.parents.end(), referenced[i]);
    if (found == out.parents.end()) {
      out.parents.push_back(referenced[i]);
      // Appending may move the vector's storage, so the iterator is taken afresh before the number
      // is computed from it.
      found = out.parents.end() - 1;
    }
    out.tokens[referenceAt[i]] =
        static_cast<ExpressionToken>(token::kParentValue | static_cast<uint16_t>(found - out.parents.begin()));
  }
  return out;
}

}  // namespace vgp
