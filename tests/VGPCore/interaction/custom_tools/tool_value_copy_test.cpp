// Values copied by a tool: a derivative is derived again from the function it
// lands on, and a caption written as an equation quotes the objects the
// givens were matched to.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../values/expressions/expression_fixtures.h"
#include "../../values/objects/value_sketch_fixture.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/commands/derivative_command.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/records/value_caption_seam.h"

namespace vgp::testing {
namespace {

// Copies single objects through Tool_CopyObject in a chosen creation mode and checks what the copy
// takes from its source and what from the supplied objects. A test builds sources and replacements
// in the same sketch, calls Map to number the sources and fill context_, then calls CopyIn to make
// and recompute one copy. The numbers on the objects and the mapping in context_ are shared state,
// so Map must come before CopyIn, and TearDown clears them. The caption cases at the end run
// through the same path.
constexpr int32_t kWrittenCaptionMode = 2;

class ToolValueCopyTest : public ValueSketchTest {
 protected:
  void TearDown() override {
    ToolApplication_Free(context_, false);
    // sources_ only borrows its pointers, so the tool numbers come off before the base class takes
    // the sketch down.
    for (GObj* s : sources_) s->givenIndex = -1;
    sketch_->creationContext = kCopyNormal;
    ValueSketchTest::TearDown();
  }
  // The sources take the tool indices 0, 1, ... in order, within the front
  // sketch; the first ones stand for the supplied objects.
  void Map(std::initializer_list<GObj*> sources, std::initializer_list<GObj*> supplied) {
    sources_ = sources;
    int32_t i = 0;
    for (GObj* s : sources) s->givenIndex = i++;
    context_.tool = sketch_;
    context_.objectCount = i;
    context_.slotCount = i;
    // Map({a, b, sum}, {x, y}) gives objectCount 3, givenCount 2 and firstStep 2: slots 0 and 1
    // hold x and y, and sum is the one step left to copy.
    context_.givenCount = static_cast<int32_t>(supplied.size());
    context_.firstStep = context_.givenCount;
    context_.keepsCreated = true;
    // There is one slot for each source, so supplied must not be longer than sources. Zeroing
    // leaves the slots from givenCount on blank until a copy is made.
    context_.mapping = static_cast<ToolMapping*>(CoreAlloc(sizeof(ToolMapping) * i, kAllocZero));
    int32_t k = 0;
    for (GObj* t : supplied) context_.mapping[k++] = ToolMapping{t, kMappedSupplied};
  }
  GObj* CopyIn(int32_t mode, GObj* source) {
    sketch_->creationContext = mode;
    GObj* made = nullptr;
    // A failed copy is recorded without leaving the function, so the creation mode is still put
    // back; callers check the returned pointer for null.
    EXPECT_EQ(Tool_CopyObject(context_, source, &made, false), 0);
    sketch_->creationContext = kCopyNormal;
    if (made) RecomputeObject(made, nullptr, false);
    return made;
  }
  GObj* Function(const std::string& text) {
    ValueObjectParams params;
    params.expressionClass = kFormFunctionOfX;
    params.tokens = Tokens(text);
    return Make(kFunctionRow, {}, &params);
  }
  static double At(const GObj* function, double x) {
    // Starting from NaN makes a later comparison fail if the evaluation reports success without
    // writing y.
    double y = std::nan("");
    EXPECT_TRUE(ValueObject_EvaluateAt(function, y, x));
    return y;
  }

  ToolApplication context_;
  std::vector<GObj*> sources_;
};

TEST_F(ToolValueCopyTest, ACopiedDerivativeIsDerivedAgainFromTheFunctionItLandsOn) {
  GObj* square = Function("x ^ 2");
  Selection_Clear();
  Selection_Add(square);
  CommandExecuteHandlerAt(kDerivativeExecute)(0);
  // The command hands nothing back, so its result is picked up as the sketch's last object and its
  // constraint is checked before use.
  GObj* derivative = sketch_->lastObject;
  ASSERT_EQ(derivative->constraint, kDerivativeRow);
  ASSERT_NEAR(At(derivative, 2), 4, 1e-12);
  GObj* cube = Function("x ^ 3");
  // square has index 0 and is replaced by cube; derivative has index 1 and is the step to be
  // copied.
  Map({square, derivative}, {cube});
  GObj* made = CopyIn(kCopyApplying, derivative);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(PointerList_At(made->parents, 0), cube);
  ToolApplication_Free(context_, true);
  // At x = 2 the derivative of the cube is 12, while a formula carried over from the square would
  // give 4.
  for (double x : {-1.0, 0.5, 2.0}) EXPECT_NEAR(At(made, x), 3 * x * x, 1e-9) << x;
  // The source keeps its own.
  EXPECT_NEAR(At(derivative, 2), 4, 1e-12);
}

// A pasted value keeps how its text looks: the caption's style, precision and
// display mode travel with the copy.
TEST_F(ToolValueCopyTest, AFreeCopyKeepsTheLookOfItsCaption) {
  GObj* a = FreeValue(Tokens("1"));
  GObj* b = FreeValue(Tokens("2"));
  GObj* sum = Calculation({a, b}, Tokens("P0 + P1"));
  ASSERT_NE(sum, nullptr);
  // The look is changed on the finished sum, not through its parents, so x and y cannot supply
  // these values and the copy has to take them from sum.
  sum->appearance.fields[kStyleSize] = 30;
  sum->appearance.fields[kStyleWeight] = 2;
  ValuePartOf(sum)->precision = 4;
  SetValueDisplayModeOf(sum, 1);
  GObj* x = FreeValue(Tokens("3"));
  GObj* y = FreeValue(Tokens("4"));
  Map({a, b, sum}, {x, y});
  GObj* made = CopyIn(kCopyPasting, sum);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->appearance, sum->appearance);
  EXPECT_EQ(ValuePartOf(made)->precision, 4);
  EXPECT_EQ(ValuePartOf(made)->displayMode, 1);
}

struct CaptionCase {
  int32_t mode;
  std::string caption;  // the caption the user wrote
  std::string expected;
};

class EquationCaptionTest : public ToolValueCopyTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(EquationCaptionTest, AnAppliedEquationCaptionQuotesTheMatchedGivens) {
  const CaptionCase& c = GetParam();
  GObj* a = FreeValue(Tokens("1"));
  GObj* b = FreeValue(Tokens("2"));
  ValueObjectParams params;
  // The formula counts its parents from 0 and the caption from 1: P0 and {1} both mean a, P1 and
  // {2} both mean b.
  params.tokens = Tokens("P0 + P1");
  params.displayMode = kWrittenCaptionMode;
  params.alternateCaption = CreateAsciiTextNode(nullptr, c.caption.c_str());
  GObj* sum = Make(kCalculationRow, {a, b}, &params);
  ASSERT_NE(sum, nullptr);
  GObj* x = FreeValue(Tokens("3"));
  GObj* y = FreeValue(Tokens("4"));
  // The expected captions quote these labels, so they are set before the copy is made.
  SetUserLabel(x, u"x1", false);
  SetUserLabel(y, u"y1", false);
  Map({a, b, sum}, {x, y});
  GObj* made = CopyIn(c.mode, sum);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(ValuePartOf(made)->alternateCaption, nullptr);
  EXPECT_EQ(PrintMfsPlainText(ValuePartOf(made)->alternateCaption, kMfsPrintPlain), c.expected);
  // Source and copy are both printed after the copying, so a caption shared between them and
  // rewritten in place would show up here.
  EXPECT_EQ(ValuePartOf(made)->displayMode, kWrittenCaptionMode);
  // The tool keeps its own caption.
  EXPECT_EQ(PrintMfsPlainText(ValuePartOf(sum)->alternateCaption, kMfsPrintPlain), c.caption);
}

// With two givens, {1} becomes x1 and {2} becomes y1 wherever they stand, while {9} matches no
// parent and stays as written. A caption that does not begin with an equals sign is left alone,
// and a lone equals sign has nothing to replace. Pasting keeps the placeholders even in an
// equation.
INSTANTIATE_TEST_SUITE_P(Cases, EquationCaptionTest,
                         ::testing::Values(CaptionCase{kCopyApplying, "={1}+{2}", "=x1+y1"},
                                           CaptionCase{kCopyApplying, "={2}-{1}*{9}", "=y1-x1*{9}"},
                                           CaptionCase{kCopyApplying, "s{1}", "s{1}"},
                                           CaptionCase{kCopyApplying, "=", "="},
                                           CaptionCase{kCopyPasting, "={1}+{2}", "={1}+{2}"}));

}  // namespace
}  // namespace vgp::testing
