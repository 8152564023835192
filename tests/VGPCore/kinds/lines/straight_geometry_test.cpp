// Straight-object geometry: the drawn segment by line type, zero lengths, perpendiculars, parallels and bisectors.

#include "VGPCore/kinds/lines/straight_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace vgp {
namespace {

TEST(StraightScreen, DrawnSegmentByLineType) {
  struct Case {
    const char* name;
    LineType type;
    PointD a, b;
    SketchPoint start, end;
    Rect16 bounds;
  };
  const Case cases[] = {
      {"segment", kLineTypeSegment, {10.4, 20.5}, {30, 40}, {10, 21}, {30, 40}, {10, 21, 30, 40}},
      {"ray", kLineTypeRay, {10, 20}, {30, 20}, {10, 20}, {20000, 20}, {10, 20, 20000, 20}},
      {"line", kLineTypeLine, {10, 20}, {30, 20}, {20000, 20}, {-20000, 20}, {-20000, 20, 20000, 20}},
      {"axis", kLineTypeAxis, {0, -5}, {0, 5}, {0, 20000}, {0, -20000}, {0, -20000, 0, 20000}},
      {"diagonal ray", kLineTypeRay, {0, 0}, {1, 2}, {0, 0}, {10000, 20000}, {0, 0, 10000, 20000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineRecord line = MakeLineRecord(c.a, c.b);
    StraightScreen screen;
    ASSERT_TRUE(StraightObject_UpdateScreenGeometry(line, c.type, screen));
    EXPECT_EQ(screen.start, c.start);
    EXPECT_EQ(screen.end, c.end);
    EXPECT_EQ(screen.bounds, c.bounds);
  }
}

// Where a line from a through b leaves the square, both coordinates rounded,
// straight from the definition; from when there is no such point.
SketchPoint LeavesSquareAt(const LineRecord& line, PointD a, PointD b, SketchPoint from) {
  const Rect16& r = kStraightClipRect;
  double x = 0, y = 0;
  if (a.x == b.x && a.y == b.y) return from;
  if (a.x == b.x) {
    x = a.x;
    y = b.y < a.y ? r.top : r.bottom;
  } else if (a.y == b.y) {
    y = a.y;
    x = b.x < a.x ? r.left : r.right;
  } else {
    x = b.x < a.x ? r.left : r.right;
    y = a.y + line.slope * (x - a.x);
    if (y < r.top || y > r.bottom) {
      y = b.y < a.y ? r.top : r.bottom;
      x = a.x + (y - a.y) * (line.dx / line.dy);
    }
  }
  if (!std::isfinite(x) || !std::isfinite(y)) return from;
  return {RoundToSketch(x), RoundToSketch(y)};
}

// Random lines and rays, steep and flat, upright and level, with points in
// and far outside the square, and some that are not finite: the drawn ends
// are where the definition puts them.
TEST(StraightScreen, DrawnEndsAreWhereTheLineLeavesTheSquareForRandomLines) {
  std::mt19937 random(104);
  std::uniform_real_distribution<double> near(-25000, 25000);
  std::uniform_real_distribution<double> far(-1e7, 1e7);
  const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -1e300,
                        1e300,
                        20000,
                        -20000,
                        0.5};
  auto coordinate = [&] {
    switch (random() % 10) {
      case 0:
        return far(random);
      case 1:
        return odd[random() % std::size(odd)];
      default:
        return near(random);
    }
  };
  int exits = 0;
  for (int i = 0; i < 20000; ++i) {
    PointD a{coordinate(), coordinate()};
    PointD b{coordinate(), coordinate()};
    if (random() % 8 == 0) b.x = a.x;
    if (random() % 8 == 0) b.y = a.y;
    const LineType type = random() % 2 ? kLineTypeLine : kLineTypeRay;
    LineRecord line = MakeLineRecord(a, b);
    StraightScreen screen{};
    if (!StraightObject_UpdateScreenGeometry(line, type, screen)) continue;
    const SketchPoint first{RoundToSketch(a.x), RoundToSketch(a.y)};
    const SketchPoint second{RoundToSketch(b.x), RoundToSketch(b.y)};
    const SketchPoint start = type == kLineTypeRay ? first : LeavesSquareAt(line, a, b, first);
    const SketchPoint end =
        type == kLineTypeRay ? LeavesSquareAt(line, a, b, first) : LeavesSquareAt(line, b, a, second);
    ASSERT_EQ(screen.start, start) << a.x << "," << a.y << " " << b.x << "," << b.y;
    ASSERT_EQ(screen.end, end) << a.x << "," << a.y << " " << b.x << "," << b.y;
    if (!(end == second)) ++exits;
  }
  EXPECT_GT(exits, 10000);
}

TEST(StraightScreen, ExtentIsTheBoxOfTheDefiningPoints) {
  LineRecord line = MakeLineRecord({10, 20}, {30, 5});
  StraightScreen screen;
  ASSERT_TRUE(StraightObject_UpdateScreenGeometry(line, kLineTypeLine, screen));
  EXPECT_EQ(screen.extent, (Rect16{10, 5, 30, 20}));
}

TEST(StraightScreen, ZeroLengthIsUndefinedAndKeepsTheOldScreen) {
  LineRecord line = MakeLineRecord({0, 0}, {10, 0});
  StraightScreen screen;
  ASSERT_TRUE(StraightObject_UpdateScreenGeometry(line, kLineTypeSegment, screen));
  const StraightScreen before = screen;
  line.p1 = line.p0 = {5, 5};
  EXPECT_FALSE(StraightObject_UpdateScreenGeometry(line, kLineTypeSegment, screen));
  EXPECT_EQ(screen.start, before.start);
  EXPECT_EQ(screen.end, before.end);
  EXPECT_EQ(screen.bounds, before.bounds);
  // Moving the point makes it a line again, with a new slope.
  line.p1 = {6, 7};
  ASSERT_TRUE(StraightObject_UpdateScreenGeometry(line, kLineTypeSegment, screen));
  EXPECT_EQ(line.slope, 2);
}

TEST(StraightSolverGeometry, PerpendicularAndParallelSpanTheDirection) {
  PointD first, second;
  // A segment of length 40 along x: the perpendicular through P spans P - 20 to P + 20.
  Straight_PerpendicularPoints({100, 50}, 40, 0, first, second);
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(first.y, 30);
  EXPECT_EQ(second.x, 100);
  EXPECT_EQ(second.y, 70);
  Straight_ParallelPoints({100, 50}, 40, 10, first, second);
  EXPECT_EQ(first.x, 80);
  EXPECT_EQ(first.y, 45);
  EXPECT_EQ(second.x, 120);
  EXPECT_EQ(second.y, 55);
}

TEST(StraightSolverGeometry, BisectorFromTheVertex) {
  PointD first, second;
  ASSERT_TRUE(Straight_BisectorPoints({100, 0}, {0, 0}, {0, 100}, first, second));
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 0);
  // Both arms scaled to sqrt(9000): the tip at half their sum.
  EXPECT_DOUBLE_EQ(second.x, std::sqrt(9000.0) / 2);
  EXPECT_DOUBLE_EQ(second.y, std::sqrt(9000.0) / 2);
  // Arm lengths do not matter.
  ASSERT_TRUE(Straight_BisectorPoints({1, 0}, {0, 0}, {0, 1000}, first, second));
  EXPECT_DOUBLE_EQ(second.x, second.y);
  // A straight angle, and a vertex on an arm, give none.
  EXPECT_FALSE(Straight_BisectorPoints({-10, 0}, {0, 0}, {50, 0}, first, second));
  EXPECT_FALSE(Straight_BisectorPoints({0, 0}, {0, 0}, {50, 0}, first, second));
  EXPECT_FALSE(Straight_BisectorPoints({10, 0}, {0, 0}, {0, 0}, first, second));
}

// The boxes along a segment hold every point of it, lie within its box and
// make it up, and cover less ground than it does; a segment too level or too
// upright for two boxes of the side asked for gets none.
TEST(StraightScreen, PiecesAlongASegmentHoldEveryPointOfItWithinItsBox) {
  std::mt19937 random(7);
  constexpr int32_t kSide = 24;
  constexpr int32_t kRoom = 8;
  int split = 0;
  for (int round = 0; round < 500; ++round) {
    const SketchPoint a{static_cast<int16_t>(random() % 1200), static_cast<int16_t>(random() % 900)};
    const SketchPoint b{static_cast<int16_t>(random() % 1200), static_cast<int16_t>(random() % 900)};
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    Rect16 pieces[kRoom];
    const int32_t count = Straight_ScreenPieces(a, b, kSide, pieces, kRoom);
    SCOPED_TRACE(::testing::Message() << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")");
    ASSERT_EQ(count, std::min(dx, dy) < 2 * kSide ? 0 : std::min(kRoom, std::min(dx, dy) / kSide));
    if (count == 0) continue;
    ++split;
    const Rect16 box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    Rect16 together = kEmptyRect16;
    int64_t ground = 0;
    for (int32_t i = 0; i < count; ++i) {
      RectUnion(together, pieces[i]);
      ground += (int64_t{pieces[i].right} - pieces[i].left) * (pieces[i].bottom - pieces[i].top);
    }
    EXPECT_EQ(together, box);
    EXPECT_LT(ground, int64_t{dx} * dy);
    for (int step = 0; step <= 1000; ++step) {
      const double t = step / 1000.0;
      const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
      bool held = false;
      for (int32_t i = 0; i < count && !held; ++i) {
        held = x >= pieces[i].left && x <= pieces[i].right && y >= pieces[i].top && y <= pieces[i].bottom;
      }
      ASSERT_TRUE(held) << "at " << t;
    }
  }
  EXPECT_GT(split, 200);
  // Level and upright segments, and a side of zero, are not split.
  Rect16 pieces[kRoom];
  EXPECT_EQ(Straight_ScreenPieces({0, 0}, {900, 10}, kSide, pieces, kRoom), 0);
  EXPECT_EQ(Straight_ScreenPieces({0, 0}, {10, 900}, kSide, pieces, kRoom), 0);
  EXPECT_EQ(Straight_ScreenPieces({0, 0}, {900, 900}, 0, pieces, kRoom), 0);
}

}  // namespace
}  // namespace vgp
