// Old calculation tokens turned into infix expression tokens: integers,
// numbers with and without units in both byte orders, constants with units,
// operators and functions, parent references renumbered, and the tokens that
// have no counterpart or run past their data.

#include "VGPCore/document/legacy/legacy_calculation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "VGPCore/document/streams/result_codes.h"

namespace vgp::testing {
namespace {

using Tokens = std::vector<ExpressionToken>;
namespace t = token;

// Old tokens in a byte order; {kFloat, value} stands for an f32 operand.
struct Old {
  // Chooses the operand's width: true writes the four bytes of value and ignores word, false
  // writes the two bytes of word.
  bool isFloat;
  uint16_t word;
  float value;
};
Old W(uint16_t w) { return {false, w, 0}; }
Old F(float v) { return {true, 0, v}; }

// Lays the tokens out one after another without padding. Words are built low byte first and floats
// are copied as the host holds them, so the reversal below gives big-endian data on a
// little-endian host.
std::vector<uint8_t> Bytes(const std::vector<Old>& tokens, bool big) {
  std::vector<uint8_t> out;
  for (const Old& o : tokens) {
    uint8_t raw[4];
    size_t n = 2;
    if (o.isFloat) {
      std::memcpy(raw, &o.value, 4);
      n = 4;
    } else {
      raw[0] = static_cast<uint8_t>(o.word);
      raw[1] = static_cast<uint8_t>(o.word >> 8);
    }
    // Only the bytes inside one operand turn round. The order of the tokens is the same in both
    // byte orders.
    if (big) std::reverse(raw, raw + n);
    out.insert(out.end(), raw, raw + n);
  }
  return out;
}

struct Case {
  const char* name;
  std::vector<Old> old;
  int32_t angleUnit;
  int32_t distanceUnit;
  Tokens expected;
  int32_t result;
};

TEST(LegacyCalculationTest, Table) {
  // Small words are integers and become their decimal digits, so 32767 gives 3, 2, 7, 6, 7. High
  // words are codes, such as 65535 for plus. Stored numbers are converted to the sketch's unit
  // first: 192 / 96 = 2 inches, and 3.14159265 radians become the digits 1, 8, 0 with the degree
  // unit.
  const std::vector<Case> cases = {
      {"integers lose no digit and keep no leading zero",
       {W(0), W(65535), W(32767)},
       1,
       0,
       {0, t::kAdd, 3, 2, 7, 6, 7},
       0},
      {"a plain number in %.7g",
       {W(65512), F(1.5f), W(65533), W(65512), F(-0.25f)},
       1,
       0,
       {1, t::kPoint, 5, t::kMultiply, t::kNegate, 0, t::kPoint, 2, 5},
       0},
      {"an exponent form is bracketed with its unit before the times",
       {W(65510), F(1.0e10f)},
       1,
       0,
       {t::kOpenBracket, 1, t::kDistanceUnit + 0, t::kMultiply, 1, 0, t::kPower, 1, 0, t::kCloseBracket},
       0},
      {"a small number's exponent is negated without its zeros",
       {W(65512), F(2.5e-7f)},
       1,
       0,
       {t::kOpenBracket, 2, t::kPoint, 5, t::kMultiply, 1, 0, t::kPower, t::kNegate, 7, t::kCloseBracket},
       0},
      {"a native distance is in 1/96 inch", {W(65510), F(192.0f)}, 1, 2, {2, t::kDistanceUnit + 2}, 0},
      {"an angle in radians becomes degrees", {W(65511), F(3.14159265f)}, 1, 0, {1, 8, 0, t::kAngleUnit + 1}, 0},
      {"an angle stays in radians for a radian sketch", {W(65511), F(0.5f)}, 0, 0, {0, t::kPoint, 5, t::kAngleUnit}, 0},
      {"pi with an old distance unit", {W(65508), W(65528), W(1)}, 1, 0, {t::kPi, t::kDistanceUnit + 1}, 0},
      {"e with an old angle unit", {W(65508), W(65525), W(130)}, 1, 0, {t::kE, t::kAngleUnit + 0}, 0},
      {"a unit past both maps is a note", {W(65508), W(65528), W(131)}, 1, 0, {t::kPi}, kResultObjectsDropped},
      {"operators, brackets and constants",
       {W(65527), W(65528), W(65534), W(65509), W(65526), W(65532), W(65531), W(2), W(65530), W(3), W(65529)},
       1,
       0,
       {t::kOpenBracket, t::kPi, t::kSubtract, t::kE, t::kCloseBracket, t::kDivide, t::kNegate, 2, t::kPower, 3,
        t::kCloseBracket},
       0},
      {"functions",
       {W(65336), W(65335), W(65329), W(65328), W(65327), W(65326), W(65334), W(65333), W(65332), W(65325), W(65324),
        W(65331), W(65330)},
       1,
       0,
       {t::kSin, t::kCos, t::kTan, t::kArcsin, t::kArccos, t::kArctan, t::kAbs, t::kSqrt, t::kLn, t::kLog, t::kSgn,
        t::kRound, t::kTrunc},
       0},
      {"a token without counterpart is left out with the note",
       {W(1), W(40000), W(2)},
       1,
       0,
       {1, 2},
       kResultObjectsDropped},
      {"a number operand cut short is damaged", {W(65512), W(7)}, 1, 0, {}, kResultDamaged},
      {"a parent past the object's parents is damaged", {W(65435)}, 1, 0, {}, kResultDamaged},
      {"a coordinate without a coordinate system is damaged", {W(65234), W(65436)}, 1, 0, {}, kResultDamaged},
  };
  for (bool big : {false, true}) {
    for (const Case& c : cases) {
      LegacyCalculationContext context;
      context.bigEndian = big;
      context.angleUnit = c.angleUnit;
      context.distanceUnit = c.distanceUnit;
      GObj* parent = reinterpret_cast<GObj*>(0x40);
      // One parent means that only index 0 exists. Token 65435 asks for 65436 - 65435 = 1 and is
      // refused. The made-up address is only passed along and stands for no object.
      GObj* const parents[] = {parent};
      std::vector<uint8_t> bytes = Bytes(c.old, big);
      // Big-endian distances count in 1/72 inch, where 192 would be 2.67 inches and not 2, so this
      // row holds for the native order only. The test after this one covers the other unit.
      if (big && std::string_view(c.name).starts_with("a native")) continue;
      const LegacyCalculation out = LegacyDoc_ConvertCalculation(bytes, parents, context);
      EXPECT_EQ(out.result, c.result) << c.name << (big ? " (big-endian)" : "");
      // After damage only the code is checked. Tokens converted before the fault are not part of
      // what the caller may rely on.
      if (c.result != kResultDamaged) {
        EXPECT_EQ(out.tokens, c.expected) << c.name << (big ? " (big-endian)" : "");
      }
    }
  }
}

TEST(LegacyCalculationTest, DistancesOfTheOlderPlatformAreIn72ndsOfAnInch) {
  LegacyCalculationContext context;
  context.bigEndian = true;
  context.distanceUnit = 1;
  // 72 / 72 is one inch, which is 2.54 in the sketch's unit 1, so the digits 2, point, 5, 4 come
  // out with that unit behind them.
  const LegacyCalculation out = LegacyDoc_ConvertCalculation(Bytes({W(65510), F(72.0f)}, true), {}, context);
  EXPECT_EQ(out.tokens, (Tokens{2, t::kPoint, 5, 4, t::kDistanceUnit + 1}));
}

TEST(LegacyCalculationTest, ParentsAreRenumberedSoThatEachIsListedOnce) {
  GObj* a = reinterpret_cast<GObj*>(0x10);
  GObj* b = reinterpret_cast<GObj*>(0x20);
  GObj* c = reinterpret_cast<GObj*>(0x30);
  GObj* const parents[] = {a, b, c};
  // Parent index = 65,436 - token: c, a, c, b.
  const std::vector<uint8_t> bytes =
      Bytes({W(65434), W(65535), W(65436), W(65533), W(65434), W(65534), W(65435)}, false);
  const LegacyCalculation out = LegacyDoc_ConvertCalculation(bytes, parents, LegacyCalculationContext{});
  EXPECT_EQ(out.result, 0);
  // Numbers are given by first use: c becomes 0, a becomes 1, the second c finds its 0 again and b
  // becomes 2. The object's own parent order a, b, c is not kept.
  EXPECT_EQ(out.parents, (std::vector<GObj*>{c, a, b}));
  EXPECT_EQ(out.tokens, (Tokens{t::kParentValue | 0, t::kAdd, t::kParentValue | 1, t::kMultiply, t::kParentValue | 0,
                                t::kSubtract, t::kParentValue | 2}));
}

TEST(LegacyCalculationTest, CoordinatesComeFromTheCoordinateRoutine) {
  GObj* point = reinterpret_cast<GObj*>(0x10);
  GObj* xOf = reinterpret_cast<GObj*>(0x50);
  GObj* yOf = reinterpret_cast<GObj*>(0x60);
  GObj* const parents[] = {point};
  LegacyCalculationContext context;
  // Records each request to the routine, so the test can check which point was asked for, which
  // coordinate, and how often.
  std::vector<std::pair<GObj*, bool>> asked;
  context.coordinate = [&](GObj* p, bool wantX) {
    asked.emplace_back(p, wantX);
    return wantX ? xOf : yOf;
  };
  // Token 65234 asks for the x and 65235 for the y of the parent named by the next token, so each
  // pair of old tokens becomes a single parent reference.
  const LegacyCalculation out =
      LegacyDoc_ConvertCalculation(Bytes({W(65234), W(65436), W(65535), W(65235), W(65436)}, false), parents, context);
  EXPECT_EQ(out.result, 0);
  EXPECT_EQ(asked, (std::vector<std::pair<GObj*, bool>>{{point, true}, {point, false}}));
  // The objects returned by the routine take the place of the point, which is no longer a parent
  // itself.
  EXPECT_EQ(out.parents, (std::vector<GObj*>{xOf, yOf}));
  EXPECT_EQ(out.tokens, (Tokens{t::kParentValue | 0, t::kAdd, t::kParentValue | 1}));
}

}  // namespace
}  // namespace vgp::testing
