// Touch contacts: who may start a touch motion, the touch activity and the console line.

#include "VGPCore/interaction/touch/touch_contacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/pointer_fixture.h"

namespace vgp::testing {
namespace {

// A recording stand-in for the motion engine.
struct FakeMotion {
  // The object the motion was started on, then the last position it was given by StartMotion or
  // MoveMotion.
  GObj* object = nullptr;
  double x = 0, y = 0;
  bool stopped = false;
};
// Owns the records made by StartMotion until TearDown deletes them, so a test can still read a
// motion after its contact has been lifted.
std::vector<FakeMotion*> g_motions;
std::string g_console;
int g_flushes = 0;

// The returned pointer is the handle the other routines get back and cast. A contact moves one
// object, so any other count is a failure.
void* StartMotion(GObj* const* objects, int32_t count, double x, double y) {
  EXPECT_EQ(count, 1);
  g_motions.push_back(new FakeMotion{objects[0], x, y, false});
  return g_motions.back();
}
void MoveMotion(void* motion, double x, double y) {
  static_cast<FakeMotion*>(motion)->x = x;
  static_cast<FakeMotion*>(motion)->y = y;
}
// Sets a flag and frees nothing, because the tests read the record after the lift.
void StopMotion(void* motion) { static_cast<FakeMotion*>(motion)->stopped = true; }
bool Stopped(void* motion) { return static_cast<FakeMotion*>(motion)->stopped; }
void Flush() { ++g_flushes; }
// Appends without a separator, so a comparison of the whole text also checks the newline and would
// notice a second line.
void Console(const char* line) { g_console += line; }

class TouchContactsTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    SetTouchMotionRoutines({&StartMotion, &MoveMotion, &StopMotion, &Stopped, &Flush});
    SetConsoleLineSink(&Console);
    g_console.clear();
    g_flushes = 0;
  }
  // The contacts end while the fake routines are still installed, because ending an active one
  // calls StopMotion on its record. Deleting the records first would leave the contacts with
  // dangling handles.
  void TearDown() override {
    EndAllTouchContacts();
    SetTouchMotionRoutines({});
    SetConsoleLineSink(nullptr);
    for (FakeMotion* m : g_motions) delete m;
    g_motions.clear();
    PointerTest::TearDown();
  }
  // Counts by walking the list, independently of the TouchContactsDown() total, so the tests can
  // check one against the other.
  static size_t Contacts() {
    size_t n = 0;
    for (TouchContact* c = TouchContactList(); c; c = c->next) ++n;
    return n;
  }
};

TEST_F(TouchContactsTest, AContactWhileTheMouseIsIdleIsRecordedButMovesNothing) {
  Point(100, 100);
  Touch_Down(100, 100, 7);
  EXPECT_EQ(Contacts(), 1u);
  EXPECT_EQ(TouchContactsDown(), 1);
  EXPECT_TRUE(g_motions.empty());
  EXPECT_FALSE(AnyTouchContactActive());
  EXPECT_FALSE(ActivityRunning(activity::kTouch));
  EXPECT_TRUE(g_console.empty());
  Touch_Up(7, 100, 100);
  EXPECT_EQ(Contacts(), 0u);
  EXPECT_EQ(TouchContactsDown(), 0);
}

TEST_F(TouchContactsTest, ASecondContactOnAnObjectWhileTheMouseDragsStartsATouchMotionThatFollowsIt) {
  GObj* dragged = Point(100, 100);
  GObj* second = Point(400, 300);
  Select({dragged});
  Pointer().state = kPointerDraggingObjects;
  // The press is 0.4 off the point on each axis and must still find the object at (400, 300).
  Touch_Down(400.4, 299.6, 3);
  ASSERT_EQ(g_motions.size(), 1u);
  EXPECT_EQ(g_motions[0]->object, second);
  EXPECT_EQ(sketch_->selectionHead, second);
  EXPECT_EQ(second->nextSelected, nullptr);  // alone
  EXPECT_TRUE(ActivityRunning(activity::kTouch));
  EXPECT_EQ(g_console, "setting SecondaryTouchMotion_Modality state\n");
  Touch_Move(3, 420, 310);
  EXPECT_DOUBLE_EQ(g_motions[0]->x, 420);
  EXPECT_DOUBLE_EQ(g_motions[0]->y, 310);
  Touch_Up(3, 420, 310);
  EXPECT_TRUE(g_motions[0]->stopped);
  // Counted from SetUp, so the start, the move and the lift together flush once.
  EXPECT_EQ(g_flushes, 1);
  EXPECT_FALSE(ActivityRunning(activity::kTouch));
  Pointer().state = kPointerIdle;
}

TEST_F(TouchContactsTest, TheRotateAndDilateArrowsLetNoContactAct) {
  Point(400, 300);
  Pointer().state = kPointerDraggingObjects;
  for (int32_t tool : {kRotateArrowTool, kDilateArrowTool}) {
    ASSERT_TRUE(SelectTool(tool));
    // Set again so that a drag is in force at the touch, whatever the change of tool did to the
    // state.
    Pointer().state = kPointerDraggingObjects;
    // The tool number doubles as the contact id, so the second press is not taken for a repeat of
    // the first, which is still down.
    Touch_Down(400, 300, tool);
    EXPECT_TRUE(g_motions.empty());
  }
  Pointer().state = kPointerIdle;
}

TEST_F(TouchContactsTest, AContactOnEmptySpaceStaysInactiveAndARepeatedDownChangesNothing) {
  Point(400, 300);
  Pointer().state = kPointerDraggingObjects;
  Touch_Down(50, 500, 1);
  EXPECT_TRUE(g_motions.empty());
  // This position holds a point and the mouse is dragging, so a new id would start a motion here.
  Touch_Down(400, 300, 1);  // the same id again
  EXPECT_TRUE(g_motions.empty());
  EXPECT_EQ(Contacts(), 1u);
  Pointer().state = kPointerIdle;
}

TEST_F(TouchContactsTest, LiftingTheLastActiveContactEndsTheTouchActivityWhileInactiveOnesStayDown) {
  Point(400, 300);
  Point(600, 300);
  Pointer().state = kPointerDraggingObjects;
  Touch_Down(400, 300, 1);
  Pointer().state = kPointerIdle;
  // An active contact lets the next one act too.
  Touch_Down(600, 300, 2);
  // Nothing lies at (50, 50): three contacts are now down but only two motions exist.
  Touch_Down(50, 50, 3);
  ASSERT_EQ(g_motions.size(), 2u);
  Touch_Up(1, 400, 300);
  EXPECT_TRUE(ActivityRunning(activity::kTouch));
  Touch_Up(2, 600, 300);
  EXPECT_FALSE(ActivityRunning(activity::kTouch));
  EXPECT_EQ(Contacts(), 1u);
  EXPECT_TRUE(TouchList_Find(3) != nullptr);
}

TEST_F(TouchContactsTest, AbortingThePointerEndsEveryContactAndStopsTheirMotions) {
  Point(400, 300);
  Pointer().state = kPointerDraggingObjects;
  Touch_Down(400, 300, 1);
  // The mouse's own contact is in the same list. It lands on empty space and so adds no motion to
  // the one expected below.
  Touch_Down(10, 10, kMouseContactId);
  EXPECT_TRUE(IsMouseContactDown());
  Pointer().state = kPointerIdle;
  AbortPointerState();
  EXPECT_EQ(Contacts(), 0u);
  EXPECT_EQ(TouchContactsDown(), 0);
  ASSERT_EQ(g_motions.size(), 1u);
  EXPECT_TRUE(g_motions[0]->stopped);
  EXPECT_FALSE(ActivityRunning(activity::kTouch));
}

// The contacts live on the stack, so the pops must empty the list before the test returns.
// Otherwise TearDown would walk into dead objects.
TEST_F(TouchContactsTest, ListPrimitivesKeepTheNewestFirst) {
  TouchContact a{1}, b{2}, c{3};
  TouchList_Push(&a);
  TouchList_Push(&b);
  TouchList_Push(&c);
  EXPECT_EQ(TouchContactList(), &c);
  TouchList_Remove(&b);
  EXPECT_EQ(c.next, &a);
  EXPECT_EQ(TouchList_Find(2), nullptr);
  EXPECT_EQ(TouchList_Pop(), &c);
  EXPECT_EQ(TouchList_Pop(), &a);
  EXPECT_EQ(TouchList_Pop(), nullptr);
}

}  // namespace
}  // namespace vgp::testing
