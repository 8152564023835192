// Tab traversal: groups by type, the tour from the window's centre, wrapping and extending.

#include "VGPCore/interaction/keyboard/traversal.h"

#include <gtest/gtest.h>

#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/pointer_fixture.h"

namespace vgp::testing {
namespace {

// Drives Tab through HandleSketchKey, the sketch's own key entry, and reads the result back from
// the intrusive selection list, so these tests check order as well as membership.
class TraversalTest : public PointerTest {
 protected:
  std::vector<GObj*> SelectionNewestFirst() const {
    std::vector<GObj*> out;
    // The walk has to end on null and on kNoLink: kNoLink is what an unselected object holds in
    // nextSelected, so it must not be followed as a pointer.
    for (GObj* o = sketch_->selectionHead; o && o != kNoLink; o = o->nextSelected) out.push_back(o);
    return out;
  }
  static bool Tab(bool shift = false) { return HandleSketchKey(shift, kSketchKeyTab); }
};

TEST_F(TraversalTest, ObjectsFallIntoTheFirstGroupOfTheirType) {
  GObj* a = Point(100, 100);
  GObj* b = Point(200, 100);
  GObj* c = Point(150, 200);
  struct Case {
    GObj* object;
    int32_t group;
  };
  // Segment and line share group 2, so Tab steps between them as one kind of thing; points,
  // circles and polygons each answer a different group.
  const Case cases[] = {
      {a, 0}, {Segment(a, b), 2}, {Line(a, c), 2}, {Circle(a, b), 3}, {Polygon({a, b, c}), 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.object->genus);
    EXPECT_EQ(TraversalGroupOf(k.object), k.group);
  }
}

TEST_F(TraversalTest, TabWalksThePointsFromTheWindowsCentreToTheNearestNextAndWrapsRound) {
  // The window is (0, 0, 800, 600): its centre is (400, 300).
  GObj* far = Point(100, 100);
  GObj* next = Point(450, 300);
  // Distances from (400, 300) are about 1.4 here, 50 for next, 200 for third and 361 for far. The
  // creation order differs from this on purpose, so the tour cannot pass by following it.
  GObj* centre = Point(401, 299);
  GObj* third = Point(600, 300);
  // At x = 2000 this lies right of the 800 wide window, so the tour must pass it over. The ends of
  // the segment below, at x = -500 and 1300, are points too and stay out for the same reason.
  GObj* outside = Point(2000, 300);
  // A segment nearer the centre waits until the points' group is done.
  Segment(Point(-500, 290), Point(1300, 290));
  ASSERT_TRUE(Tab());
  EXPECT_EQ(SelectionNewestFirst(), std::vector<GObj*>{centre});
  const std::vector<GObj*> tour = {next, third, far};
  for (GObj* expected : tour) {
    ASSERT_TRUE(Tab());
    EXPECT_EQ(SelectionNewestFirst(), std::vector<GObj*>{expected});
  }
  ASSERT_TRUE(Tab());
  EXPECT_EQ(SelectionNewestFirst(), std::vector<GObj*>{centre});
  EXPECT_EQ(outside->nextSelected, kNoLink);
}

TEST_F(TraversalTest, ShiftTabKeepsTheObjectAndAddsItsSuccessor) {
  GObj* centre = Point(400, 300);
  GObj* next = Point(420, 300);
  Point(700, 500);
  Select({centre});
  // With Shift the old selection is kept and the successor is linked in at the head, which is why
  // next comes before centre in the expected list.
  ASSERT_TRUE(Tab(true));
  EXPECT_EQ(SelectionNewestFirst(), (std::vector<GObj*>{next, centre}));
}

TEST_F(TraversalTest, TheNewestSelectedObjectStepsWithinItsOwnGroup) {
  GObj* a = Point(100, 100);
  GObj* b = Point(700, 100);
  GObj* c = Point(700, 500);
  GObj* ab = Segment(a, b);
  GObj* bc = Segment(b, c);
  // The last object given becomes the newest, so ab, not a, decides the group in which Tab steps.
  Select({a, ab});
  ASSERT_TRUE(Tab());
  // From the segment the step goes to the other segment, not to a point.
  EXPECT_EQ(SelectionNewestFirst(), std::vector<GObj*>{bc});
}

TEST_F(TraversalTest, AnObjectOutsideTheWindowLeavesTheSelectionAndTabStops) {
  GObj* outside = Point(3000, 3000);
  Point(400, 300);
  Select({outside});
  // The key still counts as handled, but the visible point at (400, 300) is not selected in place
  // of the dropped one.
  ASSERT_TRUE(Tab());
  EXPECT_TRUE(SelectionNewestFirst().empty());
}

TEST_F(TraversalTest, AnObjectAloneInItsGroupStaysSelected) {
  GObj* only = Point(400, 300);
  Select({only});
  ASSERT_TRUE(Tab());
  EXPECT_EQ(SelectionNewestFirst(), std::vector<GObj*>{only});
}

}  // namespace
}  // namespace vgp::testing
