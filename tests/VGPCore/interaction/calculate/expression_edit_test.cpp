// Editing a function's definition rebuilds the derivatives taken of it (and of
// them) and one undo puts every old definition back; the trigonometry question
// is asked once per run.

#include "VGPCore/interaction/calculate/expression_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/calculate/calculate_fixture.h"
#include "VGPCore/interaction/calculate/trigonometry_units.h"
#include "VGPCore/interaction/commands/derivative_command.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/values/objects/derivative_definition.h"

namespace vgp::testing {
namespace {

constexpr int32_t kEditFunctionArgument = 0x4003;
constexpr int32_t kEditCalculationArgument = 0x4002;

class ExpressionEditTest : public CalculateTest {
 protected:
  GObj* Derive(GObj* f) {
    Select({f});
    Run(kDerivativeExecute, 0x4000);
    GObj* made = nullptr;
    for (GObj* o : WithRow(kDerivativeRow)) {
      if (ParentsOfObject(o).at(0) == f) made = o;
    }
    EXPECT_NE(made, nullptr) << "no derivative made";
    return made;
  }
  // Edits the function (or with its argument another value) through the
  // calculator to the words.
  void EditTo(GObj* f, const std::string& words, int32_t argument = kEditFunctionArgument) {
    Select({f});
    ScriptCalculator(
        [words](CalculatorState& state) {
          state.tokens = Tokens(words);
          state.selectionStart = state.selectionEnd = state.tokens.size();
        },
        true);
    Run(kCalculateExecute, argument);
  }
};

TEST_F(ExpressionEditTest, DerivativesOfAnEditedFunctionFollowItAndOneUndoRestoresAll) {
  GObj* f = Function({}, "x ^ 2");
  GObj* g = Derive(f);
  ASSERT_NE(g, nullptr);
  GObj* h = Derive(g);
  ASSERT_NE(h, nullptr);
  const std::vector<ExpressionToken> gBefore = InfixOf(g);
  ASSERT_DOUBLE_EQ(At(g, 3), 6);
  ASSERT_DOUBLE_EQ(At(h, 3), 2);

  EditTo(f, "x ^ 3");
  EXPECT_DOUBLE_EQ(At(f, 2), 8);
  EXPECT_DOUBLE_EQ(At(g, 2), 12);
  EXPECT_DOUBLE_EQ(At(h, 2), 12);
  EXPECT_EQ(g->genus, kExactDerivativeGenus);
  EXPECT_NE(InfixOf(g), gBefore) << "the derivative's own definition was rebuilt";

  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(At(f, 2), 4);
  EXPECT_DOUBLE_EQ(At(g, 2), 4);
  EXPECT_DOUBLE_EQ(At(h, 2), 2);
  EXPECT_EQ(InfixOf(g), gBefore);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_DOUBLE_EQ(At(g, 2), 12);
  EXPECT_DOUBLE_EQ(At(h, 2), 12);
}

TEST_F(ExpressionEditTest, AFunctionThatOnlyCallsTheEditedOneKeepsItsDefinition) {
  GObj* f = Function({}, "x + 1");
  GObj* user = Function({f}, "F0 x ) * 2");
  const std::vector<ExpressionToken> before = InfixOf(user);
  EditTo(f, "x + 5");
  EXPECT_EQ(InfixOf(user), before);
  EXPECT_DOUBLE_EQ(At(user, 1), 12);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(At(user, 1), 4);
}

TEST_F(ExpressionEditTest, CollectingFindsDerivativesThroughOtherFunctionsInOrder) {
  GObj* f = Function({}, "x ^ 2");
  GObj* user = Function({f}, "F0 x ) + 1");
  GObj* d1 = Derive(f);
  GObj* d2 = Derive(user);
  GObj* d3 = Derive(d1);
  std::vector<ConstructionSwapEntry> entries;
  std::vector<GObj*> derivatives;
  ASSERT_TRUE(CollectDependentFunctions(f, entries, derivatives));
  ASSERT_EQ(derivatives.size(), 3u);
  // Each comes after the function it derives.
  const auto place = [&](GObj* o) { return std::find(derivatives.begin(), derivatives.end(), o); };
  EXPECT_NE(place(d2), derivatives.end());
  EXPECT_LT(place(d1), place(d3));
  ASSERT_EQ(entries.size(), 3u);
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].object, derivatives[i]);
    EXPECT_EQ(std::vector<ExpressionToken>(entries[i].tokens, entries[i].tokens + entries[i].tokenCount),
              InfixOf(derivatives[i]));
  }
  struct {
    ConstructionSwapSection header;
    ConstructionSwapEntry entries[3];
  } section;
  section.header.count = 3;
  std::copy(entries.begin(), entries.end(), section.entries);
  FreeConstructionUndo(&section.header);
}

// A new form resets the domains of the function's plots to the form's
// default; the same undo step puts back the definition and the domains the
// plots had.
TEST_F(ExpressionEditTest, ChangingAFunctionsFormResetsItsPlotsDomainsWithinTheUndoStep) {
  GObj* f = Function({}, "x + 1");
  GObj* system = TenPixelSystem();
  GObj* plot = Make(kFunctionPlotRow, {f, system});
  GObj* other = Make(kFunctionPlotRow, {Function({}, "x"), system});
  ASSERT_TRUE(plot && other);
  // The visible rectangle 0..400 spans x from -20 to 20.
  EXPECT_DOUBLE_EQ(PointArrayOf(plot)->rangeStart, -20);
  EXPECT_DOUBLE_EQ(PointArrayOf(plot)->rangeEnd, 20);
  PointArrayOf(plot)->rangeStart = -3;
  PointArrayOf(plot)->rangeEnd = 5;
  PointArrayOf(other)->rangeEnd = 7;

  struct Case {
    uint32_t form;
    double start;
    double end;
  };
  // x of y: the rectangle's 0..300 spans y from 15 down to -15; r of the
  // angle: one turn; the angle of r: 0 to the right edge's x.
  const Case cases[] = {
      {kFormFunctionOfY, 15, -15}, {kFormPolarOfTheta, 0, 2 * std::numbers::pi}, {kFormPolarOfRadius, 0, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    ExpressionDefinition definition;
    definition.infix.kind = c.form;
    definition.infix.tokens = Tokens("x + 2");
    ASSERT_EQ(CommitExpressionEdit(f, definition), 0);
    // The plot solver keeps the domain in ascending order.
    EXPECT_DOUBLE_EQ(PointArrayOf(plot)->rangeStart, std::min(c.start, c.end));
    EXPECT_DOUBLE_EQ(PointArrayOf(plot)->rangeEnd, std::max(c.start, c.end));
    EXPECT_EQ(PointArrayOf(other)->rangeEnd, 7) << "a plot of another function keeps its domain";
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(PointArrayOf(plot)->rangeStart, -3);
    EXPECT_EQ(PointArrayOf(plot)->rangeEnd, 5);
    EXPECT_EQ(ValueObjectOf(f)->expressionClass, kFormFunctionOfX);
    ASSERT_EQ(UndoOrRedo(false), 0);
    EXPECT_DOUBLE_EQ(PointArrayOf(plot)->rangeEnd, std::max(c.start, c.end));
    ASSERT_EQ(UndoOrRedo(true), 0);
  }
  // The same form keeps the domain.
  ExpressionDefinition definition;
  definition.infix.kind = kFormFunctionOfX;
  definition.infix.tokens = Tokens("x + 3");
  ASSERT_EQ(CommitExpressionEdit(f, definition), 0);
  EXPECT_EQ(PointArrayOf(plot)->rangeStart, -3);
  EXPECT_EQ(PointArrayOf(plot)->rangeEnd, 5);
}

TEST_F(ExpressionEditTest, AnEditThatDoesNotCompileLeavesTheFunction) {
  GObj* f = Function({}, "x + 1");
  ExpressionDefinition definition;
  definition.infix.kind = kFormFunctionOfX;
  definition.infix.tokens = Tokens("x + + 1");
  EXPECT_NE(CommitExpressionEdit(f, definition), 0);
  EXPECT_EQ(InfixOf(f), Tokens("x + 1"));
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
}

// What is built on an edited definition follows it in the same step: the
// plot's samples lie on the new graph, a calculation over an edited one takes
// its new value, and undo and redo take both back and forth.
TEST_F(ExpressionEditTest, PlotsAndCalculationsBuiltOnAnEditedDefinitionFollowIt) {
  GObj* f = Function({}, "x");
  GObj* system = TenPixelSystem();
  GObj* plot = Make(kFunctionPlotRow, {f, system});
  GObj* base = FreeValue(Tokens("3"));
  GObj* twice = Calculation({base}, Tokens("P0 * 2"));
  ASSERT_TRUE(plot && base && twice);

  // Every defined sample of the plot at its parameter t lies at the system's
  // picture of (t, slope * t).
  const auto expectOnLine = [&](double slope, const char* when) {
    SCOPED_TRACE(when);
    const PointArrayObject* array = PointArrayOf(plot);
    ASSERT_TRUE(array && array->samples);
    const auto* samples = reinterpret_cast<const PointLocusSample*>(array->samples);
    int defined = 0;
    double highest = 1e9;
    for (int32_t i = 0; i < array->sampleCount; ++i) {
      if (samples[i].state == 0) continue;
      ++defined;
      highest = std::min(highest, samples[i].y);
      EXPECT_NEAR(samples[i].x, 200 + 10 * samples[i].t, 1e-6);
      EXPECT_NEAR(samples[i].y, 150 - 10 * slope * samples[i].t, 1e-6) << "at t " << samples[i].t;
    }
    EXPECT_GT(defined, 2);
    // The bounds, which say where the plot is drawn and hit, take in the
    // highest sample with no more than the margins of the line and its ends.
    EXPECT_LE(plot->bounds.top, highest);
    EXPECT_GE(plot->bounds.top, highest - 20) << "the plot's bounds follow the graph";
  };
  expectOnLine(1, "before");

  EditTo(f, "2 * x");
  expectOnLine(2, "after the edit");
  EditTo(base, "5", kEditCalculationArgument);
  EXPECT_DOUBLE_EQ(ValuePartOf(twice)->value, 10);

  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(ValuePartOf(twice)->value, 6);
  ASSERT_EQ(UndoOrRedo(true), 0);
  expectOnLine(1, "after undo");
  ASSERT_EQ(UndoOrRedo(false), 0);
  expectOnLine(2, "after redo");
}

TEST_F(ExpressionEditTest, TrigonometryIsScannedAndTheQuestionAskedOnce) {
  struct Case {
    const char* words;
    bool trigonometry;
    bool inverse;
  };
  const Case cases[] = {{"sin x )", true, false},
                        {"Arctan x ) + cos x )", true, true},
                        {"Arcsin x )", false, true},
                        {"sqrt x )", false, false}};
  for (const Case& c : cases) {
    const std::vector<ExpressionToken> tokens = Tokens(c.words);
    const TrigonometryUse use = CheckTrigonometryUnits(tokens, kTrigonometryMessage);
    EXPECT_EQ(use.trigonometry, c.trigonometry) << c.words;
    EXPECT_EQ(use.inverse, c.inverse) << c.words;
  }
  // In radians nothing was asked.
  EXPECT_EQ(Messages(kTrigonometryMessage), 0);
  Units(kDistancePixels, kAngleDegrees);
  host_.messageAnswers.push_back(false);
  CheckTrigonometryUnits(Tokens("sin x )"), kTrigonometryMessage);
  CheckTrigonometryUnits(Tokens("cos x )"), kTrigonometryMessage);
  EXPECT_EQ(Messages(kTrigonometryMessage), 1);
  EXPECT_EQ(GetCurrentPreferences()->angleUnit, kAngleDegrees);
}

TEST_F(ExpressionEditTest, YesToTheQuestionSwitchesTheSketchToRadians) {
  Units(kDistancePixels, kAngleDegrees);
  host_.messageAnswers.push_back(true);
  ScriptCalculator(
      [](CalculatorState& state) {
        state.tokens = Tokens("sin x )");
        state.selectionStart = state.selectionEnd = state.tokens.size();
      },
      true);
  Run(kCalculateExecute, 0x8001);
  EXPECT_EQ(Messages(kTrigonometryMessage), 1);
  EXPECT_EQ(GetCurrentPreferences()->angleUnit, kAngleRadians);
  ASSERT_EQ(Functions().size(), 1u);
  EXPECT_DOUBLE_EQ(At(Functions()[0], std::numbers::pi / 2), 1);
}

}  // namespace
}  // namespace vgp::testing
