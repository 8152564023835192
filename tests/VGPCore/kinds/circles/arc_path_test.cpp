// Arcs, sectors and circular segments as paths: outlines, nearest parameters, samples, intervals and intersections.

#include "VGPCore/kinds/circles/arc_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/construction/sketch/random_generator.h"

namespace vgp {
namespace {

// Checks the outline of an arc, a sector or a circular segment as a path with one parameter u from
// 0 to 1. Each test builds an Outline, which ties a geometry to its own cache and path, and passes
// that path to the ArcPath_ calls. A plain arc is open, so parameters outside the range are
// refused or clamped; the other two kinds are closed and wrap. Tests that read the cache's lengths
// call ArcPath_UpdateLengths first; the rest start from a fresh cache. Expected values follow from
// circles of radius 100 about the origin, with y growing downwards.
constexpr double kPi = std::numbers::pi;

// An arc with its outline cache, as an arc object keeps one.
struct Outline {
  // The path holds pointers to this object's own arc and cache, so a copied Outline would still
  // point into the one it was copied from. Stamp -1 differs from recomputeCount 0, so a fresh
  // cache does not match the path's count.
  Outline(const ArcGeometry& a, ArcOutlineKind kind) : arc(a) {
    cache.stamp = -1;
    path.arc = &arc;
    path.kind = kind;
    path.cache = &cache;
    path.recomputeCount = 0;
  }
  ArcGeometry arc;
  ArcOutlineCache cache;
  ArcPathGeometry path;
};

// The lower half of a circle of radius 100 about the origin, from right to
// left through the bottom: clockwise as seen, orientation +1.
ArcGeometry LowerHalf(ArcOutlineKind kind) { return Arc_FromThreePoints({100, 0}, {0, 100}, {-100, 0}, kind); }

// Starts from a point far off every outline used here, so a call that leaves the output untouched
// fails the comparison instead of passing by chance. The null argument asks for no tangent.
PointD At(const Outline& o, double u) {
  PointD p{-999, -999};
  ArcPath_OutlinePoint(o.path, u, p, nullptr);
  return p;
}

// The tolerance is absolute and applies to each coordinate on its own. A failure is reported at
// these lines, not at the caller's, which is why looped callers add a trace.
void ExpectPoint(PointD p, PointD want) {
  EXPECT_NEAR(p.x, want.x, 1e-9);
  EXPECT_NEAR(p.y, want.y, 1e-9);
}

// The random generator's seed is state shared by the whole program. Saving it before each test and
// restoring it afterwards lets a test seed the generator freely without changing what later tests
// draw.
class ArcPathTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Random_GetSeed(); }
  void TearDown() override { Random_SetSeed(saved_); }

 private:
  uint32_t saved_ = 0;
};

TEST_F(ArcPathTest, OutlineLengthsByKind) {
  Outline arc(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  ArcPath_UpdateLengths(arc.path);
  EXPECT_EQ(arc.cache.startShare, 0);
  EXPECT_DOUBLE_EQ(arc.cache.outlineLength, 100 * kPi);
  // A sector's outline is radius, arc, radius: 100 + 314.16 + 100 = 514.16. Each radius takes 100
  // / 514.16, about 0.1945 of u, so the arc lies between about 0.1945 and 0.8055.
  Outline sector(LowerHalf(ArcOutlineKind::kSector), ArcOutlineKind::kSector);
  ArcPath_UpdateLengths(sector.path);
  EXPECT_DOUBLE_EQ(sector.cache.straightPart, 100);
  EXPECT_DOUBLE_EQ(sector.cache.outlineLength, 100 * kPi + 200);
  EXPECT_DOUBLE_EQ(sector.cache.startShare, 100 / (100 * kPi + 200));
  EXPECT_DOUBLE_EQ(sector.cache.endShare, 1 - sector.cache.startShare);
  Outline segment(LowerHalf(ArcOutlineKind::kCircularSegment), ArcOutlineKind::kCircularSegment);
  ArcPath_UpdateLengths(segment.path);
  EXPECT_DOUBLE_EQ(segment.cache.straightPart, 100);  // half the chord
  EXPECT_EQ(ArcPath_EndType(arc.path), kPathEndSegment);
  EXPECT_EQ(ArcPath_EndType(sector.path), kPathEndClosed);
  EXPECT_EQ(ArcPath_EndType(segment.path), kPathEndClosed);
}

// Orientation says which way the arc turns, while u follows the order in which the points were
// given. Both arcs cover the same half circle, so only the direction of u can make their results
// differ.
TEST_F(ArcPathTest, ArcOutlineRunsFromTheFirstDefiningPoint) {
  Outline plus(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  ExpectPoint(At(plus, 0), {100, 0});
  ExpectPoint(At(plus, 0.5), {0, 100});
  ExpectPoint(At(plus, 1), {-100, 0});
  // The same arc through points given the other way round: orientation -1,
  // and u = 0 is still the first point given.
  Outline minus(Arc_FromThreePoints({-100, 0}, {0, 100}, {100, 0}, ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  ASSERT_EQ(minus.arc.orientation, -1);
  ExpectPoint(At(minus, 0), {-100, 0});
  ExpectPoint(At(minus, 0.25), {-100 * std::cos(kPi / 4), 100 * std::sin(kPi / 4)});
  ExpectPoint(At(minus, 1), {100, 0});
  // Tangents follow u: down the screen at the start of the +1 arc.
  PointD p, tangent;
  ArcPath_OutlinePoint(plus.path, 0, p, &tangent);
  EXPECT_NEAR(tangent.x, 0, 1e-9);
  EXPECT_GT(tangent.y, 0);
  // Only the sign of y is checked: at (100, 0) the reversed arc is climbing, and up is negative on
  // the screen.
  ArcPath_OutlinePoint(minus.path, 1, p, &tangent);
  EXPECT_LT(tangent.y, 0);  // back up towards (100, 0)
}

// The share s of one radius splits u into three runs: 0 to s out from the centre, s to 1 - s round
// the arc, and 1 - s to 1 back in. Position is linear within a run, so s / 2 lies halfway along
// the first radius, at (50, 0).
TEST_F(ArcPathTest, SectorOutlineStartsAndEndsAtTheCentre) {
  Outline sector(LowerHalf(ArcOutlineKind::kSector), ArcOutlineKind::kSector);
  ArcPath_UpdateLengths(sector.path);
  const double s = sector.cache.startShare;
  ExpectPoint(At(sector, 0), {0, 0});
  ExpectPoint(At(sector, s / 2), {50, 0});
  ExpectPoint(At(sector, s), {100, 0});
  ExpectPoint(At(sector, 0.5), {0, 100});
  ExpectPoint(At(sector, 1 - s), {-100, 0});
  ExpectPoint(At(sector, 1 - s / 2), {-50, 0});
  ExpectPoint(At(sector, 1), {0, 0});
}

TEST_F(ArcPathTest, CircularSegmentRunsThroughTheChordsMidpoint) {
  // A quarter is used because on the half circle the chord's midpoint is the centre and half the
  // chord equals the radius, so a segment could not be told from a sector. Here the chord from
  // (100, 0) to (0, 100) is 141.42 long, its half 70.71 and its midpoint (50, 50).
  ArcGeometry quarter;
  quarter.centre = {0, 0};
  quarter.radius = 100;
  quarter.startAngle = 0;
  quarter.endAngle = kPi / 2;
  quarter.orientation = 1;
  Arc_UpdateScreen(quarter, true, ArcOutlineKind::kCircularSegment);
  Outline segment(quarter, ArcOutlineKind::kCircularSegment);
  ArcPath_UpdateLengths(segment.path);
  EXPECT_DOUBLE_EQ(segment.cache.straightPart, 50 * std::sqrt(2.0));
  ExpectPoint(At(segment, 0), {50, 50});
  ExpectPoint(At(segment, segment.cache.startShare), {100, 0});
  ExpectPoint(At(segment, 1), {50, 50});
}

// The same parameter 1.5 has two outcomes: an open arc reports it as out of its domain, while a
// closed sector wraps it to 0.5, the bottom of the circle. A refused call must not write to the
// output point.
TEST_F(ArcPathTest, PointAtIsValidOnlyWithinTheOutline) {
  Outline arc(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  PointD p{7, 7};
  EXPECT_FALSE(ArcPath_PointAt(arc.path, 1.01, p));
  EXPECT_FALSE(ArcPath_PointAt(arc.path, -0.01, p));
  EXPECT_EQ(p.x, 7);  // left alone
  EXPECT_TRUE(ArcPath_PointAt(arc.path, 1, p));
  EXPECT_EQ(ArcPath_PointAtNormalized(arc.path, 1.5).status, kNormalizedOutOfDomain);
  Outline sector(LowerHalf(ArcOutlineKind::kSector), ArcOutlineKind::kSector);
  const NormalizedPoint wrapped = ArcPath_PointAtNormalized(sector.path, 1.5);
  EXPECT_EQ(wrapped.status, kNormalizedDone);
  ExpectPoint(wrapped.point, {0, 100});
}

TEST_F(ArcPathTest, NearestParameterTable) {
  Outline arc(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  // The expected u is the point's angle about the centre divided by pi, as (50, 50) at pi / 4
  // gives 0.25. Directions off the arc are clamped to the nearer end: (-100, -10) lies just past
  // the angle pi and gives 1.
  struct Case {
    const char* name;
    PointD p;
    double u;
    PointD on;
  };
  const Case cases[] = {
      {"on the arc", {0, 150}, 0.5, {0, 100}},
      {"beyond the end", {-100, -10}, 1, {-100, 0}},
      {"beyond the start", {100, -10}, 0, {100, 0}},
      {"a quarter", {50, 50}, 0.25, {100 * std::cos(kPi / 4), 100 * std::sin(kPi / 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointD on;
    EXPECT_NEAR(ArcPath_NearestParameter(arc.path, c.p, on), c.u, 1e-12);
    ExpectPoint(on, c.on);
  }
  // Orientation -1 counts from the other end.
  Outline minus(Arc_FromThreePoints({-100, 0}, {0, 100}, {100, 0}, ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  PointD on;
  // (50, 50) is a quarter of the way from the right end, but this arc starts at the left, so the
  // parameter is 1 - 0.25.
  EXPECT_NEAR(ArcPath_NearestParameter(minus.path, {50, 50}, on), 0.75, 1e-12);
  // A straight arc projects onto its segment.
  Outline straight(Arc_FromThreePoints({0, 0}, {5, 0}, {10, 0}, ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  // Three points in a line give an arc without a usable circle, so u is the projection over the
  // length: 4 / 10 = 0.4. At x = 14 the projection would be 1.4 and is clamped to 1.
  EXPECT_DOUBLE_EQ(ArcPath_NearestParameter(straight.path, {4, 3}, on), 0.4);
  EXPECT_DOUBLE_EQ(ArcPath_NearestParameter(straight.path, {14, 3}, on), 1);
}

TEST_F(ArcPathTest, NearestParameterOnTheStraightPartsOfASector) {
  Outline sector(LowerHalf(ArcOutlineKind::kSector), ArcOutlineKind::kSector);
  ArcPath_UpdateLengths(sector.path);
  const double s = sector.cache.startShare;
  PointD on;
  EXPECT_NEAR(ArcPath_NearestParameter(sector.path, {50, -1}, on), 0.5 * s, 1e-12);
  ExpectPoint(on, {50, 0});
  // The second radius runs inwards and reaches the centre at u = 1. A point 25 from the centre is
  // a quarter of a radius before that end, hence 1 - 0.25 s.
  EXPECT_NEAR(ArcPath_NearestParameter(sector.path, {-25, -1}, on), 1 - 0.25 * s, 1e-12);
  ExpectPoint(on, {-25, 0});
  EXPECT_NEAR(ArcPath_NearestParameter(sector.path, {0, 120}, on), 0.5, 1e-12);
}

TEST_F(ArcPathTest, SampleClosedAndOpenOutlines) {
  std::vector<double> us;
  // The lambda captures nothing, so it can serve as a plain callback; the vector it fills travels
  // through the user pointer.
  auto record = [](void* user, double u, PointD, int valid) {
    EXPECT_EQ(valid, 1);
    static_cast<std::vector<double>*>(user)->push_back(u);
  };
  Outline sector(LowerHalf(ArcOutlineKind::kSector), ArcOutlineKind::kSector);
  // A closed outline divides u by the count and omits 1, which would repeat the point at 0. An
  // open one divides by the count less one, so both ends are sampled.
  ArcPath_Sample(sector.path, 4, record, &us);
  EXPECT_EQ(us, (std::vector<double>{0, 0.25, 0.5, 0.75}));
  us.clear();
  Outline arc(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  ArcPath_Sample(arc.path, 3, record, &us);
  EXPECT_EQ(us, (std::vector<double>{0, 0.5, 1}));
  us.clear();
  // With a single sample there is no gap to divide, so only the start is expected.
  ArcPath_Sample(arc.path, 1, record, &us);
  EXPECT_EQ(us, (std::vector<double>{0}));
}

TEST_F(ArcPathTest, IntervalsOpenAndClosed) {
  Outline arc(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  PathDistance d = ArcPath_IntervalBetween(arc.path, 0.7, 0.2);
  EXPECT_FALSE(d.ascending);
  EXPECT_NEAR(d.length, 50 * kPi, 1e-9);
  EXPECT_EQ(d.domain, (PathInterval{0, 1}));
  Outline sector(LowerHalf(ArcOutlineKind::kSector), ArcOutlineKind::kSector);
  // The direct way is 0.8 of the outline, more than half, so the interval goes back through the
  // start: 0.2 of 514.16, about 102.8. The open arc above has no such way round and keeps its
  // direct difference.
  d = ArcPath_IntervalBetween(sector.path, 0.1, 0.9);
  EXPECT_FALSE(d.ascending);  // round the back: -0.2
  EXPECT_NEAR(d.length, 0.2 * (100 * kPi + 200), 1e-9);
  d = ArcPath_IntervalBetween(sector.path, 0.9, 0.1);
  EXPECT_TRUE(d.ascending);
  d = ArcPath_IntervalBetween(sector.path, 0, 0.5);
  EXPECT_TRUE(d.ascending);  // exactly half way goes forwards
  EXPECT_DOUBLE_EQ(ArcPath_LengthBetween(arc.path, 0.25, 0.75), 50 * kPi);
}

TEST_F(ArcPathTest, RandomPointsComeBackAsWholeCoordinates) {
  Outline arc(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  Random_SetSeed(1);
  const RandomPathPoint r = ArcPath_RandomPoint(arc.path, false, nullptr);
  // The first draw after seed 1 is 16838, so t is about 0.5139. The block stores t unrounded while
  // the point is rounded to whole coordinates, so the point itself may lie slightly off the arc.
  EXPECT_DOUBLE_EQ(r.t, 16838 / 32767.0);
  EXPECT_EQ(ParameterBlock_Double(r.block, 0), r.t);
  EXPECT_EQ(r.point.x, std::round(r.point.x));
  EXPECT_EQ(r.point.y, std::round(r.point.y));
  EXPECT_EQ(r.point.y, 100);  // near the bottom: 100 sin(0.514 pi) rounds to 100
  const Rect16 leftPart{-120, -10, -60, 120};
  // The rectangle takes in the arc where x is at most -60, about 0.3 of its length. A single draw
  // would often miss it, so passing for every seed depends on candidates being drawn again.
  for (uint32_t seed = 1; seed < 60; ++seed) {
    Random_SetSeed(seed);
    const RandomPathPoint c = ArcPath_RandomPoint(arc.path, true, &leftPart);
    EXPECT_TRUE(CandidateInside(leftPart, c.point)) << seed;
  }
}

TEST_F(ArcPathTest, FractionOfAnUpwardAngle) {
  Outline arc(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  struct Case {
    double upward;
    double u;
  };
  // Screen angle = 2 pi - upward angle; the arc covers screen angles 0..pi.
  // Directions off the arc go to the nearer end: just right of the top to the
  // start on the right, just left of it to the end.
  for (const Case& c : {Case{3 * kPi / 2, 0.5}, Case{7 * kPi / 4, 0.25}, Case{kPi, 1}, Case{0, 0},
                        Case{kPi / 2 - 0.1, 0}, Case{kPi / 2 + 0.1, 1}}) {
    // For example 7 pi / 4 upward is screen angle pi / 4, a quarter of the arc. Upward 0 becomes 2
    // pi, which must count as the same direction as 0 and give the start, not the end.
    EXPECT_NEAR(ArcPath_FractionOfAngle(arc.path, c.upward), c.u, 1e-12) << c.upward;
  }
}

TEST_F(ArcPathTest, IntersectSegmentWithArcAndStraightParts) {
  Outline sector(LowerHalf(ArcOutlineKind::kSector), ArcOutlineKind::kSector);
  ArcPath_UpdateLengths(sector.path);
  const double s = sector.cache.startShare;
  PathHits hits;
  // The segment is 200 long and meets the radius after 10, so segmentT there is 0.05. That hit
  // still comes second, because the arc's hits are listed before those of the straight parts. The
  // arc hit is at angle pi / 3 of pi, so pathT is s plus a third of the arc's share, about 0.398.
  ArcPath_IntersectSegment(sector.path, MakeLineRecord({50, -10}, {50, 190}), hits);
  ASSERT_EQ(hits.count, 2);
  // The arc at (50, 86.6), a sixth of the way round; the first radius at (50, 0).
  EXPECT_NEAR(hits.hits[0].point.y, 100 * std::sin(kPi / 3), 1e-9);
  EXPECT_NEAR(hits.hits[0].pathT, s + (1 - 2 * s) / 3, 1e-9);
  EXPECT_NEAR(hits.hits[1].point.y, 0, 1e-12);
  EXPECT_NEAR(hits.hits[1].pathT, 0.5 * s, 1e-12);
  EXPECT_NEAR(hits.hits[1].segmentT, 0.05, 1e-12);
  PathHits arcHits;
  Outline arc(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  // Both hits are on the arc and come in the segment's order from left to right, so pathT falls
  // from 5/6 to 1/6.
  ArcPath_IntersectSegment(arc.path, MakeLineRecord({-200, 50}, {200, 50}), arcHits);
  ASSERT_EQ(arcHits.count, 2);
  EXPECT_NEAR(arcHits.hits[0].pathT, 5.0 / 6, 1e-9);  // (-86.6, 50): screen angle 5 pi / 6
  EXPECT_NEAR(arcHits.hits[1].pathT, 1.0 / 6, 1e-9);
  PathHits straightHits;
  Outline straight(Arc_FromThreePoints({0, 0}, {5, 0}, {10, 0}, ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  ArcPath_IntersectSegment(straight.path, MakeLineRecord({4, -5}, {4, 5}), straightHits);
  ASSERT_EQ(straightHits.count, 1);
  EXPECT_DOUBLE_EQ(straightHits.hits[0].pathT, 0.4);
}

TEST_F(ArcPathTest, PointAndTangentWrapOnlyClosedOutlines) {
  Outline arc(LowerHalf(ArcOutlineKind::kArc), ArcOutlineKind::kArc);
  Outline sector(LowerHalf(ArcOutlineKind::kSector), ArcOutlineKind::kSector);
  PointD p, t;
  // An open path must report failure here, whereas the sector wraps 1.5 to 0.5.
  EXPECT_FALSE(ArcPath_PointAndTangent(arc.path, 1.5, p, t));
  ASSERT_TRUE(ArcPath_PointAndTangent(sector.path, 1.5, p, t));
  ExpectPoint(p, {0, 100});
}

}  // namespace
}  // namespace vgp
