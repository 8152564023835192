// Rectangles of layers: intersection, union, emptiness and containment.

#include <gtest/gtest.h>

#include "platform/drawing/pixel_rect.h"

namespace vgp {
namespace {

// Rectangles are left, top, width and height. The intersection is written even when the function
// returns false, with a zero or negative size: for the apart case the right edge is min(10, -25) =
// -25 and the left max(0, -30) = 0, giving width -25.
TEST(PixelRectTest, IntersectionAndUnionOfLayerRectangles) {
  struct Case {
    const char* what;
    PixelRect a, b;
    bool overlaps;
    PixelRect overlap;
    PixelRect both;
  } cases[] = {
      {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}, {0, 0, 15, 15}},
      {"nested", {0, 0, 100, 100}, {10, 20, 5, 5}, true, {10, 20, 5, 5}, {0, 0, 100, 100}},
      {"touching edges", {0, 0, 10, 10}, {10, 0, 10, 10}, false, {10, 0, 0, 10}, {0, 0, 20, 10}},
      {"apart", {0, 0, 10, 10}, {-30, 40, 5, 5}, false, {0, 40, -25, -30}, {-30, 0, 40, 45}},
      {"far apart without wrapping",
       {-2000000000, 0, 10, 10},
       {2000000000, 0, 10, 10},
       false,
       {2000000000, 0, INT32_MIN, 10},
       {-2000000000, 0, INT32_MAX, 10}},
  };
  for (const Case& c : cases) {
    PixelRect out;
    EXPECT_EQ(RectIntersectInt(c.a, c.b, out), c.overlaps) << c.what;
    EXPECT_EQ(out, c.overlap) << c.what;
    EXPECT_EQ(RectUnionInt(c.a, c.b, out), true) << c.what;
    EXPECT_EQ(out, c.both) << c.what;
  }
}

// Output may alias either input, so both must be read before the result is written. The union's
// right edge is max(10, 21) = 21, and 21 - 5 gives 16.
TEST(PixelRectTest, TheResultMayBeOneOfTheArguments) {
  PixelRect a{0, 0, 10, 10};
  EXPECT_TRUE(RectIntersectInt(a, {5, 5, 10, 10}, a));
  EXPECT_EQ(a, (PixelRect{5, 5, 5, 5}));
  PixelRect b{20, 20, 1, 1};
  EXPECT_TRUE(RectUnionInt(a, b, b));
  EXPECT_EQ(b, (PixelRect{5, 5, 16, 16}));
}

TEST(PixelRectTest, EmptinessAndContainment) {
  EXPECT_TRUE(PixelRectEmpty({0, 0, 0, 5}));
  EXPECT_TRUE(PixelRectEmpty({0, 0, 5, -1}));
  EXPECT_FALSE(PixelRectEmpty({0, 0, 1, 1}));
  EXPECT_TRUE(PixelRectContains({0, 0, 10, 10}, {0, 0, 10, 10}));
  // Shared edges count as inside: 2 + 8 = 10 reaches the outer edge, while 2 + 9 = 11 in the next
  // check passes it.
  EXPECT_TRUE(PixelRectContains({0, 0, 10, 10}, {2, 3, 8, 7}));
  EXPECT_FALSE(PixelRectContains({0, 0, 10, 10}, {2, 3, 9, 7}));
  EXPECT_FALSE(PixelRectContains({0, 0, 10, 10}, {-1, 0, 5, 5}));
}

}  // namespace
}  // namespace vgp
