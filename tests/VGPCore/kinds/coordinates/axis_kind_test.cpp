// Axes: tick spacing and number formats, scales from unit points and lengths, label bands, tick data and printing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "platform/drawing/render_context.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

::testing::AssertionResult SamePoint(PointD actual, PointD expected) {
  // The tolerance is absolute and applies to both coordinates. A NaN coordinate fails too, because
  // a comparison with NaN is false.
  if (std::fabs(actual.x - expected.x) < 1e-9 && std::fabs(actual.y - expected.y) < 1e-9) {
    return ::testing::AssertionSuccess();
  }
  // The failure carries both points, so EXPECT_TRUE prints the coordinates and not just "false".
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

// Number formats given straight to the spacing function, so these tests need no axis object:
// precision first, the limits of fixed notation last. The format test below finds the same limits
// through AxisNumberFormatFor.
constexpr AxisNumberFormat kPlain{6, 0, 9.9e-07, 9999999.0};
constexpr AxisNumberFormat kTrig{3, 0, 0.000999, 9999.0};

// The step is the smallest of the 1-2-5 series that reaches the 3.5 pixel minimum: 0.1 units would
// be 3 pixels, 0.2 units are 6. Five of them make a tick every whole unit, 30 pixels.
TEST(AxisTickSpacing, ThirtyPixelsPerUnitGivesAFineStepOfSixWithTicksAndNumbersByOrientation) {
  // Orientation changes just the spacing of the numbers: 10 fine steps are 60 pixels or 2 units on
  // a vertical axis, 25 are 150 pixels or 5 units on a horizontal one.
  const struct {
    bool horizontal;
    int32_t perLabel;
  } cases[] = {{false, 10}, {true, 25}};
  for (const auto& c : cases) {
    const AxisTickSpacing s = Axis_ComputeTickSpacing(30, c.horizontal, false, 3.5, 0, kPlain);
    EXPECT_NEAR(s.fineStep, 6, 1e-12);
    EXPECT_EQ(s.row, 1);  // 0.2 units
    EXPECT_EQ(s.fineStepsPerTick, 5);
    EXPECT_EQ(s.fineStepsPerLabel, c.perLabel);
    EXPECT_NEAR(s.labelStep, 6.0 * c.perLabel, 1e-9);
    EXPECT_EQ(s.unitFactor, 1);
  }
}

// The upper limit follows from the lower one. The widest gap in the 1-2-5 series is from 2 to 5, a
// factor of 2.5, so a step just under 3.5 pixels is replaced by one of at most 3.5 * 2.5 = 8.75.
TEST(AxisTickSpacing, APlainFineStepStaysBetweenThreeAndAHalfAndEightSeventyFive) {
  // The factor 1.37 is no simple ratio of 1, 2, 5 and 10, so the scales fall at varied places
  // within their decades.
  for (double scale = 1e-4; scale < 1e6; scale *= 1.37) {
    for (bool horizontal : {false, true}) {
      const AxisTickSpacing s = Axis_ComputeTickSpacing(scale, horizontal, false, 3.5, 0, kPlain);
      EXPECT_GE(s.fineStep, 3.5) << scale;
      EXPECT_LE(s.fineStep, 8.75) << scale;
      // The fine step is 1, 2 or 5 times a power of ten units.
      const double units = s.fineStep / scale;
      // The 1e-9 keeps an exact power of ten in its own decade. If log10 came out a hair below a
      // whole number, floor would pick the decade beneath and the mantissa would read 10 instead
      // of 1.
      const double mantissa = units / std::pow(10.0, std::floor(std::log10(units) + 1e-9));
      EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 || std::fabs(mantissa - 5) < 1e-6)
          << scale << " " << units;
    }
  }
}

TEST(AxisTickSpacing, ATrigonometricAxisOfFortyPixelsStepsByPiOverTwelve) {
  const AxisTickSpacing s = Axis_ComputeTickSpacing(40, true, true, 3.5, 0, kTrig);
  // With a tolerance of 0 this pins the factor to the 13-decimal literal, which is a different
  // double from std::numbers::pi.
  EXPECT_NEAR(s.unitFactor, 3.1415926535898, 0);
  EXPECT_NEAR(s.fineStep, 3.1415926535898 * 40 / 12, 1e-9);  // about 10.5 pixels
  EXPECT_EQ(s.fineStepsPerTick, 6);                          // a tick every pi/2
  EXPECT_EQ(s.fineStepsPerLabel, 12);                        // a number every pi
}

TEST(AxisTickSpacing, CrowdedTrigonometricNumbersOutsideFixedNotationAreThinned) {
  // At 0.001 pixels per unit a number every 12 fine steps stands for about
  // 30000 pi, beyond the fixed notation: wide labels double the spacing.
  const AxisTickSpacing narrow = Axis_ComputeTickSpacing(0.001, true, true, 3.5, 5, kTrig);
  // Only the fifth argument, the label width, differs from the call above, so the change from 12
  // to 24 steps comes from it alone.
  const AxisTickSpacing wide = Axis_ComputeTickSpacing(0.001, true, true, 3.5, 10, kTrig);
  EXPECT_EQ(narrow.fineStepsPerLabel, 12);
  EXPECT_EQ(wide.fineStepsPerLabel, 24);
  // The label step is the fine step times the steps per label, so an exact doubling shows that the
  // fine step itself did not move.
  EXPECT_NEAR(wide.labelStep, 2 * narrow.labelStep, 1e-12);
  // Within fixed notation, or on a vertical axis, nothing is thinned.
  EXPECT_EQ(Axis_ComputeTickSpacing(40, true, true, 3.5, 100, kTrig).fineStepsPerLabel, 12);
  // Same scale and width as the thinned case, but vertical: there the width of a number does not
  // count against its neighbours.
  EXPECT_EQ(Axis_ComputeTickSpacing(0.001, false, true, 3.5, 10, kTrig).fineStepsPerLabel, 12);
}

// On a plain axis the switch lies between sizes 48 and 49, where the precision drops from 6 to 3.
// The lower limits 0.00099 and 0.000999 tell the plain row for large fonts from the trigonometric
// row.
TEST(AxisNumberFormats, TheRowFollowsTheFontSizeAndTheMode) {
  EXPECT_EQ(AxisNumberFormatFor(48, false).precision, 6);
  EXPECT_EQ(AxisNumberFormatFor(48, false).fixedMaximum, 9999999.0);
  EXPECT_EQ(AxisNumberFormatFor(49, false).precision, 3);
  EXPECT_EQ(AxisNumberFormatFor(49, false).fixedMinimum, 0.00099);
  EXPECT_EQ(AxisNumberFormatFor(12, true).fixedMinimum, 0.000999);
  EXPECT_EQ(AxisNumberFormatFor(72, true).fixedMaximum, 9999.0);
}

using AxisKindTest = CoordinateTest;

// The distance from origin to unit point becomes the scale in pixels per unit. The drawn span does
// not depend on it: 100 pixels to either side of the origin, hence 0 to 200 around x = 100.
TEST_F(AxisKindTest, AnAxisThroughItsUnitPointTakesItsScaleAndSpansTwoHundredPixels) {
  GObj* o = FreePoint(100, 200);
  GObj* u = Build(kUnitPointXRow, {o}, Distance(30));
  GObj* x = Axis(66, {o, u}, true);
  ASSERT_EQ(x->kind, kAxisKind);
  ASSERT_EQ(x->defined, 1);
  const AxisObject* axis = AxisOf(x);
  EXPECT_EQ(axis->scale, 30);
  EXPECT_TRUE(SamePoint(axis->origin, {100, 200}));
  EXPECT_TRUE(SamePoint(axis->straight.line.p0, {0, 200}));
  EXPECT_TRUE(SamePoint(axis->straight.line.p1, {200, 200}));
  GObj* v = Build(kUnitPointYRow, {o}, Distance(40));
  const AxisObject* y = AxisOf(Axis(66, {o, v}, false));
  EXPECT_EQ(y->scale, 40);
  EXPECT_TRUE(SamePoint(y->straight.line.p0, {100, 100}));
  // A unit point left of a horizontal axis's origin gives no scale.
  GObj* left = Axis(66, {o, FreePoint(80, 200)}, true);
  EXPECT_EQ(left->defined, 0);
  // Screen y grows downwards, so y = 230 lies below the origin at 200. That is the negative side
  // of a vertical axis, and the axis is undefined.
  GObj* below = Axis(66, {o, FreePoint(100, 230)}, false);
  EXPECT_EQ(below->defined, 0);
}

// Row 67 takes the length of its second parent as the scale. The segment from (0, 0) to (30, 40)
// has length 50.
TEST_F(AxisKindTest, AnAxisByLengthTakesASegmentOrADistanceValueInTheSketchUnit) {
  GObj* o = FreePoint(50, 50);
  GObj* segment = Segment(FreePoint(0, 0), FreePoint(30, 40));
  EXPECT_EQ(AxisOf(Axis(67, {o, segment}, true))->scale, 50);
  GObj* value = Value(2);
  GObj* byValue = Axis(67, {o, value}, true);
  EXPECT_EQ(AxisOf(byValue)->scale, 2);  // pixels
  // The unit belongs to the sketch, not to the value, and is read when the axis is solved: after
  // the recompute, 3 centimetres at 96 / 2.54 pixels each give about 113.4 pixels per unit.
  sketch_->preferences.distanceUnit = kDistanceCentimetres;
  SetValue(value, 3);
  RecomputeDependents(value);
  EXPECT_NEAR(AxisOf(byValue)->scale, 3 * GlobalPreferences().pixelsPerUnit[1], 1e-9);
  // Zero, negative and infinite lengths give no usable scale and leave the axis undefined. The
  // same axis object is reused, so it must also lose the definition it had.
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
    SetValue(value, bad);
    RecomputeDependents(value);
    EXPECT_EQ(byValue->defined, 0) << bad;
  }
  // An undefined value (the solver is asked directly: a recompute would
  // define the free test value again).
  SetValue(value, 1);
  value->defined = 0;
  GObj* const parents[] = {o, value};
  Axis_SolveByLength(byValue, parents, 2);
  EXPECT_EQ(byValue->defined, 0);
}

// The circle runs through (10, 45) around (10, 20), so its radius, and with it the scale, is 25.
// No unit point is involved.
TEST_F(AxisKindTest, AnAxisOnACircleHasItsCentreAndRadius) {
  GObj* circle = Circle(FreePoint(10, 20), FreePoint(10, 45));
  GObj* axis = Axis(68, {circle}, false);
  EXPECT_EQ(axis->defined, 1);
  EXPECT_EQ(AxisOf(axis)->scale, 25);
  EXPECT_TRUE(SamePoint(AxisOf(axis)->origin, {10, 20}));
}

TEST_F(AxisKindTest, InitNamesTheAxisAndMakesItsNumbersOneScriptLevelUp) {
  GObj* o = FreePoint(0, 0);
  GObj* x = Axis(66, {o, Build(kUnitPointXRow, {o}, Distance(30))}, true);
  GObj* y = Axis(66, {o, Build(kUnitPointYRow, {o}, Distance(30))}, false);
  EXPECT_EQ(std::u16string(LabelTextOf(x)), u"x");
  EXPECT_EQ(std::u16string(LabelTextOf(y)), u"y");
  EXPECT_EQ(x->label.level, 7);
  const AxisObject* axis = AxisOf(x);
  // A base of -30 puts label 0 in slot 30 of the cache, which leaves room for negative labels as
  // well as positive ones.
  EXPECT_EQ(axis->labelCacheBase, -30);
  // The numbers start from the appearance of the axis: entry 1 is taken over as it is, entry 10 is
  // raised by one.
  EXPECT_EQ(axis->tickLabelStyle.fields[10], x->appearance.fields[10] + 1);
  EXPECT_EQ(axis->tickLabelStyle.fields[1], x->appearance.fields[1]);
}

TEST_F(AxisKindTest, TheLabelBandGrowsTheBoundsTowardsTheNumbers) {
  const Frame f = MakeFrame(100, 200, 30);
  // Tick half-length 5, number gap 2; no numbers measured yet.
  const AxisObject* x = AxisOf(f.xAxis);
  // The band holds offsets from the line in the order left, top, right, bottom. The side with the
  // numbers gets tick plus gap, 5 + 2 = 7; the others get the tick's 5. With the line at y = 200
  // the bounds run from 195 to 207.
  EXPECT_EQ(x->labelBand[0], -5);
  EXPECT_EQ(x->labelBand[1], -5);
  EXPECT_EQ(x->labelBand[2], 5);
  EXPECT_EQ(x->labelBand[3], 7);
  EXPECT_EQ(f.xAxis->bounds.top, 195);
  EXPECT_EQ(f.xAxis->bounds.bottom, 207);
  EXPECT_EQ(f.xAxis->bounds.left, -20005);
  const AxisObject* y = AxisOf(f.yAxis);
  // On a vertical axis the numbers are on the left, so the 7 moves to entry 0: 100 - 7 = 93, while
  // the right side stays at 100 + 5 = 105.
  EXPECT_EQ(y->labelBand[0], -7);
  EXPECT_EQ(y->labelBand[3], 5);
  EXPECT_EQ(f.yAxis->bounds.left, 93);
  EXPECT_EQ(f.yAxis->bounds.right, 105);
}

// Axis_RefreshTickCache is called again after the drag, before the tick fields are read, so the
// new step must come from the changed scale.
TEST_F(AxisKindTest, TheTickDataFollowsTheScaleWhenTheAxisIsRecomputed) {
  const Frame f = MakeFrame(100, 200, 30);
  Axis_RefreshTickCache(f.xAxis);
  EXPECT_NEAR(AxisOf(f.xAxis)->fineStep, 6, 1e-12);
  Drag(f.unit, 200, 200);  // 100 pixels per unit: 0.05 units of 5 pixels
  Axis_RefreshTickCache(f.xAxis);
  EXPECT_NEAR(AxisOf(f.xAxis)->fineStep, 5, 1e-12);
  // Two fine steps of 0.05 units make a tick every 0.1 units, 10 pixels apart.
  EXPECT_EQ(AxisOf(f.xAxis)->fineStepsPerTick, 2);
}

TEST_F(AxisKindTest, ThePositionOfANumberGivesItsValueAndLabelIndex) {
  const Frame f = MakeFrame(100, 200, 30);
  double offset = 0, value = 0;
  int32_t index = 0;
  // Horizontal: a number every 25 fine steps of 6 pixels (5 units).
  ASSERT_TRUE(Axis_ValueAtPosition(f.xAxis, {260, 180}, offset, value, index));
  // The offset is the raw distance from the origin, 260 - 100. Value and index belong to the
  // nearest number: numbers are 150 pixels apart, 160 / 150 rounds to 1, and number 1 stands for 5
  // units. The y of the position plays no part.
  EXPECT_EQ(offset, 160);
  EXPECT_NEAR(value, 5, 1e-12);
  EXPECT_EQ(index, 1);
  ASSERT_TRUE(Axis_ValueAtPosition(f.xAxis, {-80, 200}, offset, value, index));
  EXPECT_NEAR(value, -5, 1e-12);
  EXPECT_EQ(index, -1);
  // Vertical: every 10 fine steps (2 units); the index counts upwards.
  ASSERT_TRUE(Axis_ValueAtPosition(f.yAxis, {100, 130}, offset, value, index));
  // The offset keeps the screen's sign, 130 - 200 = -70, while the index is positive above the
  // origin: 70 / 60 rounds to 1.
  EXPECT_EQ(offset, -70);
  EXPECT_EQ(index, 1);
  // A position whose index does not fit 32 bits is refused.
  EXPECT_FALSE(Axis_ValueAtPosition(f.xAxis, {1e12, 200}, offset, value, index));
  EXPECT_FALSE(Axis_ValueAtPosition(f.xAxis, {-1e12, 200}, offset, value, index));
}

TEST_F(AxisKindTest, AxisValuesAreThePathScaleOfAnAxis) {
  const Frame f = MakeFrame(100, 200, 30);
  const PathMethods* methods = PathMethodsOf(f.yAxis);
  ASSERT_NE(methods, nullptr);
  PointD on;
  // A vertical axis's values grow upwards.
  EXPECT_NEAR(methods->nearestNormalized(f.yAxis, {130, 140}, on), 2, 1e-12);
  EXPECT_TRUE(SamePoint(on, {100, 140}));
  EXPECT_NEAR(methods->nearestNormalized(f.xAxis, {145, 0}, on), 1.5, 1e-12);
  EXPECT_TRUE(SamePoint(on, {145, 200}));
  const double v = -2;
  NormalizedPoint at = methods->pointAtNormalized(f.yAxis, &v);
  EXPECT_EQ(at.status, kNormalizedDone);
  EXPECT_TRUE(SamePoint(at.point, {100, 260}));
  at = methods->pointAtNormalized(f.xAxis, &v);
  EXPECT_TRUE(SamePoint(at.point, {40, 200}));
  // A null parameter asks for the domain instead of a point: x and y then carry the lower and
  // upper limit, infinite for an axis.
  const NormalizedPoint domain = methods->pointAtNormalized(f.xAxis, nullptr);
  EXPECT_EQ(domain.status, kNormalizedDone);
  EXPECT_EQ(domain.point.x, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(domain.point.y, std::numeric_limits<double>::infinity());
  // A point at a value on an axis (row 111) stands at that axis value.
  GObj* plotted = Build(111, {f.xAxis}, Distance(3));
  // The 3 counts in axis units, not pixels: 100 + 3 * 30 = 190.
  EXPECT_POINT_AT(plotted, 190, 200);
}

TEST_F(AxisKindTest, OnlyARowSixtySixAxisOnAFreeOrTiedUnitPointHasAScalePoint) {
  const Frame f = MakeFrame(100, 200, 30);
  GObj* found = nullptr;
  EXPECT_TRUE(Axis_ScalePoint(f.xAxis, &found));
  EXPECT_EQ(found, f.unit);
  EXPECT_TRUE(Axis_ScalePoint(f.yAxis, nullptr));  // the tied point of row 62
  // This axis has a scale, since the point lies right of the origin, but its unit point is a plain
  // free point and not one built on a unit point row.
  EXPECT_FALSE(Axis_ScalePoint(Axis(66, {f.origin, FreePoint(150, 200)}, true), nullptr));
  EXPECT_FALSE(Axis_ScalePoint(Axis(67, {f.origin, Value(20)}, true), nullptr));
  EXPECT_FALSE(Axis_ScalePoint(f.origin, nullptr));
}

TEST_F(AxisKindTest, ChangingTheTrigonometricFlagRelaysTheAxisAndMarksTheGridCommands) {
  const Frame f = MakeFrame(100, 200, 40);
  // Building the frame may have recorded groups already; they are dropped so that the later checks
  // see just what Axis_SetTrigUnits marks.
  recorder_.groups.clear();
  // Setting the flag to the value it has reports no change and marks nothing.
  EXPECT_FALSE(Axis_SetTrigUnits(f.xAxis, 0));
  EXPECT_TRUE(recorder_.groups.empty());
  EXPECT_TRUE(Axis_SetTrigUnits(f.xAxis, 1));
  EXPECT_EQ(recorder_.groups, std::vector<int32_t>{11});
  Axis_RefreshTickCache(f.xAxis);
  EXPECT_NEAR(AxisOf(f.xAxis)->fineStep, 3.1415926535898 * 40 / 12, 1e-9);
  EXPECT_EQ(AxisOf(f.xAxis)->numberFormat.precision, 3);
}

TEST_F(AxisKindTest, AnAxisCountsAsPolarOnlyWhenEverySystemOnItIsPolar) {
  const Frame f = MakeFrame(100, 200, 30, kGridPolar);
  EXPECT_TRUE(Axis_AllSystemsPolar(f.xAxis));
  // Built on the same parents as f.xAxis but carrying no coordinate system: having none does not
  // count as polar.
  GObj* lone = Axis(66, {f.origin, f.unit}, true);
  EXPECT_FALSE(Axis_AllSystemsPolar(lone));
  // A second system on the same x axis (an equal one would be reused).
  System(f.xAxis, Axis(66, {f.origin, f.tied}, false), kGridSquare);
  EXPECT_FALSE(Axis_AllSystemsPolar(f.xAxis));
  // The second system uses a y axis of its own, so f.yAxis still carries just the polar one.
  EXPECT_TRUE(Axis_AllSystemsPolar(f.yAxis));
}

TEST_F(AxisKindTest, PrintingScalesTheAxisWhileItDrawsAndPutsItBack) {
  const Frame f = MakeFrame(100, 200, 30);
  Axis_RefreshTickCache(f.xAxis);
  // Static, so that the draw callback can reach it without a capture; cleared first because it
  // outlives a single run of the test.
  static std::vector<double> seen;
  seen.clear();
  KindOperations draw;
  // The callback runs in the middle of drawScaled and records the axis as a drawing routine would
  // find it, with the tick data refreshed for the scaled size.
  draw.draw = [](GObj* object, GraphicsPort*) {
    Axis_RefreshTickCache(object);
    const AxisObject* axis = AxisOf(object);
    seen = {axis->origin.x, axis->origin.y, axis->scale, axis->fineStep};
  };
  RegisterKindOperations(KindId{kAxisKind}, draw);
  RecordingPort port;
  RenderContext context(&port);
  context.scaledOutput.offsetX = 10;
  context.scaledOutput.offsetY = 0;
  context.scaledOutput.scale = 2;
  context.scaledOutput.active = true;
  port.SetCurrentRenderContext(&context);
  // The scaling is read from the port's current render context, so that has to be set before this
  // call. It is reset afterwards because the context is a local object.
  KindDescriptorOf(f.xAxis)->drawScaled(f.xAxis, &port);
  port.SetCurrentRenderContext(nullptr);
  ASSERT_EQ(seen.size(), 4u);
  // The offset is added before the scale is applied: (100 + 10) * 2 = 220, and (200 + 0) * 2 = 400
  // for y. The axis scale is just multiplied, 30 * 2 = 60.
  EXPECT_EQ(seen[0], 220);
  EXPECT_EQ(seen[1], 400);
  EXPECT_EQ(seen[2], 60);
  EXPECT_NEAR(seen[3], 6, 1e-12);  // 60 pixels per unit: 0.1 units
  const AxisObject* axis = AxisOf(f.xAxis);
  // After the call the axis is back at its sketch size: origin, scale, line, tick data and bounds.
  EXPECT_EQ(axis->scale, 30);
  EXPECT_TRUE(SamePoint(axis->origin, {100, 200}));
  EXPECT_TRUE(SamePoint(axis->straight.line.p0, {0, 200}));
  EXPECT_NEAR(axis->fineStep, 6, 1e-12);
  EXPECT_EQ(f.xAxis->bounds.top, 195);
}

}  // namespace
}  // namespace vgp::testing
