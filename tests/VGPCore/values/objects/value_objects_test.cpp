// Value objects over the sketch: calculations from measurements, merged parents, units and reuse.

#include <cmath>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/values/objects/measurement_table.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

using ValueObjectTest = ValueSketchTest;

// Both segments share b, so one drag has to reach both lengths and, through them, the sum. At the
// start ab is 50 and bc is 60, which gives 110, and adding two distances keeps the genus of a
// distance measurement.
TEST_F(ValueObjectTest, CalculationFromTwoLengthsFollowsADraggedPoint) {
  GObj* a = Point(0, 0);
  GObj* b = Point(30, 40);
  GObj* c = Point(30, 100);
  GObj* ab = Make(kSegmentRow, {a, b});
  GObj* bc = Make(kSegmentRow, {b, c});
  GObj* lengthAB = Make(43, {ab});
  GObj* lengthBC = Make(43, {bc});
  GObj* sum = Calculation({lengthAB, lengthBC}, {P(0), token::kAdd, P(1)});
  ASSERT_NE(sum, nullptr);
  EXPECT_DOUBLE_EQ(Value(sum), 110);
  EXPECT_EQ(sum->genus, kDistanceMeasurementGenus);

  // Coordinates are absolute: b goes to (0, 30), so ab becomes 30 and bc spans 30 across and 70
  // down.
  Drag(b, 0, 30);
  EXPECT_DOUBLE_EQ(Value(lengthAB), 30);
  EXPECT_DOUBLE_EQ(Value(lengthBC), std::hypot(30, 70));
  EXPECT_DOUBLE_EQ(Value(sum), 30 + std::hypot(30, 70));

  // In centimetres every length, and so the sum, is divided by the scale.
  Units(kDistanceCentimetres, kAngleRadians);
  // Changing the units only writes the preferences, so values stay in their old unit until they
  // are recomputed.
  RecomputeAllObjects(false);
  EXPECT_NEAR(Value(sum), (30 + std::hypot(30, 70)) / (96 / 2.54), 1e-12);
}

// Naming the same parent twice leaves one entry in the parent list and rewrites P(1) to P(0). Left
// alone, that token would point past the end of the list. The value is still 5 * 5 = 25, and a
// distance times a distance is an area.
TEST_F(ValueObjectTest, ARepeatedParentIsMergedAndBothTokensReferToIt) {
  GObj* a = Point(0, 0);
  GObj* b = Point(3, 4);
  GObj* length = Make(43, {Make(kSegmentRow, {a, b})});
  GObj* square = Calculation({length, length}, {P(0), token::kMultiply, P(1)});
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(PointerList_Count(square->parents), 1u);
  const ValueObject* record = ValueObjectOf(square);
  ASSERT_EQ(record->tokenCount, 3u);
  EXPECT_EQ(record->tokens[0], P(0));
  EXPECT_EQ(record->tokens[2], P(0));
  EXPECT_DOUBLE_EQ(Value(square), 25);
  EXPECT_EQ(square->genus, kAreaMeasurementGenus);
  size_t children = 0;
  ChildrenOf(length, &children);
  EXPECT_EQ(children, 1u);
}

// P(1) comes first in the expression, so l2 becomes parent 0 and the tokens are rewritten to
// match. The result 5 - 2 = 3 checks both halves: reordering the parents without the tokens would
// give -3.
TEST_F(ValueObjectTest, ParentsAreRenumberedInOrderOfFirstUse) {
  GObj* a = Point(0, 0);
  GObj* l1 = Make(43, {Make(kSegmentRow, {a, Point(2, 0)})});
  GObj* l2 = Make(43, {Make(kSegmentRow, {a, Point(5, 0)})});
  GObj* difference = Calculation({l1, l2}, {P(1), token::kSubtract, P(0)});
  ASSERT_NE(difference, nullptr);
  size_t count = 0;
  GObj* const* parents = ParentsOf(difference, &count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(parents[0], l2);
  EXPECT_EQ(parents[1], l1);
  EXPECT_DOUBLE_EQ(Value(difference), 3);
}

TEST_F(ValueObjectTest, AnExpressionThatDoesNotCompileMakesNoObject) {
  GObj* a = Point(0, 0);
  GObj* length = Make(43, {Make(kSegmentRow, {a, Point(2, 0)})});
  ValueObjectParams params;
  params.tokens = {P(0), token::kAdd};
  uint16_t flags = 0;
  // Called directly because Make reports a null result as a failure. The plus has no right
  // operand, so creation returns null, and the parent must not be left with a link to a child that
  // was never made.
  GObj* object =
      CreateConstrainedObject(0, ConstraintRow{kCalculationRow}, ParentList({length}), &params, 0, true, false, &flags);
  EXPECT_EQ(object, nullptr);
  size_t children = 0;
  ChildrenOf(length, &children);
  EXPECT_EQ(children, 0u);
}

TEST_F(ValueObjectTest, GenusFollowsTheUnits) {
  struct Case {
    std::vector<ExpressionToken> tokens;
    int32_t genus;
  };
  // A lone number, with or without a unit, is a parameter; once an operator joins two numbers the
  // result counts as a measurement, even with no parents. Units then pick the genus: pixels times
  // pixels is an area, an angle plus an angle stays an angle.
  const Case cases[] = {
      {{2}, kParameterGenus},
      {{2, token::kDistanceUnit + 1}, kDistanceParameterGenus},
      {{2, token::kAngleUnit + 1}, kAngleParameterGenus},
      {{2, token::kAdd, 3}, kNumberMeasurementGenus},
      {{2, token::kDistanceUnit, token::kMultiply, 3, token::kDistanceUnit}, kAreaMeasurementGenus},
      {{2, token::kAngleUnit, token::kAdd, 1, token::kAngleUnit}, kAngleMeasurementGenus},
  };
  for (const Case& c : cases) {
    GObj* value = FreeValue(c.tokens);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->genus, c.genus) << "tokens " << c.tokens.size();
  }
}

// Calculations that tools make behind the scenes (hidden by the system) are
// shared; one the user sees is never taken for another.
TEST_F(ValueObjectTest, AnEqualHiddenCalculationIsReusedAndADifferentOneIsNot) {
  GObj* a = Point(0, 0);
  GObj* length = Make(43, {Make(kSegmentRow, {a, Point(2, 0)})});
  // Same parent and tokens as the next request, but visible, so it must not be handed out for it.
  GObj* shown = Calculation({length}, {P(0), token::kMultiply, 2});
  GObj* twice = Calculation({length}, {P(0), token::kMultiply, 2}, kObjectHiddenBySystem);
  EXPECT_NE(twice, shown);
  GObj* again = Calculation({length}, {P(0), token::kMultiply, 2}, kObjectHiddenBySystem);
  EXPECT_EQ(again, twice);
  GObj* other = Calculation({length}, {P(0), token::kMultiply, 3}, kObjectHiddenBySystem);
  EXPECT_NE(other, twice);
  EXPECT_DOUBLE_EQ(Value(other), 6);
}

TEST_F(ValueObjectTest, ConstructionsOnAValueReadItThroughTheInstalledReader) {
  GObj* centre = Point(10, 10);
  GObj* radius = FreeValue({2, token::kDistanceUnit + 1});  // 2 cm
  ASSERT_NE(radius, nullptr);
  EXPECT_DOUBLE_EQ(Value(radius), 2 * 96 / 2.54);  // pixels while the sketch shows pixels
  Units(kDistanceCentimetres, kAngleRadians);
  // Nothing is built on the radius yet, so recomputing it alone is enough.
  RecomputeObject(radius, nullptr, false);
  EXPECT_NEAR(Value(radius), 2, 1e-12);
  // The value now reads 2, in centimetres, while points and circles live in pixels, so the radius
  // has to be scaled back by 96 / 2.54. Taken as 2 pixels it would give a circumference of about
  // 0.33 cm instead of 4 pi, about 12.57.
  GObj* circle = Make(kCircleCentreRadiusRow, {centre, radius});
  ASSERT_TRUE(circle->defined);
  GObj* circumference = Make(47, {circle});
  EXPECT_NEAR(Value(circumference), 2 * kExpressionPi * 2, 1e-9);
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(ValueObjectTest, ACopyComputesWithTheSharedProgramAndLeavesItToItsSource) {
  GObj* a = Point(0, 0);
  GObj* b = Point(3, 4);
  GObj* length = Make(43, {Make(kSegmentRow, {a, b})});
  GObj* calculation = Calculation({length}, {P(0), token::kMultiply, 3});
  // Differs from the 1 expected in the copy, so the check below shows that the source's mode is
  // not carried over.
  ValuePartOf(calculation)->displayMode = 3;
  GObj* copy = KindDescriptorOf(calculation)->clone(calculation);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ValueObjectOf(copy)->compiled, ValueObjectOf(calculation)->compiled);
  EXPECT_EQ(ValueObjectOf(copy)->tokenCount, 0u);
  EXPECT_EQ(ValuePartOf(copy)->displayMode, 1);
  EXPECT_EQ(copy->genus, calculation->genus);
  // A copy starts undefined; its user takes the state of the source first.
  EXPECT_FALSE(copy->defined);
  KindDescriptorOf(copy)->copyValueState(copy, calculation);
  // Cleared so that the 15 below can only come from running the shared program on the length: 5 *
  // 3.
  ValuePartOf(copy)->value = 0;
  size_t count = 0;
  GObj* const* parents = ParentsOf(copy, &count);
  ComputeMeasurement(copy, parents, count);
  EXPECT_DOUBLE_EQ(Value(copy), 15);
  KindDescriptorOf(length)->copyValueState(copy, length);
  EXPECT_DOUBLE_EQ(ValuePartOf(copy)->value, 5);
  // Destroyed before the drag, so a program freed along with the copy would show in the next
  // computation: b at (6, 8) makes the length 10 and the result 30.
  DestroyObject(copy, false, true);
  // The source still owns and runs its program.
  Drag(b, 6, 8);
  EXPECT_DOUBLE_EQ(Value(calculation), 30);

  // The clone of a measurement carries the current value, 10 after the drag, but its measure code
  // is 0.
  GObj* measurementCopy = KindDescriptorOf(length)->clone(length);
  ASSERT_NE(measurementCopy, nullptr);
  EXPECT_DOUBLE_EQ(ValuePartOf(measurementCopy)->value, 10);
  EXPECT_EQ(ValuePartOf(measurementCopy)->measureCode, 0);
  DestroyObject(measurementCopy, false, true);

  // A value object without tokens (a data function) has no copy.
  GObj prototype{};
  prototype.kind = kValueKind;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  uint16_t flags = 0;
  GObj* bare = CreateObject(prototype, nullptr, 0, 0, nullptr, true, false, &flags, false);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(KindDescriptorOf(bare)->clone(bare), nullptr);
}

}  // namespace
}  // namespace vgp::testing
