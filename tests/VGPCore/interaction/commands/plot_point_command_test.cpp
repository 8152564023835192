// Plot Points: the conversions between Cartesian and polar numbers when the
// dialog switches modes, the rows chosen by which fields hold measured
// values, the coordinate system found or made to show the point, and the
// command run through a scripted dialog.

#include "VGPCore/interaction/commands/plot_point_command.h"

#include <cmath>
#include <numbers>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "VGPCore/kinds/coordinates/coordinate_system_visibility.h"
#include "plot_command_fixture.h"

namespace vgp::testing {
namespace {

// Follows a PlotPointModel from typed numbers to a plotted point. PlotPoint_ModeChanged converts
// the numbers, PlotPoint_Row picks the constraint row, and PlotPoint_Apply finds, shows or makes a
// coordinate system and creates the point in it; the later tests reach the same result through the
// commands. Angles are read in the unit set in the sketch's preferences, so tests that depend on
// it set it first. Sketch y grows downwards, so an expected position subtracts y times the unit
// from the origin.
constexpr int32_t kDegrees = 1;
constexpr int32_t kRadians = 0;

class PlotPointTest : public PlotCommandTest {
 protected:
  static bool IsSystem(const GObj* o) { return CoordinateSystemOf(o) != nullptr; }
  // Rows 77 to 80 are the Cartesian ones and 81 to 84 the polar ones.
  static bool IsPlotted(const GObj* o) { return o->constraint >= 77 && o->constraint <= 84; }
  static GObj* Parent(const GObj* o, size_t i) { return static_cast<GObj*>(PointerList_At(o->parents, i)); }
  // A square system of 20 pixels per unit around (200, 150).
  GObj* System(int32_t form = kGridSquare) {
    GObj* system = CreateCoordinateSystem(0, form, 0, 0, false, false, nullptr, nullptr);
    EXPECT_NE(system, nullptr);
    return system;
  }
};

// The numbers a and b are given in the mode named by from; u and v are what they become in the
// other mode. In polar form the first number is the distance and the second the angle.
struct ConversionCase {
  const char* name;
  int32_t angleUnit;
  int32_t from;
  double a, b;
  double u, v;
};

TEST_F(PlotPointTest, SwitchingModesConvertsTheTypedNumbers) {
  const double pi = std::numbers::pi;
  // The expected angles follow the arctangent of y / x, plus 180 when x is negative and plus 360
  // when only y is: (-1, -1) gives 45 + 180 = 225 and (1, -1) gives -45 + 360 = 315. With x = 0
  // there is no quotient, and the sign of y alone chooses 90 or -90.
  const ConversionCase cases[] = {
      {"(1, 1) to polar in degrees", kDegrees, kPlotCartesian, 1, 1, std::sqrt(2.0), 45},
      {"(0, -2) is -90, not 270", kDegrees, kPlotCartesian, 0, -2, 2, -90},
      {"(0, 3) is 90", kDegrees, kPlotCartesian, 0, 3, 3, 90},
      {"(-1, 0) is 180", kDegrees, kPlotCartesian, -1, 0, 1, 180},
      {"(1, -1) turns once more", kDegrees, kPlotCartesian, 1, -1, std::sqrt(2.0), 315},
      {"(-1, -1) is 225", kDegrees, kPlotCartesian, -1, -1, std::sqrt(2.0), 225},
      {"(1, 1) in radians", kRadians, kPlotCartesian, 1, 1, std::sqrt(2.0), pi / 4},
      {"back from degrees", kDegrees, kPlotPolar, std::sqrt(2.0), 45, 1, 1},
      {"back from radians", kRadians, kPlotPolar, 2, pi / 2, 0, 2},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    sketch_->preferences.angleUnit = c.angleUnit;
    PlotPointModel model;
    // The previous mode says which form the numbers are in now; the conversion runs only when it
    // differs from the mode, and then brings the two level.
    model.previousMode = c.from;
    model.mode = c.from == kPlotCartesian ? kPlotPolar : kPlotCartesian;
    model.first.number = c.a;
    model.second.number = c.b;
    PlotPoint_ModeChanged(model);
    EXPECT_NEAR(model.first.number, c.u, 1e-9);
    EXPECT_NEAR(model.second.number, c.v, 1e-9);
    EXPECT_EQ(model.previousMode, model.mode);
    // Called again with no switch, nothing changes.
    PlotPoint_ModeChanged(model);
    EXPECT_NEAR(model.first.number, c.u, 1e-9);
  }
}

TEST_F(PlotPointTest, AFieldWithAMeasuredValueKeepsItAndOnlyTypedNumbersChange) {
  sketch_->preferences.angleUnit = kDegrees;
  GObj* three = Measured(3);
  PlotPointModel model;
  model.first.value = three;
  model.first.number = 99;  // not read while the value is there
  model.second.number = 4;
  model.mode = kPlotPolar;
  PlotPoint_ModeChanged(model);
  EXPECT_EQ(model.first.value, three);
  EXPECT_EQ(model.first.number, 99);
  // The angle uses the measured 3, atan(4 / 3) or about 53.13 degrees; reading the 99 would give
  // about 2.3. The distance, 5, is not stored, because the first field belongs to the measured
  // value.
  EXPECT_NEAR(model.second.number, std::atan(4.0 / 3) * 180 / std::numbers::pi, 1e-9);
  // An undefined value counts as 0.
  PlotPointModel undefined;
  undefined.first.value = Measured(5, false);
  undefined.second.number = 2;
  undefined.mode = kPlotPolar;
  PlotPoint_ModeChanged(undefined);
  // With x taken as 0 and y = 2 the angle is 90; the undefined object's 5 would have given about
  // 21.8.
  EXPECT_NEAR(undefined.second.number, 90, 1e-9);
}

TEST_F(PlotPointTest, TheRowFollowsTheModeAndTheMeasuredFields) {
  // The row is 77, plus 4 for polar, plus 2 when the first field is measured, plus 1 when the
  // second is: polar with only the first measured is 77 + 4 + 2 = 83.
  EXPECT_EQ(PlotPoint_Row(kPlotCartesian, false, false), 77);
  EXPECT_EQ(PlotPoint_Row(kPlotCartesian, false, true), 78);
  EXPECT_EQ(PlotPoint_Row(kPlotCartesian, true, false), 79);
  EXPECT_EQ(PlotPoint_Row(kPlotCartesian, true, true), 80);
  EXPECT_EQ(PlotPoint_Row(kPlotPolar, false, false), 81);
  EXPECT_EQ(PlotPoint_Row(kPlotPolar, false, true), 82);
  EXPECT_EQ(PlotPoint_Row(kPlotPolar, true, false), 83);
  EXPECT_EQ(PlotPoint_Row(kPlotPolar, true, true), 84);
}

TEST_F(PlotPointTest, ApplyKeepsTheSignsOfTheCoordinates) {
  GObj* system = System();
  const CoordinateSystemObject& grid = *CoordinateSystemOf(system);
  PlotPointModel model;
  model.first.number = -3;
  model.second.number = -2;
  GObj* point = PlotPoint_Apply(model);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->constraint, 77);
  // Typed numbers are not parents, so the system is the first parent here.
  EXPECT_EQ(Parent(point, 0), system);
  // A y of -2 lies two units below the origin, which is a larger sketch y.
  EXPECT_POINT_AT(point, grid.origin.x - 3 * grid.xUnit, grid.origin.y + 2 * grid.yUnit);
  EXPECT_EQ(Selection_Count(), 1u);
  EXPECT_EQ(sketch_->selectionHead, point);
}

TEST_F(PlotPointTest, MeasuredValuesBecomeParentsInFieldOrderBeforeTheSystem) {
  GObj* system = System();
  const CoordinateSystemObject& grid = *CoordinateSystemOf(system);
  GObj* x = Measured(2);
  PlotPointModel model;
  model.first.value = x;
  model.second.number = 1.5;
  GObj* point = PlotPoint_Apply(model);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->constraint, 79);
  EXPECT_EQ(Parent(point, 0), x);
  // Only x is an object; the typed 1.5 takes no place among the parents, so the system follows
  // directly at index 1.
  EXPECT_EQ(Parent(point, 1), system);
  EXPECT_POINT_AT(point, grid.origin.x + 2 * grid.xUnit, grid.origin.y - 1.5 * grid.yUnit);
}

TEST_F(PlotPointTest, APolarPointInDegreesIsStoredInRadians) {
  sketch_->preferences.angleUnit = kDegrees;
  GObj* system = System(kGridPolar);
  const CoordinateSystemObject& grid = *CoordinateSystemOf(system);
  PlotPointModel model;
  model.mode = kPlotPolar;
  model.first.number = 2;
  model.second.number = 90;
  GObj* point = PlotPoint_Apply(model);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->constraint, 81);
  // Apply converts the angle in the caller's model itself, so after the call the model no longer
  // holds the typed 90.
  EXPECT_NEAR(model.second.number, std::numbers::pi / 2, 1e-12);
  EXPECT_POINT_AT(point, grid.origin.x, grid.origin.y - 2 * grid.yUnit);
}

TEST_F(PlotPointTest, WithoutASystemOneIsMadeLargeEnoughToShowThePoint) {
  PlotPointModel model;
  model.first.number = -2000;  // far beyond the 20 units the window shows
  model.second.number = 1;
  GObj* point = PlotPoint_Apply(model);
  ASSERT_NE(point, nullptr);
  ASSERT_EQ(Count(&IsSystem), 1u);
  GObj* system = CurrentCoordinateSystem();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(CoordinateSystemOf(system)->gridForm, kGridRectangular);
  // Half the window's width, 200 pixels, has to cover 2000 units and a tenth more: 200 / 2200 is
  // about 0.091 pixels per unit. The point then lies about 182 pixels left of the origin, still
  // inside the window.
  EXPECT_NEAR(CoordinateSystemOf(system)->xUnit, 200.0 / 2200, 1e-9);
  // Plotted to the left, not mirrored.
  EXPECT_LT(PointPosition(point).x, CoordinateSystemOf(system)->origin.x);
  EXPECT_GE(PointPosition(point).x, 0);
}

TEST_F(PlotPointTest, ThePointAndTheSystemMadeOrShownForItAreOneUndoStep) {
  // The round that makes a system comes first, while the sketch is empty, which is why its undo is
  // expected to leave no objects at all.
  for (const bool hiddenFirst : {false, true}) {
    SCOPED_TRACE(hiddenFirst ? "a hidden system is shown" : "a system is made");
    GObj* hidden = nullptr;
    if (hiddenFirst) {
      hidden = System();
      ASSERT_EQ(SetCoordinateSystemShown(hidden, false), 0);
      // The mark is emptied and the history dropped, so Apply starts without a marked system and
      // the preparation adds nothing to the one undo step counted below.
      sketch_->marks[kMarkCoordinateSystem] = MarkEntry{};
      ClearUndoHistory(sketch_);
    }
    const size_t objects = ObjectCount();
    PlotPointModel model;
    model.first.number = 2;
    model.second.number = 3;
    GObj* point = PlotPoint_Apply(model);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(IsCoordinateSystemShown(CurrentCoordinateSystem()));
    EXPECT_EQ(UndoSteps(), 1u);
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(Count(&IsPlotted), 0u);
    if (hiddenFirst) {
      EXPECT_FALSE(IsCoordinateSystemShown(hidden));
      // Undo hides the system again but does not remove it, since it was there before the point.
      EXPECT_EQ(ObjectCount(), objects);
    } else {
      EXPECT_EQ(ObjectCount(), 0u);
    }
    ASSERT_EQ(UndoOrRedo(false), 0);
    EXPECT_EQ(Count(&IsPlotted), 1u);
    // Nothing is left to redo, so a single redo brought back the point together with the change to
    // the system.
    EXPECT_EQ(sketch_->redoHead, nullptr);
    // Taken back for the next round; freeing the history frees what it made.
    ASSERT_EQ(UndoOrRedo(true), 0);
    ClearUndoHistory(sketch_);
  }
}

// Two selected values are plotted directly by the construct command's recipe:
// the system it makes is sized by the values' absolute sizes, so that a big
// point lands in the window on its own side of the axes.
TEST_F(PlotPointTest, TwoSelectedBigValuesArePlottedInASystemThatShowsThem) {
  GObj* x = Measured(3000);
  GObj* y = Measured(-40);
  Select({x, y});
  Run(0, 108);
  ASSERT_EQ(Count(&IsPlotted), 1u);
  GObj* point = sketch_->selectionHead;
  ASSERT_NE(point, nullptr);
  // Both values are measured, so the row is 77 + 2 + 1 = 80 and the system comes third among the
  // parents.
  EXPECT_EQ(point->constraint, 80);
  EXPECT_EQ(Parent(point, 0), x);
  EXPECT_EQ(Parent(point, 1), y);
  GObj* system = CurrentCoordinateSystem();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(Parent(point, 2), system);
  const CoordinateSystemObject& grid = *CoordinateSystemOf(system);
  // The larger size sets the x unit: 3000 and a tenth more is 3300, and 200 / 3300 is about 0.061
  // pixels per unit. The point lands about 182 pixels right of the origin, within the 400-pixel
  // window.
  EXPECT_NEAR(grid.xUnit, 200.0 / 3300, 1e-9);
  const PointD at = PointPosition(point);
  EXPECT_GT(at.x, grid.origin.x);
  EXPECT_GT(at.y, grid.origin.y);  // a negative y lies below the x axis
  EXPECT_LE(at.x, 400);
  EXPECT_LE(at.y, 300);
  // The system and the point are one step.
  EXPECT_EQ(UndoSteps(), 1u);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Count(&IsPlotted), 0u);
  EXPECT_EQ(Count(&IsSystem), 0u);
}

TEST_F(PlotPointTest, AValueWithoutANumberLeavesTheRecipeTheSystemToUse) {
  Select({Measured(3000, false), Measured(2)});
  Run(0, 108);
  GObj* system = CurrentCoordinateSystem();
  ASSERT_NE(system, nullptr);
  // Not sized for 3000: the window's ordinary unit.
  EXPECT_GT(CoordinateSystemOf(system)->xUnit, 1.0);
  // Null values give no system back, and the count of one system further down shows that none was
  // made on the way.
  EXPECT_EQ(PlotPoint_SystemForValues(nullptr, nullptr), nullptr);
  // An existing system is taken as it is, however big the values.
  Select({Measured(5000), Measured(1)});
  Run(0, 108);
  EXPECT_EQ(Count(&IsSystem), 1u);
  ASSERT_NE(sketch_->selectionHead, nullptr);
  EXPECT_EQ(Parent(sketch_->selectionHead, 2), system);
}

TEST_F(PlotPointTest, TheCommandStartsFromTheGridAndPlotsWhatTheDialogLeaves) {
  GObj* system = System(kGridPolar);
  sketch_->preferences.angleUnit = kDegrees;
  PlotPointModel seen;
  dialogs_.script = [&](int kind, void* record, const DialogCompletion&) {
    EXPECT_EQ(kind, kDialogPlotPoint);
    auto& model = *static_cast<PlotPointModel*>(record);
    // Copied before the script overwrites the numbers, so the starting values can be checked
    // afterwards.
    seen = model;
    model.first.number = 3;
    model.second.number = 0;
    return true;
  };
  const size_t before = UndoSteps();
  // The constant is larger than the greatest int32_t, so it is written unsigned and cast, which
  // gives the lowest int32_t.
  Run(kPlotPointsExecute, static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(seen.mode, kPlotPolar);
  EXPECT_EQ(seen.first.number, 1);
  EXPECT_EQ(seen.second.number, 45);
  ASSERT_EQ(Count(&IsPlotted), 1u);
  EXPECT_EQ(UndoSteps(), before + 1);
  GObj* point = sketch_->selectionHead;
  // Angle 0 points along the positive x axis: three units to the right at the origin's height.
  EXPECT_POINT_AT(point, CoordinateSystemOf(system)->origin.x + 3 * CoordinateSystemOf(system)->xUnit,
                  CoordinateSystemOf(system)->origin.y);
  // Cancel makes nothing; an argument of another item runs no dialog.
  dialogs_.script = [](int, void*, const DialogCompletion&) { return false; };
  Run(kPlotPointsExecute, static_cast<int32_t>(0x80000000u));
  // Counted after the cancelled dialog, so the comparison below measures only the run with
  // argument 108.
  const size_t dialogsRun = dialogs_.kinds.size();
  EXPECT_NE(dialogs_.HelpLinkOfDialog(kDialogPlotPoint).find(u"/menus_graph_plotpoints.htm"), std::u16string::npos);
  Run(kPlotPointsExecute, 108);
  EXPECT_EQ(dialogs_.kinds.size(), dialogsRun);
  EXPECT_EQ(Count(&IsPlotted), 1u);
}

TEST_F(PlotPointTest, ApplyFromTheDialogPlotsAndClearsTheMeasuredFields) {
  System();
  GObj* x = Measured(1);
  dialogs_.script = [&](int, void* record, const DialogCompletion& done) {
    auto& model = *static_cast<PlotPointModel*>(record);
    model.first.value = x;
    model.applyRequest = 1;
    // The completion is called from inside the script, while the dialog still counts as open. It
    // plots because applyRequest is 1, then sets that back to 0 and empties the measured field,
    // leaving the model ready for another point.
    done(record, 0);
    EXPECT_EQ(model.applyRequest, 0);
    EXPECT_EQ(model.first.value, nullptr);
    // Answering Cancel means the command adds no point of its own, so the single point counted
    // below came from Apply.
    return false;  // closed with Cancel after Apply
  };
  Run(kPlotPointsExecute, static_cast<int32_t>(0x80000000u));
  ASSERT_EQ(Count(&IsPlotted), 1u);
  // Row 79 shows the point was made with x as a measured value, before the field was emptied.
  EXPECT_EQ(sketch_->selectionHead->constraint, 79);
}

}  // namespace
}  // namespace vgp::testing
