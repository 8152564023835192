// Marks: slots that take objects of their type, groups, measurements, the chosen centre, mirror and coordinate system.

#include "VGPCore/construction/graph/marks.h"

#include <gtest/gtest.h>

#include <numbers>

#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/names_fixture.h"

namespace vgp::testing {
namespace {

// Fills, empties and queries the mark slots of one sketch and checks what follows from each
// change. Setting a slot can complete a group, whose head slot then becomes present, and can
// switch the sketch's parameter defaults and the bits in an object's flagMarks. Queries either
// read a slot or, when nothing is marked, choose a suitable object and mark it. Objects leave
// their slots by unsetting, by deletion that undo can reverse, or by a direct state change. The
// fixture's kinds_ records feedback and requests, and supplies origins and axis settings.
class MarksTest : public NamesTest {
 protected:
  MarkEntry& Slot(int32_t s) { return sketch_->marks[s]; }
  ParameterDefaults& Defaults() { return sketch_->parameterDefaults; }
  void Delete(GObj* o) {
    // A link left over from earlier work must not go along into DeleteObjects.
    o->workLink = nullptr;
    // A failed ASSERT returns from this helper alone, and the calling test carries on.
    ASSERT_EQ(DeleteObjects(o), 0);
  }
  GObj* Segment() { return Build(kSegmentRow, {Point(0, 0), Point(10, 10)}); }
};

TEST_F(MarksTest, ASlotTakesOnlyObjectsOfItsType) {
  GObj* s = Segment();
  GObj* p = Point();
  // A refused object leaves the slot as it was, here empty.
  EXPECT_FALSE(Marks_Set(kMarkCentre, s, nullptr, false));
  EXPECT_EQ(Slot(kMarkCentre).object, nullptr);
  // Heads hold no object of their own.
  EXPECT_FALSE(Marks_Set(kMarkVector, p, nullptr, false));
  EXPECT_TRUE(Marks_Set(kMarkCentre, p, nullptr, false));
  EXPECT_EQ(Slot(kMarkCentre).state, kMarkPresent);
  EXPECT_TRUE(p->flagMarks & kHeldInMarkSlot);
  EXPECT_TRUE(Marks_Set(kMarkMirror, s, nullptr, false));
  // A point marked elsewhere keeps bit 15 until its last slot lets go.
  EXPECT_TRUE(Marks_Set(19, p, nullptr, false));
  Marks_Unset(kMarkCentre);
  EXPECT_TRUE(p->flagMarks & kHeldInMarkSlot);
  Marks_Unset(19);
  EXPECT_FALSE(p->flagMarks & kHeldInMarkSlot);
}

TEST_F(MarksTest, TheSecondPointOfAVectorCompletesIt) {
  GObj* p = Point();
  GObj* q = Point();
  Marks_Set(kMarkVectorStart, p, nullptr, false);
  // One member is not enough: the head stays empty until both ends are set.
  EXPECT_EQ(Slot(kMarkVector).state, kMarkEmpty);
  EXPECT_FALSE(Marks_IsSet(kMarkVector));
  Marks_Set(kMarkVectorEnd, q, nullptr, true);
  // The head takes the start point, not the point whose marking completed the group.
  EXPECT_EQ(Slot(kMarkVector).object, p);
  EXPECT_EQ(Slot(kMarkVector).state, kMarkPresent);
  EXPECT_TRUE(Marks_IsSet(kMarkVectorStart));
  // Both defaults follow the head: 2 and 2 while the vector is complete, 1 and 0 once it is lost.
  EXPECT_EQ(Defaults().translationMode, 2);
  EXPECT_EQ(Defaults().translationCompanion, 2);
  // Two marks were set but just the second asked for feedback, and that one entry shows both ends.
  ASSERT_EQ(kinds_.feedback.size(), 1u);
  EXPECT_EQ(kinds_.feedback[0], (std::vector<GObj*>{p, q}));

  // Deleting the first point leaves the mark waiting in the undo history.
  Delete(p);
  EXPECT_EQ(Slot(kMarkVectorStart).object, p);
  // In state 1 the slot still holds its pointer so that undo can bring the mark back. Marks_Get
  // answers null meanwhile, so a non-null slot object does not by itself mean a usable mark.
  EXPECT_EQ(Slot(kMarkVectorStart).state, 1);
  EXPECT_EQ(Slot(kMarkVector).state, 1);
  EXPECT_EQ(Slot(kMarkVector).object, nullptr);
  EXPECT_EQ(Defaults().translationMode, 1);
  EXPECT_EQ(Defaults().translationCompanion, 0);
  EXPECT_EQ(Marks_Get(true, kMarkVectorStart), nullptr);
  // Undo restores the head, the defaults and the held bit together with the point.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Slot(kMarkVector).state, kMarkPresent);
  EXPECT_EQ(Slot(kMarkVector).object, p);
  EXPECT_EQ(Defaults().translationMode, 2);
  EXPECT_TRUE(p->flagMarks & kHeldInMarkSlot);
}

TEST_F(MarksTest, UnsettingAMemberLeavesTheHeadUntilTheGroupIsUpdated) {
  GObj* p = Point();
  GObj* q = Point();
  Marks_Set(kMarkVectorStart, p, nullptr, false);
  Marks_Set(kMarkVectorEnd, q, nullptr, false);
  Marks_Unset(kMarkVectorStart);
  EXPECT_EQ(Slot(kMarkVectorStart).object, nullptr);
  // Unsetting a member does not look at its group, so the head is out of step with its members for
  // now.
  EXPECT_EQ(Slot(kMarkVector).state, kMarkPresent);
  // The next update of the group empties it entirely.
  Marks_Set(kMarkVectorEnd, Point(), nullptr, false);
  // The head was present but the start is missing, so even the point just placed in the end slot
  // is dropped. A first point set while the head is empty, by contrast, stays and waits for its
  // partner.
  EXPECT_EQ(Slot(kMarkVector).state, kMarkEmpty);
  EXPECT_EQ(Slot(kMarkVectorEnd).object, nullptr);
  EXPECT_FALSE(q->flagMarks & kHeldInMarkSlot);
  EXPECT_EQ(Defaults().translationMode, 1);
}

TEST_F(MarksTest, AMarkedAngleMeasurementForgetsTheOtherAngles) {
  GObj* a = Point();
  GObj* b = Point();
  GObj* c = Point();
  Marks_Set(6, a, nullptr, false);
  Marks_Set(kMarkAngleVertex, b, nullptr, false);
  Marks_Set(8, c, nullptr, false);
  EXPECT_TRUE(Marks_IsSet(kMarkAngleByPoints));
  EXPECT_EQ(Defaults().markedAngle[0], 1);
  // This head answers the vertex, the middle one of the three points, whereas the vector's head
  // holds its first.
  EXPECT_EQ(Marks_Get(false, kMarkAngleByPoints), b);
  GObj* measurement = Free(7, 44);
  Marks_Set(kMarkAngleMeasurement, measurement, nullptr, false);
  // The loop spans the slots of both other ways to mark an angle, by points and by lines.
  for (int32_t s = 5; s <= 11; ++s) EXPECT_EQ(Slot(s).object, nullptr) << s;
  EXPECT_EQ(Slot(kMarkAngleByPoints).state, kMarkEmpty);
  EXPECT_FALSE(b->flagMarks & kHeldInMarkSlot);
  EXPECT_EQ(Defaults().markedAngle[0], 1);
  EXPECT_EQ(Defaults().markedAngle[1], 1);
  // The two-line angle in turn forgets the measurement.
  Marks_Set(10, Segment(), nullptr, false);
  // One line does not make an angle yet, so the measurement holds until the second line completes
  // the pair.
  EXPECT_EQ(Slot(kMarkAngleMeasurement).object, measurement);
  Marks_Set(11, Segment(), nullptr, false);
  EXPECT_EQ(Slot(kMarkAngleMeasurement).object, nullptr);
  EXPECT_TRUE(Marks_IsSet(kMarkAngleByLines));
  // Ratios are a family of their own.
  Marks_Set(kMarkRatioValue, Free(7, 46), nullptr, false);
  EXPECT_TRUE(Marks_IsSet(kMarkAngleByLines));
  EXPECT_EQ(Defaults().markedRatio, 1);
}

TEST_F(MarksTest, ASecondDistanceMovesTheFormerOneToTheFirstSlot) {
  GObj* d1 = Free(7, 43);
  GObj* d2 = Free(7, 43);
  Marks_Set(kMarkSecondDistance, d1, nullptr, false);
  // With the first slot empty, the distance fills both.
  EXPECT_EQ(Slot(kMarkDistance).object, d1);
  EXPECT_EQ(Slot(kMarkSecondDistance).object, d1);
  // d1 fills both slots at this point. It stays in the first while d2 takes the second.
  Marks_Set(kMarkSecondDistance, d2, d2, true);
  EXPECT_EQ(Slot(kMarkDistance).object, d1);
  EXPECT_EQ(Slot(kMarkSecondDistance).object, d2);
  EXPECT_EQ(Defaults().markedDistance[0], 1);
  EXPECT_EQ(Defaults().markedDistance[1], 1);
  GObj* d3 = Free(7, 43);
  Marks_Set(kMarkSecondDistance, d3, nullptr, false);
  EXPECT_EQ(Slot(kMarkDistance).object, d2);
  EXPECT_EQ(Slot(kMarkSecondDistance).object, d3);
  // d3 pushes d2 into the first slot, which puts d1 out of its last one, so its held bit goes too.
  EXPECT_FALSE(d1->flagMarks & kHeldInMarkSlot);
  ASSERT_FALSE(kinds_.feedback.empty());
  // Only the call that marked d2 asked for feedback, so the first entry comes from it.
  EXPECT_EQ(kinds_.feedback[0].front(), d2);
}

TEST_F(MarksTest, FlagMarksCountEachObjectOnce) {
  GObj* a = Point();
  GObj* b = Point();
  // Slot 25 + n stands for flag mark n, kept as bit n of flagMarks: slot 28 is flag 3, whose bit
  // has the value 8. Unlike the slots above, a flag can be on several objects at once.
  EXPECT_TRUE(Marks_Set(25 + 3, a, nullptr, false));
  EXPECT_TRUE(Marks_Set(25 + 3, a, nullptr, false));
  Marks_Set(25 + 3, b, nullptr, false);
  // a was marked twice and b once, which makes two objects.
  EXPECT_EQ(FlagMarkCount(3), 2);
  EXPECT_TRUE(a->flagMarks & 8);
  EXPECT_TRUE(ClearFlagMark(a, 3));
  EXPECT_EQ(FlagMarkCount(3), 1);
  Marks_Set(25 + 3, a, nullptr, false);
  // ClearFlagMark takes the flag from one object, while unsetting the slot takes it from both
  // holders.
  Marks_Unset(25 + 3);
  EXPECT_EQ(FlagMarkCount(3), 0);
  EXPECT_FALSE(a->flagMarks & 8);
  EXPECT_FALSE(b->flagMarks & 8);
  // Deleting an object takes its flag marks; the script's mark goes only
  // when the script lets it.
  Marks_Set(25 + 1, a, nullptr, false);
  Marks_Set(25 + kFlagMarkScriptStep, a, nullptr, false);
  Marks_ObjectStateChanged(a, 1);
  EXPECT_EQ(FlagMarkCount(1), 0);
  EXPECT_EQ(FlagMarkCount(kFlagMarkScriptStep), 0);
}

TEST_F(MarksTest, HiddenObjectsCountOnlyWhenAllowedAndNeverWhenTheSystemHidThem) {
  GObj* p = Point();
  Marks_Set(kMarkCentre, p, nullptr, false);
  p->visibility = kObjectHiddenByUser;
  // The first argument admits objects the user hid. It does not help for those hidden by the
  // system.
  EXPECT_EQ(Marks_Get(false, kMarkCentre), nullptr);
  EXPECT_EQ(Marks_Get(true, kMarkCentre), p);
  p->visibility = kObjectHiddenBySystem;
  EXPECT_EQ(Marks_Get(true, kMarkCentre), nullptr);
  // Shown again, so that being undefined is the one remaining reason for the null answer.
  p->visibility = kObjectShown;
  p->defined = 0;
  EXPECT_EQ(Marks_Get(true, kMarkCentre), nullptr);
}

TEST_F(MarksTest, DestroyingAMarkedObjectEmptiesItsSlots) {
  GObj* p = Point();
  GObj* q = Point();
  Marks_Set(kMarkVectorStart, p, nullptr, false);
  Marks_Set(kMarkVectorEnd, q, nullptr, false);
  // State 0 empties the whole group at once. No slot is left waiting for undo, as happens after a
  // deletion.
  Marks_ObjectStateChanged(q, 0);
  EXPECT_EQ(Slot(kMarkVectorEnd).object, nullptr);
  EXPECT_EQ(Slot(kMarkVector).state, kMarkEmpty);
  EXPECT_EQ(Slot(kMarkVectorStart).object, nullptr);
}

TEST_F(MarksTest, ARotationWithoutACentreTakesTheVertexOfTheMarkedAngle) {
  GObj* a = Point(0, 0);
  GObj* b = Point(50, 50);
  GObj* c = Point(100, 0);
  Marks_Set(6, a, nullptr, false);
  Marks_Set(kMarkAngleVertex, b, nullptr, false);
  Marks_Set(8, c, nullptr, false);
  // No centre is marked yet, so the search falls back on the vertex and stores it in the centre
  // slot as a side effect.
  EXPECT_EQ(Marks_FindCentre(kCentreForRotation), b);
  EXPECT_EQ(Slot(kMarkCentre).object, b);
  // Once marked, the centre is the answer for every purpose.
  EXPECT_EQ(Marks_FindCentre(kCentreForDilation), b);
}

TEST_F(MarksTest, WithoutMarksTheCentreIsThePointNearestTheViewsMiddle) {
  sketch_->view = &documentToken_;
  // The middle is (100, 50). The hidden point lies exactly there but does not count, and (90, 40)
  // is far closer than (10, 10).
  sketch_->visibleRect = Rect16{0, 0, 200, 100};
  Point(10, 10);
  GObj* near = Point(90, 40);
  GObj* hidden = Point(100, 50);
  hidden->visibility = kObjectHiddenByUser;
  EXPECT_EQ(Marks_FindCentre(0), near);
  EXPECT_EQ(Slot(kMarkCentre).object, near);
  ASSERT_FALSE(kinds_.feedback.empty());
}

TEST_F(MarksTest, WithoutAnyPointTheCentreIsANewPoint) {
  GObj* centre = Marks_FindCentre(0);
  ASSERT_NE(centre, nullptr);
  // This test sets no view of its own, and the new point lands at (100, 100).
  EXPECT_EQ(X(centre), 100);
  EXPECT_EQ(Y(centre), 100);
  EXPECT_EQ(Slot(kMarkCentre).object, centre);
}

TEST_F(MarksTest, TheMirrorIsTheLineNearestTheViewsMiddle) {
  // A missing centre is made on demand, but a missing mirror is not: with no line the answer is
  // null.
  EXPECT_EQ(Marks_FindMirror(), nullptr);
  GObj* far = Build(kSegmentRow, {Point(0, 0), Point(10, 0)});
  GObj* near = Build(kSegmentRow, {Point(0, 95), Point(10, 105)});
  // This segment runs through (100, 100) and would win by distance, so the first search shows that
  // visible lines come before hidden ones.
  GObj* hidden = Build(kSegmentRow, {Point(0, 100), Point(200, 100)});
  hidden->visibility = kObjectHiddenByUser;
  (void)far;
  EXPECT_EQ(Marks_FindMirror(), near);
  EXPECT_EQ(Slot(kMarkMirror).object, near);
  // Only hidden lines left: the nearest is shown and marked.
  Marks_Unset(kMarkMirror);
  near->visibility = kObjectHiddenBySystem;
  far->visibility = kObjectHiddenBySystem;
  EXPECT_EQ(Marks_FindMirror(), hidden);
  EXPECT_EQ(hidden->visibility, kObjectShown);
}

TEST_F(MarksTest, TheVisibleCoordinateSystemWithMatchingAxesIsChosen) {
  GObj* hidden = Free(8, 34, kObjectHiddenByUser);
  GObj* shown = Free(8, 34);
  kinds_.axisSettings[hidden] = {1, 1};
  kinds_.axisSettings[shown] = {1, 0};
  // Being visible decides here, though the two systems differ in their second axis setting. With
  // false as the fourth argument the search only answers and marks nothing.
  EXPECT_EQ(Marks_FindCoordinateSystem(0, 1, 1, false, nullptr, false, 0, 0), shown);
  EXPECT_EQ(Slot(kMarkCoordinateSystem).object, nullptr);
  // Starting at -1 proves that the call writes the value, since it comes back as 0.
  int32_t changed = -1;
  EXPECT_EQ(Marks_FindCoordinateSystem(0, 1, 1, true, &changed, false, 0, 0), shown);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Slot(kMarkCoordinateSystem).object, shown);
  // Deleting the marked system marks the other one instead.
  Delete(shown);
  // The other system takes over the mark even though the user has hidden it.
  EXPECT_EQ(Slot(kMarkCoordinateSystem).object, hidden);
  EXPECT_TRUE(kinds_.remark[hidden]);
  EXPECT_FALSE(kinds_.remark[shown]);
}

// A command that needs some coordinate system and finds none asks for a new
// one with a square grid and plain axes (form 0 would be a polar grid).
TEST_F(MarksTest, TheSystemToUseIsMadeSquareWithPlainAxesWhenThereIsNone) {
  int32_t changed = -1;
  // The request is merely recorded by kinds_, so there is still no system to answer.
  EXPECT_EQ(Marks_SystemToUse(&changed), nullptr);
  ASSERT_EQ(kinds_.systemsAsked.size(), 1u);
  EXPECT_EQ(kinds_.systemsAsked[0], (std::array<int32_t, 3>{1, 0, 0}));
  EXPECT_EQ(changed, 0);
  // An existing system is used as it is.
  GObj* system = Free(8, 34);
  kinds_.axisSettings[system] = {1, 1};
  EXPECT_EQ(Marks_SystemToUse(), system);
  // The axis settings {1, 1} differ from the plain axes asked for before, yet no second request
  // follows.
  EXPECT_EQ(kinds_.systemsAsked.size(), 1u);
}

TEST_F(MarksTest, TheMarkedCoordinateSystemGivesItsOriginAsACentre) {
  GObj* system = Free(8, 34);
  kinds_.origins[system] = PointD{40, 60};
  Marks_Set(kMarkCoordinateSystem, system, nullptr, false);
  // For this slot Marks_Get answers a point at the system's origin, not the marked system itself.
  GObj* origin = Marks_Get(false, kMarkCoordinateSystem);
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(X(origin), 40);
  EXPECT_EQ(Y(origin), 60);
  EXPECT_EQ(Marks_FindCentre(kCentreForDilation)->kind, 1);
}

TEST_F(MarksTest, DefaultPlotDomainsFollowTheView) {
  GObj* system = Free(8, 34);
  kinds_.origins[system] = PointD{100, 50};
  GObj* plot = Build(86, {Point(), system});
  DefaultPlotDomain(plot, 0);
  // Before the test assigns a view the domain is a fixed 10 to -10, larger value first.
  EXPECT_EQ(kinds_.domains[plot], (std::pair<double, double>{10, -10}));
  DefaultPlotDomain(plot, 2);
  EXPECT_EQ(kinds_.domains[plot], (std::pair<double, double>{0, 2 * std::numbers::pi}));
  sketch_->view = &documentToken_;
  sketch_->visibleRect = Rect16{0, 0, 300, 150};
  DefaultPlotDomain(plot, 0);
  // The visible edges are measured from the origin at 10 pixels a unit: (0 - 100) / 10 = -10 and
  // (300 - 100) / 10 = 20.
  EXPECT_EQ(kinds_.domains[plot], (std::pair<double, double>{-10, 20}));
  DefaultPlotDomain(plot, 1);
  // Vertically a unit is 20 pixels and values grow upwards, so the top edge gives (50 - 0) / 20 =
  // 2.5 and the bottom (50 - 150) / 20 = -5.
  EXPECT_EQ(kinds_.domains[plot], (std::pair<double, double>{2.5, -5}));
  DefaultPlotDomain(plot, 3);
  // This form starts at 0 and here ends at the right edge, 20.
  EXPECT_EQ(kinds_.domains[plot], (std::pair<double, double>{0, 20}));
  sketch_->visibleRect = Rect16{-400, 0, 50, 150};
  DefaultPlotDomain(plot, 3);
  // The right edge is now at (50 - 100) / 10 = -5, left of the origin, and cannot end a domain
  // that starts at 0. The end is half the visible width instead: 450 / 10 / 2 = 22.5.
  EXPECT_EQ(kinds_.domains[plot], (std::pair<double, double>{0, 22.5}));
}

}  // namespace
}  // namespace vgp::testing
