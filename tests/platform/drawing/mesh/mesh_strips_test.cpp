// The triangle strips of a mesh: vertex order by row parity, vertices taken from the quad below, strips broken by
// hidden quads and by rows.

#include "platform/drawing/mesh/mesh_strips.h"

#include <gtest/gtest.h>

#include "mesh_test_quads.h"

namespace vgp {
namespace {

constexpr uint32_t kA = 0xFF0000AA, kB = 0xFF0000BB, kC = 0xFF0000CC, kD = 0xFF0000DD;

struct Expected {
  float x, y;
  uint32_t colour;
};

void ExpectVertices(const MeshStrips& strips, size_t first, const std::vector<Expected>& expected) {
  ASSERT_LE(first + expected.size(), strips.vertices.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const MeshStripVertex& v = strips.vertices[first + i];
    EXPECT_EQ(v.x, expected[i].x) << "vertex " << first + i;
    EXPECT_EQ(v.y, expected[i].y) << "vertex " << first + i;
    EXPECT_EQ(v.colour, expected[i].colour) << "vertex " << first + i;
  }
}

TEST(MeshStrips, EachRowIsOneStripLeadingWithItsLeftEdgeAndTakingTheLowerCornerFromBelow) {
  const std::vector<MeshQuad> quads = testing::GridQuads(2, 2, 10, 0, 0, {kA, kB, kC, kD});
  MeshStrips strips;
  BuildMeshStrips({quads, 2}, strips);
  ASSERT_EQ(strips.starts, (std::vector<uint32_t>{0, 6}));
  ASSERT_EQ(strips.vertices.size(), 12u);
  // Row 0: corner 0 of each quad, then corner 3 of the quad below in its colour;
  // closed by corner 1 and the quad below's corner 2.
  ExpectVertices(strips, 0, {{0, 0, kA}, {0, 10, kC}, {10, 0, kB}, {10, 10, kD}, {20, 0, kB}, {20, 10, kD}});
  // Row 1 (odd): corner 3 then corner 0; the last quad closes with its own 2 and 1.
  ExpectVertices(strips, 6, {{0, 10, kC}, {0, 20, kC}, {10, 10, kD}, {10, 20, kD}, {20, 10, kD}, {20, 20, kD}});
}

TEST(MeshStrips, AHiddenQuadEndsTheStripAndStartsNoVertices) {
  std::vector<MeshQuad> quads = testing::GridQuads(3, 1, 10, 0, 0, {kA, kB, kC});
  quads[1].shown = 0;
  MeshStrips strips;
  BuildMeshStrips({quads, 3}, strips);
  ASSERT_EQ(strips.starts, (std::vector<uint32_t>{0, 4}));
  ExpectVertices(strips, 0, {{0, 0, kA}, {0, 10, kA}, {10, 0, kA}, {10, 10, kA}});
  ExpectVertices(strips, 4, {{20, 0, kC}, {20, 10, kC}, {30, 0, kC}, {30, 10, kC}});
}

TEST(MeshStrips, NothingForAnEmptyOrHiddenMesh) {
  MeshStrips strips;
  strips.vertices.push_back({1, 1, 1});
  BuildMeshStrips({{}, 4}, strips);
  EXPECT_TRUE(strips.vertices.empty());
  std::vector<MeshQuad> quads = testing::GridQuads(2, 1, 10, 0, 0, {kA});
  for (MeshQuad& q : quads) q.shown = 0;
  BuildMeshStrips({quads, 2}, strips);
  EXPECT_TRUE(strips.starts.empty());
  BuildMeshStrips({quads, 0}, strips);
  EXPECT_TRUE(strips.vertices.empty());
}

}  // namespace
}  // namespace vgp
