// The grid items of the menu for the marked coordinate system: which forms
// its axes allow, which item is checked, the trigonometric item's text and
// the grid-points item's argument.

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/grid_form_change.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "interaction_fixture.h"

namespace vgp::testing {
namespace {

// Evaluates single rows of the grid menu, first in an empty sketch and then with a marked
// coordinate system. MarkedSystem builds an origin, two axes and the system through BuildWith and
// sets the system as the sketch's mark; StateOf then refreshes the command conditions and
// evaluates one row. No test hands the system to a row, so the mark must be set before StateOf is
// called. The state comes back by value, so a later change to the system shows only after another
// StateOf.
constexpr int32_t kPolarRow = 65;
constexpr int32_t kRectangularRow = 67;
constexpr int32_t kTrigonometricRow = 68;
constexpr int32_t kGridPointsRow = 148;

class GridMenuTest : public InteractionTest {
 protected:
  // Parameters reach a row either as a record behind data or as a parameter block list in block;
  // the unit point uses only the second way, the axes and the system only the first.
  GObj* BuildWith(int32_t row, std::initializer_list<GObj*> parents, void* data, ListHandle block = 0) {
    uint16_t flags = 0;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, List(parents), data, block, true, false, &flags);
    EXPECT_NE(object, nullptr);
    // Recomputed at once, so that the object is up to date before it serves as a parent of the
    // next one and before defined is read.
    if (object) RecomputeObject(object, nullptr, false);
    return object;
  }
  // An x axis by a unit point and a y axis by a value length: no square or
  // rectangular grid, unless both go by lengths.
  GObj* MarkedSystem(int32_t form, bool lengths) {
    GObj* origin = Point(200, 200);
    AxisParameters horizontal{1, 0};
    AxisParameters vertical{0, 0};
    GObj* x = nullptr;
    if (lengths) {
      GObj* a = Point(0, 0);
      GObj* b = Point(40, 0);
      x = BuildWith(67, {origin, Segment(a, b)}, &horizontal);
    } else {
      x = BuildWith(66,
                    {origin, BuildWith(kUnitPointXRow, {origin}, nullptr,
                                       MakeParameterBlockList(MakeSingleParameterBlock(40), 2))},
                    &horizontal);
    }
    // This segment runs from (0, 50) to (40, 50), as long as the one from (0, 0) to (40, 0), so
    // with lengths set both axes go by a length of 40.
    GObj* c = Point(0, 50);
    GObj* d = Point(40, 50);
    GObj* y = BuildWith(67, {origin, Segment(c, d)}, &vertical);
    CoordinateSystemParameters parameters{form, kGridLines};
    GObj* system = BuildWith(kCoordinateSystemRow, {x, y}, &parameters);
    EXPECT_EQ(system->defined, 1);
    EXPECT_TRUE(Marks_Set(kMarkCoordinateSystem, system, nullptr, false));
    return system;
  }
};

TEST_F(GridMenuTest, WithoutASystemTheItemsOnlyNeedASketch) {
  int32_t enabled = 0;
  const CommandState polar = StateOf(kPolarRow, &enabled);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(polar.executeIndex, 31);
  EXPECT_EQ(polar.argument, 0);
  EXPECT_EQ(polar.mode, kDisplayPlain);
  const CommandState points = StateOf(kGridPointsRow, &enabled);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(points.argument, 1);
}

TEST_F(GridMenuTest, TheFormsTheAxesAllowAreEnabledAndTheCurrentOneChecked) {
  struct MenuCase {
    const char* what;
    bool lengths;
    int32_t row;
    int32_t enabled;
    int16_t mode;
  };
  const std::vector<MenuCase> cases{
      {"polar is always allowed and checked", false, kPolarRow, 1, kDisplayCheck},
      {"a unit point and a length allow no rectangle", false, kRectangularRow, 0, kDisplayPlain},
      {"two lengths allow a rectangle", true, kRectangularRow, 1, kDisplayPlain},
  };
  for (const MenuCase& c : cases) {
    // Each case adds a further system to the same sketch and marks it. The form is polar
    // throughout, so only the polar row can expect a check; the rectangular row varies in enabled
    // alone.
    MarkedSystem(kGridPolar, c.lengths);
    int32_t enabled = -1;
    const CommandState state = StateOf(c.row, &enabled);
    EXPECT_EQ(enabled, c.enabled) << c.what;
    EXPECT_EQ(state.mode, c.mode) << c.what;
  }
}

TEST_F(GridMenuTest, TheTrigonometricItemFollowsTheAxesAndTheForm) {
  // Both axes go by lengths because the test later switches to the rectangular form, which a unit
  // point with a length would not allow.
  GObj* system = MarkedSystem(kGridPolar, true);
  int32_t enabled = 0;
  CommandState state = StateOf(kTrigonometricRow, &enabled);
  EXPECT_EQ(enabled, 1);
  // This 148 is the code of the item's text and has nothing to do with kGridPointsRow, which has
  // the same value. The text changes to 147 once the form is set.
  EXPECT_EQ(state.display, 148);
  EXPECT_EQ(state.argument, 3);
  EXPECT_EQ(state.mode, kDisplayPlain);
  ASSERT_EQ(CoordSystem_SetGridForm(system, false, 1, kGridRectangular, 1), 1);
  state = StateOf(kTrigonometricRow, &enabled);
  EXPECT_EQ(state.display, 147);
  EXPECT_EQ(state.mode, kDisplayCheck);
  // Written straight into the system's record; the next StateOf picks it up. The argument is now
  // 0, where it was 1 without a system, so the item turns the points off again.
  CoordinateSystemOf(system)->gridAppearance = kGridPoints;
  state = StateOf(kGridPointsRow, &enabled);
  EXPECT_EQ(state.mode, kDisplayCheck);
  EXPECT_EQ(state.argument, 0);
}

}  // namespace
}  // namespace vgp::testing
