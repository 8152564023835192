// Plot Function through the execute table: one graph per selected function in
// one step, in the system that suits their forms and trigonometry, made when
// the sketch has none.

#include "VGPCore/interaction/calculate/plot_function_command.h"

#include <gtest/gtest.h>

#include "VGPCore/interaction/calculate/calculate_fixture.h"
#include "VGPCore/interaction/calculate/trigonometry_units.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"

namespace vgp::testing {
namespace {

// The helper packs the x and y trigonometry settings of a system into one value, so that a test
// compares both axes in one expectation.
class PlotFunctionCommandTest : public CalculateTest {
 protected:
  static TrigFlags Flags(const GObj* system) {
    TrigFlags f;
    CoordSystem_AxisTrigUnits(system, &f.x, &f.y);
    return f;
  }
};

TEST_F(PlotFunctionCommandTest, EachSelectedFunctionGetsAGraphInOneNewSystemAsOneStep) {
  GObj* f = Function({}, "x ^ 2");
  GObj* g = Function({}, "x + 1");
  Select({f, g});
  Run(kPlotFunctionExecute, 0x4000);
  ASSERT_EQ(Systems().size(), 1u);
  GObj* system = Systems()[0];
  const std::vector<GObj*> plots = WithRow(kFunctionPlotRow);
  ASSERT_EQ(plots.size(), 2u);
  std::vector<GObj*> plotted;
  // Each plot has its function as first parent and the system as second. The functions are
  // collected and searched for, so the order in which the plots were made does not matter.
  for (GObj* p : plots) {
    const std::vector<GObj*> parents = ParentsOfObject(p);
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[1], system);
    plotted.push_back(parents[0]);
    EXPECT_TRUE(p->defined);
    EXPECT_TRUE(Selected(p));
  }
  EXPECT_NE(std::find(plotted.begin(), plotted.end(), f), plotted.end());
  EXPECT_NE(std::find(plotted.begin(), plotted.end(), g), plotted.end());
  EXPECT_EQ(CoordinateSystemOf(system)->gridForm, kGridSquare);

  // A further plot uses the system that is there.
  GObj* h = Function({}, "x - 1");
  Select({h});
  Run(kPlotFunctionExecute, 0x4000);
  EXPECT_EQ(Systems().size(), 1u);
  ASSERT_EQ(WithRow(kFunctionPlotRow).size(), 3u);
  // The first undo takes back only the plot of h, 3 to 2, and the second takes those of f and g
  // together, 2 to 0. This relies on Function recording no undo step, since h was made between the
  // two runs.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(WithRow(kFunctionPlotRow).size(), 2u);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(WithRow(kFunctionPlotRow).empty());
}

TEST_F(PlotFunctionCommandTest, ASineInDegreesAsksOnceAndGetsTrigonometricXAxis) {
  Units(kDistancePixels, kAngleDegrees);
  GObj* f = Function({}, "sin x )");
  // The answer is queued before Run because the command asks its question while it runs.
  host_.messageAnswers.push_back(true);
  Select({f});
  Run(kPlotFunctionExecute, 0x4000);
  EXPECT_EQ(Messages(kTrigonometryMessage), 1);
  EXPECT_EQ(GetCurrentPreferences()->angleUnit, kAngleRadians);
  ASSERT_EQ(Systems().size(), 1u);
  EXPECT_EQ(Flags(Systems()[0]), (TrigFlags{1, 0}));
  EXPECT_EQ(WithRow(kFunctionPlotRow).size(), 1u);
}

TEST_F(PlotFunctionCommandTest, TheRequestFollowsFormsAndTrigonometryOfAllFunctions) {
  GObj* sine = Function({}, "sin x )");
  GObj* inverse = Function({}, "Arcsin x )");
  GObj* both = Function({}, "Arctan x ) * cos x )");
  GObj* polar = Function({}, "x", kFormPolarOfTheta);
  GObj* plain = Function({}, "x");
  struct Case {
    std::vector<GObj*> functions;
    SystemRequest request;
  };
  // Requests list form, x setting and y setting. An axis is set only when all functions of the
  // case want it: sine wants x, both wants x and y, so together they give {1, 1, 0}, while sine
  // and inverse share no axis. Form 0 needs polar functions alone; adding plain gives form 1.
  const Case cases[] = {
      {{sine}, {1, 1, 0}},          {{inverse}, {1, 0, 1}}, {{both}, {1, 1, 1}},         {{sine, both}, {1, 1, 0}},
      {{sine, inverse}, {1, 0, 0}}, {{polar}, {0, 0, 0}},   {{polar, plain}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const SystemRequest r = FunctionPlotRequest(c.functions);
    EXPECT_EQ(r.form, c.request.form);
    EXPECT_EQ(r.xSetting, c.request.xSetting);
    EXPECT_EQ(r.ySetting, c.request.ySetting);
  }
}

TEST_F(PlotFunctionCommandTest, APolarFunctionGetsAPolarSystem) {
  // The expression is a constant, so only the function's form can ask for the polar grid.
  GObj* r = Function({}, "2", kFormPolarOfTheta);
  Select({r});
  Run(kPlotFunctionExecute, 0x4000);
  ASSERT_EQ(Systems().size(), 1u);
  EXPECT_EQ(CoordinateSystemOf(Systems()[0])->gridForm, kGridPolar);
  ASSERT_EQ(WithRow(kFunctionPlotRow).size(), 1u);
}

TEST_F(PlotFunctionCommandTest, NothingSelectedPlotsNothing) {
  // A parameter is a value but not a function, so the command must not leave an unused system
  // behind either.
  GObj* value = Parameter(2);
  Select({value});
  Run(kPlotFunctionExecute, 0x4000);
  EXPECT_TRUE(Systems().empty());
  EXPECT_TRUE(WithRow(kFunctionPlotRow).empty());
}

}  // namespace
}  // namespace vgp::testing
