// Ink samples: the full buffer, the smooth segments, the bounds of a stroke and its running dirty bounds.

#include "VGPCore/interaction/ink/ink_samples.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VGPCore/interaction/ink/ink_layer_control.h"
#include "VGPCore/interaction/pointer_fixture.h"

namespace vgp::testing {
namespace {

// Feeds samples into the shared ink buffer and checks what is derived from them: the buffer's
// contents, the curve segments, the stroke's bounds and the running dirty bounds. Add appends one
// sample, and Bounds computes the rectangle of the whole buffer afresh, which gives a reference
// for the bounds kept up sample by sample. Buffer and dirty bounds are global, so SetUp and
// TearDown both clear the samples, and TearDown also drops any clip a test has set.
class InkSamplesTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    ClearInkSamples();
    InkLayerControl(0, kInkReset);
  }
  void TearDown() override {
    ClearInkSamples();
    TheInkDirtyBounds() = InkDirtyBounds{};
    PointerTest::TearDown();
  }
  static void Add(float x, float y, float pressure = 0.5f) { AppendInkSample({x, y, pressure}); }
  static Rect16 Bounds() {
    Rect16 r;
    GetInkBounds(TheInkSamples(), r);
    return r;
  }
};

TEST_F(InkSamplesTest, TheSampleAfterTheLastPlaceDropsTheOldest) {
  // One sample more than fits, with x running from 0 to the capacity. The sample with x = 0 goes,
  // so place 0 holds 1 and the last place holds the capacity.
  for (int i = 0; i < kInkSampleCapacity + 1; ++i) Add(static_cast<float>(i), 0);
  const InkSampleBuffer& buffer = TheInkSamples();
  EXPECT_EQ(buffer.count, kInkSampleCapacity);
  EXPECT_FLOAT_EQ(buffer.samples[0].x, 1);
  EXPECT_FLOAT_EQ(buffer.samples[kInkSampleCapacity - 1].x, kInkSampleCapacity);
}

TEST_F(InkSamplesTest, OneSampleIsADotWidenedBySevenAndFarSamplesAreClamped) {
  EXPECT_TRUE(RectIsEmpty(Bounds()));
  Add(10.4f, 20.6f);
  // The centre is rounded first, to (10, 21), and then widened by 7 on each side: 3 to 17 across
  // and 14 to 28 down.
  EXPECT_EQ(Bounds(), (Rect16{3, 14, 17, 28}));
  ClearInkSamples();
  Add(40000, -40000);
  // Coordinates are clamped to 30000 either way before the widening, so the rectangle can reach
  // 30007.
  EXPECT_EQ(Bounds(), (Rect16{29993, -30007, 30007, -29993}));
}

TEST_F(InkSamplesTest, SegmentsJoinNeighboursWithControlPointsFromTheTangents) {
  Add(0, 0, 0.2f);
  Add(30, 0, 0.4f);
  Add(30, 30, 0.6f);
  InkSegmentIterator it = InkSegments(TheInkSamples());
  ASSERT_TRUE(NextInkSegment(it));
  // First segment: the tangent at the start is the chord; at the end it
  // looks a sample ahead: (30, 30) - (0, 0), a quarter of it.
  EXPECT_FLOAT_EQ(it.control1[0], 10);
  EXPECT_FLOAT_EQ(it.control1[1], 0);
  EXPECT_FLOAT_EQ(it.control2[0], 30 - 7.5f / 3);
  EXPECT_FLOAT_EQ(it.control2[1], -7.5f / 3);
  // The width is the mean of the two end pressures: (0.2 + 0.4) / 2 here and (0.4 + 0.6) / 2 for
  // the next segment.
  EXPECT_FLOAT_EQ(it.width, 0.3f);
  ASSERT_TRUE(NextInkSegment(it));
  // Last segment: the end tangent is the chord (0, 30).
  EXPECT_FLOAT_EQ(it.control1[0], 30 + 7.5f / 3);
  EXPECT_FLOAT_EQ(it.control1[1], 7.5f / 3);
  EXPECT_FLOAT_EQ(it.control2[0], 30);
  EXPECT_FLOAT_EQ(it.control2[1], 20);
  EXPECT_FLOAT_EQ(it.width, 0.5f);
  EXPECT_FALSE(NextInkSegment(it));
  // The control point below the first chord reaches y = -2.5, rounded -3 (away from zero at .5).
  EXPECT_EQ(it.bounds, (Rect16{0, -3, 33, 30}));
  // The iterator's bounds widened by 7 on each side, as for a single dot: 33 + 7 = 40 and -3 - 7 =
  // -10.
  EXPECT_EQ(Bounds(), (Rect16{-7, -10, 40, 37}));
}

TEST_F(InkSamplesTest, TheRunningDirtyBoundsCoverTheWholeStrokeAndTheSketchIsInvalidatedThere) {
  sketch_->dirtyRect = kEmptyRect16;
  const float points[][2] = {{100, 100}, {140, 90}, {180, 130}, {150, 200}, {90, 170}, {60, 120}};
  for (const auto& p : points) {
    Add(p[0], p[1]);
    Rect16 whole = Bounds();
    Rect16 running = TheInkDirtyBounds().dirty;
    // The union leaves running unchanged only if whole already lies inside it, so the comparison
    // below is a test of containment. The sketch's dirty rectangle is checked in the same way
    // after the loop.
    RectUnion(running, whole);
    EXPECT_EQ(running, TheInkDirtyBounds().dirty) << "the running bounds miss part of the stroke";
  }
  Rect16 dirty = sketch_->dirtyRect;
  RectUnion(dirty, TheInkDirtyBounds().dirty);
  EXPECT_EQ(dirty, sketch_->dirtyRect);
}

TEST_F(InkSamplesTest, WhileErasingTheDirtyBoundsStayInsideTheClip) {
  TheInkDirtyBounds().clip = Rect16{0, 0, 120, 120};
  InkLayerControl(0, kInkBeginErasing);
  // The samples run from (50, 60) to (240, 155) and so leave the clip on the right and at the
  // bottom.
  for (int i = 0; i < 20; ++i) Add(50.0f + 10 * i, 60.0f + 5 * i);
  const Rect16 dirty = TheInkDirtyBounds().dirty;
  EXPECT_GE(dirty.left, 0);
  EXPECT_LE(dirty.right, 120);
  EXPECT_LE(dirty.bottom, 120);
  EXPECT_FALSE(RectIsEmpty(dirty));
  InkLayerControl(0, kInkEnd);
}

}  // namespace
}  // namespace vgp::testing
