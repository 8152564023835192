// The slices a drag's layers grow in: over random uncovered ground and
// random piles of objects, every slice lies in what is uncovered, meets no
// more objects than allowed unless it is as narrow as a slice may be, comes
// as near to the drag's way as the ground allows, and slicing again and
// again covers all of it.

#include "app/view/layer_slices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace vgp {
namespace {

int64_t DistanceSquared(const QRect& rect, QPoint point) {
  int64_t best = std::numeric_limits<int64_t>::max();
  // Pixel by pixel, as the meaning of "nearest" has it.
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const int64_t dx = x - point.x();
      const int64_t dy = y - point.y();
      best = std::min(best, dx * dx + dy * dy);
    }
  }
  return best;
}

struct Pile {
  std::vector<QPoint> objects;
  int64_t In(const QRect& rect) const {
    return std::count_if(objects.begin(), objects.end(), [&](QPoint p) { return rect.contains(p); });
  }
};

TEST(LayerSlices, SlicesLieInTheUncoveredGroundKeepToTheirBudgetComeNearestFirstAndCoverItAll) {
  std::mt19937 random(108);
  auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  int cut = 0;
  int narrowest = 0;
  for (int round = 0; round < 60; ++round) {
    // Ground a drag wants covered, less what earlier slices covered.
    QRegion uncovered(QRect(between(0, 40), between(0, 40), between(20, 120), between(20, 90)));
    for (int hole = between(0, 3); hole > 0; --hole) {
      uncovered -= QRect(between(0, 120), between(0, 100), between(5, 50), between(5, 50));
    }
    // Objects piled at a few places, as stacked copies are, and scattered.
    Pile pile;
    for (int heap = between(0, 3); heap > 0; --heap) {
      const QPoint at(between(0, 150), between(0, 130));
      for (int i = between(5, 60); i > 0; --i) pile.objects.push_back(at);
    }
    for (int i = between(0, 200); i > 0; --i) pile.objects.emplace_back(between(0, 160), between(0, 140));
    const int64_t most = between(1, 40);
    const int32_t smallest = between(1, 8);
    const QPoint toward(between(-20, 180), between(-20, 150));
    const QRegion ground = uncovered;
    QRegion covered;
    int slices = 0;
    while (!uncovered.isEmpty()) {
      ASSERT_LT(++slices, 10000) << "round " << round;
      int64_t nearest = std::numeric_limits<int64_t>::max();
      for (const QRect& rect : uncovered) nearest = std::min(nearest, DistanceSquared(rect, toward));
      const QRect slice = NextLayerSlice(uncovered, toward, most, smallest, [&](const QRect& r) { return pile.In(r); });
      ASSERT_FALSE(slice.isEmpty()) << "round " << round;
      EXPECT_TRUE((QRegion(slice) - uncovered).isEmpty()) << "round " << round << ", slice " << slice.x() << ","
                                                          << slice.y() << " " << slice.width() << "x" << slice.height();
      const bool narrow = std::max(slice.width(), slice.height()) <= smallest;
      if (!narrow) {
        EXPECT_LE(pile.In(slice), most) << "round " << round;
      }
      if (narrow && pile.In(slice) > most) ++narrowest;
      if (slice != uncovered.boundingRect()) ++cut;
      EXPECT_EQ(DistanceSquared(slice, toward), nearest) << "round " << round;
      covered += slice;
      uncovered -= slice;
    }
    // The same pixels: a region built up slice by slice may keep them in
    // other bands than the ground's.
    EXPECT_TRUE((covered ^ ground).isEmpty()) << "round " << round;
  }
  // The piles made slices of every kind.
  EXPECT_GT(cut, 100);
  EXPECT_GT(narrowest, 5);
}

TEST(LayerSlices, GroundTooFullToCountIsCutDownToTheNarrowestSlice) {
  const QRect ground(0, 0, 64, 16);
  const QRect slice = NextLayerSlice(QRegion(ground), QPoint(70, 8), 10, 4, [](const QRect&) { return -1; });
  // As narrow as a slice may be, at the pixel nearest to the drag's way.
  EXPECT_EQ(slice.size(), QSize(4, 4));
  EXPECT_TRUE(slice.contains(63, 8));
  EXPECT_TRUE(ground.contains(slice));
  EXPECT_TRUE(NextLayerSlice(QRegion(), QPoint(0, 0), 10, 4, [](const QRect&) { return 0; }).isEmpty());
}

}  // namespace
}  // namespace vgp
