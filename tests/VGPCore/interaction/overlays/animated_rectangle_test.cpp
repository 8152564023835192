// The rectangle that travels to a text edit: where it starts and ends, how
// many frames it shows for a short, a middling and a long way, that it runs
// as an idle task and an overlay of its sketch, and that it is gone (task,
// overlay and memory) at its end or when forced to end.

#include "VGPCore/interaction/overlays/animated_rectangle.h"

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/interaction/interaction_fixture.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

class AnimatedRectangleTest : public InteractionTest {
 protected:
  // Runs the animation's ticks to its end; answers the frames it showed.
  static int FramesShown(AnimatedRectangle* animation) {
    int frames = 0;
    for (int guard = 0; guard < 100; ++guard) {
      const int32_t goesOn = animation->task.callback(&animation->task, 0);
      if (!goesOn) return frames;
      if (animation->t > 0.0f && animation->t <= 1.0001f) ++frames;
    }
    ADD_FAILURE() << "the animation never ended";
    return frames;
  }
  static TextEditPlace CaretAt(int16_t x, int16_t y) {
    TextEditPlace place;
    place.caret = Rect16{x, y, x, int16_t(y + 12)};
    place.box = Rect16{0, 0, 1, 1};
    return place;
  }
};

TEST_F(AnimatedRectangleTest, NothingStartsWithoutAPoint) {
  EXPECT_EQ(AnimateRectangle(nullptr, nullptr, CaretAt(10, 10)), nullptr);
  EXPECT_EQ(CurrentRectangleAnimation(), nullptr);
}

TEST_F(AnimatedRectangleTest, APointStartsAsASmallSquareAndAnOpenCaretEndsWidened) {
  const SketchPoint point{100, 50};
  AnimatedRectangle* animation = AnimateRectangle(nullptr, &point, CaretAt(300, 200));
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->start, (Rect16{98, 48, 102, 52}));
  EXPECT_EQ(animation->end, (Rect16{290, 190, 310, 222}));
  EXPECT_EQ(AnimatedRectangle_At(*animation, 0.5f), (Rect16{194, 119, 206, 137}));
  AnimatedRectangle_Tick(animation, true);
}

TEST_F(AnimatedRectangleTest, ASelectionInTheEditEndsAtTheEditsBox) {
  const SketchPoint point{100, 50};
  TextEditPlace place = CaretAt(300, 200);
  place.caretEnd = 3;
  place.box = Rect16{280, 180, 380, 240};
  AnimatedRectangle* animation = AnimateRectangle(nullptr, &point, place);
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->end, place.box);
  AnimatedRectangle_Tick(animation, true);
}

TEST_F(AnimatedRectangleTest, ATextStartsAtItsBounds) {
  GObj text{};
  text.genus = 17;
  text.bounds = Rect16{10, 20, 60, 40};
  const SketchPoint point{30, 30};
  AnimatedRectangle* animation = AnimateRectangle(&text, &point, CaretAt(300, 200));
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->start, text.bounds);
  AnimatedRectangle_Tick(animation, true);
}

TEST_F(AnimatedRectangleTest, TheWayDecidesTheFramesBetweenTwoAndTen) {
  struct Case {
    int16_t caretX;
    int frames;
  };
  // From (100, 56): a caret at x = caretX, y = 50 lies caretX - 100 away.
  const Case cases[] = {{110, 2}, {400, 6}, {700, 10}, {3000, 10}};
  for (const Case& c : cases) {
    const SketchPoint point{100, 56};
    AnimatedRectangle* animation = AnimateRectangle(nullptr, &point, CaretAt(c.caretX, 50));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(FramesShown(animation), c.frames) << c.caretX;
    EXPECT_EQ(CurrentRectangleAnimation(), nullptr);
  }
}

TEST_F(AnimatedRectangleTest, DurationsAreClampedToATenthAndAHalfSecond) {
  EXPECT_DOUBLE_EQ(AnimatedRectangleDuration(Rect16{0, 0, 2, 2}, Rect16{0, 0, 2, 2}), 0.1);
  EXPECT_DOUBLE_EQ(AnimatedRectangleDuration(Rect16{0, 0, 0, 0}, Rect16{300, 400, 300, 400}), 0.5);
  EXPECT_DOUBLE_EQ(AnimatedRectangleDuration(Rect16{0, 0, 0, 0}, Rect16{0, 250, 0, 250}), 0.25);
}

TEST_F(AnimatedRectangleTest, ItRunsAsAnIdleTaskAndAnOverlayOfTheCurrentSketchUntilItEnds) {
  const SketchPoint point{100, 56};
  AnimatedRectangle* animation = AnimateRectangle(nullptr, &point, CaretAt(110, 50));
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(CurrentRectangleAnimation(), animation);
  EXPECT_TRUE(animation->task.active);
  EXPECT_TRUE(SketchOverlayLinked(animation->overlay));
  EXPECT_EQ(animation->overlay.sketch, sketch_);
  // The first pass runs it at once; later ones only every 50 ms.
  IdleTask_RunDue();
  EXPECT_FLOAT_EQ(animation->t, 0.0f);
  IdleTask_RunDue();
  EXPECT_FLOAT_EQ(animation->t, 0.0f);
  // Forced to end, it leaves nothing behind (the fixture counts the blocks).
  IdleTask_RunNow(&animation->task);
  EXPECT_EQ(CurrentRectangleAnimation(), nullptr);
}

TEST_F(AnimatedRectangleTest, AFrameIsDrawnOnlyBetweenItsFirstAndLastStepAndOverTheAreaBeingDrawn) {
  const SketchPoint point{100, 56};
  AnimatedRectangle* animation = AnimateRectangle(nullptr, &point, CaretAt(110, 50));
  ASSERT_NE(animation, nullptr);
  RecordingPort port;
  port.viewRect = PortRect{0, 0, 800, 600};
  auto drawn = [&] {
    port.calls.clear();
    DispatchSketchOverlays(sketch_, port);
    return port.calls.size();
  };
  EXPECT_EQ(drawn(), 0u);  // before the first step
  AnimatedRectangle_Tick(animation, false);
  EXPECT_EQ(drawn(), 0u);  // at t = 0
  AnimatedRectangle_Tick(animation, false);
  EXPECT_GT(drawn(), 0u);  // half way
  Sketch other{};
  port.calls.clear();
  DispatchSketchOverlays(&other, port);
  EXPECT_TRUE(port.calls.empty());  // only over its own sketch
  port.viewRect = PortRect{400, 400, 600, 600};
  EXPECT_EQ(drawn(), 0u);  // far from the area being drawn
  AnimatedRectangle_Tick(animation, true);
}

}  // namespace
}  // namespace vgp::testing
