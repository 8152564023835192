// 16-bit rectangles: the empty marker, union, intersection, overlap, containment and saturating insets.

#include "VGPCore/base/rect16.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

// Checks 16-bit rectangles whose four sides all belong to them, so equal sides still make a point
// or a line, and a rectangle is empty only when right is less than left or bottom less than top.
// The other tests build on this reading: touching edges overlap, and points on the border are
// inside. Union writes its result to the first argument and intersection to the second, so the
// tests work on copies of their constant cases.
TEST(Rect16, EmptyMarkerAndEmptiness) {
  EXPECT_EQ(kEmptyRect16, (Rect16{0x7fff, 0x7fff, -0x8000, -0x8000}));
  struct Case {
    Rect16 r;
    bool empty;
  };
  // The largest rectangle spans 65,535 units, more than a signed 16-bit difference can hold, so
  // emptiness has to come from comparing sides.
  const Case cases[] = {
      {kEmptyRect16, true},          {{0, 0, 0, 0}, false},   {{10, 10, 9, 20}, true},
      {{10, 10, 20, 9}, true},       {{-5, -5, 5, 5}, false}, {{-32768, -32768, 32767, 32767}, false},
      {{32767, 0, -32768, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom);
    EXPECT_EQ(RectIsEmpty(c.r), c.empty);
  }
}

TEST(Rect16, UnionGrowsAndIgnoresEmpty) {
  struct Case {
    Rect16 a, b, want;
  };
  const Case cases[] = {
      {kEmptyRect16, {1, 2, 3, 4}, {1, 2, 3, 4}},     {{1, 2, 3, 4}, kEmptyRect16, {1, 2, 3, 4}},
      {kEmptyRect16, kEmptyRect16, kEmptyRect16},     {{0, 0, 10, 10}, {5, -5, 20, 5}, {0, -5, 20, 10}},
      {{0, 0, 10, 10}, {2, 2, 3, 3}, {0, 0, 10, 10}},
  };
  for (const auto& c : cases) {
    Rect16 a = c.a;
    RectUnion(a, c.b);
    EXPECT_EQ(a, c.want);
  }
}

// No common point gives the marker itself, not the crossed sides: 0 to 10 against 11 to 20 would
// otherwise leave left 11 and right 10.
TEST(Rect16, IntersectWritesSecondAndMarksEmpty) {
  struct Case {
    Rect16 a, b;
    bool result;
    Rect16 want;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, 1, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {10, 10, 20, 20}, 1, {10, 10, 10, 10}},  // a shared corner is a point
      {{0, 0, 10, 10}, {11, 0, 20, 10}, 0, kEmptyRect16},
      {{0, 0, 10, 10}, {0, 20, 10, 30}, 0, kEmptyRect16},
      {kEmptyRect16, {0, 0, 10, 10}, 0, kEmptyRect16},
      {{-100, -100, 100, 100}, {-5, -6, 7, 8}, 1, {-5, -6, 7, 8}},
  };
  for (const auto& c : cases) {
    Rect16 b = c.b;
    EXPECT_EQ(RectIntersect(c.a, b), c.result);
    EXPECT_EQ(b, c.want);
  }
}

TEST(Rect16, OverlapIncludesSharedEdgesAndCorners) {
  struct Case {
    Rect16 a, b;
    bool overlap;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 10, 20, 20}, 1},  // corner
      {{0, 0, 10, 10}, {10, 3, 20, 4}, 1},    // edge
      {{0, 0, 10, 10}, {11, 0, 20, 10}, 0},  {{0, 0, 10, 10}, {0, 11, 10, 20}, 0},
      {{0, 0, 10, 10}, {2, 2, 3, 3}, 1},     {{0, 0, 10, 10}, kEmptyRect16, 0},
  };
  // Overlap does not depend on the order of the arguments, so each case is run both ways.
  for (const auto& c : cases) {
    EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(RectsOverlap(c.b, c.a), c.overlap);
  }
}

TEST(Rect16, ContainsPointIncludesEdges) {
  const Rect16 r{-10, -20, 10, 20};
  struct Case {
    SketchPoint p;
    bool inside;
  };
  const Case cases[] = {{{0, 0}, true},    {{-10, -20}, true}, {{10, 20}, true}, {{11, 0}, false},
                        {{0, -21}, false}, {{-11, 0}, false},  {{0, 21}, false}};
  for (const auto& c : cases) EXPECT_EQ(Rect16_ContainsPoint(r, c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(Rect16_ContainsPoint(kEmptyRect16, {0, 0}));
}

// Each failing case passes one side by a single unit and stays within the other three, so leaving
// out any one comparison breaks a case.
TEST(Rect16, ContainsRectIncludesEdgesAndNeedsEverySide) {
  const Rect16 outer{-10, -20, 10, 20};
  struct Case {
    Rect16 inner;
    bool inside;
  };
  // The rectangle itself, one inside, and one sticking out past each side.
  const Case cases[] = {{outer, true},           {{-1, -1, 1, 1}, true}, {{-11, 0, 0, 1}, false},
                        {{0, -21, 1, 0}, false}, {{0, 0, 11, 1}, false}, {{0, 0, 1, 21}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Rect16_ContainsRect(outer, c.inner), c.inside)
        << c.inner.left << "," << c.inner.top << "," << c.inner.right << "," << c.inner.bottom;
  }
}

// Left and top gain the inset, right and bottom lose it, and each is clamped on its own: -32760 -
// 20 = -32780 becomes -32768. The sum needs more than 16 bits, or it would wrap before the clamp.
// A huge inset may cross the sides, as the last case does in x.
TEST(Rect16, InsetSaturatesInsteadOfWrapping) {
  struct Case {
    Rect16 r;
    int dx, dy;
    Rect16 want;
  };
  const Case cases[] = {
      {{0, 0, 100, 50}, 10, 5, {10, 5, 90, 45}},
      {{0, 0, 100, 50}, -10, -5, {-10, -5, 110, 55}},
      {{-32760, -32760, 32760, 32760}, -20, -20, {-32768, -32768, 32767, 32767}},
      {{32760, 32760, -32760, -32760}, 20, 20, {32767, 32767, -32768, -32768}},
      {{0, 0, 0, 0}, 1 << 30, -(1 << 30), {32767, -32768, -32768, 32767}},
  };
  for (const auto& c : cases) {
    Rect16 r = c.r;
    Rect16_InsetSaturating(r, c.dx, c.dy);
    EXPECT_EQ(r, c.want);
  }
}

}  // namespace
}  // namespace vgp
