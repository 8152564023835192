// The score that places balloons: what a frame covers outside the view, of
// floating windows, of other balloons and of objects, and how far it lies
// from the view's centre; a placement that dodges a floating window.

#include <gtest/gtest.h>

#include <climits>

#include "balloon_fixture.h"

namespace vgp::testing {
namespace {

using BalloonPlacementTest = BalloonTest;

TEST_F(BalloonPlacementTest, ScoreTermsAddUp) {
  // View 0..800 × 0..600 (shrunk by 10 for the score), centre (400, 300),
  // half diagonal 500.
  struct Case {
    const char* name;
    Rect16 frame;
    int64_t score;
  } cases[] = {
      // At the centre: nothing covered, the full centre term (10 - 0).
      {"centre", {390, 290, 410, 310}, 10},
      // In a corner of the view: far from the centre, d = 455 of 500.
      {"corner", {20, 20, 40, 40}, 0},
      // Half outside the shrunk view on the left: g = 50, ⌊50 × 10 × 10⌋.
      {"half outside", {0, 290, 20, 310}, 5000 + 2},
      // 9 of 200 outside: g = 4.5, weighted 2; d = 313 of 500.
      {"a little outside", {1, 200, 201, 210}, 90 + 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreBalloonFrame(c.frame, sketch_, nullptr, INT64_MAX), c.score) << c.name;
  }
  EXPECT_EQ(ScoreBalloonFrame(Rect16{-200, -200, -100, -100}, sketch_, nullptr, INT64_MAX), INT64_MAX)
      << "a frame that misses the view scores worst";
  // A floating window over all of the frame adds ⌊100 × 10 × 10⌋.
  host_.coveringWindows = {Rect16{380, 280, 420, 320}};
  EXPECT_EQ(ScoreBalloonFrame(Rect16{390, 290, 410, 310}, sketch_, nullptr, INT64_MAX), 10000 + 10);
  host_.coveringWindows.clear();
  // Scoring stops once it reaches the best so far.
  EXPECT_EQ(ScoreBalloonFrame(Rect16{0, 290, 20, 310}, sketch_, nullptr, 100), 5000);
}

TEST_F(BalloonPlacementTest, ObjectsUnderTheFrameCost) {
  GObj* p = Point(400, 300);
  ASSERT_TRUE(IsDefinedAndShown(p));
  const Rect16 over{380, 280, 420, 320};
  // The point's own bounds lie wholly under the frame: 50 as a visible
  // object, and 200 more when it is the described one.
  EXPECT_EQ(ScoreBalloonFrame(over, sketch_, nullptr, INT64_MAX), 50 + 10);
  EXPECT_EQ(ScoreBalloonFrame(over, sketch_, p, INT64_MAX), 200 + 50 + 10);
}

TEST_F(BalloonPlacementTest, ABalloonDodgesAFloatingWindowAndOtherBalloons) {
  BuildMidpoint();
  InfoBalloon* first = PlaceInfoBalloon(m, kBalloonConstruction);
  ASSERT_NE(first, nullptr);
  const Rect16 chosen = first->frame;
  FreeSketchBalloons(sketch_);
  // A floating bar where the balloon went: it goes elsewhere.
  host_.coveringWindows = {chosen};
  InfoBalloon* second = PlaceInfoBalloon(m, kBalloonConstruction);
  ASSERT_NE(second, nullptr);
  Rect16 both = chosen;
  EXPECT_FALSE(RectIntersect(second->frame, both) && both == second->frame) << "not on the bar";
  EXPECT_NE(second->frame, chosen);
  host_.coveringWindows.clear();
}

}  // namespace
}  // namespace vgp::testing
