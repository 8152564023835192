// Plot Parametric Curve: the missing-function error, the fields filled by
// selection order, the mode and captions by the grid, the range put in order
// (an empty one makes nothing), and the range stored and remembered.

#include "VGPCore/interaction/commands/plot_curve_command.h"

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "plot_command_fixture.h"

namespace vgp::testing {
namespace {

class PlotCurveTest : public PlotCommandTest {
 protected:
  void SetUp() override {
    PlotCommandTest::SetUp();
    PlotCurve_ResetRememberedRange();
  }
  void TearDown() override {
    PlotCurve_ResetRememberedRange();
    PlotCommandTest::TearDown();
  }
  GObj* Function() { return StandInOf(kFunctionGenus, 0); }
  // Both rows count, so a check for no curves covers the Cartesian and the polar form alike.
  static bool IsCurve(const GObj* o) { return o->constraint == kParametricCurveRow || o->constraint == kPolarCurveRow; }
  static GObj* Parent(const GObj* o, size_t i) { return static_cast<GObj*>(PointerList_At(o->parents, i)); }
  // The dialog keeps what the command filled, sets the range and answers OK.
  void DialogSetsRange(double from, double to, PlotCurveModel* seen = nullptr) {
    // Captures by copy because the script runs after this function has returned. Only the pointer
    // in seen is copied, so the model it points to must outlive the command.
    dialogs_.script = [=](int kind, void* record, const DialogCompletion&) {
      EXPECT_EQ(kind, kDialogPlotCurve);
      auto& model = *static_cast<PlotCurveModel*>(record);
      // Copied before the range is overwritten, so the test sees the range the command offered.
      if (seen) *seen = model;
      model.range[0] = from;
      model.range[1] = to;
      return true;
    };
  }
};

TEST_F(PlotCurveTest, WithoutAShownFunctionTheCommandReportsIt) {
  GObj* hidden = Function();
  // The function stays in the sketch but is hidden, so the error must come from its not being
  // shown, not from its absence.
  hidden->visibility = kObjectHiddenByUser;
  DialogSetsRange(0, 1);
  Run(kPlotCurveExecute, 0);
  EXPECT_TRUE(dialogs_.kinds.empty());
  std::u16string text;
  ASSERT_TRUE(Error_GetText(155, text));
  ASSERT_FALSE(dialogs_.calls.empty());
  EXPECT_EQ(dialogs_.calls.back().rfind("ShowErrorMessage", 0), 0u);
  EXPECT_NE(dialogs_.calls.back().find(Utf8(text)), std::string::npos);
}

TEST_F(PlotCurveTest, TheEarlierSelectedFunctionIsXAndTheLaterY) {
  GObj* f = Function();
  GObj* g = Function();
  GObj* h = Function();
  // Three functions compete for two fields: the last two selected are taken, f before g, and h is
  // left out.
  Select({h, f, g});
  PlotCurveModel model = PlotCurve_InitialModel();
  EXPECT_EQ(model.functions[0], f);
  EXPECT_EQ(model.functions[1], g);
  EXPECT_EQ(model.mode, 1);
  EXPECT_EQ(model.captionItem, kCurveCaptionCartesian);
  EXPECT_EQ(model.rangeCaptionItem, kCurveRangeCaption);
  // The point is no function, so it fills no field and the second one stays null.
  Select({g, Point(1, 1)});
  model = PlotCurve_InitialModel();
  EXPECT_EQ(model.functions[0], g);
  EXPECT_EQ(model.functions[1], nullptr);
}

TEST_F(PlotCurveTest, AReversedRangeIsPutInOrderStoredAndRemembered) {
  GObj* f = Function();
  GObj* g = Function();
  Select({f, g});
  // Entered backwards on purpose: 1 to -2 must be stored as -2 to 1.
  DialogSetsRange(1, -2);
  const size_t before = UndoSteps();
  Run(kPlotCurveExecute, 0);
  ASSERT_EQ(Count(&IsCurve), 1u);
  GObj* curve = sketch_->selectionHead;
  ASSERT_TRUE(IsCurve(curve));
  EXPECT_EQ(curve->constraint, kParametricCurveRow);
  EXPECT_EQ(Parent(curve, 0), f);
  EXPECT_EQ(Parent(curve, 1), g);
  EXPECT_TRUE(CoordinateSystemOf(Parent(curve, 2)));
  EXPECT_EQ(PointArrayOf(curve)->rangeStart, -2);
  EXPECT_EQ(PointArrayOf(curve)->rangeEnd, 1);
  EXPECT_EQ(Selection_Count(), 1u);
  // The system made for it and the curve are one step.
  EXPECT_EQ(UndoSteps(), before + 1);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Count(&IsCurve), 0u);
  EXPECT_EQ(CurrentCoordinateSystem(), nullptr);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Count(&IsCurve), 1u);
  // The next dialog starts from that range.
  PlotCurveModel seen;
  DialogSetsRange(3, 3, &seen);
  Run(kPlotCurveExecute, 0);
  EXPECT_EQ(seen.range[0], -2);
  EXPECT_EQ(seen.range[1], 1);
  EXPECT_EQ(Count(&IsCurve), 1u);  // an empty range makes nothing
}

TEST_F(PlotCurveTest, OverAPolarGridTheCurveIsPolar) {
  // The grid has to exist before the command runs, since the model's mode and caption are chosen
  // from it.
  ASSERT_NE(CreateCoordinateSystem(0, kGridPolar, 0, 0, false, false, nullptr, nullptr), nullptr);
  GObj* f = Function();
  GObj* g = Function();
  Select({f, g});
  PlotCurveModel seen;
  DialogSetsRange(0, 6);
  // The init-capture copies the installed script before the assignment replaces it, so the wrapper
  // records the model and then lets the earlier script set the range.
  dialogs_.script = [&, inner = dialogs_.script](int kind, void* record, const DialogCompletion& done) {
    seen = *static_cast<PlotCurveModel*>(record);
    return inner(kind, record, done);
  };
  Run(kPlotCurveExecute, 0);
  EXPECT_EQ(seen.mode, 0);
  EXPECT_EQ(seen.captionItem, kCurveCaptionPolar);
  ASSERT_EQ(Count(&IsCurve), 1u);
  EXPECT_EQ(sketch_->selectionHead->constraint, kPolarCurveRow);
}

TEST_F(PlotCurveTest, CancelOrAMissingFunctionMakesNothing) {
  GObj* f = Function();
  Select({f});
  DialogSetsRange(0, 1);  // only x filled
  Run(kPlotCurveExecute, 0);
  dialogs_.script = [](int, void*, const DialogCompletion&) { return false; };
  Select({f, Function()});
  Run(kPlotCurveExecute, 0);
  EXPECT_EQ(Count(&IsCurve), 0u);
  // Both runs reached the dialog, so the first curve was stopped by the empty second field despite
  // the OK, and the second by the cancel alone.
  EXPECT_EQ(dialogs_.kinds.size(), 2u);
  EXPECT_NE(dialogs_.HelpLinkOfDialog(kDialogPlotCurve).find(u"/menus_graph_plotcurve.htm"), std::u16string::npos);
}

}  // namespace
}  // namespace vgp::testing
