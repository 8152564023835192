// Polygons as paths: the edge table, points at fractions, nearest parameters, samples, random points, intersections.

#include "VGPCore/kinds/polygons/polygon_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "VGPCore/construction/sketch/random_generator.h"

namespace vgp {
namespace {

// A polygon with its own edge table, as a polygon object keeps one.
struct Polygon {
  // cache and path hold addresses into this object's own vectors, so a Polygon has to stay where
  // it was built. A copy or move would leave cache.edges and path.cache pointing at the source
  // object.
  explicit Polygon(std::vector<PointD> v) : vertices(std::move(v)), edges(vertices.size()) {
    cache.edges = edges.data();
    // The stamp starts at -1, unlike the recompute count of 0, so the first length update finds
    // the table out of date and fills it.
    cache.stamp = -1;
    path.vertices = vertices;
    path.cache = &cache;
    path.recomputeCount = 0;
    // Wide enough to enclose each polygon built in these tests. The constrained random test
    // replaces it with the polygon's real box.
    path.bounds = {-1000, -1000, 1000, 1000};
  }
  // vertices must stay declared before edges: members are initialized in declaration order, and
  // edges takes its size from vertices.
  std::vector<PointD> vertices;
  std::vector<PolygonEdge> edges;
  PolygonEdgeCache cache;
  PolygonPathGeometry path;
};

// Each side is 10 of a perimeter of 40, so edge i covers t from i/4 to (i+1)/4. For example t =
// 0.3 is 12 units along, which is 2 units up edge 1, at (10, 2).
const std::vector<PointD> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// One sample as the callback received it, kept so that a test can check order and count after the
// sampling is done.
struct Call {
  double t;
  PointD p;
  int valid;
};
// user is the address of the caller's vector of Call, passed through PolygonPath_Sample untouched.
// Any other type there would make the cast undefined behaviour.
void Record(void* user, double t, PointD p, int valid) {
  static_cast<std::vector<Call>*>(user)->push_back({t, p, valid});
}

// The random generator's seed is global state. The fixture saves it before each test and puts it
// back afterwards, so tests that seed with fixed numbers do not affect those that run later.
class PolygonPathTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Random_GetSeed(); }
  void TearDown() override { Random_SetSeed(saved_); }

 private:
  uint32_t saved_ = 0;
};

// Lengths are cached by recompute count, not by vertex values: the same call gives the old or the
// new perimeter depending on whether the count has moved.
TEST_F(PolygonPathTest, EdgeTableFollowsTheRecomputeCount) {
  Polygon square(kSquare);
  PolygonPath_UpdateLengths(square.path);
  EXPECT_EQ(square.cache.perimeter, 40);
  // endFraction is cumulative, the share of the perimeter used up at the end of each edge: 10/40,
  // 20/40, 30/40, 40/40.
  const double ends[] = {0.25, 0.5, 0.75, 1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(square.edges[i].length, 10);
    EXPECT_EQ(square.edges[i].endFraction, ends[i]);
  }
  // A moved vertex is seen only after the recompute count moves on.
  square.vertices[2] = {10, 20};
  PolygonPath_UpdateLengths(square.path);
  EXPECT_EQ(square.cache.perimeter, 40);
  square.path.recomputeCount = 1;
  PolygonPath_UpdateLengths(square.path);
  // With vertex 2 at (10, 20) the sides are 10, 20, the slanted hypot(10, 10) and 10. The square
  // root makes an exact comparison unsuitable.
  EXPECT_NEAR(square.cache.perimeter, 10 + 20 + std::hypot(10, 10) + 10, 1e-12);
}

TEST_F(PolygonPathTest, PointAtFractionTable) {
  Polygon square(kSquare);
  struct Case {
    double t;
    PointD p;
    PointD direction;
  };
  const Case cases[] = {
      {0, {0, 0}, {40, 0}},     {0.125, {5, 0}, {40, 0}},  {0.25, {10, 0}, {40, 0}}, {0.3, {10, 2}, {0, 40}},
      {0.5, {10, 10}, {0, 40}}, {0.875, {0, 5}, {0, -40}}, {1, {0, 0}, {0, -40}},
  };
  for (const Case& c : cases) {
    PointD p, d;
    ASSERT_TRUE(PolygonPath_PointAtFraction(square.path, c.t, p, &d));
    EXPECT_DOUBLE_EQ(p.x, c.p.x) << c.t;
    EXPECT_DOUBLE_EQ(p.y, c.p.y) << c.t;
    EXPECT_DOUBLE_EQ(d.x, c.direction.x) << c.t;
    EXPECT_DOUBLE_EQ(d.y, c.direction.y) << c.t;
  }
}

TEST_F(PolygonPathTest, RepeatedVerticesHoldNoPointOfTheirOwn) {
  // A, A, B, C: the first edge has length 0. Its share of the perimeter is
  // empty, so t = 0 lies on the next edge instead of dividing 0 by 0.
  Polygon repeated({{0, 0}, {0, 0}, {30, 0}, {30, 40}});
  PointD p, d;
  ASSERT_TRUE(PolygonPath_PointAtFraction(repeated.path, 0, p, &d));
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_FALSE(std::isnan(d.x));
  // The block agrees with the point: t = 0 is encoded as the start of edge 1, not as a place on
  // the empty edge 0.
  const ParameterBlock block = PolygonPath_EncodeParameter(repeated.path, 0);
  EXPECT_EQ(ParameterBlock_EdgeIndex(block), 1);
  EXPECT_EQ(ParameterBlock_Double(block, 0), 0);
  // A, B, B, C: the edge B-B is skipped the same way.
  Polygon middle({{0, 0}, {30, 0}, {30, 0}, {30, 40}});
  // The perimeter is 30 + 0 + 40 + 50 = 120, so t = 0.25 is 30 units along, exactly at B where the
  // empty edge sits.
  ASSERT_TRUE(PolygonPath_PointAtFraction(middle.path, 0.25, p, nullptr));
  EXPECT_DOUBLE_EQ(p.x, 30);
  EXPECT_DOUBLE_EQ(p.y, 0);
  // 60 units along is 30 past B, on the edge rising to (30, 40).
  ASSERT_TRUE(PolygonPath_PointAtFraction(middle.path, 0.5, p, nullptr));
  EXPECT_DOUBLE_EQ(p.x, 30);
  EXPECT_DOUBLE_EQ(p.y, 30);
}

// With a perimeter of 0 no fraction can be computed. Each operation must still return finite
// numbers, with a false or invalid status where it has one to give.
TEST_F(PolygonPathTest, CoincidingVerticesReportEveryPointUndefined) {
  Polygon point({{5, 5}, {5, 5}, {5, 5}});
  EXPECT_FALSE(PolygonPath_HasPerimeter(point.path));
  for (const PolygonEdge& e : point.edges) EXPECT_FALSE(std::isnan(e.endFraction));
  // p starts away from the vertex, so the checks below prove that a failed call still writes the
  // common vertex into it.
  PointD p{-1, -1}, d;
  EXPECT_FALSE(PolygonPath_PointAtFraction(point.path, 0.5, p, &d));
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);
  const NormalizedPoint n = PolygonPath_PointAtNormalized(point.path, 0.5);
  EXPECT_EQ(n.status, kNormalizedInvalid);
  EXPECT_FALSE(std::isnan(n.point.x));
  EXPECT_FALSE(PolygonPath_PlacePoint(point.path, MakePolygonParameterBlock(0.5, 1), p));
  EXPECT_FALSE(PolygonPath_PointAndDirection(point.path, 0.5, p, d));
  const ParameterBlock block = PolygonPath_EncodeParameter(point.path, 0.5);
  // Encoding falls back to a fixed block, fraction 0.79 on edge 1, whatever t was. The undefined
  // square in EncodeParameterFindsTheEdge gets the same one.
  EXPECT_EQ(ParameterBlock_Double(block, 0), 0.79);
  EXPECT_EQ(ParameterBlock_EdgeIndex(block), 1);
  const PolygonNearest nearest = PolygonPath_NearestParameter(point.path, {50, 50});
  EXPECT_EQ(nearest.point.x, 5);
  // The nearest-parameter search has a different fallback from encoding, 0.333 on edge 0, so the
  // two must not be merged.
  EXPECT_EQ(ParameterBlock_Double(nearest.block, 0), 0.333);
  EXPECT_EQ(ParameterBlock_EdgeIndex(nearest.block), 0);
  EXPECT_EQ(PolygonPath_LengthBetween(point.path, 0.25, 0.5), 0);
  EXPECT_FALSE(std::isnan(PolygonPath_IntervalBetween(point.path, 0.1, 0.9).length));
  std::vector<Call> calls;
  // The callback still runs once per requested sample. Only the valid flag tells the receiver that
  // the points do not count.
  PolygonPath_Sample(point.path, 5, Record, &calls);
  ASSERT_EQ(calls.size(), 5u);
  for (const Call& c : calls) {
    EXPECT_EQ(c.valid, 0);
    EXPECT_FALSE(std::isnan(c.p.x));
  }
  Random_SetSeed(1);
  const RandomPathPoint r = PolygonPath_RandomPoint(point.path, true, nullptr, false);
  EXPECT_FALSE(std::isnan(r.point.x));
}

// The fraction runs along the named edge, not the perimeter: a quarter of edge 3, from (0, 10)
// down to (0, 0), leaves y = 10 - 2.5 = 7.5. Valid edge indices here are 0 to 3.
TEST_F(PolygonPathTest, PlacePointFromTheEdgeBlock) {
  Polygon square(kSquare);
  PointD p;
  ASSERT_TRUE(PolygonPath_PlacePoint(square.path, MakePolygonParameterBlock(0.25, 3), p));
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 7.5);
  // An edge index the polygon does not have (a damaged file) places nothing.
  EXPECT_FALSE(PolygonPath_PlacePoint(square.path, MakePolygonParameterBlock(0.25, 4), p));
}

TEST_F(PolygonPathTest, EncodeParameterFindsTheEdge) {
  Polygon square(kSquare);
  struct Case {
    double t;
    uint16_t edge;
    double fraction;
  };
  // t = 0.1 is 4 units along, so 0.4 of edge 0. A corner is encoded as the end of the earlier
  // edge: 0.25 gives edge 0 at 1, not edge 1 at 0.
  for (const Case& c : {Case{0, 0, 0}, Case{0.1, 0, 0.4}, Case{0.25, 0, 1}, Case{0.375, 1, 0.5}, Case{1, 3, 1}}) {
    const ParameterBlock b = PolygonPath_EncodeParameter(square.path, c.t);
    EXPECT_EQ(ParameterBlock_EdgeIndex(b), c.edge) << c.t;
    EXPECT_DOUBLE_EQ(ParameterBlock_Double(b, 0), c.fraction) << c.t;
  }
  // The edge lengths are still usable here; the defined flag alone is enough to select the
  // fallback block.
  square.path.defined = false;
  const ParameterBlock undefined = PolygonPath_EncodeParameter(square.path, 0.375);
  EXPECT_EQ(ParameterBlock_Double(undefined, 0), 0.79);
  EXPECT_EQ(ParameterBlock_EdgeIndex(undefined), 1);
}

TEST_F(PolygonPathTest, NearestParameterTable) {
  Polygon square(kSquare);
  struct Case {
    const char* name;
    PointD p;
    double t;
    uint16_t edge;
    double fraction;
    PointD foot;
  };
  // Edges 2 and 3 run backwards along their axes, which turns the fractions round. For (7, 9) the
  // foot (7, 10) is 3 units from (10, 10), so the fraction is 0.3 and t = 0.5 + 0.3 * 0.25 =
  // 0.575. Ties go to the lower edge index.
  const Case cases[] = {
      {"below the first edge", {5, -3}, 0.125, 0, 0.5, {5, 0}},
      {"beyond the corner, equidistant: the earlier edge", {12, -2}, 0.25, 0, 1, {10, 0}},
      {"the centre, equidistant from all: edge 0", {5, 5}, 0.125, 0, 0.5, {5, 0}},
      {"left of the last edge", {-1, 4}, 0.9, 3, 0.6, {0, 4}},
      {"near the top", {7, 9}, 0.575, 2, 0.3, {7, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PolygonNearest n = PolygonPath_NearestParameter(square.path, c.p);
    EXPECT_DOUBLE_EQ(n.t, c.t);
    EXPECT_EQ(ParameterBlock_EdgeIndex(n.block), c.edge);
    EXPECT_DOUBLE_EQ(ParameterBlock_Double(n.block, 0), c.fraction);
    EXPECT_DOUBLE_EQ(n.point.x, c.foot.x);
    EXPECT_DOUBLE_EQ(n.point.y, c.foot.y);
  }
}

TEST_F(PolygonPathTest, SamplingHitsEveryVertexExactly) {
  Polygon square(kSquare);
  std::vector<Call> calls;
  PolygonPath_Sample(square.path, 8, Record, &calls);
  // Samples advance by 0.2, but a step that would pass a vertex stops on it and the stepping
  // resumes from there: 0.2 would go to 0.4, so 0.25 is taken, then 0.45.
  const double ts[] = {0, 0.2, 0.25, 0.45, 0.5, 0.7, 0.75, 0.95};
  ASSERT_EQ(calls.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(calls[i].t, ts[i], 1e-15) << i;
    EXPECT_EQ(calls[i].valid, 1);
  }
  // The corners come out exactly.
  EXPECT_EQ(calls[2].t, 0.25);
  EXPECT_EQ(calls[2].p.x, 10);
  EXPECT_EQ(calls[2].p.y, 0);
  EXPECT_EQ(calls[4].p.y, 10);
  EXPECT_EQ(calls[6].p.x, 0);
  // Fewer samples than inner vertices still take the vertices in order.
  calls.clear();
  PolygonPath_Sample(square.path, 3, Record, &calls);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].t, 0);
  calls.clear();
  PolygonPath_Sample(square.path, 0, Record, &calls);
  EXPECT_TRUE(calls.empty());
}

TEST_F(PolygonPathTest, DistancesGoTheShorterWayRound) {
  Polygon square(kSquare);
  EXPECT_DOUBLE_EQ(PolygonPath_LengthBetween(square.path, 0.25, 0.5), 10);
  struct Case {
    double t1, t2, length;
    bool ascending;
  };
  // From 0.1 to 0.9 the direct way is 32 and the way through vertex 0 is 8, so the shorter one
  // wins and runs against rising t. At 0.25 to 0.75 both ways measure 20, and the tie counts as
  // ascending.
  for (const Case& c :
       {Case{0.1, 0.4, 12, true}, Case{0.1, 0.9, 8, false}, Case{0.9, 0.1, 8, true}, Case{0.25, 0.75, 20, true}}) {
    const PathDistance d = PolygonPath_IntervalBetween(square.path, c.t1, c.t2);
    EXPECT_NEAR(d.length, c.length, 1e-12) << c.t1 << " " << c.t2;
    EXPECT_EQ(d.ascending, c.ascending) << c.t1 << " " << c.t2;
    EXPECT_EQ(d.domain, (PathInterval{0, 1}));
  }
}

// Whole turns are dropped: 1.125 becomes 0.125, at (5, 0), and -0.25 becomes 0.75, the corner (0,
// 10).
TEST_F(PolygonPathTest, PointAtNormalizedWraps) {
  Polygon square(kSquare);
  const NormalizedPoint n = PolygonPath_PointAtNormalized(square.path, 1.125);
  EXPECT_EQ(n.status, kNormalizedDone);
  EXPECT_DOUBLE_EQ(n.point.x, 5);
  EXPECT_DOUBLE_EQ(PolygonPath_PointAtNormalized(square.path, -0.25).point.y, 10);
}

TEST_F(PolygonPathTest, RandomPoints) {
  Polygon square(kSquare);
  Random_SetSeed(1);
  RandomPathPoint r = PolygonPath_RandomPoint(square.path, false, nullptr, true);
  // 16838 is the generator's first number after seed 1, scaled by its largest value to about
  // 0.514.
  const double u = 16838 / 32767.0;
  EXPECT_DOUBLE_EQ(r.t, u);
  EXPECT_EQ(ParameterBlock_EdgeIndex(r.block), 2);  // u is a little past one half
  EXPECT_DOUBLE_EQ(r.point.y, 10);
  EXPECT_NEAR(r.point.x, 10 - (u - 0.5) * 40, 1e-12);
  // Finding the second number next proves that the point consumed exactly one. Extra draws would
  // shift whatever follows from the same seed.
  EXPECT_EQ(Random_Next(), 5758);
  // An undefined polygon draws its block's edge with a second number.
  square.path.defined = false;
  Random_SetSeed(1);
  r = PolygonPath_RandomPoint(square.path, false, nullptr, true);
  EXPECT_DOUBLE_EQ(r.t, u);
  EXPECT_DOUBLE_EQ(ParameterBlock_Double(r.block, 0), u);
  EXPECT_EQ(ParameterBlock_EdgeIndex(r.block), 0);
  // 10113 is the third number, so two were consumed: one for t and one for the edge.
  EXPECT_EQ(Random_Next(), 10113);
  // Without a wanted block it does not.
  Random_SetSeed(1);
  PolygonPath_RandomPoint(square.path, false, nullptr, false);
  EXPECT_EQ(Random_Next(), 5758);
}

TEST_F(PolygonPathTest, ConstrainedRandomPointSeeksTheRectangle) {
  Polygon square({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  square.path.bounds = {0, 0, 100, 100};
  const Rect16 corner{-10, -10, 40, 40};  // about a fifth of the outline
  int inside = 0, insideUnconstrained = 0;
  // 199 seeds at one in five should give about 40 hits without the constraint, and at about 0.89
  // with ten tries about 178. The limits 70 and 160 leave room on either side.
  for (uint32_t seed = 1; seed < 200; ++seed) {
    Random_SetSeed(seed);
    if (CandidateInside(corner, PolygonPath_RandomPoint(square.path, true, &corner, true).point)) ++inside;
    // Reseeding gives both variants the same starting numbers, so only the constraint flag differs
    // between them.
    Random_SetSeed(seed);
    if (CandidateInside(corner, PolygonPath_RandomPoint(square.path, false, &corner, true).point)) {
      ++insideUnconstrained;
    }
  }
  // One candidate lands inside one time in five; ten tries miss about one
  // time in nine.
  EXPECT_LT(insideUnconstrained, 70);
  EXPECT_GE(inside, 160);
}

TEST_F(PolygonPathTest, IntersectionOperations) {
  Polygon square(kSquare);
  PointD p, d;
  ASSERT_TRUE(PolygonPath_PointAndDirection(square.path, 1.125, p, d));
  EXPECT_DOUBLE_EQ(p.x, 5);
  EXPECT_DOUBLE_EQ(d.x, 40);
  struct Edge {
    PointD from, to;
    double s, e;
    int index;
  };
  std::vector<Edge> edges;
  // The lambda captures nothing, so it can serve as a plain function pointer. The vector reaches
  // it through the opaque argument instead.
  PolygonPath_WalkEdges(
      square.path,
      [](void* argument, PointD from, double s, PointD to, double e, int index) {
        static_cast<std::vector<Edge>*>(argument)->push_back({from, to, s, e, index});
      },
      &edges);
  ASSERT_EQ(edges.size(), 4u);
  EXPECT_EQ(edges[3].from.y, 10);
  EXPECT_EQ(edges[3].to.y, 0);  // the closing edge back to vertex 0
  EXPECT_EQ(edges[3].s, 0.75);
  EXPECT_EQ(edges[3].e, 1);
  // Edge 2 covers 0.5 to 0.75, so its middle is 0.5 + 0.5 * 0.25.
  EXPECT_DOUBLE_EQ(PolygonPath_EdgeToPerimeter(square.path, 2, 0.5), 0.625);
}

TEST_F(PolygonPathTest, StoredBlockBytes) {
  uint8_t bytes[kPolygonBlockBytes];
  // The filler makes bytes that StoreBlock skips show up: the tail after the edge index must be
  // written as zeros, not left as it was.
  std::memset(bytes, 0xcc, sizeof bytes);
  // The two bytes of the index differ, so a swapped byte order would be caught.
  PolygonPath_StoreBlock(MakePolygonParameterBlock(0.5, 0x0203), bytes);
  const uint8_t want[kPolygonBlockBytes] = {0, 0, 0, 0, 0, 0, 0xe0, 0x3f, 0x03, 0x02, 0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < kPolygonBlockBytes; ++i) EXPECT_EQ(bytes[i], want[i]) << i;
  const ParameterBlock back = PolygonPath_LoadBlock(bytes);
  EXPECT_EQ(ParameterBlock_Double(back, 0), 0.5);
  EXPECT_EQ(ParameterBlock_EdgeIndex(back), 0x0203);
}

}  // namespace
}  // namespace vgp
