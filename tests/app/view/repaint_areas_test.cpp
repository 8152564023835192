// The areas a view repaints each on its own: joined where together they draw
// no more ground than apart, the ground they cover kept.

#include "app/view/repaint_areas.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vgp {
namespace {

bool Covers(const std::vector<Rect16>& areas, int x, int y) {
  for (const Rect16& r : areas) {
    if (Rect16_ContainsPoint(r, SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)})) return true;
  }
  return false;
}

TEST(RepaintAreasTest, OverlappingNeighboursJoinAndAreasApartStayApart) {
  struct Case {
    const char* what;
    std::vector<Rect16> areas;
    int32_t reach;
    size_t left;
  };
  const Case cases[] = {
      {"one inside the other", {{0, 0, 100, 100}, {10, 10, 20, 20}}, 0, 1},
      {"the same twice", {{5, 5, 50, 60}, {5, 5, 50, 60}}, 12, 1},
      {"far apart", {{0, 0, 20, 20}, {200, 200, 220, 220}}, 12, 2},
      // Boxes along a long slope: their rectangle would be mostly empty.
      {"along a slope", {{0, 0, 60, 40}, {60, 40, 120, 80}, {120, 80, 180, 120}, {180, 120, 240, 160}}, 12, 4},
      // Short boxes overlapping most of each other: one rectangle draws less
      // than the two with their reach drawn twice.
      {"mostly shared", {{0, 0, 40, 40}, {10, 5, 50, 45}}, 12, 1},
      {"empty ones go", {{0, 0, 10, 10}, kEmptyRect16, {30, 30, 20, 20}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Rect16> areas = c.areas;
    JoinRepaintAreas(areas, c.reach);
    EXPECT_EQ(areas.size(), c.left);
  }
}

// Whatever is joined, every unit the areas covered is still covered, the
// ground drawn does not grow, and no two left apart would draw less ground
// as one.
TEST(RepaintAreasTest, RandomAreasKeepTheirGroundAndNoPairLeftWouldCostLessJoined) {
  std::mt19937 random(20261217);
  auto ground = [](const Rect16& r, int32_t reach) {
    return (int64_t{r.right} - r.left + 1 + 2 * reach) * (int64_t{r.bottom} - r.top + 1 + 2 * reach);
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<Rect16> areas;
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      const int x = static_cast<int>(random() % 300), y = static_cast<int>(random() % 300);
      const int w = static_cast<int>(random() % 80), h = static_cast<int>(random() % 80);
      areas.push_back(Rect16{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w),
                             static_cast<int16_t>(y + h)});
    }
    const int32_t reach = static_cast<int32_t>(random() % 16);
    const std::vector<Rect16> before = areas;
    JoinRepaintAreas(areas, reach);
    ASSERT_LE(areas.size(), before.size());
    for (int y = 0; y < 400; y += 3) {
      for (int x = 0; x < 400; x += 3) {
        if (Covers(before, x, y)) {
          ASSERT_TRUE(Covers(areas, x, y)) << x << ", " << y;
        }
      }
    }
    int64_t groundBefore = 0, groundAfter = 0;
    for (const Rect16& r : before) groundBefore += ground(r, reach);
    for (const Rect16& r : areas) groundAfter += ground(r, reach);
    EXPECT_LE(groundAfter, groundBefore);
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        Rect16 both = areas[i];
        RectUnion(both, areas[j]);
        EXPECT_GT(ground(both, reach), ground(areas[i], reach) + ground(areas[j], reach));
      }
    }
  }
}

}  // namespace
}  // namespace vgp
