// What a transformation dialog takes from the sketch: by type, the objects
// it admits and those it turns away (already marked, the only selected
// object, the preview's own images), and what a click on each marks.

#include "VGPCore/interaction/transform/transform_picking.h"

#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/transform/transform_preview.h"
#include "transform_fixture.h"

namespace vgp::testing {
namespace {

class TransformPickingTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    point_ = Point(100, 100);
    other_ = Point(200, 100);
    segment_ = Segment(point_, other_);
    distance_ = StandInOf(kDistanceMeasurementGenus, 50);
    angle_ = StandInOf(kAngleMeasurementGenus, 30);
    ratio_ = StandInOf(kNumberMeasurementGenus, 2);
    angleMark_ = StandInOf(74, 0);
    // A copy, so the modes and flags that the tests and clicks write here leave the sketch's own
    // defaults as they were.
    words_ = sketch_->parameterDefaults;
  }
  void TearDown() override {
    // Runs after every test, including those that never begin picking, and comes before the base
    // fixture takes its own part down.
    EndTransformPicking();
    RemoveTransformPreview();
    TransformTest::TearDown();
  }
  bool Accepts(int32_t type, GObj* object) {
    // The callback gets the address of this local as an integer, so it is good only until the call
    // returns; what must last goes through words_.
    TransformSettings settings{&words_, type, 0, 0};
    return TransformPick_Accept(object, 0, reinterpret_cast<uintptr_t>(&settings));
  }
  void Click(int32_t type, GObj* object) {
    TransformSettings settings{&words_, type, 0, 0};
    // Starts as null so that the check below proves the click itself supplied a handler.
    PickHandler handler = nullptr;
    TransformPick_Click(object, nullptr, 0, reinterpret_cast<uintptr_t>(&settings), &handler);
    EXPECT_NE(handler, nullptr);
  }
  // Asks MarkSlotHolds first, so a slot whose entry does not count reads as null instead of giving
  // whatever object it still names.
  static GObj* Marked(int32_t slot) { return MarkSlotHolds(slot) ? CurrentSketch()->marks[slot].object : nullptr; }

  ParameterDefaults words_;
  GObj* point_ = nullptr;
  GObj* other_ = nullptr;
  GObj* segment_ = nullptr;
  GObj* distance_ = nullptr;
  GObj* angle_ = nullptr;
  GObj* ratio_ = nullptr;
  GObj* angleMark_ = nullptr;
};

TEST_F(TransformPickingTest, EachTypeAdmitsItsOwnKindsOfObject) {
  struct Case {
    int32_t type;
    GObj* object;
    bool admitted;
  };
  // The same object can pass for one type and fail for another: the segment is admitted in
  // dilation only, and the angle in translation and rotation but not in dilation.
  const Case cases[] = {
      {kTransformTypeTranslate, point_, true},  {kTransformTypeTranslate, distance_, true},
      {kTransformTypeTranslate, angle_, true},  {kTransformTypeTranslate, angleMark_, true},
      {kTransformTypeTranslate, ratio_, false}, {kTransformTypeTranslate, segment_, false},
      {kTransformTypeRotate, point_, true},     {kTransformTypeRotate, angle_, true},
      {kTransformTypeRotate, angleMark_, true}, {kTransformTypeRotate, distance_, false},
      {kTransformTypeRotate, segment_, false},  {kTransformTypeDilate, point_, true},
      {kTransformTypeDilate, ratio_, true},     {kTransformTypeDilate, segment_, true},
      {kTransformTypeDilate, angle_, false},    {kTransformTypeReflect, segment_, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Accepts(c.type, c.object), c.admitted) << c.type << " " << c.object->genus;
  }
}

TEST_F(TransformPickingTest, WhatIsMarkedAlreadyIsNotAdmittedAgain) {
  ASSERT_TRUE(Marks_Set(kMarkCentre, point_, nullptr, false));
  EXPECT_FALSE(Accepts(kTransformTypeRotate, point_));
  // The unmarked point is the control: rotation still takes points, so the refusal above comes
  // from the mark.
  EXPECT_TRUE(Accepts(kTransformTypeRotate, other_));
  ASSERT_TRUE(Marks_Set(kMarkAngleMeasurement, angle_, nullptr, false));
  EXPECT_FALSE(Accepts(kTransformTypeRotate, angle_));
  // One marked angle measurement is refused by both types, as both draw on the same slot.
  EXPECT_FALSE(Accepts(kTransformTypeTranslate, angle_));
  ASSERT_TRUE(Marks_Set(kMarkVectorStart, other_, nullptr, false));
  EXPECT_FALSE(Accepts(kTransformTypeTranslate, other_));
  ASSERT_TRUE(Marks_Set(kMarkDistance, distance_, nullptr, false));
  // The marked distance is refused only while the mode is polar. In rectangular mode there is a
  // second distance to fill, so the same measurement may be picked again.
  words_.translationMode = kTranslatePolar;
  EXPECT_FALSE(Accepts(kTransformTypeTranslate, distance_));
  words_.translationMode = kTranslateRectangular;
  EXPECT_TRUE(Accepts(kTransformTypeTranslate, distance_));
}

TEST_F(TransformPickingTest, TheOnlySelectedObjectCannotBecomeItsOwnCentre) {
  TransformSettings settings{&words_, kTransformTypeRotate, 0, 0};
  // This test marks nothing, so other_ is refused because it was handed over here as the selected
  // object, while point_ is still admitted.
  BeginTransformPicking(settings, other_);
  EXPECT_FALSE(TransformPick_Accept(other_, 0, reinterpret_cast<uintptr_t>(&settings)));
  EXPECT_TRUE(TransformPick_Accept(point_, 0, reinterpret_cast<uintptr_t>(&settings)));
}

TEST_F(TransformPickingTest, ThePreviewsOwnImagesAreTurnedAway) {
  SetObjectDrawFlag(other_, kDrawFlagGhost, true);
  EXPECT_FALSE(Accepts(kTransformTypeRotate, other_));
  SetFlagMark(other_, kFlagMarkScriptStep);  // unless a tool uses them
  EXPECT_TRUE(Accepts(kTransformTypeRotate, other_));
  // Both flags are taken off again, so teardown meets other_ as SetUp made it.
  ClearFlagMark(other_, kFlagMarkScriptStep);
  SetObjectDrawFlag(other_, kDrawFlagGhost, false);
}

TEST_F(TransformPickingTest, TwoPointsClickedInTranslationMakeAMarkedVector) {
  words_.translationMode = kTranslatePolar;
  Click(kTransformTypeTranslate, point_);
  EXPECT_EQ(Marked(kMarkVectorStart), point_);
  EXPECT_EQ(words_.translationMode, kTranslatePolar);
  // The newest point takes the start slot and pushes the earlier one to the end slot. Clicking
  // point_ and then other_ therefore leaves other_ as start and point_ as end, and only this
  // second click changes the mode.
  Click(kTransformTypeTranslate, other_);
  EXPECT_EQ(Marked(kMarkVectorStart), other_);
  EXPECT_EQ(Marked(kMarkVectorEnd), point_);
  EXPECT_EQ(words_.translationMode, kTranslateMarkedVector);
}

TEST_F(TransformPickingTest, ADistanceClickedInTranslationGoesByTheMode) {
  // A marked vector has no use for a distance, so the click must leave this mode for polar as well
  // as fill the first distance slot.
  words_.translationMode = kTranslateMarkedVector;
  Click(kTransformTypeTranslate, distance_);
  EXPECT_EQ(words_.translationMode, kTranslatePolar);
  EXPECT_EQ(Marked(kMarkDistance), distance_);
  GObj* second = StandInOf(kDistanceMeasurementGenus, 20);
  words_.translationMode = kTranslateRectangular;
  // With distance_ still in the first slot, a click in rectangular mode goes to the second one.
  Click(kTransformTypeTranslate, second);
  EXPECT_EQ(Marked(kMarkSecondDistance), second);
}

TEST_F(TransformPickingTest, AnAngleClickedInTranslationTurnsItPolar) {
  words_.translationMode = kTranslateRectangular;
  // The angle mark has a slot apart from the angle measurement's, yet it too moves the mode from
  // rectangular to polar.
  Click(kTransformTypeTranslate, angleMark_);
  EXPECT_EQ(Marked(kMarkAngleMark), angleMark_);
  EXPECT_EQ(words_.translationMode, kTranslatePolar);
}

TEST_F(TransformPickingTest, RotationClicksMarkTheCentreOrTheAngleAndMakeTheAngleMarked) {
  Click(kTransformTypeRotate, point_);
  EXPECT_EQ(Marked(kMarkCentre), point_);
  // Index 1 is the rotation's flag, where 1 means marked. A centre says nothing about the angle,
  // so the flag must not turn to 1 until an angle is clicked.
  EXPECT_NE(words_.markedAngle[1], 1);
  Click(kTransformTypeRotate, angle_);
  EXPECT_EQ(Marked(kMarkAngleMeasurement), angle_);
  EXPECT_EQ(words_.markedAngle[1], 1);
}

TEST_F(TransformPickingTest, TwoSegmentsClickedInDilationMakeAMarkedRatio) {
  GObj* second = Segment(Point(0, 300), Point(50, 300));
  Click(kTransformTypeDilate, segment_);
  EXPECT_EQ(Marked(16), segment_);
  EXPECT_NE(words_.markedRatio, 1);
  // Segments shift as the points of a vector do: the new one takes slot 16 and segment_ moves to
  // 17. One segment gives no ratio, so markedRatio becomes 1 only now.
  Click(kTransformTypeDilate, second);
  EXPECT_EQ(Marked(16), second);
  EXPECT_EQ(Marked(17), segment_);
  EXPECT_EQ(words_.markedRatio, 1);
  // The pair must also make this slot hold, since it is the one that leads the row choice to a
  // ratio of two segments.
  EXPECT_TRUE(MarkSlotHolds(kMarkRatioOfLines));
}

TEST_F(TransformPickingTest, ARatioValueClickedInDilationIsUsedAtOnce) {
  Click(kTransformTypeDilate, ratio_);
  EXPECT_EQ(Marked(kMarkRatioValue), ratio_);
  EXPECT_EQ(words_.markedRatio, 1);
}

}  // namespace
}  // namespace vgp::testing
