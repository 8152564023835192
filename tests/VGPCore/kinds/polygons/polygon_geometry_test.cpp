// Polygon geometry: the genus from distinct neighbours, when a polygon is defined, and edge and rectangle hit tests.

#include "VGPCore/kinds/polygons/polygon_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"

namespace vgp {
namespace {

// Tests the polygon routines that need no sketch objects: vertices go in as plain spans, and a
// genus, screen points, bounds or a hit comes out. Counting distinct neighbours comes first and
// the genus is chosen from that count, so the helper here runs the two in sequence on letters,
// each letter being a vertex. The screen and hit tests pass coordinates directly.
GenusRow GenusOfVertexNames(const std::string& names) {
  return Polygon_GenusForVertexCount(Polygon_CountDistinctNeighbours(std::span<const char>(names)));
}

// Three to six distinct neighbours give 47 to 50, and other counts give 15. The list is treated as
// a ring: in ABCA the last A meets the first, leaving 3 and so 47, while ABAB keeps 4 because
// equal letters that are not adjacent both count.
TEST(PolygonGenus, DistinctNeighboursNameTheGenus) {
  struct Case {
    const char* vertices;
    int32_t genus;
  };
  const Case cases[] = {
      {"ABC", 47},      {"ABBC", 47},  {"ABCA", 47},  // a last vertex equal to the first repeats it
      {"ABCD", 48},     {"ABCDE", 49}, {"ABCDEF", 50}, {"ABCDEFG", 15},
      {"AB", 15},       {"AAAA", 15},  {"ABAB", 48},  // only neighbours are compared
      {"AABBCCDD", 48},
  };
  for (const Case& c : cases) EXPECT_EQ(RawValue(GenusOfVertexNames(c.vertices)), c.genus) << c.vertices;
  EXPECT_EQ(Polygon_CountDistinctNeighbours(std::span<const char>()), 0u);
  // A ring of equal vertices counts as 1, although none differs from its neighbour; only an empty
  // list gives 0.
  EXPECT_EQ(Polygon_CountDistinctNeighbours(std::span<const char>("AAA", 3)), 1u);
}

// The list a, b, b, c has to give 3 whether it is counted as a span or through its handle. The
// private arena must be current before the first append, and the items are read before it is
// freed.
TEST(PolygonGenus, CountsAgreeWithTheParentListOfThePolygon) {
  PointerListArena* block = nullptr;
  ASSERT_TRUE(PointerListArena_Create(&block));
  PointerListArena* previous = PointerListArena_Swap(block);
  int a = 0, b = 0, c = 0;
  ListHandle parents = 0;
  for (void* item : {static_cast<void*>(&a), static_cast<void*>(&b), static_cast<void*>(&b), static_cast<void*>(&c)}) {
    ASSERT_TRUE(PointerList_Append(&parents, item));
  }
  size_t count = 0;
  ListItem* items = PointerList_Items(parents, &count);
  const size_t ours = Polygon_CountDistinctNeighbours(std::span<ListItem const>(items, count));
  EXPECT_EQ(ours, PointerList_CountDistinctNeighbours(parents));
  EXPECT_EQ(Polygon_GenusForVertexCount(ours), GenusRow{kTriangleGenus});
  PointerListArena_Free();
  PointerListArena_Swap(previous);
}

TEST(PolygonScreen, DefinedWhenSomeVertexDiffers) {
  const std::vector<PointD> vertices = {{0.4, 0.6}, {10.5, -3.5}, {5, 20.49}};
  std::vector<SketchPoint> screen(3);
  Rect16 bounds{1, 2, 3, 4};
  ASSERT_TRUE(Polygon_UpdateScreenGeometry(vertices, screen, bounds));
  // Halves round upward, also below zero: 10.5 gives 11 and -3.5 gives -3, not -4. The bounds then
  // enclose the rounded points.
  EXPECT_EQ(screen[0], (SketchPoint{0, 1}));
  EXPECT_EQ(screen[1], (SketchPoint{11, -3}));
  EXPECT_EQ(screen[2], (SketchPoint{5, 20}));
  EXPECT_EQ(bounds, (Rect16{0, -3, 11, 20}));
  // All vertices on one spot: undefined, and the bounds keep their value.
  const std::vector<PointD> together = {{7, 7}, {7, 7}, {7, 7}};
  // The screen points are still written on failure, so only the bounds keep what the last defined
  // shape had.
  EXPECT_FALSE(Polygon_UpdateScreenGeometry(together, screen, bounds));
  EXPECT_EQ(bounds, (Rect16{0, -3, 11, 20}));
  EXPECT_EQ(screen[0], (SketchPoint{7, 7}));
}

// Point hits count the interior, but rectangle tests look only at the boundary. A rectangle
// enclosing the whole square meets it, while one lying inside does not. For the edge test, a
// distance equal to the reach of 2 still hits.
TEST(PolygonTests, HitEdgesAndRectangles) {
  const std::vector<SketchPoint> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  EXPECT_TRUE(Polygon_HitTestGeometry({50, 50}, square));
  EXPECT_FALSE(Polygon_HitTestGeometry({150, 50}, square));
  EXPECT_TRUE(Polygon_HitTestEdgesGeometry({2, 50}, square, 2));  // the closing edge
  EXPECT_TRUE(Polygon_HitTestEdgesGeometry({50, -2}, square, 2));
  EXPECT_FALSE(Polygon_HitTestEdgesGeometry({50, 50}, square, 2));
  EXPECT_FALSE(Polygon_IntersectsRectGeometry({40, 40, 60, 60}, square));  // wholly inside
  EXPECT_TRUE(Polygon_IntersectsRectGeometry({-10, 40, 10, 60}, square));  // across the closing edge
  EXPECT_TRUE(Polygon_IntersectsRectGeometry({-10, -10, 200, 200}, square));
  EXPECT_FALSE(Polygon_IntersectsRectGeometry({110, 110, 120, 120}, square));
}

}  // namespace
}  // namespace vgp
