// Grid-form changes of coordinate systems and their undo: what each pair of
// axis constructions allows, how the y unit point is rebuilt, selected once
// and put back, the flag-only step, and a change refused when its undo step
// cannot be had.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/kinds/coordinates/grid_form_change.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"

namespace vgp::testing {
namespace {

class GridFormChangeTest : public CoordinateTest {
 protected:
  // The frame as the command lays it out: the tied unit point hidden by
  // construction.
  Frame SquareFrame() {
    Frame f = MakeFrame(200, 200, 50);
    SetObjectHidden(f.tied, kObjectHiddenBySystem, false);
    return f;
  }
  static int32_t Form(const GObj* system) { return CoordinateSystemOf(system)->gridForm; }
  static bool Selected(const GObj* o) { return o->nextSelected != kNoLink; }
  static int32_t Trig(const GObj* axis) { return AxisOf(axis)->trigonometric; }
};

TEST_F(GridFormChangeTest, SquareToRectangularFreesTheYUnitAndSelectsItOnce) {
  Frame f = SquareFrame();
  Selection_Add(f.origin);
  ASSERT_EQ(CoordSystem_SetGridForm(f.system, false, 0, kGridRectangular, 0), 1);
  EXPECT_EQ(Form(f.system), kGridRectangular);
  EXPECT_EQ(f.tied->constraint, kUnitPointTiedFreeRow);
  EXPECT_EQ(f.tied->visibility, kObjectShown);
  EXPECT_TRUE(Selected(f.tied));
  EXPECT_FALSE(Selected(f.origin));
  // Where it stood: 50 above the origin, now its own distance.
  EXPECT_POINT_AT(f.tied, 200, 150);
  Drag(f.tied, 200, 120);
  EXPECT_POINT_AT(f.tied, 200, 120);
  EXPECT_NEAR(CoordinateSystemOf(f.system)->yUnit, 80, 1e-9);

  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Form(f.system), kGridSquare);
  EXPECT_EQ(f.tied->constraint, kUnitPointTiedRow);
  EXPECT_EQ(f.tied->visibility, kObjectHiddenBySystem);
  // Tied to the x unit again.
  EXPECT_POINT_AT(f.tied, 200, 150);
  EXPECT_NEAR(CoordinateSystemOf(f.system)->yUnit, 50, 1e-9);
  Selection_Clear();
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(f.tied->constraint, kUnitPointTiedFreeRow);
  EXPECT_FALSE(Selected(f.tied));
}

// The y unit point's stored distance goes back as it was, to the last digit,
// and comes again on redo: worked out anew from where the point stands it
// would differ, and the document would not save as before.
TEST_F(GridFormChangeTest, UndoAndRedoGiveTheUnitPointItsStoredDistanceBack) {
  Frame f = SquareFrame();
  ParameterBlock block{};
  // A tied point keeps a distance it does not go by.
  ParameterBlock_SetDouble(block, 0, 37.795275590551178);
  ASSERT_TRUE(WriteParameterBlock(f.tied, block, 2));
  const auto distance = [&] {
    ParameterBlock now;
    EXPECT_TRUE(ReadParameterBlock(f.tied, now));
    return ParameterBlock_Double(now, 0);
  };
  ASSERT_EQ(CoordSystem_SetGridForm(f.system, false, 0, kGridRectangular, 0), 1);
  const double freed = distance();
  EXPECT_NEAR(freed, 50, 1e-9);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(distance(), 37.795275590551178);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(distance(), freed);
}

TEST_F(GridFormChangeTest, RectangularToSquareTiesAndHidesTheYUnit) {
  Frame f = SquareFrame();
  ASSERT_EQ(CoordSystem_SetGridForm(f.system, false, 0, kGridRectangular, 0), 1);
  Drag(f.tied, 200, 100);
  ASSERT_EQ(CoordSystem_SetGridForm(f.system, false, 0, kGridSquare, 0), 1);
  EXPECT_EQ(f.tied->constraint, kUnitPointTiedRow);
  EXPECT_EQ(f.tied->visibility, kObjectHiddenBySystem);
  EXPECT_POINT_AT(f.tied, 200, 150);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(f.tied->constraint, kUnitPointTiedFreeRow);
  EXPECT_EQ(f.tied->visibility, kObjectShown);
  EXPECT_POINT_AT(f.tied, 200, 100);
}

TEST_F(GridFormChangeTest, PolarNeverTouchesThePoint) {
  Frame f = SquareFrame();
  ASSERT_EQ(CoordSystem_SetGridForm(f.system, false, 0, kGridPolar, 0), 1);
  EXPECT_EQ(Form(f.system), kGridPolar);
  EXPECT_EQ(f.tied->constraint, kUnitPointTiedRow);
  EXPECT_EQ(f.tied->visibility, kObjectHiddenBySystem);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Form(f.system), kGridSquare);
}

TEST_F(GridFormChangeTest, TheAxesConstructionsDecideWhichFormsAreAllowed) {
  struct RuleCase {
    const char* what;
    int32_t xRow, yRow;
    bool polar, square, rectangular;
  };
  const std::vector<RuleCase> cases{
      {"unit point and length", 66, 67, true, false, false},
      {"two lengths", 67, 67, true, true, true},
      {"a circle and a length", 68, 67, true, true, false},
  };
  for (const RuleCase& c : cases) {
    GObj* origin = FreePoint(100, 100);
    auto axis = [&](int32_t row, bool horizontal) -> GObj* {
      if (row == 66) return Axis(66, {origin, Build(kUnitPointXRow, {origin}, Distance(40))}, horizontal);
      if (row == 67) return Axis(67, {origin, Value(40)}, horizontal);
      return Axis(68, {Circle(origin, FreePoint(140, 100))}, horizontal);
    };
    GObj* x = axis(c.xRow, true);
    GObj* y = axis(c.yRow, false);
    ASSERT_EQ(x->defined, 1) << c.what;
    ASSERT_EQ(y->defined, 1) << c.what;
    GObj* system = System(x, y, kGridPolar);
    ASSERT_NE(system, nullptr) << c.what;
    EXPECT_EQ(CoordSystem_SetGridForm(system, true, 0, kGridPolar, 0), 1) << c.what;
    EXPECT_EQ(CoordSystem_SetGridForm(system, true, 0, kGridSquare, 0), c.square ? 1 : 0) << c.what;
    EXPECT_EQ(CoordSystem_SetGridForm(system, true, 0, kGridRectangular, 0), c.rectangular ? 1 : 0) << c.what;
    // A query changes nothing; a refused change neither.
    EXPECT_EQ(CoordSystem_SetGridForm(system, false, 0, kGridRectangular, 0), c.rectangular ? 1 : 0) << c.what;
    EXPECT_EQ(Form(system), c.rectangular ? kGridRectangular : kGridPolar) << c.what;
  }
}

TEST_F(GridFormChangeTest, TheSameFormAndFlagsRecordNothingButAFlagChangeIsAStep) {
  Frame f = SquareFrame();
  EXPECT_EQ(CoordSystem_SetGridForm(f.system, false, 0, kGridSquare, 0), 1);
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
  ASSERT_EQ(CoordSystem_SetGridForm(f.system, false, 1, kGridSquare, 1), 1);
  EXPECT_EQ(Trig(f.xAxis), 1);
  EXPECT_EQ(Trig(f.yAxis), 1);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Trig(f.xAxis), 0);
  EXPECT_EQ(Trig(f.yAxis), 0);
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
}

TEST_F(GridFormChangeTest, AnAxisFlagOfASystemIsUndoneLikeAGridChange) {
  Frame f = SquareFrame();
  EXPECT_EQ(Axis_ChangeTrigUnits(f.yAxis, 0), 0);
  ASSERT_EQ(Axis_ChangeTrigUnits(f.yAxis, 1), 1);
  EXPECT_EQ(Trig(f.yAxis), 1);
  EXPECT_EQ(Trig(f.xAxis), 0);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Trig(f.yAxis), 0);
  // An axis of no system changes at once, with nothing to undo.
  GObj* origin = FreePoint(400, 400);
  GObj* lone = Axis(66, {origin, Build(kUnitPointXRow, {origin}, Distance(30))}, true);
  ASSERT_EQ(Axis_ChangeTrigUnits(lone, 1), 1);
  EXPECT_EQ(Trig(lone), 1);
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
}

TEST_F(GridFormChangeTest, AChangeWithoutRoomForItsUndoStepIsRefusedAndChangesNothing) {
  Frame f = SquareFrame();
  {
    FreeMemoryReserves();
    SetHeapRefusalHook([](size_t) { return true; });
    EXPECT_EQ(CoordSystem_SetGridForm(f.system, false, 0, kGridRectangular, 0), 0);
    SetHeapRefusalHook(nullptr);
    AllocateMemoryReserves();
  }
  EXPECT_EQ(Form(f.system), kGridSquare);
  EXPECT_EQ(f.tied->constraint, kUnitPointTiedRow);
  // The query still allows it.
  EXPECT_EQ(CoordSystem_SetGridForm(f.system, true, 0, kGridRectangular, 0), 1);
}

// What the blink saw of each system it was handed.
struct SeenFlash {
  GObj* system;
  int32_t visibility;
  int32_t form;
  GObj* workLink;
};
std::vector<SeenFlash> g_flashes;

// Notes the blink and hides the system again, as the blink does at its end.
void RecordFlash(GObj* system) {
  g_flashes.push_back({system, system->visibility, CoordinateSystemOf(system)->gridForm, system->workLink});
  SetObjectHidden(system, kObjectHiddenByUser, false);
}

// A change between polar and the other forms to a grid the user hid shows
// it fading out once, with the new form, and leaves it hidden; undo and redo
// do the same. Any other change passes without a blink.
TEST_F(GridFormChangeTest, AHiddenGridTurningPolarOrBackBlinksOnceAndStaysHidden) {
  struct Case {
    const char* name;
    int32_t from;
    int32_t to;
    int32_t visibility;
    bool blinks;
  };
  const Case cases[] = {
      {"hidden, rectangular to polar", kGridRectangular, kGridPolar, kObjectHiddenByUser, true},
      {"hidden, polar to square", kGridPolar, kGridSquare, kObjectHiddenByUser, true},
      {"hidden, square to rectangular", kGridSquare, kGridRectangular, kObjectHiddenByUser, false},
      {"shown, square to polar", kGridSquare, kGridPolar, kObjectShown, false},
  };
  struct FlashGuard {
    FlashGuard() { SetHiddenGridFlash(&RecordFlash); }
    ~FlashGuard() {
      SetHiddenGridFlash(nullptr);
      g_flashes.clear();
    }
  } guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame f = SquareFrame();
    if (c.from != kGridSquare) {
      ASSERT_EQ(CoordSystem_SetGridForm(f.system, false, 0, c.from, 0), 1);
    }
    SetObjectHidden(f.system, c.visibility, false);
    GObj* const link = f.origin;
    f.system->workLink = link;
    g_flashes.clear();
    ASSERT_EQ(CoordSystem_SetGridForm(f.system, false, 0, c.to, 0), 1);
    EXPECT_EQ(Form(f.system), c.to);
    EXPECT_EQ(f.system->visibility, c.visibility);
    ASSERT_EQ(g_flashes.size(), c.blinks ? 1u : 0u);
    if (c.blinks) {
      EXPECT_EQ(f.system->workLink, link) << "the system's chain is given back";
      EXPECT_EQ(g_flashes[0].system, f.system);
      EXPECT_EQ(g_flashes[0].visibility, kObjectShown);
      EXPECT_EQ(g_flashes[0].form, c.to);
      EXPECT_EQ(g_flashes[0].workLink, nullptr) << "the blink takes the system alone";
    }
    ASSERT_EQ(UndoOrRedo(true), 0);
    EXPECT_EQ(Form(f.system), c.from);
    EXPECT_EQ(f.system->visibility, c.visibility);
    ASSERT_EQ(g_flashes.size(), c.blinks ? 2u : 0u);
    if (c.blinks) {
      EXPECT_EQ(g_flashes[1].form, c.from);
    }
    f.system->workLink = nullptr;
  }
}

}  // namespace
}  // namespace vgp::testing
