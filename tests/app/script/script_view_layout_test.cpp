// The script view's answers to its dock's layout requests, the splitter's
// limits, and the cursor rule of its list.

#include <gtest/gtest.h>

#include "app/script/script_view_layout.h"
#include "app/script/step_cursors.h"

namespace vgp::testing {
namespace {

TEST(ScriptViewLayoutTest, LayoutRequestsAnswerDockedAndFloatingSizes) {
  // All three sizes start equal, so a later difference between docked and floating can only come
  // from the requests below.
  ScriptViewSizes sizes{QSize(300, 200), QSize(300, 200), QSize(300, 200)};
  struct Case {
    int length;
    uint32_t mode;
    QSize expected;
    // Checked as well as the answer, because a request may also rewrite the stored floating size;
    // the docked and stretch rows must leave it alone.
    QSize floatingAfter;
  };
  // The rows share one sizes object and depend on their order. Length 400 along Y stores 300 x
  // 400; 500 with mode 0 then sets the width and keeps that height; 100 is raised to the 300
  // minimum, and the last row reads back what is stored.
  const Case cases[] = {
      {0, kLayoutHorizontalDock, {300, 200}, {300, 200}},
      {0, kLayoutHorizontalDock | kLayoutStretch | kLayoutHorizontal, {32767, 200}, {300, 200}},
      {0, kLayoutVerticalDock | kLayoutStretch, {300, 32767}, {300, 200}},
      {150, kLayoutLengthY, {300, 200}, {300, 200}},  // never below the template's size
      {400, kLayoutLengthY, {300, 400}, {300, 400}},
      {500, 0, {500, 400}, {500, 400}},
      {100, 0, {300, 400}, {300, 400}},
      {0, kLayoutMruWidth, {300, 400}, {300, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(CalcDynamicLayout(sizes, c.length, c.mode), c.expected);
    EXPECT_EQ(sizes.floating, c.floatingAfter);
  }
  // Floating resizes never change the docked size.
  EXPECT_EQ(sizes.docked, QSize(300, 200));
}

TEST(ScriptViewLayoutTest, TheSplitterKeepsTheCommentAndTheListAtTheirLeastHeights) {
  // A comment from 10 to 40 (30 high) above a list 100 high.
  struct Case {
    int delta;
    int expected;
  };
  // The limits are what each part can give up: the list keeps 36 of its 100, so 70 is cut to 64,
  // and the comment keeps 18 of its 30, so -20 is cut to -12.
  const Case cases[] = {{5, 5}, {-12, -12}, {-20, -12}, {64, 64}, {70, 64}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(LimitSplitterDelta(c.delta, 10, 40, 100), c.expected) << c.delta;
}

TEST(ScriptViewLayoutTest, TheCursorTellsWhatALineOffers) {
  struct Case {
    bool empty, dragging, line, object, reorderable;
    StepCursor expected;
  };
  // An empty list decides first, whatever the other flags say. During a drag only the reorderable
  // flag separates kSizeNS from kNo; otherwise a line needs an object to show more than the arrow.
  const Case cases[] = {
      {true, false, true, true, true, StepCursor::kDefault},
      {false, true, true, true, true, StepCursor::kSizeNS},
      {false, true, true, true, false, StepCursor::kNo},
      {false, true, false, false, false, StepCursor::kNo},
      {false, false, false, false, false, StepCursor::kArrow},
      {false, false, true, true, true, StepCursor::kReorder},
      {false, false, true, true, false, StepCursor::kObjectLine},
      {false, false, true, false, false, StepCursor::kArrow},
  };
  for (const Case& c : cases) {
    // The five flags are printed as digits, such as 01110, which identifies the failing row.
    EXPECT_EQ(ChooseStepCursor(c.empty, c.dragging, c.line, c.object, c.reorderable), c.expected)
        << c.empty << c.dragging << c.line << c.object << c.reorderable;
  }
}

}  // namespace
}  // namespace vgp::testing
