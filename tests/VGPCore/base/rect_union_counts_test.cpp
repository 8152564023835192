// The union kept by edge counts equals the union of the rectangles held, as
// rectangles come and go in any order, at the coordinate limits too.

#include "VGPCore/base/rect_union_counts.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vgp {
namespace {

Rect16 UnionOf(const std::vector<Rect16>& held) {
  Rect16 u = kEmptyRect16;
  for (const Rect16& r : held) RectUnion(u, r);
  return u;
}

TEST(RectUnionCountsTest, FollowsTheUnionOfWhatIsHeldThroughRandomAddsAndRemoves) {
  std::mt19937 random(93);
  RectUnionCounts counts;
  std::vector<Rect16> held;
  for (int step = 0; step < 4000; ++step) {
    if (held.empty() || random() % 3 != 0) {
      // Clustered, so that several rectangles share an edge coordinate.
      const auto at = [&](int spread) {
        return static_cast<int16_t>(static_cast<int>(random() % spread) - spread / 2);
      };
      const int16_t left = at(200);
      const int16_t top = at(200);
      const Rect16 r{left, top, static_cast<int16_t>(left + 1 + random() % 40),
                     static_cast<int16_t>(top + 1 + random() % 40)};
      counts.Add(r);
      held.push_back(r);
    } else {
      const size_t i = random() % held.size();
      counts.Remove(held[i]);
      held[i] = held.back();
      held.pop_back();
    }
    ASSERT_EQ(counts.Union(), UnionOf(held)) << "step " << step;
    ASSERT_EQ(counts.Count(), held.size());
  }
}

TEST(RectUnionCountsTest, EmptyRectanglesCountForNothingAndTheLimitsAreHeld) {
  RectUnionCounts counts;
  counts.Add(kEmptyRect16);
  counts.Add(Rect16{5, 5, 4, 9});
  EXPECT_EQ(counts.Count(), 0u);
  EXPECT_EQ(counts.Union(), kEmptyRect16);
  const Rect16 whole{-32768, -32768, 32767, 32767};
  const Rect16 small{0, 0, 10, 10};
  counts.Add(whole);
  counts.Add(small);
  EXPECT_EQ(counts.Union(), whole);
  counts.Remove(whole);
  EXPECT_EQ(counts.Union(), small);
  counts.Remove(small);
  EXPECT_EQ(counts.Union(), kEmptyRect16);
}

}  // namespace
}  // namespace vgp
