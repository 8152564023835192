// The arrows a stepper sends with its steps: where they fly, how they fade,
// that no more than six fly at once and that they outlive the press.

#include "VGPCore/interaction/stepper/step_feedback.h"

#include <gtest/gtest.h>

#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/values/objects/parameters.h"
#include "parameter_press_fixture.h"
#include "support/fake_picture_layer.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

// The arrows: up 12 x 8 pixels, down 10 x 6.
PictureImage* LoadArrow(const char* name) {
  const bool up = std::string(name).find("up") != std::string::npos;
  return FakePictureLayer::Make(up ? 12 : 10, up ? 8 : 6, 0xFF000000);
}

class DrawnPictures final : public RecordingPort {
 public:
  struct Drawn {
    PictureImage* picture;
    double x, y;
    float opacity;
  };
  std::vector<Drawn> drawn;
  void PortDrawPicture(PictureImage* picture, const PictureTransform& t, float opacity) override {
    drawn.push_back({picture, t.m[2], t.m[5], opacity});
  }
};

class StepFeedbackTest : public ParameterPressTest {
 protected:
  void SetUp() override {
    ParameterPressTest::SetUp();
    InstallPictureLayer(&layer_);
    table_ = SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
    ASSERT_NE(table_, nullptr);
    InstallPictureTable(table_);
    SetPictureIconLoader(&LoadArrow);
  }
  void TearDown() override {
    // The arrows go before the pictures they show, and those before the
    // sketch's leak check.
    ParameterStepper_Cancel();
    PictureRegistry_Free();
    SetPictureIconLoader(nullptr);
    SharedDataTable_Destroy(table_);
    InstallPictureTable(nullptr);
    InstallPictureLayer(nullptr);
    ParameterPressTest::TearDown();
  }
  const StepFeedback& Feedback() const { return ParameterStepper_Feedback(); }

  FakePictureLayer layer_;
  SharedDataTable* table_ = nullptr;
};

TEST_F(StepFeedbackTest, ALabelGlidesFromItsStartToTheCentreAndFades) {
  StepFeedbackLabel label;
  label.startX = 100;
  label.startY = 200;
  label.frameCount = 4;
  label.up = 1;
  const SketchPoint centre{20, 40};
  struct Case {
    int32_t frame;
    Rect16 rect;
    float opacity;
  };
  // Centred on the point t of the way: the 12 x 8 arrow less half its size,
  // one pixel larger than the picture.
  const Case cases[] = {
      {0, {94, 196, 107, 205}, 1.0f},
      {1, {74, 156, 87, 165}, 0.8f},
      {2, {54, 116, 67, 125}, 0.6f},
      {3, {34, 76, 47, 85}, 0.4f},
  };
  for (const Case& c : cases) {
    label.frame = c.frame;
    const Rect16 r = StepFeedbackRect(label, centre);
    EXPECT_EQ(r.left, c.rect.left) << c.frame;
    EXPECT_EQ(r.top, c.rect.top) << c.frame;
    EXPECT_EQ(r.right, c.rect.right) << c.frame;
    EXPECT_EQ(r.bottom, c.rect.bottom) << c.frame;
    EXPECT_FLOAT_EQ(StepFeedbackOpacity(label), c.opacity) << c.frame;
  }
  // Far away, the position is held inside the sketch's coordinates.
  label.startX = 1e9;
  label.frame = 0;
  EXPECT_EQ(StepFeedbackRect(label, centre).left, 30000);
  EXPECT_EQ(StepFeedbackRect(label, centre).right, 30000);
  // Without its picture a label covers nothing.
  SetPictureIconLoader(nullptr);
  PictureRegistry_Free();
  EXPECT_TRUE(RectIsEmpty(StepFeedbackRect(label, centre)));
}

TEST_F(StepFeedbackTest, EveryStepSendsAnArrowThatOutlivesThePress) {
  GObj* t = MakeParameter(3, 40, 60);
  ASSERT_NE(t, nullptr);
  const Rect16 button = Field(t);
  const SketchPoint centre = CentreOf(button);
  ASSERT_TRUE(ParameterStepper_Press(t, centre));
  // 200 pixels below the button: speed 0.5, 15 frames per arrow.
  const SketchPoint held{centre.x, static_cast<int16_t>(centre.y + 200)};
  ASSERT_EQ(Send(kTrackDrag, held), 1);
  ASSERT_EQ(Feedback().count, 1);
  const StepFeedbackLabel& first = Feedback().labels[0];
  EXPECT_EQ(first.up, 0);
  EXPECT_EQ(first.frameCount, 15);
  EXPECT_EQ(first.startY, held.y);

  // Drawn as an overlay of the sketch, the down arrow at its opacity.
  DrawnPictures port;
  port.viewRect = {-1000, -1000, 1000, 1000};
  DispatchSketchOverlays(sketch_, port);
  ASSERT_EQ(port.drawn.size(), 1u);
  EXPECT_EQ(port.drawn[0].picture, PictureRegistry_Get(kStepDownPicture)->image);
  EXPECT_FLOAT_EQ(port.drawn[0].opacity, 1.0f);
  EXPECT_EQ(port.drawn[0].x, centre.x - 5);

  // Stepping on every 0.2 s for 2 s: never more than six arrows.
  for (int i = 0; i < 60; ++i) {
    Tick(kStepperTickMs);
    EXPECT_LE(Feedback().count, kMaxStepFeedbackLabels);
  }
  EXPECT_GT(Feedback().count, 1);
  EXPECT_EQ(Send(kTrackRelease, held), 0);
  EXPECT_FALSE(ParameterStepper_Tracking());
  // The arrows already sent fade out on the ticks, then the overlay goes.
  EXPECT_GT(Feedback().count, 0);
  Tick(16 * kStepperTickMs);
  EXPECT_EQ(Feedback().count, 0);
  port.drawn.clear();
  EXPECT_EQ(DispatchSketchOverlays(sketch_, port), nullptr);
  EXPECT_TRUE(port.drawn.empty());
}

TEST_F(StepFeedbackTest, ArrowsInFlightGoWithTheirSketch) {
  GObj* t = MakeParameter(3, 40, 60);
  ASSERT_NE(t, nullptr);
  const SketchPoint centre = CentreOf(Field(t));
  ASSERT_TRUE(ParameterStepper_Press(t, centre));
  EXPECT_EQ(Send(kTrackRelease, SketchPoint{centre.x, static_cast<int16_t>(centre.y - 40)}), 0);
  ASSERT_EQ(Feedback().count, 1) << "the flick's arrow still flies";
  SketchServicesInUse().ShutdownSketchInteraction(sketch_);
  EXPECT_EQ(Feedback().count, 0);
  EXPECT_FALSE(SketchOverlayLinked(Feedback().overlay));
  Tick(10 * kStepperTickMs);  // no tick reaches for the sketch any more
  EXPECT_EQ(IdleTask_ListHead(), nullptr);
}

// The parameter changes elsewhere while its arrows fly (a motion, a unit or an
// edit makes its number longer): its field grows and the button moves, and the
// arrows head for the button where it is now.
TEST_F(StepFeedbackTest, ArrowsInFlightHeadForTheButtonWhereItIsNow) {
  GObj* t = MakeParameter(3, 40, 60);
  ASSERT_NE(t, nullptr);
  const SketchPoint before = CentreOf(Field(t));
  ASSERT_TRUE(ParameterStepper_Press(t, before));
  EXPECT_EQ(Send(kTrackRelease, SketchPoint{before.x, static_cast<int16_t>(before.y - 40)}), 0);
  ASSERT_EQ(Feedback().count, 1);
  ASSERT_TRUE(SetParameterValue(t, 123456.125));
  RecomputeObject(t, nullptr, false);
  GObj_RefreshLayout(t);
  const SketchPoint after = CentreOf(Field(t));
  ASSERT_NE(after.x, before.x) << "the longer number moves the button";
  // The tracker's first tick comes when a hold would have opened the value.
  Tick(kStepperHoldMs + kStepperTickMs);
  ASSERT_EQ(Feedback().count, 1);
  EXPECT_EQ(Feedback().centre.x, after.x);
  EXPECT_EQ(Feedback().centre.y, after.y);
  EXPECT_EQ(Feedback().labels[0].rect.left, StepFeedbackRect(Feedback().labels[0], after).left);
}

// A parameter deleted while its stepper is held ends the press: no step
// reaches it afterwards, its arrows fade where they were going, and undoing
// the delete brings it back with the value it had.
TEST_F(StepFeedbackTest, AParameterDeletedWhileItsStepperIsHeldEndsThePress) {
  GObj* t = MakeParameter(3, 40, 60);
  ASSERT_NE(t, nullptr);
  const SketchPoint centre = CentreOf(Field(t));
  ASSERT_TRUE(ParameterStepper_Press(t, centre));
  ASSERT_EQ(Send(kTrackDrag, SketchPoint{centre.x, static_cast<int16_t>(centre.y + 200)}), 1);
  ASSERT_DOUBLE_EQ(Value(t), 2);
  ASSERT_EQ(Feedback().count, 1);
  ASSERT_EQ(DeleteObjects(t), 0);
  EXPECT_FALSE(ParameterStepper_Tracking());
  Tick(2000);
  EXPECT_EQ(Feedback().count, 0);
  EXPECT_EQ(IdleTask_ListHead(), nullptr);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_DOUBLE_EQ(Value(t), 2);
}

TEST_F(StepFeedbackTest, ASeventhArrowReplacesTheOldest) {
  StepFeedback feedback;
  feedback.centre = {0, 0};
  for (int i = 0; i < 7; ++i) AddStepFeedback(feedback, i % 2 == 0, 1.0, SketchPoint{static_cast<int16_t>(10 * i), 50});
  ASSERT_EQ(feedback.count, kMaxStepFeedbackLabels);
  EXPECT_EQ(feedback.labels[0].startX, 10);
  EXPECT_EQ(feedback.labels[5].startX, 60);
  EXPECT_EQ(feedback.labels[5].frameCount, 30);
  // A label at its last frame goes on the next advance.
  for (int i = 0; i < 29; ++i) AdvanceStepFeedback(feedback);
  EXPECT_EQ(feedback.count, 6);
  AdvanceStepFeedback(feedback);
  EXPECT_EQ(feedback.count, 0);
  EXPECT_FALSE(SketchOverlayLinked(feedback.overlay));
  // A slow drag's arrow still takes two frames.
  AddStepFeedback(feedback, true, 0.01, SketchPoint{0, 0});
  EXPECT_EQ(feedback.labels[0].frameCount, 2);
  ClearStepFeedback(feedback);
  EXPECT_EQ(feedback.count, 0);
  EXPECT_FALSE(SketchOverlayLinked(feedback.overlay));
}

}  // namespace
}  // namespace vgp::testing
