// The Derivative command on a sketch: exact and approximate derivatives, one
// undo step, the radians question, cancelling, and failures that keep the
// approximate definition.

#include "VGPCore/interaction/commands/derivative_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../values/expressions/expression_fixtures.h"
#include "../../values/objects/value_sketch_fixture.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/values/objects/construction_swap_undo.h"
#include "VGPCore/values/objects/derivative_definition.h"
#include "VGPCore/values/objects/radians_question.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "platform/bridge/long_operation.h"
#include "platform/services/string_list_table.h"
#include "support/recording_host.h"

namespace vgp::testing {
namespace {

// Cancels at the given poll of a long operation and remembers what it saw.
class CancellingLongOperations final : public LongOperationHost {
 public:
  // Polls are counted from 1. With cancelAt 3 the first two polls answer true, to go on, and the
  // third answers false.
  explicit CancellingLongOperations(int cancelAt) : cancelAt_(cancelAt) {}
  bool Progress(LongOperation& operation) override {
    message = operation.message;
    return ++polls < cancelAt_;
  }
  // Counted so that a test can check that a cancelled operation is still ended, and ended once.
  void End(LongOperation&) override { ++ends; }
  int polls = 0;
  int ends = 0;
  std::u16string message;

 private:
  int cancelAt_;
};

class DerivativeCommandTest : public ValueSketchTest {
 protected:
  void SetUp() override {
    ValueSketchTest::SetUp();
    // The remembered refusal lives outside the sketch and would carry over from one test to the
    // next, so it is reset at both ends.
    RadiansQuestionDeclined() = false;
  }
  void TearDown() override {
    // A test's host is a local variable of that test, so the pointer to it must not stay installed
    // for later operations.
    InstallLongOperationHost(nullptr);
    RadiansQuestionDeclined() = false;
    ValueSketchTest::TearDown();
  }

  GObj* Function(std::initializer_list<GObj*> parents, const std::string& text) {
    ValueObjectParams params;
    params.expressionClass = kFormFunctionOfX;
    // In these texts a function name brings its own opening parenthesis, so "sin x )" is the sine
    // of x and only the closing one is written. P0 and F0 stand for parent 0, as a value and as a
    // function.
    params.tokens = Tokens(text);
    return Make(kFunctionRow, parents, &params);
  }

  // Runs the command over the given functions, as the menu item does.
  std::vector<GObj*> Derive(std::initializer_list<GObj*> functions) {
    // The selection is how the command learns its functions, so anything left from an earlier run
    // has to go first.
    Selection_Clear();
    for (GObj* f : functions) Selection_Add(f);
    CommandExecuteHandler handler = CommandExecuteHandlerAt(kDerivativeExecute);
    EXPECT_NE(handler, nullptr);
    if (handler) handler(0x4000);
    std::vector<GObj*> made;
    // Collects every derivative in the sketch, not just the new ones. A second call in the same
    // test therefore returns the earlier results too, oldest first.
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (o->constraint == kDerivativeRow) made.push_back(o);
    }
    return made;
  }

  static double At(const GObj* function, double x) {
    // Starting from NaN makes a failed evaluation fail the caller's comparison as well, since NaN
    // is near nothing.
    double y = std::nan("");
    EXPECT_TRUE(ValueObject_EvaluateAt(function, y, x)) << "at " << x;
    return y;
  }

  int Messages(int32_t code) const {
    std::u16string text;
    // The text must exist: an empty one would be found in every recorded call and spoil the count.
    EXPECT_TRUE(Error_GetText(code, text));
    const std::string wanted = Utf8(text);
    return static_cast<int>(std::count_if(host_.calls.begin(), host_.calls.end(), [&](const std::string& call) {
      return call.find(wanted) != std::string::npos;
    }));
  }

  static std::vector<ExpressionToken> InfixOf(const GObj* object) {
    const ValueObject* v = ValueObjectOf(object);
    // A copy, so it can still be compared after the object's own tokens have been swapped out or
    // freed.
    return std::vector<ExpressionToken>(v->tokens, v->tokens + v->tokenCount);
  }
};

TEST_F(DerivativeCommandTest, ExactDerivativeOfAPolynomial) {
  GObj* f = Function({}, "x ^ 2 + 3 * x");
  const std::vector<GObj*> made = Derive({f});
  ASSERT_EQ(made.size(), 1u);
  GObj* d = made[0];
  EXPECT_EQ(d->genus, kExactDerivativeGenus);
  EXPECT_EQ(PointerList_At(d->parents, 0), f);
  for (double x : {-2.0, 0.0, 1.5, 4.0}) EXPECT_NEAR(At(d, x), 2 * x + 3, 1e-12) << x;
  // Readable: 2 * x + 3, and shown as a definition.
  EXPECT_EQ(InfixOf(d), Tokens("2 * x + 3"));
  EXPECT_EQ(ValuePartOf(d)->displayMode, 0);
  // Neither the compile failure (134) nor the cancellation (136) was reported.
  EXPECT_EQ(Messages(134) + Messages(136), 0);
}

TEST_F(DerivativeCommandTest, DerivativeFollowsItsFunctionsParameter) {
  GObj* a = FreeValue({2});
  GObj* f = Function({a}, "P0 * x ^ 3");
  const std::vector<GObj*> made = Derive({f});
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->genus, kExactDerivativeGenus);
  // With the parameter at 2 the function is 2x^3 and its derivative 6x^2, which is 24 at x = 2.
  EXPECT_NEAR(At(made[0], 2), 2 * 3 * 4, 1e-9);
}

TEST_F(DerivativeCommandTest, DerivativeOfADerivativeInlinesTheFirst) {
  GObj* f = Function({}, "x ^ 3");
  const std::vector<GObj*> first = Derive({f});
  ASSERT_EQ(first.size(), 1u);
  // The result holds the first derivative as well, which is why two are expected and the new one
  // is at index 1.
  const std::vector<GObj*> both = Derive({first[0]});
  ASSERT_EQ(both.size(), 2u);
  GObj* second = both[1];
  EXPECT_EQ(second->genus, kExactDerivativeGenus);
  EXPECT_EQ(PointerList_At(second->parents, 0), first[0]);
  // x^3 gives 3x^2 and then 6x, so 12 at x = 2.
  EXPECT_NEAR(At(second, 2), 12, 1e-9);
}

TEST_F(DerivativeCommandTest, SeveralFunctionsAreOneUndoStep) {
  GObj* f = Function({}, "x ^ 2");
  GObj* g = Function({}, "sin x )");
  ASSERT_EQ(Derive({f, g}).size(), 2u);
  UndoRecord* record = nullptr;
  ASSERT_EQ(GetUndoRecord(&record, true), 0);
  // Named as derivatives, plural.
  EXPECT_EQ(record->displayCode, 0x70 + 1);

  // A single undo has to take away both derivatives; the loop below counts what is left.
  ASSERT_EQ(UndoOrRedo(true), 0);
  int derivatives = 0;
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) derivatives += o->constraint == kDerivativeRow;
  EXPECT_EQ(derivatives, 0);

  // Redo brings back both, exact, with the same definitions.
  ASSERT_EQ(UndoOrRedo(false), 0);
  std::vector<GObj*> back;
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder)
    if (o->constraint == kDerivativeRow) back.push_back(o);
  ASSERT_EQ(back.size(), 2u);
  for (GObj* d : back) EXPECT_EQ(d->genus, kExactDerivativeGenus);
  // Construction order survives the redo, so back[0] belongs to f, with 2x = 6 at 3, and back[1]
  // to g, with the cosine.
  EXPECT_NEAR(At(back[0], 3), 6, 1e-12);
  EXPECT_NEAR(At(back[1], 0.5), std::cos(0.5), 1e-12);
}

TEST_F(DerivativeCommandTest, CancellingKeepsTheApproximateDerivative) {
  // Cancelling at the third poll means the work has started and must be abandoned; the function
  // below is long enough to reach that poll.
  CancellingLongOperations operations(3);
  InstallLongOperationHost(&operations);
  GObj* f = Function({}, "x ^ 3 + sin x ) * x");
  const std::vector<GObj*> made = Derive({f});
  ASSERT_EQ(made.size(), 1u);
  GObj* d = made[0];
  EXPECT_EQ(d->genus, kApproximateDerivativeGenus);
  // Exactly 3: once told to stop, the operation does not ask again.
  EXPECT_EQ(operations.polls, 3);
  EXPECT_EQ(operations.ends, 1);
  EXPECT_EQ(Utf8(operations.message), Utf8(GetListString(19, 0)));
  EXPECT_EQ(Messages(136), 1);
  // The central difference of step 0.005.
  auto source = [](double x) { return x * x * x + std::sin(x) * x; };
  for (double x : {0.5, 2.0}) EXPECT_NEAR(At(d, x), (source(x + 0.005) - source(x - 0.005)) / 0.01, 1e-9);
  // The approximate definition calls the parent as F0 and knows nothing of its body, so it can
  // stand when the symbolic work is given up.
  EXPECT_EQ(InfixOf(d), Tokens("( F0 x + 0.005 ) - F0 x - 0.005 ) ) / 0.01"));
}

TEST_F(DerivativeCommandTest, ADerivativeThatDoesNotCompileStaysApproximate) {
  // (-8) ^ 0.3 has no real value (no odd root fits): it folds to a number
  // that prints as no digits at all, and the printed derivative does not
  // compile.
  GObj* f = Function({}, "( - 8 ) ^ 0.3 * x");
  const std::vector<GObj*> made = Derive({f});
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->genus, kApproximateDerivativeGenus);
  EXPECT_EQ(Messages(134), 1);
  // Asking for the exact form directly gives the same code as the return value, and the old
  // definition stays in place.
  EXPECT_EQ(RedefineDerivative(true, made[0], nullptr), 134);
  EXPECT_EQ(made[0]->genus, kApproximateDerivativeGenus);
}

TEST_F(DerivativeCommandTest, RadiansQuestionIsAskedOnceAndRemembered) {
  Units(kDistancePixels, kAngleDegrees);
  GObj* f = Function({}, "sin x )");
  // Only one answer is queued, for the one question this test expects.
  host_.messageAnswers = {false};
  const size_t before = host_.calls.size();
  ASSERT_EQ(Derive({f}).size(), 1u);
  EXPECT_EQ(Messages(144), 1);
  EXPECT_TRUE(RadiansQuestionDeclined());
  EXPECT_EQ(GetCurrentPreferences()->angleUnit, kAngleDegrees);
  // Declined: a second derivative of a trigonometric function does not ask.
  GObj* g = Function({}, "cos x )");
  // Two, because the derivative of the first function is still in the sketch.
  ASSERT_EQ(Derive({g}).size(), 2u);
  // The count runs over the whole test, so it stays at 1 when the second derivative does not ask.
  EXPECT_EQ(Messages(144), 1);
  EXPECT_GT(host_.calls.size(), before);
}

TEST_F(DerivativeCommandTest, RadiansQuestionAnsweredYesSwitchesTheSketch) {
  Units(kDistancePixels, kAngleDegrees);
  // One trigonometric term in a sum is enough to raise the question, and an inverse function
  // counts.
  GObj* f = Function({}, "x ^ 2 + Arctan x )");
  host_.messageAnswers = {true};
  ASSERT_EQ(Derive({f}).size(), 1u);
  EXPECT_EQ(Messages(144), 1);
  // A yes is not stored as a refusal; the sketch now being in radians is what leaves nothing to
  // ask.
  EXPECT_FALSE(RadiansQuestionDeclined());
  EXPECT_EQ(GetCurrentPreferences()->angleUnit, kAngleRadians);
}

TEST_F(DerivativeCommandTest, NoQuestionWithoutTrigonometryOrInRadians) {
  // The question needs both degrees and a trigonometric function. Each half of this test leaves
  // out one: x ^ 2 in degrees, then the tangent in radians.
  Units(kDistancePixels, kAngleDegrees);
  ASSERT_EQ(Derive({Function({}, "x ^ 2")}).size(), 1u);
  Units(kDistancePixels, kAngleRadians);
  ASSERT_EQ(Derive({Function({}, "tan x )")}).size(), 2u);
  EXPECT_EQ(Messages(144), 0);
}

// A function without infix tokens (one defined by data) has only the
// approximate derivative.
TEST_F(DerivativeCommandTest, FunctionWithoutExpressionStaysApproximate) {
  ValueObjectParams params;
  params.expressionClass = kFormFunctionOfX;
  GObj* data = Make(kFunctionRow, {}, &params);
  // Makes sure the function really has no tokens, since the rest of the test depends on it.
  ASSERT_EQ(ValueObjectOf(data)->tokenCount, 0u);
  const std::vector<GObj*> made = Derive({data});
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->genus, kApproximateDerivativeGenus);
  EXPECT_EQ(InfixOf(made[0]), Tokens("( F0 x + 0.005 ) - F0 x - 0.005 ) ) / 0.01"));
  EXPECT_EQ(Messages(134) + Messages(136), 0);
  // Unlike a derivative that fails to compile, which returns 134, a function without an expression
  // is no error: the call returns 0 and the definition stays approximate.
  EXPECT_EQ(RedefineDerivative(true, made[0], nullptr), 0);
  EXPECT_EQ(made[0]->genus, kApproximateDerivativeGenus);
}

TEST_F(DerivativeCommandTest, NothingSelectedMakesNothing) {
  Function({}, "x ^ 2");
  EXPECT_TRUE(Derive({}).empty());
  UndoRecord* record = nullptr;
  // A run with nothing to do must not leave an empty step in the history.
  EXPECT_EQ(GetUndoRecord(&record, true), kNothingToUndo);
}

// Redefining swaps the whole definition in and frees the old one.
TEST_F(DerivativeCommandTest, RedefineSwitchesBetweenExactAndApproximate) {
  GObj* f = Function({}, "x ^ 2");
  const std::vector<GObj*> made = Derive({f});
  ASSERT_EQ(made.size(), 1u);
  GObj* d = made[0];
  ASSERT_EQ(RedefineDerivative(false, d, nullptr), 0);
  EXPECT_EQ(d->genus, kApproximateDerivativeGenus);
  // For x^2 the central difference is exact apart from rounding: (1.005^2 - 0.995^2) / 0.01 = 0.02
  // / 0.01 = 2.
  EXPECT_NEAR(At(d, 1), 2, 1e-9);
  ASSERT_EQ(RedefineDerivative(true, d, nullptr), 0);
  EXPECT_EQ(d->genus, kExactDerivativeGenus);
  EXPECT_EQ(InfixOf(d), Tokens("2 * x"));
  // Each redefinition replaces the parent list, so going there and back leaves f as the one parent
  // and not a second entry for it.
  EXPECT_EQ(PointerList_Count(d->parents), 1u);
}

// The swap section exchanges definitions both ways and frees what it holds.
TEST_F(DerivativeCommandTest, ConstructionSwapGoesBothWays) {
  GObj* f = Function({}, "x ^ 2");
  GObj* g = Function({}, "x + 1");
  const std::vector<GObj*> made = Derive({f});
  ASSERT_EQ(made.size(), 1u);
  GObj* d = made[0];
  const std::vector<ExpressionToken> exact = InfixOf(d);

  // A section is a header with its entries straight behind it, so the entry has to be the next
  // member; count tells how many follow.
  struct {
    ConstructionSwapSection header;
    ConstructionSwapEntry entry;
  } section;
  section.header.count = 1;
  ConstructionSwapEntry& e = section.entry;
  e.object = d;
  e.row = kDerivativeRow;
  e.form = kFormFunctionOfX;
  const std::vector<ExpressionToken> other = Tokens("F0 x ) * 2");
  e.tokenCount = static_cast<uint32_t>(other.size());
  // Allocated on its own because the swap hands the array to the object, and whoever holds it last
  // frees it. The same goes for the parent list and the compiled form.
  e.tokens = new ExpressionToken[other.size()];
  std::copy(other.begin(), other.end(), e.tokens);
  e.parents = ParentList({g});
  e.compiled = new CompiledExpression;
  InfixExpression infix{kFormFunctionOfX, other};
  // Slot 0 is g, so F0 in the new tokens compiles to a call of g and agrees with the parent list
  // put in the entry.
  const SketchExpressionParents slots(&g, 1);
  CompileRequest request;
  request.parents = &slots;
  CompiledParents newParents;
  ASSERT_EQ(CompileExpression(infix, request, *e.compiled, newParents).result, kCompileOk);
  e.genus = kApproximateDerivativeGenus;
  e.precision = 3;

  // After this swap the object holds the entry's definition and the entry holds the object's old
  // one. The value at 2 is then (2 + 1) * 2 = 6.
  ASSERT_EQ(SwapConstructionUndo(&section.header, false), 0);
  EXPECT_EQ(PointerList_At(d->parents, 0), g);
  EXPECT_EQ(d->genus, kApproximateDerivativeGenus);
  EXPECT_NEAR(At(d, 2), 6, 1e-12);
  // The same section swapped again restores the exact definition, 2x, which is 4 at x = 2.
  ASSERT_EQ(SwapConstructionUndo(&section.header, true), 0);
  EXPECT_EQ(PointerList_At(d->parents, 0), f);
  EXPECT_EQ(d->genus, kExactDerivativeGenus);
  EXPECT_EQ(InfixOf(d), exact);
  EXPECT_NEAR(At(d, 2), 4, 1e-12);
  // After two swaps the section holds the definition it was built with, so freeing it leaves the
  // object's own alone. Since e refers into the section, the cleared pointers show through it.
  FreeConstructionUndo(&section.header);
  EXPECT_EQ(e.tokens, nullptr);
  EXPECT_EQ(e.compiled, nullptr);
}

}  // namespace
}  // namespace vgp::testing
