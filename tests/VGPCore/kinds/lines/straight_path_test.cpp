// Straight objects as paths: points, nearest parameters by type, clipping, ranges, random points and intersections.

#include "VGPCore/kinds/lines/straight_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VGPCore/construction/sketch/random_generator.h"

namespace vgp {
namespace {

// Checks the straight path functions on geometry built straight from two points and a line type,
// without a sketch or graph objects. The parameter t is 0 at the first point and 1 at the second,
// and the line type decides how far beyond them it may run. The expected values follow by hand
// from that: along {0, 0} to {10, 0}, t is x / 10. The tests of random points depend on the
// generator's seed, which they set before each draw whose exact value they compare, and which the
// fixture puts back afterwards.
StraightPathGeometry Path(LineType type, PointD a, PointD b) {
  StraightPathGeometry path;
  path.line = MakeLineRecord(a, b);
  path.type = type;
  // The box spans the two defining points whatever the type, so for a ray or a line it does not
  // cover the part beyond them. The cast to int16_t drops fractions, so whole coordinates within
  // its range are needed for an exact box.
  path.bounds = {static_cast<int16_t>(std::min(a.x, b.x)), static_cast<int16_t>(std::min(a.y, b.y)),
                 static_cast<int16_t>(std::max(a.x, b.x)), static_cast<int16_t>(std::max(a.y, b.y))};
  return path;
}

class StraightPathTest : public ::testing::Test {
 protected:
  // The seed is shared by everything that draws random numbers, so it is saved here and restored
  // in TearDown. Without that, a test that reseeds would change the draws of whichever test runs
  // next.
  void SetUp() override { saved_ = Random_GetSeed(); }
  void TearDown() override { Random_SetSeed(saved_); }

 private:
  uint32_t saved_ = 0;
};

TEST_F(StraightPathTest, PointAtAnyParameter) {
  // The direction is (20, 40), so t = 2.5 gives (10 + 50, 20 + 100) = (60, 120). The segment type
  // does not clamp t here, as the cases -1 and 2.5 show.
  const StraightPathGeometry path = Path(kLineTypeSegment, {10, 20}, {30, 60});
  struct Case {
    double t;
    PointD p;
  };
  for (const Case& c :
       {Case{0, {10, 20}}, Case{1, {30, 60}}, Case{0.5, {20, 40}}, Case{-1, {-10, -20}}, Case{2.5, {60, 120}}}) {
    const PointD p = StraightPath_PointAt(path, c.t);
    EXPECT_EQ(p.x, c.p.x) << c.t;
    EXPECT_EQ(p.y, c.p.y) << c.t;
  }
}

TEST_F(StraightPathTest, NearestParameterClampsByLineType) {
  struct Case {
    LineType type;
    PointD p;
    double t;
    PointD foot;
  };
  // With the direction (10, 0) the unclamped parameter is x / 10. The point at x = 15 gives 1.5,
  // which a ray keeps and a segment cuts to 1; x = -5 gives -0.5, which a line keeps and both
  // others cut to 0. The foot is the point at the clamped parameter, not the plain projection.
  const Case cases[] = {
      {kLineTypeSegment, {5, 7}, 0.5, {5, 0}}, {kLineTypeSegment, {-5, 7}, 0, {0, 0}},
      {kLineTypeSegment, {15, 7}, 1, {10, 0}}, {kLineTypeRay, {-5, 7}, 0, {0, 0}},
      {kLineTypeRay, {15, 7}, 1.5, {15, 0}},   {kLineTypeLine, {-5, 7}, -0.5, {-5, 0}},
      {kLineTypeAxis, {25, -1}, 2.5, {25, 0}},
  };
  for (const Case& c : cases) {
    const StraightPathGeometry path = Path(c.type, {0, 0}, {10, 0});
    PointD foot;
    EXPECT_DOUBLE_EQ(StraightPath_NearestParameter(path, c.p, foot), c.t) << c.type << " " << c.p.x;
    EXPECT_DOUBLE_EQ(foot.x, c.foot.x);
    EXPECT_DOUBLE_EQ(foot.y, c.foot.y);
  }
}

TEST_F(StraightPathTest, ClipToRectangle) {
  const Rect16 r{0, 0, 100, 50};
  struct Case {
    const char* name;
    LineRecord line;
    bool exists;
    PathInterval clip;
  };
  // The sides are half-open for lines parallel to them: one lying on the top or left side misses,
  // one on the bottom or right side is clipped. For the first case x = 10 + 10t meets 0 and 100 at
  // t = -1 and 9. The reversed diagonal still yields low before high, and a contact in a single
  // point does not count as a clip.
  const Case cases[] = {
      {"horizontal through", MakeLineRecord({10, 20}, {20, 20}), true, {-1, 9}},
      {"horizontal on the top side", MakeLineRecord({10, 0}, {20, 0}), false, {}},
      {"horizontal on the bottom side", MakeLineRecord({10, 50}, {20, 50}), true, {-1, 9}},
      {"vertical on the left side", MakeLineRecord({0, 10}, {0, 20}), false, {}},
      {"vertical on the right side", MakeLineRecord({100, 10}, {100, 20}), true, {-1, 4}},
      {"diagonal", MakeLineRecord({0, 0}, {10, 10}), true, {0, 5}},
      {"diagonal reversed", MakeLineRecord({10, 10}, {0, 0}), true, {-4, 1}},
      {"touching a corner only", MakeLineRecord({100, 0}, {110, 10}), false, {}},
      {"missing", MakeLineRecord({0, 60}, {10, 70}), false, {}},
      {"degenerate", MakeLineRecord({5, 5}, {5, 5}), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // When nothing is clipped just the false result is checked, so callers should not read the
    // interval then.
    PathInterval clip{-99, -99};
    ASSERT_EQ(StraightPath_ClipToRect(c.line, r, clip), c.exists);
    if (c.exists) {
      EXPECT_DOUBLE_EQ(clip.low, c.clip.low);
      EXPECT_DOUBLE_EQ(clip.high, c.clip.high);
    }
  }
}

TEST_F(StraightPathTest, ParameterRangeByClass) {
  const Rect16 visible{0, 0, 100, 50};
  struct Case {
    const char* name;
    LineType type;
    PointD a, b;
    bool defined;
    const Rect16* rect;
    PathInterval range;
  };
  // The fallback is {0, 2} for a ray and {-1, 2} for a line or axis, taken when there is no
  // rectangle or the line misses it. The ray from x = 200 has its clip at t = -20 to -10, wholly
  // before its origin, so it falls back too. An undefined ray does so even with a rectangle that
  // it would cross.
  const Case cases[] = {
      {"segment ignores the rectangle", kLineTypeSegment, {10, 20}, {20, 20}, true, &visible, {0, 1}},
      {"ray: the part beyond its origin", kLineTypeRay, {10, 20}, {20, 20}, true, &visible, {0, 9}},
      {"ray wholly behind its origin", kLineTypeRay, {200, 20}, {210, 20}, true, &visible, {0, 2}},
      {"ray without rectangle", kLineTypeRay, {10, 20}, {20, 20}, true, nullptr, {0, 2}},
      {"undefined ray", kLineTypeRay, {10, 20}, {20, 20}, false, &visible, {0, 2}},
      {"line clipped", kLineTypeLine, {10, 20}, {20, 20}, true, &visible, {-1, 9}},
      {"line missing the rectangle", kLineTypeLine, {10, 80}, {20, 80}, true, &visible, {-1, 2}},
      {"axis without rectangle", kLineTypeAxis, {10, 20}, {20, 20}, true, nullptr, {-1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StraightPathGeometry path = Path(c.type, c.a, c.b);
    path.defined = c.defined;
    EXPECT_EQ(StraightPath_ParameterRange(path, c.rect), c.range);
  }
}

TEST_F(StraightPathTest, SampleEndsExactlyAtHigh) {
  struct Call {
    double t;
    PointD p;
    int valid;
  };
  std::vector<Call> calls;
  // The lambda captures nothing, so the vector has to travel through the user pointer, and the
  // cast must match the type of &calls.
  auto record = [](void* user, double t, PointD p, int valid) {
    static_cast<std::vector<Call>*>(user)->push_back({t, p, valid});
  };
  const StraightPathGeometry path = Path(kLineTypeLine, {0, 0}, {10, 20});
  // Four samples leave three steps of 1.1 / 3 between -1 and 0.1, both ends included.
  StraightPath_Sample(path, 4, {-1, 0.1}, record, &calls);
  ASSERT_EQ(calls.size(), 4u);
  const double ts[] = {-1, -1 + 1.1 / 3, -1 + 2 * (1.1 / 3), 0.1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(calls[i].t, ts[i], 1e-15);
    EXPECT_NEAR(calls[i].p.x, 10 * ts[i], 1e-13);
    EXPECT_NEAR(calls[i].p.y, 20 * ts[i], 1e-13);
    EXPECT_EQ(calls[i].valid, 1);
  }
  EXPECT_EQ(calls[3].t, 0.1);  // exactly at high, not by accumulated steps
  EXPECT_EQ(calls[3].p.x, 1.0);
  calls.clear();
  // A single sample lands on high, not on low.
  StraightPath_Sample(path, 1, {0, 1}, record, &calls);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].t, 1);
  calls.clear();
  StraightPath_Sample(path, 0, {0, 1}, record, &calls);
  EXPECT_TRUE(calls.empty());
}

TEST_F(StraightPathTest, LengthBetweenIsTheDistanceAlongTheLine) {
  const StraightPathGeometry path = Path(kLineTypeSegment, {0, 0}, {3, 4});
  // The direction (3, 4) has length 5, so a parameter difference of 0.5 is a distance of 2.5. The
  // order of the two parameters does not matter, and -1 to 2 gives 3 * 5 = 15 because the
  // segment's ends do not limit it.
  EXPECT_DOUBLE_EQ(StraightPath_LengthBetween(path, 0.2, 0.7), 2.5);
  EXPECT_DOUBLE_EQ(StraightPath_LengthBetween(path, 0.7, 0.2), 2.5);
  EXPECT_DOUBLE_EQ(StraightPath_LengthBetween(path, -1, 2), 15);
}

TEST_F(StraightPathTest, PointAtNormalizedAndItsDomains) {
  struct Case {
    LineType type;
    PathInterval domain;
    double u;
    int32_t status;
  };
  const Case cases[] = {
      {kLineTypeSegment, {0, 1}, 0.5, kNormalizedDone},
      {kLineTypeSegment, {0, 1}, 1.5, kNormalizedOutOfDomain},
      {kLineTypeSegment, {0, 1}, -0.1, kNormalizedOutOfDomain},
      {kLineTypeRay, {0, kInfiniteParameter}, 7, kNormalizedDone},
      {kLineTypeRay, {0, kInfiniteParameter}, -0.1, kNormalizedOutOfDomain},
      {kLineTypeLine, {-kInfiniteParameter, kInfiniteParameter}, -7, kNormalizedDone},
      {kLineTypeAxis, {-kInfiniteParameter, kInfiniteParameter}, 9, kNormalizedDone},
  };
  for (const Case& c : cases) {
    const StraightPathGeometry path = Path(c.type, {0, 0}, {10, 0});
    EXPECT_EQ(StraightPath_NormalizedDomain(path), c.domain) << c.type;
    const NormalizedPoint n = StraightPath_PointAtNormalized(path, c.u);
    EXPECT_EQ(n.status, c.status) << c.type << " " << c.u;
    // The point is compared just when the status is done; nothing is expected of it for a
    // parameter outside the domain.
    if (n.status == kNormalizedDone) {
      EXPECT_EQ(n.point.x, 10 * c.u);
    }
  }
}

TEST_F(StraightPathTest, SegmentRandomPointAvoidsTheMiddleWhenConstrained) {
  const StraightPathGeometry path = Path(kLineTypeSegment, {0, 0}, {1000, 0});
  // From seed 1: 16838 gives t = 0.511, inside the middle, drawn again at once;
  // 5758 gives 0.2406, and the rectangle does not overlap: one try.
  Random_SetSeed(1);
  const Rect16 away{0, 100, 10, 110};
  RandomPathPoint r = StraightPath_RandomPoint(path, true, &away);
  EXPECT_DOUBLE_EQ(r.t, 0.1 + 0.8 * 5758 / 32767.0);
  EXPECT_DOUBLE_EQ(ParameterBlock_Double(r.block, 0), r.t);
  EXPECT_DOUBLE_EQ(r.point.x, 1000 * r.t);
  // 10113 is the third number from seed 1, which proves that the call above used exactly two
  // draws. An extra try would shift this value.
  EXPECT_EQ(Random_Next(), 10113);
  // Unconstrained: the first draw over [0, 1].
  Random_SetSeed(1);
  r = StraightPath_RandomPoint(path, false, nullptr);
  EXPECT_DOUBLE_EQ(r.t, 16838 / 32767.0);
  for (uint32_t seed = 1; seed < 400; ++seed) {
    Random_SetSeed(seed);
    const double t = StraightPath_RandomPoint(path, true, nullptr).t;
    EXPECT_FALSE(t > 0.4 && t < 0.6) << seed;
    EXPECT_GE(t, 0.1);
    EXPECT_LE(t, 0.9);
  }
}

TEST_F(StraightPathTest, SegmentRandomPointTriesForTheOverlappingRectangle) {
  const StraightPathGeometry path = Path(kLineTypeSegment, {0, 0}, {1000, 0});
  const Rect16 left{0, -10, 300, 10};
  int inside = 0;
  // The loop runs 199 seeds, so the bound below leaves room for nine that find no place in the
  // rectangle.
  for (uint32_t seed = 1; seed < 200; ++seed) {
    Random_SetSeed(seed);
    const RandomPathPoint r = StraightPath_RandomPoint(path, true, &left);
    if (r.point.x <= 300) ++inside;
  }
  // Each candidate lands left of 300 with a chance of 1/4; fifteen tries
  // nearly always find one.
  EXPECT_GE(inside, 190);
}

TEST_F(StraightPathTest, RayRandomPointKeepsAwayFromItsDefiningPoints) {
  const StraightPathGeometry ray = Path(kLineTypeRay, {0, 0}, {10, 0});
  // Range (0, 2): 16838 gives t = 1.028, too near 1; 5758 gives 0.351.
  Random_SetSeed(1);
  EXPECT_DOUBLE_EQ(StraightPath_RandomPoint(ray, true, nullptr).t, 2 * 5758 / 32767.0);
  Random_SetSeed(1);
  EXPECT_DOUBLE_EQ(StraightPath_RandomPoint(ray, false, nullptr).t, 2 * 16838 / 32767.0);
  for (uint32_t seed = 1; seed < 300; ++seed) {
    Random_SetSeed(seed);
    const double t = StraightPath_RandomPoint(ray, true, nullptr).t;
    // Seeding again replays the numbers the call has just used, so its choice can be worked out
    // here. The draws are scaled by the same expression, 2 * n / 32767.0, which is why the fourth
    // can be compared exactly.
    Random_SetSeed(seed);
    double drawn[4];
    for (double& d : drawn) d = 2 * Random_Next() / 32767.0;
    const bool allNear = std::all_of(std::begin(drawn), std::end(drawn),
                                     [](double d) { return std::fabs(d) < 0.1 || std::fabs(d - 1) < 0.1; });
    if (allNear) {
      EXPECT_EQ(t, drawn[3]) << seed;  // the fourth is taken
    } else {
      EXPECT_FALSE(std::fabs(t) < 0.1 || std::fabs(t - 1) < 0.1) << seed;
    }
  }
}

TEST_F(StraightPathTest, ShortLinesOfAToolStepGetANarrowRange) {
  const Rect16 visible{-100, -100, 1000, 100};
  StraightPathGeometry ray = Path(kLineTypeRay, {0, 0}, {10, 0});
  // The visible part is t in (0, 100); first draw 16838.
  Random_SetSeed(1);
  EXPECT_DOUBLE_EQ(StraightPath_RandomPoint(ray, true, &visible).t, 100 * 16838 / 32767.0);
  ray.toolStepMark = true;  // the range becomes (0, 2): 1.028 is refused, 0.351 taken
  Random_SetSeed(1);
  EXPECT_DOUBLE_EQ(StraightPath_RandomPoint(ray, true, &visible).t, 2 * 5758 / 32767.0);
  StraightPathGeometry line = Path(kLineTypeLine, {0, 0}, {10, 0});
  // On the narrowed range the first draw gives -1 + 3 * 0.514 = 0.54, far enough from 0 and 1 to
  // be taken at once.
  line.toolStepMark = true;  // (-10, 100) becomes (-1, 2)
  Random_SetSeed(1);
  EXPECT_DOUBLE_EQ(StraightPath_RandomPoint(line, true, &visible).t, -1 + 3 * 16838 / 32767.0);
  StraightPathGeometry longLine = Path(kLineTypeLine, {0, 0}, {28, 0});
  longLine.toolStepMark = true;  // a direction of 28 is no longer short
  Random_SetSeed(1);
  // The range stays the visible part, from x = -100 to 1000 divided by 28, about -3.57 to 35.71.
  EXPECT_DOUBLE_EQ(StraightPath_RandomPoint(longLine, true, &visible).t,
                   -100.0 / 28 + (1000.0 / 28 + 100.0 / 28) * 16838 / 32767.0);
}

TEST_F(StraightPathTest, RangeOrRandomByClass) {
  const Rect16 visible{0, -10, 100, 10};
  const StraightPathGeometry segment = Path(kLineTypeSegment, {0, 0}, {10, 0});
  double t = 0.5;
  PathInterval range;
  StraightPath_RangeOrRandom(segment, &t, &range, visible);
  EXPECT_EQ(t, 0.5);
  EXPECT_EQ(range, (PathInterval{0, 1}));
  t = 1.5;
  // The range may be null when only the parameter matters. No seed is set, so the checks give the
  // limits of a constrained draw, not a value.
  StraightPath_RangeOrRandom(segment, &t, nullptr, visible);
  EXPECT_GE(t, 0.1);
  EXPECT_LE(t, 0.9);

  const StraightPathGeometry ray = Path(kLineTypeRay, {0, 0}, {10, 0});
  t = -0.5;
  range = {-3, 4};
  StraightPath_RangeOrRandom(ray, &t, &range, visible);
  EXPECT_GE(t, 0);
  // The range began before the ray's origin, so it is replaced as a whole by the visible part: the
  // high end becomes 10 and does not stay at 4.
  EXPECT_EQ(range, (PathInterval{0, 10}));
  t = 7;
  range = {0.5, 4};
  StraightPath_RangeOrRandom(ray, &t, &range, visible);
  EXPECT_EQ(t, 7);
  EXPECT_EQ(range, (PathInterval{0.5, 4}));

  const StraightPathGeometry line = Path(kLineTypeLine, {0, 0}, {10, 0});
  t = -5;
  range = {-3, 4};
  StraightPath_RangeOrRandom(line, &t, &range, visible);
  // A line has no end to fall outside of, so both the parameter and the range come back as given.
  EXPECT_EQ(t, -5);
  EXPECT_EQ(range, (PathInterval{-3, 4}));
}

TEST_F(StraightPathTest, IntersectionOperations) {
  struct Case {
    LineType type;
    double t;
    bool on;
  };
  for (const Case& c :
       {Case{kLineTypeSegment, 1, true}, Case{kLineTypeSegment, 1.01, false}, Case{kLineTypeSegment, -0.01, false},
        Case{kLineTypeRay, 5, true}, Case{kLineTypeRay, -0.01, false}, Case{kLineTypeLine, -5, true}}) {
    const StraightPathGeometry path = Path(c.type, {0, 0}, {10, 5});
    PointD p, d;
    // The point and direction are filled in even when the result is false, so the result alone
    // tells whether t lies on the path.
    EXPECT_EQ(StraightPath_PointAndDirection(path, c.t, p, d), c.on) << c.type << " " << c.t;
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, 5);
    EXPECT_DOUBLE_EQ(p.x, 10 * c.t);
  }
  PathHits hits;
  // The crossing at y = 0 is 5 of the 20 units down the segment, hence 0.25, while the ray's
  // direction of length 1 makes its own parameter 5.
  StraightPath_IntersectSegment(Path(kLineTypeRay, {0, 0}, {1, 0}), MakeLineRecord({5, -5}, {5, 15}), hits);
  ASSERT_EQ(hits.count, 1);
  EXPECT_DOUBLE_EQ(hits.hits[0].pathT, 5);
  EXPECT_DOUBLE_EQ(hits.hits[0].segmentT, 0.25);
  // The same hits are passed again without clearing: the call does not reset the count, so the 1
  // below is the ray's hit from before.
  StraightPath_IntersectSegment(Path(kLineTypeSegment, {0, 0}, {1, 0}), MakeLineRecord({5, -5}, {5, 15}), hits);
  EXPECT_EQ(hits.count, 1);  // the segment ends before the crossing
}

}  // namespace
}  // namespace vgp
