// New coordinate systems: their unit lengths from the distance unit and the
// extents to show, the six objects of a frame built from nothing, what the
// selection stands in for, one undo step or none, and showing and hiding a
// system with its origin and unit points.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "VGPCore/kinds/coordinates/coordinate_system_visibility.h"

namespace vgp::testing {
namespace {

using namespace coordinate_selection;

// A window 200 by 200 pixels: ten units of 10 pixels on each side.
constexpr Rect16 kWindow{0, 0, 200, 200};

// One row of the unit table: the unit length and form passed in, the extents to show, and what
// must come out. window says whether kWindow is passed; formAfter differs from form where a square
// grid has to give way.
struct UnitCase {
  const char* name;
  double unitPixels;
  int32_t form;
  double xExtent;
  double yExtent;
  bool window;
  double x;
  double y;
  int32_t formAfter;
};

// Extents are fitted with a tenth to spare into half the window, 100 pixels here: 50 needs 55
// units, so the unit shrinks to 100 / 55 = 1.82 pixels, while 5 needs 5.5 units and fits at the
// full 10. Without extents a unit of 1 becomes 10, and 0.5 becomes 50, not 5. For (200, 1) only x
// shrinks, to 100 / 220, and the grid turns rectangular.
TEST(CoordinateUnitLengthsTest, UnitsComeFromTheDistanceUnitAndShrinkToShowTheExtents) {
  const UnitCase cases[] = {
      {"pixels become ten", 1, kGridSquare, 0, 0, false, 10, 10, kGridSquare},
      {"a small unit grows tenfold", 0.5, kGridSquare, 0, 0, false, 50, 50, kGridSquare},
      {"centimetres stay", 37.8, kGridSquare, 0, 0, false, 37.8, 37.8, kGridSquare},
      {"(5, 1) fits already", 10, kGridSquare, 5, 1, true, 10, 10, kGridSquare},
      {"(50, 1): square, 55 units", 10, kGridSquare, 50, 1, true, 100.0 / 55, 100.0 / 55, kGridSquare},
      {"(200, 1): rectangular", 10, kGridSquare, 200, 1, true, 100.0 / 220, 10, kGridRectangular},
      {"(1, 200): rectangular upright", 10, kGridSquare, 1, 200, true, 10, 100.0 / 220, kGridRectangular},
      {"without a window the extents are ignored", 10, kGridSquare, 200, 1, false, 10, 10, kGridSquare},
      {"polar follows x only", 10, kGridPolar, 50, 500, true, 100.0 / 55, 100.0 / 55, kGridPolar},
      {"polar that fits", 10, kGridPolar, 5, 500, true, 10, 10, kGridPolar},
      {"a negative unit takes ten", -3, kGridSquare, 0, 0, false, 10, 10, kGridSquare},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two zeros stand for no extents, passed as null pointers; if either is set, both are passed.
    const bool extents = c.xExtent != 0 || c.yExtent != 0;
    const CoordinateUnits units =
        CoordSystem_UnitLengths(c.unitPixels, c.form, extents ? &c.xExtent : nullptr, extents ? &c.yExtent : nullptr,
                                c.window ? &kWindow : nullptr);
    EXPECT_NEAR(units.x, c.x, 1e-9);
    EXPECT_NEAR(units.y, c.y, 1e-9);
    EXPECT_EQ(units.form, c.formAfter);
  }
}

class CoordinateCreationTest : public CoordinateTest {
 protected:
  // A 400 by 300 window has its centre at (200, 150) with 200 pixels to the left and right, the
  // numbers that expected positions and units below are worked from.
  void SetUp() override {
    CoordinateTest::SetUp();
    sketch_->visibleRect = Rect16{0, 0, 400, 300};
    sketch_->view = &viewStandIn_;
  }
  // The view points at a member of this fixture, so it is cleared before the base class takes the
  // sketch down.
  void TearDown() override {
    sketch_->view = nullptr;
    CoordinateTest::TearDown();
  }
  // Parent order carries meaning: a system has its x axis at 0 and its y axis at 1. An axis built
  // on an origin point has that point at 0 and its unit point or segment at 1.
  static GObj* Parent(const GObj* o, size_t i) { return static_cast<GObj*>(PointerList_At(o->parents, i)); }
  // Follows the sketch's own chain, so the tests can check an object's place in the order as well
  // as the count.
  static std::vector<GObj*> Objects(const Sketch* sketch) {
    std::vector<GObj*> all;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) all.push_back(o);
    return all;
  }
  static size_t SelectedCount() { return Selection_Count(); }
  int viewStandIn_ = 0;
};

TEST_F(CoordinateCreationTest, FromNothingSixObjectsInOrderMakeOneUndoStep) {
  // The sixth argument asks for the undo step. The fourth names what to take from the selection; 0
  // there means that the whole frame is built new.
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, 0, true, true, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  const std::vector<GObj*> all = Objects(sketch_);
  ASSERT_EQ(all.size(), 6u);
  GObj* origin = all[0];
  EXPECT_EQ(origin->constraint, kFreeRow);
  EXPECT_EQ(origin->genus, 36);
  EXPECT_POINT_AT(origin, 200, 150);  // the window's centre
  EXPECT_EQ(all[1]->constraint, kUnitPointXRow);
  EXPECT_POINT_AT(all[1], 210, 150);  // ten pixels: the pixel unit raised to 10
  EXPECT_EQ(all[2]->constraint, kAxisByUnitPointRow);
  EXPECT_EQ(all[3]->constraint, kUnitPointTiedRow);
  // In a square grid this point only repeats the x unit, so it is hidden by the system and not by
  // the user. The difference counts when a hidden frame is shown again.
  EXPECT_EQ(all[3]->visibility, kObjectHiddenBySystem);
  EXPECT_POINT_AT(all[3], 200, 140);
  EXPECT_EQ(all[4]->constraint, kAxisByUnitPointRow);
  EXPECT_EQ(all[5], system);
  EXPECT_EQ(Parent(system, 0), all[2]);
  EXPECT_EQ(Parent(system, 1), all[4]);
  EXPECT_EQ(AxisOf(all[2])->horizontal, 1);
  EXPECT_EQ(AxisOf(all[4])->horizontal, 0);
  EXPECT_EQ(system->defined, 1);
  EXPECT_EQ(CoordinateSystemOf(system)->gridForm, kGridSquare);
  EXPECT_EQ(CoordinateSystemOf(system)->xUnit, 10);
  EXPECT_EQ(system->style[0], 0);  // the thinnest width
  EXPECT_EQ(system->style[1], 2);  // solid
  EXPECT_EQ(sketch_->marks[kMarkCoordinateSystem].object, system);
  EXPECT_GE(all[2]->label.level, 3);
  EXPECT_GE(all[4]->label.level, 3);

  // One undo empties the sketch and one redo brings all six back, so the whole build is a single
  // step. UndoOrRedo takes true for undo and answers 0 on success.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(sketch_->firstObject, nullptr);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Objects(sketch_).size(), 6u);
}

// A new system is a line grid with thin solid axes, whatever style the user
// chose for new objects: its kinds take a fixed default style.
TEST_F(CoordinateCreationTest, ANewSystemIsALineGridWithThinSolidAxesWhateverTheCurrentStyle) {
  // The preferences are global, so they are saved here and put back right after the call, before a
  // failed assertion can leave the test early.
  const PreferencesRecord saved = GlobalPreferences();
  GlobalPreferences().currentStyles[0] = 0;  // dotted lines
  GlobalPreferences().currentStyles[1] = 3;  // thick
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, 0, true, true, nullptr, nullptr);
  GlobalPreferences() = saved;
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(CoordinateSystemOf(system)->gridAppearance, kGridLines);
  for (GObj* axis : {Parent(system, 0), Parent(system, 1)}) {
    ASSERT_NE(AxisOf(axis), nullptr);
    EXPECT_EQ(axis->style[0], 1) << "thin";
    EXPECT_EQ(axis->style[1], 2) << "solid";
  }
}

TEST_F(CoordinateCreationTest, APublishedWindowCentresTheOriginWithoutAViewRecord) {
  sketch_->view = nullptr;
  // The centre is ((100 + 500) / 2, (50 + 250) / 2) = (300, 150). Half the width is 200 pixels,
  // and 50 units plus a tenth are 55, which gives 200 / 55 = 3.64 pixels.
  sketch_->visibleRect = Rect16{100, 50, 500, 250};
  const double xExtent = 50;
  const double yExtent = 1;
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, 0, false, false, &xExtent, &yExtent);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(CoordinateSystemOf(system)->origin.x, 300);
  EXPECT_EQ(CoordinateSystemOf(system)->origin.y, 150);
  EXPECT_NEAR(CoordinateSystemOf(system)->xUnit, 200.0 / 55, 1e-9);
  // Without any window the origin goes to (100, 100) at the plain unit.
  sketch_->visibleRect = Rect16{0, 0, 0, 0};
  GObj* plain = CreateCoordinateSystem(0, kGridSquare, 0, 0, false, false, &xExtent, &yExtent);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(CoordinateSystemOf(plain)->origin.x, 100);
  EXPECT_EQ(CoordinateSystemOf(plain)->origin.y, 100);
  EXPECT_EQ(CoordinateSystemOf(plain)->xUnit, 10);
}

// All six objects are still made; only the undo record is missing, so UndoOrRedo answers
// kNothingToUndo and leaves them in place.
TEST_F(CoordinateCreationTest, WithoutTheUndoFlagNoStepIsRecorded) {
  ASSERT_NE(CreateCoordinateSystem(0, kGridSquare, 0, 0, false, false, nullptr, nullptr), nullptr);
  EXPECT_EQ(SelectedCount(), 0u);
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
  EXPECT_EQ(Objects(sketch_).size(), 6u);
}

TEST_F(CoordinateCreationTest, TrigonometricFlagsAndARectangularFormReachTheAxesAndTheYUnit) {
  GObj* system = CreateCoordinateSystem(1, kGridRectangular, 0, 0, false, true, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  GObj* x = Parent(system, 0);
  GObj* y = Parent(system, 1);
  EXPECT_EQ(AxisOf(x)->trigonometric, 1);
  EXPECT_EQ(AxisOf(y)->trigonometric, 0);
  // In a rectangular grid y has a length of its own, so its unit point is shown, where the square
  // grid hides it.
  GObj* yUnit = Parent(y, 1);
  EXPECT_EQ(yUnit->constraint, kUnitPointTiedFreeRow);
  EXPECT_EQ(yUnit->visibility, kObjectShown);
  EXPECT_EQ(CoordinateSystemOf(system)->gridForm, kGridRectangular);
}

TEST_F(CoordinateCreationTest, ExtentsTooWideForASquareGridMakeItRectangular) {
  // 2000 units plus a tenth are 2200, and 200 / 2200 = 0.09 pixels per unit. On y, 1.1 units of 10
  // pixels take 11 of 150 pixels, so that unit stays at 10.
  const double xExtent = 2000;
  const double yExtent = 1;
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, 0, false, false, &xExtent, &yExtent);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(CoordinateSystemOf(system)->gridForm, kGridRectangular);
  EXPECT_NEAR(CoordinateSystemOf(system)->xUnit, 200.0 / 2200, 1e-9);
  EXPECT_NEAR(CoordinateSystemOf(system)->yUnit, 10, 1e-9);
}

TEST_F(CoordinateCreationTest, ASelectedPointIsTheOriginAndASegmentTheUnit) {
  GObj* a = FreePoint(50, 50);
  GObj* b = FreePoint(80, 90);
  // From (50, 50) to (80, 90) is 30 across and 40 down, so the segment is 50 long, the unit
  // expected on both axes.
  GObj* segment = Build(kSegmentRow, {a, b});
  GObj* origin = FreePoint(120, 220);
  Selection_Add(segment);
  Selection_Add(origin);
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, kOrigin | kXLength, true, true, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  GObj* x = Parent(system, 0);
  // This axis takes the point and the segment themselves as parents. With no x unit point to
  // follow, the y unit point hangs on the axis.
  EXPECT_EQ(x->constraint, 67);
  EXPECT_EQ(Parent(x, 0), origin);
  EXPECT_EQ(Parent(x, 1), segment);
  GObj* y = Parent(system, 1);
  GObj* yUnit = Parent(y, 1);
  EXPECT_EQ(yUnit->constraint, kUnitPointAxisRow);  // tied to the x axis
  EXPECT_EQ(Parent(yUnit, 0), x);
  EXPECT_NEAR(CoordinateSystemOf(system)->xUnit, 50, 1e-9);
  EXPECT_NEAR(CoordinateSystemOf(system)->yUnit, 50, 1e-9);
  EXPECT_EQ(CoordinateSystemOf(system)->origin.x, 120);
  // Undo takes away only what the command made.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Objects(sketch_).size(), 4u);
}

TEST_F(CoordinateCreationTest, TwoLengthsGiveARectangularGridTheFirstForY) {
  GObj* first = Build(kSegmentRow, {FreePoint(0, 0), FreePoint(30, 0)});
  GObj* second = Build(kSegmentRow, {FreePoint(0, 10), FreePoint(70, 10)});
  Selection_Add(first);
  Selection_Add(second);
  // Selection order decides: the first length, 30, goes to y and the second, 70, to x. Two
  // separate units do not fit a square grid, so the requested kGridSquare comes out rectangular.
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, kXLength | kYLength, false, true, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(CoordinateSystemOf(system)->gridForm, kGridRectangular);
  EXPECT_EQ(Parent(Parent(system, 0), 1), second);
  EXPECT_EQ(Parent(Parent(system, 1), 1), first);
  EXPECT_NEAR(CoordinateSystemOf(system)->xUnit, 70, 1e-9);
  EXPECT_NEAR(CoordinateSystemOf(system)->yUnit, 30, 1e-9);
}

TEST_F(CoordinateCreationTest, ACircleMakesAThreeStepFrame) {
  GObj* centre = FreePoint(100, 100);
  GObj* circle = Circle(centre, FreePoint(140, 130));
  Selection_Add(circle);
  const size_t before = Objects(sketch_).size();
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, kUnitCircle, false, true, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  // The two axes and the system are the only new objects. The circle gives both the origin and the
  // unit, its radius sqrt(40 * 40 + 30 * 30) = 50.
  EXPECT_EQ(Objects(sketch_).size(), before + 3);
  EXPECT_EQ(Parent(system, 0)->constraint, 68);
  EXPECT_EQ(Parent(Parent(system, 0), 0), circle);
  EXPECT_NEAR(CoordinateSystemOf(system)->xUnit, 50, 1e-9);
  EXPECT_EQ(CoordinateSystemOf(system)->origin.x, 100);
}

TEST_F(CoordinateCreationTest, TheUsersUnitPointHangsTheYUnitOnTheXAxis) {
  GObj* origin = FreePoint(100, 100);
  // The unit point lies 25 pixels from the origin, and the y unit must come out as the same 25.
  GObj* unit = FreePoint(125, 100);
  Selection_Add(origin);
  Selection_Add(unit);
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, kOrigin | kXUnitPoint, false, true, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(Parent(Parent(system, 0), 1), unit);
  EXPECT_EQ(system->defined, 1);
  EXPECT_NEAR(CoordinateSystemOf(system)->yUnit, 25, 1e-9);
}

TEST_F(CoordinateCreationTest, ASelectionWithoutWhatTheFlagsNeedBuildsNothing) {
  Selection_Add(FreePoint(10, 10));
  const size_t before = Objects(sketch_).size();
  // With one free point selected, each of these sets lacks something: a circle, a length, a second
  // point, two lengths. The undo flag is on, so the last check shows that a refused call leaves no
  // empty step behind.
  const uint32_t flags[] = {kUnitCircle, kXLength, kOrigin | kXUnitPoint, kXLength | kYLength};
  for (uint32_t f : flags) {
    SCOPED_TRACE(f);
    EXPECT_EQ(CreateCoordinateSystem(0, kGridSquare, 0, f, true, true, nullptr, nullptr), nullptr);
    EXPECT_EQ(Objects(sketch_).size(), before);
  }
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
}

TEST_F(CoordinateCreationTest, HidingTheSystemKeepsAnOriginThatOthersUse) {
  GObj* origin = FreePoint(100, 100);
  Selection_Add(origin);
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, kOrigin, false, true, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  GObj* x = Parent(system, 0);
  GObj* unit = Parent(x, 1);
  GObj* other = Build(kSegmentRow, {origin, FreePoint(0, 0)});
  // Creation needed the origin selected. From here the selection must hold just the segment and
  // the axis, so that the count shows which of them hiding drops.
  Selection_Clear();
  Selection_Add(other);
  Selection_Add(x);
  ASSERT_EQ(SetCoordinateSystemShown(system, false), 0);
  EXPECT_EQ(system->visibility, kObjectHiddenByUser);
  EXPECT_EQ(x->visibility, kObjectHiddenByUser);
  EXPECT_EQ(Parent(system, 1)->visibility, kObjectHiddenByUser);
  EXPECT_EQ(unit->visibility, kObjectHiddenByUser);
  EXPECT_EQ(origin->visibility, kObjectShown);  // the segment depends on it
  EXPECT_FALSE(IsCoordinateSystemShown(system));
  EXPECT_EQ(Selection_Count(), 1u);  // the segment stays selected, the axis went
  EXPECT_EQ(sketch_->selectionHead, other);
  // Showing brings back what the user's hide took, not the tied unit point.
  ASSERT_EQ(SetCoordinateSystemShown(system, true), 0);
  EXPECT_TRUE(IsCoordinateSystemShown(system));
  EXPECT_EQ(unit->visibility, kObjectShown);
  EXPECT_EQ(Parent(Parent(system, 1), 1)->visibility, kObjectHiddenBySystem);
  EXPECT_EQ(Selection_Count(), 1u);
  // Each was one undo step.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(system->visibility, kObjectHiddenByUser);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(system->visibility, kObjectShown);
  EXPECT_EQ(unit->visibility, kObjectShown);
}

TEST_F(CoordinateCreationTest, HidingTakesAnOriginOnlyUnitPointsDependOn) {
  GObj* system = CreateCoordinateSystem(0, kGridSquare, 0, 0, false, true, nullptr, nullptr);
  ASSERT_NE(system, nullptr);
  GObj* origin = Parent(Parent(system, 0), 0);
  // The axes have the origin as a parent as well, yet the answer is true: they do not count as
  // other users, or this origin would not be hidden with its system.
  EXPECT_TRUE(OnlyUnitPointsDepend(origin));
  ASSERT_EQ(SetCoordinateSystemShown(system, false), 0);
  EXPECT_EQ(origin->visibility, kObjectHiddenByUser);
  // Nothing left to hide: no step.
  EXPECT_EQ(SetCoordinateSystemShown(system, false), 0);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(origin->visibility, kObjectShown);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(sketch_->firstObject, nullptr);
}

TEST_F(CoordinateCreationTest, TheMarksCreateAShownCurrentSystemSizedForTheExtents) {
  int32_t changed = 0;
  // Allowed to create, the search makes a system in the empty sketch, makes it the current one and
  // reports that through changed.
  GObj* system = Marks_FindCoordinateSystem(kGridSquare, 0, 0, true, &changed, false, 100, 2);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(sketch_->marks[kMarkCoordinateSystem].object, system);
  // 200 pixels either side: 110 units across.
  EXPECT_NEAR(CoordinateSystemOf(system)->xUnit, 200.0 / 110, 1e-9);
  // A hidden one is shown again rather than made anew.
  ASSERT_EQ(SetCoordinateSystemShown(system, false), 0);
  // With the mark cleared, the hidden system has to be found among the sketch's objects and cannot
  // be taken from the current mark.
  sketch_->marks[kMarkCoordinateSystem] = MarkEntry{};
  EXPECT_EQ(Marks_FindCoordinateSystem(kGridSquare, 0, 0, true, &changed, false, 0, 0), system);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(IsCoordinateSystemShown(system));
}

}  // namespace
}  // namespace vgp::testing
