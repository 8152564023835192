// The texts of axis numbers: formatting with and without an exponent, the
// template each value takes, fractions of pi on trigonometric axes, the
// label cache window and the range of tick positions.

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "VGPCore/kinds/coordinates/axis_numbers.h"

namespace vgp {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(AxisNumbersTest, FormattingDropsTrailingZerosAndSplitsTheExponent) {
  struct FormatCase {
    double x;
    int32_t precision;
    bool exponent;
    const char* mantissa;
    const char* power;
  };
  // Precision counts decimals, not significant digits: 1.23456789 at 3 gives 1.235. Zeros are
  // dropped after the decimal point only, so 100 stays whole. With an exponent the mantissa is
  // scaled to one leading digit, 12345 to 1.2345 and 4, and an exponent of zero is still written
  // as "0".
  const std::vector<FormatCase> cases{
      {100, 6, false, "100", ""},         {0.5, 6, false, "0.5", ""}, {12345, 6, true, "1.2345", "4"},
      {0.00000025, 6, true, "2.5", "-7"}, {3, 2, true, "3", "0"},     {1.23456789, 3, false, "1.235", ""},
      {1e300, 3, true, "1", "300"},
  };
  for (const FormatCase& c : cases) {
    const AxisNumberText text = Axis_FormatNumber(c.x, c.precision, c.exponent);
    EXPECT_EQ(text.mantissa, c.mantissa) << c.x;
    EXPECT_EQ(text.exponent, c.power) << c.x;
  }
}

TEST(AxisNumbersTest, EachValueTakesItsTemplate) {
  struct LabelCase {
    const char* what;
    AxisLabelText label;
    AxisLabelText expected;
  };
  // The sign of a value lives in the template, not in the text: -2.5 takes the template after the
  // plain one with the text "2.5". An exponent keeps its own sign, as in "-7". A factor or
  // numerator of 1 is left empty, so that pi is not written as 1 pi.
  const std::vector<LabelCase> cases{
      {"plain", Axis_NumberLabel(6, false, false, 2.5), {kAxisLabelNumber, "2.5", ""}},
      {"negative", Axis_NumberLabel(6, false, false, -2.5), {kAxisLabelNumber + 1, "2.5", ""}},
      {"power of ten", Axis_NumberLabel(6, true, false, 12345), {kAxisLabelPowerOfTen, "1.2345", "4"}},
      {"negative power", Axis_NumberLabel(6, true, false, -0.00000025), {kAxisLabelPowerOfTen + 1, "2.5", "-7"}},
      {"one pi shows no digit", Axis_NumberLabel(6, false, true, 1), {kAxisLabelPi, "", ""}},
      {"minus pi", Axis_NumberLabel(6, false, true, -1), {kAxisLabelPi + 1, "", ""}},
      {"two pi", Axis_NumberLabel(6, false, true, 2), {kAxisLabelPi, "2", ""}},
      {"pi over two", Axis_FractionLabel(1, 2), {kAxisLabelPiFraction, "", "2"}},
      {"minus three pi over four", Axis_FractionLabel(-3, 4), {kAxisLabelPiFraction + 1, "3", "4"}},
  };
  for (const LabelCase& c : cases) EXPECT_EQ(c.label, c.expected) << c.what;
}

TEST(AxisNumbersTest, FractionsOfPiAreReducedAndLimited) {
  int32_t n = 6, d = 8;
  // 6/8 is divided by its common factor 2. A zero numerator, tried next, leaves the denominator at
  // 8 instead of reducing it to 1.
  ReduceFraction(n, d);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(d, 4);
  n = 0;
  d = 8;
  ReduceFraction(n, d);
  EXPECT_EQ(d, 8);
  int32_t denominator = 0, numerator = 0;
  // 120 pixels per pi, 10 pixels a fine step: twelfths of pi.
  ASSERT_TRUE(Axis_RationalLabel(120, 10, -3, denominator, numerator));
  // 120 / 10 makes 12 fine steps to pi, so step -3 is -3/12, reduced to -1/4. The sign stays with
  // the numerator; note that the denominator is the first of the two outputs.
  EXPECT_EQ(numerator, -1);
  EXPECT_EQ(denominator, 4);
  // Three refusals: position 0 has no fraction, a fine step of 120 is longer than pi at 10, and
  // 730 / 10 would need 73 parts of pi.
  EXPECT_FALSE(Axis_RationalLabel(120, 10, 0, denominator, numerator));
  EXPECT_FALSE(Axis_RationalLabel(10, 120, 1, denominator, numerator));
  EXPECT_FALSE(Axis_RationalLabel(730, 10, 1, denominator, numerator));
}

// A horizontal axis with just the fields the label texts need. The scale is in pixels per radian,
// the fine step in pixels, so the value at step n is n * fineStep / scale.
AxisObject TrigonometricAxis(double scale, double fineStep) {
  AxisObject axis{};
  axis.scale = scale;
  axis.unitFactor = kPi;
  axis.trigonometric = 1;
  axis.horizontal = 1;
  axis.fineStep = fineStep;
  axis.numberFormat = AxisNumberFormat{6, 0, 1e-4, 1e6};
  return axis;
}

TEST(AxisNumbersTest, TrigonometricAxesShowMultiplesAndFractionsOfPi) {
  // 40 pixels per radian: pi is 125.66 pixels, a twelfth of it a fine step.
  const AxisObject twelfths = TrigonometricAxis(40, 40 * kPi / 12);
  // Twelve steps of 40 * pi / 12 pixels at 40 pixels per radian are exactly pi; 6 steps are half
  // of it and take the fraction template.
  EXPECT_EQ(Axis_TickLabel(twelfths, 12, false), (AxisLabelText{kAxisLabelPi, "", ""}));
  EXPECT_EQ(Axis_TickLabel(twelfths, 24, false), (AxisLabelText{kAxisLabelPi, "2", ""}));
  EXPECT_EQ(Axis_TickLabel(twelfths, -12, false), (AxisLabelText{kAxisLabelPi + 1, "", ""}));
  EXPECT_EQ(Axis_TickLabel(twelfths, 6, false), (AxisLabelText{kAxisLabelPiFraction, "", "2"}));
  // Polar systems count both ways from 0.
  EXPECT_EQ(Axis_TickLabel(twelfths, -6, true), (AxisLabelText{kAxisLabelPiFraction, "", "2"}));
  // A fine step longer than pi: whole multiples without a fraction.
  const AxisObject coarse = TrigonometricAxis(10, 20 * kPi);
  // One step is 20 * pi pixels, at 10 pixels per radian 2 * pi, hence the factor "2".
  EXPECT_EQ(Axis_TickLabel(coarse, 1, false), (AxisLabelText{kAxisLabelPi, "2", ""}));
  AxisObject plain = TrigonometricAxis(50, 25);
  plain.trigonometric = 0;
  plain.unitFactor = 1;
  // 3 * 25 / 50 = 1.5 units. The polar flag drops the sign here as well, so -3 gives the same
  // text.
  EXPECT_EQ(Axis_TickLabel(plain, 3, false), (AxisLabelText{kAxisLabelNumber, "1.5", ""}));
  EXPECT_EQ(Axis_TickLabel(plain, -3, true), (AxisLabelText{kAxisLabelNumber, "1.5", ""}));
}

TEST(AxisNumbersTest, TheCacheWindowRecentresAndKeepsWhatStaysInside) {
  AxisLabelCache cache{};
  int32_t base = kAxisLabelCacheBaseAtCreation;
  // A label's slot is its index minus the base: with -30, label 5 is in slot 35 and label 25 in
  // slot 55.
  Axis_LabelCacheSlot(cache, base, 5).valid = 1;
  Axis_LabelCacheSlot(cache, base, 25).valid = 1;
  EXPECT_EQ(base, -30);
  // Far to the right: re-centred on 50, label 25 still inside, 5 gone.
  AxisLabelCacheSlot& far = Axis_LabelCacheSlot(cache, base, 50);
  // Label 50 would need slot 80, beyond the window, so the base moves to 50 - 30 = 20 and the
  // label lands in slot 30. Nothing has been laid out for it, so the slot must come back invalid.
  EXPECT_EQ(base, 20);
  EXPECT_EQ(&far, &cache[30]);
  EXPECT_EQ(far.valid, 0);
  // Label 25 moved from slot 55 to slot 5 together with its content. Asking for it does not move
  // the window again, because 25 is inside it.
  EXPECT_EQ(Axis_LabelCacheSlot(cache, base, 25).valid, 1);
  EXPECT_EQ(base, 20);
  // Label 5 would have been at slot -15 after the move, so its content was dropped and it must be
  // laid out again.
  EXPECT_EQ(Axis_LabelCacheSlot(cache, base, 5).valid, 0);
}

TEST(AxisNumbersTest, TheTickRangeCoversTheIntervalWidenedByHalfALabel) {
  AxisObject axis{};
  axis.horizontal = 1;
  axis.origin = {400, 300};
  axis.fineStep = 10;
  axis.fineStepsPerTick = 2;
  axis.fineStepsPerLabel = 4;
  axis.labelWidth = 40;
  // Half the label width, 20, is added at both ends, so that a number centred just outside the
  // interval still gets drawn where it reaches in.
  const AxisTickRange range = Axis_TickRange(0, axis, 800, false);
  EXPECT_EQ(range.line, 300);
  EXPECT_EQ(range.origin, 400);
  // From -20 to 820: the first position is 42 steps left of the origin.
  EXPECT_EQ(range.firstIndex, -42);
  // The last position is (820 - 400) / 10 = 42, so -42 to 42 makes 85 with the zero.
  EXPECT_EQ(range.count, 85);
  EXPECT_EQ(range.tickPhase, 0);
  // Numbers stand at multiples of 4, and -42 is two steps from -40; as a multiple of 2 it is
  // itself a tick, hence the tick phase 0.
  EXPECT_EQ(range.labelPhase, 2);
  axis.horizontal = 0;
  axis.labelHeight = 20;
  const AxisTickRange vertical = Axis_TickRange(0, axis, 600, false);
  EXPECT_EQ(vertical.line, 400);
  // Vertical indices count upwards while the screen runs down, so the first is the largest: half
  // the label height widens the interval to -10 to 610, and (300 + 10) / 10 = 31. The last is -31,
  // 63 positions in all.
  EXPECT_EQ(vertical.firstIndex, 31);
  EXPECT_EQ(vertical.count, 63);
  axis.fineStep = 0;
  // A fine step of zero, as on an axis without tick data, gives an empty range, so a loop over the
  // positions does nothing.
  EXPECT_EQ(Axis_TickRange(0, axis, 600, false).count, 0);
}

}  // namespace
}  // namespace vgp
