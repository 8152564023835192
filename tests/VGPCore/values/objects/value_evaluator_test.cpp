// The shared vector program of value objects: kept while nothing changes, built anew after a recompute or a new
// expression, and shared with the functions that call it.

#include "VGPCore/values/objects/value_evaluator.h"

#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

using ValueEvaluatorTest = ValueSketchTest;

double RunOnce(const VectorProgram& program, double x) {
  double result = 0;
  int valid = 0;
  EvaluateOverArray(program, 1, &x, false, &result, &valid);
  EXPECT_EQ(valid, 1);
  return result;
}

TEST_F(ValueEvaluatorTest, TheProgramIsKeptUntilTheObjectChanges) {
  GObj* number = FreeValue({3});
  GObj* twice = Calculation({number}, {P(0), token::kMultiply, 2});
  ASSERT_NE(twice, nullptr);

  VectorBuildStatus status = VectorBuildStatus::kMalformed;
  const auto first = ValueObject_GetEvaluator(twice, &status);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(status, VectorBuildStatus::kBuilt);
  EXPECT_EQ(ValueObject_GetEvaluator(twice, nullptr), first);
  EXPECT_EQ(RunOnce(*first, 0), 6);

  // The parent's value is frozen into the program, so a new value needs a new program.
  ASSERT_TRUE(SetParameterValue(number, 5));
  RecomputeObject(number, nullptr, false);
  RecomputeDependents(number);
  const auto second = ValueObject_GetEvaluator(twice, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(RunOnce(*second, 0), 10);
  EXPECT_EQ(RunOnce(*first, 0), 6) << "a program handed out never changes";

  // A new expression on the object itself.
  ASSERT_TRUE(SetParameterValue(number, 7));
  const auto own = ValueObject_GetEvaluator(number, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(RunOnce(*own, 0), 7);
}

TEST_F(ValueEvaluatorTest, OnlyValueObjectsWithAnExpressionHaveAProgram) {
  GObj* point = Point(1, 2);
  VectorBuildStatus status = VectorBuildStatus::kMalformed;
  EXPECT_EQ(ValueObject_GetEvaluator(point, &status), nullptr);
  EXPECT_EQ(status, VectorBuildStatus::kBuilt);
  EXPECT_EQ(ValueObject_GetEvaluator(nullptr, &status), nullptr);
}

}  // namespace
}  // namespace vgp::testing
