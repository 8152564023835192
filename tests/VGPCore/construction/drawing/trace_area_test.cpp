// Trace areas: the widened bounds a trace covers, waking the trace commands, erasing traces when the viewport changes.

#include "VGPCore/construction/drawing/trace_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/drawing/line_margin.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/recording_sketch_view_services.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "support/recording_port.h"
#include "support/recording_render_context.h"

namespace vgp {
namespace {

using Calls = std::vector<std::string>;

// Traces an object into the current sketch, or refreshes a sketch's viewport, then reads the
// outcome from the sketch fields and from the strings the recording services and port collect.
// SetUp makes front_ both current and active. Tests that need a background sketch then change just
// the current one or pass back_ directly, so front_ stays active. Work on the active sketch is
// expected to mark command group 13, and work on back_ is not. Both sketches and the object belong
// to the fixture, which compares the live block count with its starting value at the end.
class TraceAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = CoreLiveBlocks();
    SetObjectSizeSource(&testing::TestObjectSize);
    SetLineMargin(kScreenLineMargin);
    front_ = Sketch_Create(nullptr);
    back_ = Sketch_Create(nullptr);
    ASSERT_NE(front_, nullptr);
    ASSERT_NE(back_, nullptr);
    // Both recorders look sketches up by pointer, so each needs the names that appear in
    // expectations such as "UpdateViewports in F".
    for (auto* names : {&services_.names, &view_.names}) {
      (*names)[front_] = "F";
      (*names)[back_] = "B";
    }
    // Activation takes whichever sketch is current, so the order of these two calls matters.
    SetCurrentSketch(front_);
    ActivateCurrentSketch();
    front_->visibleRect = back_->visibleRect = {0, 0, 800, 600};
    front_->dirtyRect = back_->dirtyRect = kEmptyRect16;
    object_ = CreateObjectRecord(1, GObj{});
    ASSERT_NE(object_, nullptr);
    // Calls recorded during set-up must not enter the counts of the tests.
    services_.calls.clear();
  }
  void TearDown() override {
    ReleaseObjectRecord(object_);
    // The current sketch is cleared before the two are destroyed, and the later activation with
    // none current lets go of the active one. The block count is compared last, once everything is
    // released.
    SetCurrentSketch(nullptr);
    Sketch_Destroy(front_);
    Sketch_Destroy(back_);
    ActivateCurrentSketch();
    SetObjectSizeSource(nullptr);
    SetLineMargin(kScreenLineMargin);
    EXPECT_EQ(CoreLiveBlocks(), live_);
  }

  long TraceGroupMarks() const {
    return std::count(services_.calls.begin(), services_.calls.end(), "MarkCommandGroupDirty 13");
  }

  testing::ScopedRecordingSketchServices services_;
  testing::ScopedRecordingSketchViewServices view_;
  testing::RecordingPort port_;
  testing::RecordingRenderContext context_{&port_};
  Sketch* front_ = nullptr;
  Sketch* back_ = nullptr;
  GObj* object_ = nullptr;
  int64_t live_ = 0;
};

TEST_F(TraceAreaTest, ATraceCoversTheWidenedBoundsAndOnlyTheFirstOneWakesTheTraceCommands) {
  SetLineMargin(3);
  object_->bounds = {100, 100, 120, 110};
  TraceObject(object_, context_, 5);
  object_->bounds = {300, 50, 310, 60};
  TraceObject(object_, context_, 11);
  EXPECT_EQ(port_.calls, (Calls{"trace object layer 5 97,97,123,113", "trace object layer 11 297,47,313,63"}));
  // The area is the union of both widened rectangles: left from the first (97), top and right from
  // the second (47, 313), bottom from the first (113).
  EXPECT_EQ(front_->traceArea, (Rect16{97, 47, 313, 113}));
  EXPECT_EQ(TraceGroupMarks(), 1);

  // Once the traces are erased, the next one wakes them again.
  front_->traceArea = kEmptyRect16;
  TraceObject(object_, context_, 5);
  EXPECT_EQ(TraceGroupMarks(), 2);
}

TEST_F(TraceAreaTest, ABackgroundSketchTracesWithoutTouchingTheCommands) {
  // Without a new activation front_ remains the active sketch, so back_ is traced in the
  // background.
  SetCurrentSketch(back_);
  object_->bounds = {10, 10, 20, 20};
  TraceObject(object_, context_, 1);
  // With the screen margin of 12, 10 becomes -2 and 20 becomes 32.
  EXPECT_EQ(back_->traceArea, (Rect16{-2, -2, 32, 32}));
  EXPECT_TRUE(RectIsEmpty(front_->traceArea));
  EXPECT_EQ(TraceGroupMarks(), 0);
}

TEST_F(TraceAreaTest, TraceRectanglesStayInTheSixteenBitRangeAndEmptyBoundsLeaveNoTrace) {
  object_->bounds = {32760, -32768, 32767, -32760};
  TraceObject(object_, context_, 2);
  // 32760 - 12 gives 32748 and -32760 + 12 gives -32748, while the outer edges stop at -32768 and
  // 32767 instead of wrapping round.
  EXPECT_EQ(front_->traceArea, (Rect16{32748, -32768, 32767, -32748}));

  front_->traceArea = kEmptyRect16;
  port_.calls.clear();
  object_->bounds = kEmptyRect16;
  TraceObject(object_, context_, 2);
  // Left lies beyond right here. Emptiness has to be judged before widening, since a margin of 12
  // would turn 50..40 into the valid span 38..52.
  object_->bounds = {50, 50, 40, 60};
  TraceObject(object_, context_, 2);
  EXPECT_EQ(port_.calls, Calls{});
  EXPECT_TRUE(RectIsEmpty(front_->traceArea));

  SetCurrentSketch(nullptr);
  // These bounds are not empty, so the absent current sketch is the sole reason that nothing is
  // drawn.
  object_->bounds = {1, 1, 2, 2};
  TraceObject(object_, context_, 2);
  EXPECT_EQ(port_.calls, Calls{});
}

TEST_F(TraceAreaTest, ANewViewportErasesTheTracesWhereTheNewVisibleRectangleShowsThem) {
  front_->traceArea = {300, 200, 1000, 900};
  view_.publishedVisible = Rect16{0, 0, 400, 300};
  SetCurrentSketch(back_);
  RefreshSketchViewport(front_);
  EXPECT_EQ(view_.calls, Calls{"UpdateViewports in F"});
  // The erased part is cut to the newly published rectangle. The old one, 800 by 600, would have
  // given 300,200,800,600.
  EXPECT_EQ(front_->dirtyRect, (Rect16{300, 200, 400, 300}));
  EXPECT_TRUE(RectIsEmpty(front_->traceArea));
  EXPECT_EQ(TraceGroupMarks(), 1);
  // The refresh works on front_ while back_ is current, and must leave the caller's current sketch
  // as it was.
  EXPECT_EQ(CurrentSketch(), back_);
  EXPECT_TRUE(RectIsEmpty(back_->dirtyRect));
}

TEST_F(TraceAreaTest, ABackgroundViewportChangeLeavesTheCommandsAndInvisibleTracesDirtyNothing) {
  // The area lies wholly outside the 800 by 600 visible rectangle, so nothing needs redrawing, yet
  // it is still emptied.
  back_->traceArea = {900, 900, 1000, 1000};
  RefreshSketchViewport(back_);
  EXPECT_EQ(view_.calls, Calls{"UpdateViewports in B"});
  EXPECT_TRUE(RectIsEmpty(back_->dirtyRect));
  EXPECT_TRUE(RectIsEmpty(back_->traceArea));
  EXPECT_EQ(TraceGroupMarks(), 0);
  EXPECT_EQ(CurrentSketch(), front_);
  RefreshSketchViewport(nullptr);
  EXPECT_EQ(view_.calls.size(), 1u);
}

}  // namespace
}  // namespace vgp
