// Exact and approximate derivatives through the document writer and reader:
// they come back with their genus and definition, evaluate as before, and
// save to the same bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/interaction/commands/derivative_command.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/values/objects/derivative_definition.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/radians_question.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/value_objects.h"
#include "platform/bridge/long_operation.h"

namespace vgp::testing {
namespace {

// Makes one derivative of each form with the derivative command, saves and reopens the page, and
// compares what comes back. The approximate form is obtained by cancelling the long operation that
// works on the second function. What the derivatives hold is copied out before saving, because
// reopening moves on to another sketch. The fixture registers the value kinds and takes its global
// hooks out again, so later tests do not meet them.
constexpr int32_t kValueReuseClass = 14;

// Cancels the first long operation at its first poll, and no other.
class CancelFirst final : public LongOperationHost {
 public:
  // Returning false cancels. The count rises only in End, so each poll of the first operation is
  // refused and those of later ones pass.
  bool Progress(LongOperation&) override { return operations > 0; }
  void End(LongOperation&) override { ++operations; }
  int operations = 0;
};

class DerivativeDocument : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterValueKinds();
    RadiansQuestionDeclined() = false;
  }
  void TearDown() override {
    // The host is a local of the test and no longer exists here, so the global pointer is cleared
    // before anything else runs.
    InstallLongOperationHost(nullptr);
    RadiansQuestionDeclined() = false;
    // The documents go while the value kinds' services are still installed, so that their objects
    // are not destroyed without them.
    DestroyDocuments();
    SetObjectValueReader(nullptr);
    SetReuseComparison(kValueReuseClass, nullptr);
    SetValueColorRoutines(nullptr, nullptr);
    ResetParameterSeries();
    InstallObjectKindServices(nullptr);
    DocumentTest::TearDown();
  }
  GObj* Function(std::vector<ExpressionToken> tokens) {
    ValueObjectParams params;
    params.expressionClass = kFormFunctionOfX;
    params.tokens = std::move(tokens);
    GObj* function = BuildWith(kFunctionRow, {}, &params);
    // Computes the function once so that it is ready to use; a failed build returns null, which
    // the callers check.
    if (function) RecomputeObject(function, nullptr, false);
    return function;
  }
  static std::vector<GObj*> Derivatives(const Sketch* sketch) {
    std::vector<GObj*> out;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder)
      if (o->constraint == kDerivativeRow) out.push_back(o);
    return out;
  }
  static double At(const GObj* f, double x) {
    // NaN equals nothing, not even itself, so a failed evaluation cannot pass a comparison even if
    // both sides fail.
    double y = std::nan("");
    EXPECT_TRUE(ValueObject_EvaluateAt(f, y, x));
    return y;
  }
};

TEST_F(DerivativeDocument, ExactAndApproximateDerivativesReopenAlike) {
  using namespace token;
  // x ^ 3 and 2 ^ x.
  GObj* f = Function({kVariable, kPower, 3});
  GObj* g = Function({2, kPower, kVariable});
  ASSERT_NE(f, nullptr);
  ASSERT_NE(g, nullptr);
  Selection_Clear();
  Selection_Add(f);
  DerivativeCommand(0);
  CancelFirst cancel;
  // Installed only after the first function's derivative is made, so that one stays exact and the
  // cancelled operation belongs to 2 ^ x.
  InstallLongOperationHost(&cancel);
  Selection_Clear();
  Selection_Add(g);
  DerivativeCommand(0);
  // The list follows sketch order, so index 0 is the derivative of x ^ 3 and index 1 that of 2 ^
  // x, here and after reopening.
  const std::vector<GObj*> made = Derivatives(CurrentSketch());
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->genus, kExactDerivativeGenus);
  EXPECT_EQ(made[1]->genus, kApproximateDerivativeGenus);

  // Parent lists live in their sketch's arena: what the written derivatives
  // hold is read while their sketch is current.
  const double xs[] = {-1.0, 0.5, 2.0};
  struct Kept {
    std::vector<ExpressionToken> tokens;
    size_t parents = 0;
    std::vector<double> values;
  } kept[2];
  for (size_t i = 0; i < 2; ++i) {
    const ValueObject* v = ValueObjectOf(made[i]);
    kept[i].tokens.assign(v->tokens, v->tokens + v->tokenCount);
    kept[i].parents = PointerList_Count(made[i]->parents);
    for (double x : xs) kept[i].values.push_back(At(made[i], x));
  }

  MakePage();
  int32_t written = -1;
  const Bytes first = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(first), 0);
  // The parent lists counted below live in the opened page's arena, so that page has to be current
  // first.
  SetCurrentSketch(opened_->pages[0]);
  const std::vector<GObj*> read = Derivatives(opened_->pages[0]);
  ASSERT_EQ(read.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read[i]->genus, i == 0 ? kExactDerivativeGenus : kApproximateDerivativeGenus);
    const ValueObject* b = ValueObjectOf(read[i]);
    EXPECT_EQ(std::vector<ExpressionToken>(b->tokens, b->tokens + b->tokenCount), kept[i].tokens);
    EXPECT_EQ(PointerList_Count(read[i]->parents), kept[i].parents);
    // Compared exactly, not within a tolerance: the same definition must give the same doubles
    // after reopening.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(At(read[i], xs[k]), kept[i].values[k]) << i << " at " << xs[k];
  }
  // The derivative of x ^ 3 is 3 x ^ 2, at 2 therefore 3 x 4 = 12.
  EXPECT_NEAR(At(read[0], 2), 12, 1e-12);
  // The approximate form is a difference quotient over x - 0.005 to x + 0.005, hence the powers
  // 1.005 and 0.995 and the division by 0.01. It comes near the true slope 2 ln 2, about 1.386,
  // but the test expects the quotient itself.
  EXPECT_NEAR(At(read[1], 1), (std::pow(2, 1.005) - std::pow(2, 0.995)) / 0.01, 1e-12);
  EXPECT_EQ(Save(opened_, kSaveCurrent, &written), first);
}

}  // namespace
}  // namespace vgp::testing
