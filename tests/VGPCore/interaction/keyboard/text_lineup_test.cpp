// Shift+Enter: texts stacked in the order of selection, restacked at once or glided, one undo step.

#include "VGPCore/interaction/keyboard/text_lineup.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/interaction/pointer_fixture.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "support/free_text.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

class TextLineUpTest : public PointerTest {
 protected:
  // A free text whose box is width x height at (x, y).
  GObj* Text(int16_t x, int16_t y, int16_t width, int16_t height) {
    TextBlockInit init;
    init.hasPosition = true;
    init.x = x;
    init.y = y;
    GObj* text = CreateFreeText(init);
    EXPECT_NE(text, nullptr);
    text->defined = 1;
    text->bounds = Rect16{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
    return text;
  }
  static Rect16 Box(int x, int y, int w, int h) {
    return Rect16{int16_t(x), int16_t(y), int16_t(x + w), int16_t(y + h)};
  }
  size_t UndoDepth() const {
    size_t n = 0;
    for (UndoRecord* r = sketch_->undoHead; r; r = r->older) ++n;
    return n;
  }
  static bool ShiftEnter() { return HandleSketchKey(true, kSketchKeyEnter); }
  // Two texts apart, selected and set gliding into a column: answers the
  // second, the one that moves; `depth` is the history's depth before.
  GObj* GlideTwoTexts(size_t& depth) {
    GObj* a = Text(100, 100, 50, 20);
    GObj* b = Text(400, 400, 50, 20);
    Select({a, b});
    depth = UndoDepth();
    EXPECT_TRUE(ShiftEnter());
    EXPECT_TRUE(StepAnimationsRunning());
    return b;
  }
};

TEST_F(TextLineUpTest, ScatteredTextsGlideIntoAColumnUnderTheFirstSelectedWithAGapOfTwo) {
  GObj* first = Text(300, 50, 80, 20);
  GObj* second = Text(10, 400, 40, 30);
  GObj* third = Text(500, 10, 60, 15);
  ASSERT_NE(KindDescriptorOf(first)->transform, nullptr);
  // Selected first, third, second: that is the column's order.
  Select({first, third, second});
  const size_t depth = UndoDepth();
  ASSERT_TRUE(ShiftEnter());
  // The key returns at the first step; the glide goes on in the idle passes,
  // a step a pass, each nearer the column, and is one undo step once it ends.
  EXPECT_EQ(UndoDepth(), depth);
  std::vector<int32_t> tops{second->bounds.top};
  std::vector<int64_t> times{platform_.now};
  const int64_t ms = RunStepAnimationsOut(platform_, [&] {
    tops.push_back(second->bounds.top);
    times.push_back(platform_.now);
  });
  ASSERT_EQ(tops.size(), 10u);
  for (size_t i = 1; i < tops.size(); ++i) {
    EXPECT_LT(tops[i], tops[i - 1]) << "step " << i;
    EXPECT_EQ(times[i] - times[i - 1], 50) << "step " << i;
  }
  EXPECT_EQ(first->bounds, Box(300, 50, 80, 20));
  EXPECT_EQ(third->bounds, Box(300, 72, 60, 15));
  EXPECT_EQ(second->bounds, Box(300, 89, 40, 30));
  // Ten steps with 50 ms between them: 450 ms on the test's clock.
  EXPECT_EQ(ms, 450);
  ASSERT_EQ(UndoDepth(), depth + 1);
  EXPECT_EQ(sketch_->undoHead->nameCode, kLineUpUndoName);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(third->bounds, Box(500, 10, 60, 15));
  EXPECT_EQ(second->bounds, Box(10, 400, 40, 30));
  ASSERT_EQ(UndoRedoRepeatedly(kUndoCommandRedo), 0);
  EXPECT_EQ(second->bounds, Box(300, 89, 40, 30));
}

TEST_F(TextLineUpTest, AColumnAlreadyStackedOpensByOnePixelAtOnce) {
  GObj* a = Text(100, 100, 50, 20);
  GObj* b = Text(100, 125, 70, 10);  // gap 5
  GObj* c = Text(100, 140, 30, 10);  // gap 5
  Select({a, b, c});
  ASSERT_TRUE(ShiftEnter());
  EXPECT_EQ(b->bounds, Box(100, 126, 70, 10));
  EXPECT_EQ(c->bounds, Box(100, 142, 30, 10));
  EXPECT_EQ(platform_.now, 0);  // one step: no pause
  // Once more: a gap of 7.
  ASSERT_TRUE(ShiftEnter());
  EXPECT_EQ(c->bounds, Box(100, 144, 30, 10));
}

TEST_F(TextLineUpTest, AStackWithAWideGapStartsAgainAtTwo) {
  GObj* a = Text(100, 100, 50, 20);
  GObj* b = Text(100, 320, 50, 20);  // gap 200
  Select({a, b});
  ASSERT_TRUE(ShiftEnter());
  RunStepAnimationsOut(platform_);
  EXPECT_EQ(b->bounds, Box(100, 122, 50, 20));
}

TEST_F(TextLineUpTest, PointsAndASingleTextAreLeftAlone) {
  GObj* text = Text(100, 100, 50, 20);
  GObj* p = Point(300, 300);
  Select({text, p});
  const size_t depth = UndoDepth();
  EXPECT_EQ(LineUpSelectedTexts(), 0);
  EXPECT_EQ(UndoDepth(), depth);
  EXPECT_DOUBLE_EQ(PointPosition(p).x, 300);
}

TEST_F(TextLineUpTest, InputEndsTheGlideAtTheColumnAsOneStep) {
  size_t depth = 0;
  GObj* b = GlideTwoTexts(depth);
  EXPECT_NE(b->bounds, Box(100, 122, 50, 20));
  // What the shell does with a key or a click that arrives meanwhile.
  FinishStepAnimations();
  EXPECT_FALSE(StepAnimationsRunning());
  EXPECT_EQ(b->bounds, Box(100, 122, 50, 20));
  EXPECT_EQ(platform_.now, 0);
  ASSERT_EQ(UndoDepth(), depth + 1);
  ASSERT_EQ(UndoRedoRepeatedly(0), 0);
  EXPECT_EQ(b->bounds, Box(400, 400, 50, 20));
}

TEST_F(TextLineUpTest, ASecondLineUpDuringTheGlideStartsFromItsEnd) {
  size_t depth = 0;
  GObj* b = GlideTwoTexts(depth);
  FinishStepAnimations();
  // Now stacked with a gap of two: the second press opens it by one at once.
  ASSERT_TRUE(ShiftEnter());
  EXPECT_FALSE(StepAnimationsRunning());
  EXPECT_EQ(b->bounds, Box(100, 123, 50, 20));
  EXPECT_EQ(UndoDepth(), depth + 2);
}

TEST_F(TextLineUpTest, ASketchClosedDuringTheGlideLeavesNoHalfStep) {
  size_t depth = 0;
  GObj* b = GlideTwoTexts(depth);
  const Rect16 atDrop = b->bounds;
  // As the sketch's end does: the glide stops where it stands and its
  // unfinished undo step is let go (the leak check sees it freed).
  DropStepAnimationsOf(sketch_);
  EXPECT_FALSE(StepAnimationsRunning());
  EXPECT_EQ(b->bounds, atDrop);
  EXPECT_EQ(UndoDepth(), depth);
}

}  // namespace
}  // namespace vgp::testing
