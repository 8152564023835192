// The feedback of a mark just set: the dashes marching between two points,
// the rings that grow and shrink, the radius of an angle's feedback, and a
// run over the clock as an overlay whose remaining steps draw nothing once a
// marked object is deleted.

#include "platform/drawing/objects/mark_feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/sketch/mark_feedback_runner.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "platform/drawing/objects/drawn_sketch_fixture.h"
#include "support/step_animation_clock.h"

namespace vgp {
namespace {

constexpr int32_t kDistanceMark = 4;
constexpr int32_t kPointMark = 0;
constexpr int32_t kAngleMark = 8;

size_t ShapeCalls(const std::vector<std::string>& calls, const char* prefix) {
  size_t n = 0;
  for (const std::string& call : calls) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

size_t ShapeLines(const std::vector<std::string>& calls) {
  size_t n = 0;
  for (const std::string& call : calls) n += call.rfind("shape-line ", 0) == 0 ? 1 : 0;
  return n;
}

// The screen as a view shows it: each repaint of an overlay's area draws the
// overlays anew over what the view holds.
std::function<void(const Rect16&)> g_onRepaint;
void RepaintForTest(const Sketch*, const Rect16& area) {
  if (g_onRepaint) g_onRepaint(area);
}

class MarkFeedbackTest : public testing::DrawnSketchTest {
 protected:
  void SetUp() override {
    DrawnSketchTest::SetUp();
    SetOverlayAreaRepainter(&RepaintForTest);
  }
  void TearDown() override {
    // The repaint hook counts into the test body's own vectors, gone by now:
    // it goes before the animations still running are finished.
    g_onRepaint = {};
    FinishStepAnimations();
    SetOverlayAreaRepainter(nullptr);
    SetMarkFeedbackRunner(nullptr);
    DrawnSketchTest::TearDown();
  }
  // The overlays' shapes of the given kind at each repaint.
  void CountAtRepaints(const char* prefix, std::vector<size_t>& counts, const std::function<void()>& also = {}) {
    g_onRepaint = [this, prefix, &counts, also](const Rect16&) {
      port_.calls.clear();
      DispatchSketchOverlays(CurrentSketch(), port_);
      counts.push_back(ShapeCalls(port_.calls, prefix));
      if (also) also();
    };
  }
  bool Flushed() const {
    return std::any_of(host_.calls.begin(), host_.calls.end(),
                       [](const std::string& call) { return call.rfind("FlushDirtyRegion", 0) == 0; });
  }
};

TEST_F(MarkFeedbackTest, DashesBetweenPoints190PixelsApartAre10LongAndTheOnesNearestTheSecondPointGoFirst) {
  GObj* p = FreePoint(200, 100);
  GObj* q = FreePoint(10, 100);
  GObj* objects[] = {p, q};
  MarkFeedback item;
  MarkFeedback_Init(item, objects, 2, kDistanceMark, CurrentSketch());
  const size_t expected[] = {1, 3, 5, 7, 9, 10, 8, 6, 4, 2};
  for (int32_t step = 1; step <= item.steps; ++step) {
    item.step = step;
    ComputeMarkFeedbackBounds(item);
    port_.calls.clear();
    DrawMarkFeedback(item, port_);
    ASSERT_EQ(ShapeLines(port_.calls), expected[step - 1]) << "step " << step;
    const std::string& firstDash = port_.calls.front();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(firstDash.c_str(), "shape-line %f,%f %f,%f", &x0, &y0, &x1, &y1), 4) << firstDash;
    EXPECT_FLOAT_EQ(x0 - x1, 10.0f) << firstDash;
    EXPECT_FLOAT_EQ(y0, 100.0f);
    // The first dash lies next to the second point until the last steps.
    if (step <= 6) {
      EXPECT_FLOAT_EQ(x1, 10.0f + 200 / 11 - 10) << firstDash;
    }
    if (step == 10) {
      EXPECT_GT(x1, 150.0f) << firstDash;
    }
  }
}

TEST_F(MarkFeedbackTest, RingsGrowToThePeakAndShrinkAndTheShortKindsTakeSixSteps) {
  GObj* p = FreePoint(50, 50);
  MarkFeedback item;
  MarkFeedback_Init(item, &p, 1, kPointMark, CurrentSketch());
  std::vector<int32_t> counts;
  for (item.step = 1; item.step <= item.steps; ++item.step) counts.push_back(MarkFeedbackCount(item));
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 4, 5, 5, 4, 3, 2, 1}));

  item.step = 3;
  ComputeMarkFeedbackBounds(item);
  EXPECT_EQ(item.bounds.left, p->bounds.left - 20);
  port_.calls.clear();
  DrawMarkFeedback(item, port_);
  size_t ellipses = 0;
  for (const std::string& call : port_.calls) ellipses += call.rfind("shape-ellipse", 0) == 0 ? 1 : 0;
  EXPECT_EQ(ellipses, 3u);

  MarkFeedback_Init(item, &p, 1, 12, CurrentSketch());
  EXPECT_EQ(item.steps, 6);
  EXPECT_EQ(item.peak, 3);
}

TEST_F(MarkFeedbackTest, AnAnglesRadiusIsTheThirdPointsDistanceUnlessThatLiesOutside25To225) {
  GObj* vertex = FreePoint(100, 100);
  GObj* first = FreePoint(100, 40);   // 60 above
  GObj* third = FreePoint(110, 100);  // 10 to the right: too near
  GObj* objects[] = {first, vertex, third};
  MarkFeedback item;
  MarkFeedback_Init(item, objects, 3, kAngleMark, CurrentSketch());
  EXPECT_TRUE(item.angleValid);
  EXPECT_DOUBLE_EQ(item.radius, 60);
  EXPECT_DOUBLE_EQ(item.startAngle, 0);
  EXPECT_DOUBLE_EQ(item.endAngle, -std::numbers::pi / 2);

  GObj* onVertex = FreePoint(100, 100);
  GObj* degenerate[] = {first, vertex, onVertex};
  MarkFeedback_Init(item, degenerate, 3, kAngleMark, CurrentSketch());
  EXPECT_FALSE(item.angleValid);
  ComputeMarkFeedbackBounds(item);
  EXPECT_TRUE(RectIsEmpty(item.bounds));
}

TEST_F(MarkFeedbackTest, AnAngleMarksFeedbackRingIsItsOutermostArc) {
  GObj* vertex = FreePoint(100, 100);
  GObj* mark = Build(kAngleMarkSmallerRow, {FreePoint(200, 100), vertex, FreePoint(100, 0)});
  ASSERT_NE(AngleMarkOf(mark), nullptr);
  constexpr int32_t kAngleMarkObject = 13;
  GObj* objects[] = {mark};
  // A count read from a damaged document draws four arcs; the ring must not
  // stand far outside them.
  for (int32_t strokes : {1, 3, 4, 60000}) {
    AngleMarkOf(mark)->strokeCount = strokes;
    MarkFeedback item;
    MarkFeedback_Init(item, objects, 1, kAngleMarkObject, CurrentSketch());
    EXPECT_DOUBLE_EQ(item.radius, std::trunc(AngleMark_OuterRadius(*AngleMarkOf(mark)))) << strokes;
    EXPECT_LE(item.radius, AngleMarkOf(mark)->firstRadius + 3 * AngleMarkOf(mark)->radiusStep) << strokes;
  }
}

// Each step is an idle pass of its own, 50 ms after the one before; it shows
// the overlay's area again and draws no object (nothing is flushed), and the
// end shows the area once more without the overlay.
TEST_F(MarkFeedbackTest, ARunStepsOnTheClockAsAnOverlayAndDrawsNothingAfterAMarkedPointIsDeleted) {
  GObj* p = FreePoint(200, 100);
  GObj* q = FreePoint(10, 100);
  GObj* objects[] = {p, q};
  std::vector<size_t> drawn;
  CountAtRepaints("shape-line ", drawn);
  RunMarkFeedback(objects, 2, kDistanceMark);
  EXPECT_TRUE(drawn.empty()) << "the run returns at once; its steps come in the idle passes";
  EXPECT_EQ(RunStepAnimationsOut(platform_), 10 * kMarkFeedbackStepMs);
  EXPECT_EQ(drawn, (std::vector<size_t>{1, 3, 5, 7, 9, 10, 8, 6, 4, 2, 0}));
  EXPECT_FALSE(Flushed());

  drawn.clear();
  CountAtRepaints("shape-line ", drawn, [&] {
    if (drawn.size() == 3) {
      EXPECT_EQ(DeleteObjects(q), 0);
    }
  });
  RunMarkFeedback(objects, 2, kDistanceMark);
  RunStepAnimationsOut(platform_);
  // The step after the deletion shows the last dashes' area without them.
  EXPECT_EQ(drawn, (std::vector<size_t>{1, 3, 5, 0}));
  port_.calls.clear();
  DispatchSketchOverlays(CurrentSketch(), port_);
  EXPECT_TRUE(port_.calls.empty());
}

TEST_F(MarkFeedbackTest, SettingACentreMarkRunsTheInstalledFeedbackAndWithoutOneNothingIsShown) {
  GObj* centre = FreePoint(120, 80);
  std::vector<size_t> rings;
  std::vector<Rect16> areas;
  CountAtRepaints("shape-ellipse", rings);
  const auto counted = g_onRepaint;
  g_onRepaint = [&](const Rect16& area) {
    areas.push_back(area);
    counted(area);
  };
  SetMarkFeedbackRunner(&RunMarkFeedback);
  EXPECT_TRUE(Marks_Set(kPointMark, centre, nullptr, true));
  RunStepAnimationsOut(platform_);
  // The point's rings grow and shrink; the last area is shown without them.
  EXPECT_EQ(rings, (std::vector<size_t>{1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0}));
  for (const Rect16& area : areas) EXPECT_TRUE(Rect16_ContainsRect(area, centre->bounds));

  rings.clear();
  SetMarkFeedbackRunner(nullptr);
  GObj* other = FreePoint(40, 40);
  EXPECT_TRUE(Marks_Set(kPointMark, other, nullptr, true));
  RunStepAnimationsOut(platform_);
  EXPECT_TRUE(rings.empty());
}

// A vector marked by its two points shows its dashes: the feedback is asked
// for by the group's last slot, which is the kind that draws them.
TEST_F(MarkFeedbackTest, MarkingAVectorShowsDashesBetweenItsTwoPoints) {
  GObj* p = FreePoint(200, 100);
  GObj* q = FreePoint(10, 100);
  std::vector<size_t> drawn;
  CountAtRepaints("shape-line ", drawn);
  SetMarkFeedbackRunner(&RunMarkFeedback);
  // The first point alone is half a vector: nothing to show yet.
  EXPECT_TRUE(Marks_Set(kMarkVectorStart, p, nullptr, true));
  EXPECT_TRUE(Marks_Set(kMarkVectorEnd, q, nullptr, true));
  RunStepAnimationsOut(platform_);
  EXPECT_EQ(drawn, (std::vector<size_t>{1, 3, 5, 7, 9, 10, 8, 6, 4, 2, 0}));
}

// Marks set one after another (as one command sets several) show their
// feedback one after another, never two at once; input ends them all, and
// the next mark's feedback then begins at once.
TEST_F(MarkFeedbackTest, SeveralMarksShowOneAfterAnotherAndInputEndsThemAll) {
  GObj* a = FreePoint(40, 40);
  GObj* b = FreePoint(150, 120);
  std::vector<size_t> rings;
  CountAtRepaints("shape-ellipse", rings);
  RunMarkFeedback(&a, 1, kPointMark);
  RunMarkFeedback(&b, 1, kPointMark);
  EXPECT_EQ(RunStepAnimationsOut(platform_), 20 * kMarkFeedbackStepMs);
  const std::vector<size_t> once{1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0};
  std::vector<size_t> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(rings, twice);

  rings.clear();
  RunMarkFeedback(&a, 1, kPointMark);
  RunMarkFeedback(&b, 1, kPointMark);
  IdleTask_RunDue();
  EXPECT_EQ(rings, (std::vector<size_t>{1}));
  FinishStepAnimations();
  EXPECT_FALSE(StepAnimationsRunning());
  EXPECT_EQ(rings, (std::vector<size_t>{1, 0})) << "the waiting one shows nothing";
  rings.clear();
  RunMarkFeedback(&b, 1, kPointMark);
  IdleTask_RunDue();
  EXPECT_EQ(rings, (std::vector<size_t>{1})) << "nothing left to wait for";
}

TEST_F(MarkFeedbackTest, TheServicesRequestReachesTheRunnerWithTheObjectsAndTheGroup) {
  static std::vector<GObj*> seen;
  static int32_t seenGroup = -1;
  seen.clear();
  SetMarkFeedbackRunner([](GObj* const* objects, size_t count, int32_t group) {
    seen.assign(objects, objects + count);
    seenGroup = group;
  });
  GObj* p = FreePoint(200, 100);
  GObj* q = FreePoint(10, 100);
  GObj* objects[] = {p, q};
  ObjectKindServicesInUse().ShowMarkFeedback(objects, 2, kDistanceMark);
  SetMarkFeedbackRunner(nullptr);
  EXPECT_EQ(seen, (std::vector<GObj*>{p, q}));
  EXPECT_EQ(seenGroup, kDistanceMark);
}

}  // namespace
}  // namespace vgp
