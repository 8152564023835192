// Path intersections: crossings of a segment with a sampled curve, their order, the intersection point that keeps its
// crossing, the shared cache, plot pairs, and the linear algebra.

#include "VGPCore/kinds/paths/path_intersections.h"
#include "VGPCore/kinds/loci/point_array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/kinds/paths/path_intersection_cache.h"
#include "VGPCore/kinds/paths/sampled_curve_view.h"
#include "VGPCore/kinds/point_kinds_fixture.h"
#include "VGPCore/kinds/points/path_intersection_point.h"

namespace vgp {
namespace {

// A stand-in sampled curve: x = 100 + t, y = 300 - amplitude sin(t / period)
// over [start, end], sampled at `count` even parameters, all joined.
struct TestCurve {
  double offset = 0;
  double amplitude = 50;
  double period = 25;
  double start = 10;
  double end = 400;
  int32_t count = 400;
  int32_t plotForm = 0;
  std::vector<PointLocusSample> samples;

  PointD At(double t) const { return {100 + offset + t, 300 - amplitude * std::sin(t / period)}; }
  void Sample() {
    samples.resize(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      const double t = start + (end - start) * i / (count - 1);
      const PointD p = At(t);
      samples[i] = {p.x, p.y, t, i == 0 ? kSampleDefined : kSampleJoined};
    }
  }
};

std::map<const GObj*, TestCurve>& Curves() {
  static std::map<const GObj*, TestCurve> curves;
  return curves;
}

int g_restores = 0;

bool CurvePointAt(const GObj* object, double t, PointD& point) {
  point = Curves().at(object).At(t);
  return true;
}

bool ReadTestCurve(const GObj* object, SampledCurveView& view) {
  auto found = Curves().find(object);
  if (found == Curves().end()) return false;
  const TestCurve& c = found->second;
  view.samples = c.samples.data();
  view.count = c.count;
  view.endType = kPathEndLine;
  view.start = c.start;
  view.end = c.end;
  view.plotForm = c.plotForm;
  view.pointAt = &CurvePointAt;
  view.driver.save = [](const GObj*, CurveDriverState& s) { s.values[0] = 7; };
  view.driver.restore = [](const GObj*, const CurveDriverState& s) { g_restores += s.values[0] == 7; };
  return true;
}

class PathIntersectionsTest : public testing::PointKindsTest {
 protected:
  void SetUp() override {
    PointKindsTest::SetUp();
    // A stand-in of the kind with a point array's record (the kind's other
    // routines read it) and no samples; its curves come from the reader.
    KindOperations ops;
    ops.instanceSize = sizeof(PointArrayObject);
    ops.init = [](GObj*, void*) { return 1; };
    ops.destroy = [](GObj*) {};
    RegisterKindOperations(KindId{kPointArrayKind}, ops);
    SetSampledCurveReader(&ReadTestCurve);
    g_restores = 0;
  }
  void TearDown() override {
    PointKindsTest::TearDown();
    SetSampledCurveReader(nullptr);
    Curves().clear();
  }

  // A function plot (genus 55) of the test curve, with the given parents.
  GObj* Plot(const TestCurve& curve, std::initializer_list<GObj*> parents = {}) {
    GObj prototype{};
    prototype.kind = kPointArrayKind;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* plot =
        CreateObject(prototype, nullptr, parents.size() ? List(parents) : 0, 0, nullptr, true, false, &flags, false);
    EXPECT_NE(plot, nullptr);
    plot->genus = kFunctionPlotGenus;
    plot->defined = 1;
    Update(plot, curve);
    return plot;
  }
  static void Update(GObj* plot, const TestCurve& curve) {
    TestCurve& stored = Curves()[plot] = curve;
    stored.Sample();
    plot->bounds = {100, 200, 500, 400};
    ++plot->recomputeCount;
  }
  GObj* HorizontalSegment() { return Segment(FreePoint(0, 300), FreePoint(600, 300)); }
};

TEST_F(PathIntersectionsTest, SegmentCrossingASineCurveFiveTimesGivesFiveEntriesAlongTheSegment) {
  GObj* line = HorizontalSegment();
  GObj* plot = Plot(TestCurve{});
  const GObj* first = plot;
  const GObj* second = line;
  ASSERT_TRUE(Intersection_OrderPair(first, second));
  EXPECT_EQ(first, line);
  EXPECT_EQ(second, plot);

  const IntersectionList* list = GetPathIntersections(line, plot);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 5);
  for (int32_t k = 0; k < 5; ++k) {
    const double crossing = 100 + 25 * std::numbers::pi * (k + 1);
    EXPECT_NEAR(list->entries[k].x, crossing, 0.05) << k;
    EXPECT_NEAR(list->entries[k].y, 300, 1e-9) << k;
    EXPECT_NEAR(list->entries[k].t1, list->entries[k].x / 600, 1e-12) << k;
    // The parameter on the curve is normalized over its range.
    EXPECT_NEAR(list->entries[k].t2, (crossing - 100 - 10) / 390, 1e-3) << k;
  }
  EXPECT_EQ(IntersectionCount(line, plot), 5);
  PointD near;
  ASSERT_TRUE(FindIntersectionNear(line, plot, {340, 290}, near));
  EXPECT_NEAR(near.x, 100 + 75 * std::numbers::pi, 0.05);
}

// The curve's pieces are met from its start, but the entries follow the
// segment, which here runs the other way.
TEST_F(PathIntersectionsTest, EntriesFollowTheFirstPathNotTheOrderTheCurveIsWalked) {
  GObj* line = Segment(FreePoint(600, 300), FreePoint(0, 300));
  GObj* plot = Plot(TestCurve{});
  const IntersectionList* list = GetPathIntersections(line, plot);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 5);
  for (int32_t k = 0; k < 5; ++k) {
    EXPECT_NEAR(list->entries[k].x, 100 + 25 * std::numbers::pi * (5 - k), 0.05) << k;
    if (k > 0) {
      EXPECT_LT(list->entries[k - 1].t1, list->entries[k].t1) << k;
    }
  }
}

TEST_F(PathIntersectionsTest, PointKeepsItsCrossingAsTheCurveMovesAndTakesTheLastWhenFewerRemain) {
  GObj* line = HorizontalSegment();
  GObj* plot = Plot(TestCurve{});
  const ListHandle block = PathIntersection_CreateParams(line, plot, {335, 310});
  ASSERT_NE(block, 0u);
  GObj* point = Build(kPathIntersectionRow, {line, plot}, block);
  ASSERT_NE(point, nullptr);
  // Refined onto the exact crossing of the third.
  EXPECT_POINT_AT(point, 100 + 75 * std::numbers::pi, 300);
  g_restores = 0;
  RecomputeObject(point, nullptr, false);
  EXPECT_EQ(g_restores, 1);  // the curve's driver put back once, after the whole solve

  TestCurve shifted;
  shifted.offset = 10;
  Update(plot, shifted);
  RecomputeObject(point, nullptr, false);
  EXPECT_POINT_AT(point, 110 + 75 * std::numbers::pi, 300);

  TestCurve stretched;
  stretched.period = 60;  // two crossings left: t = 60 pi and 120 pi
  Update(plot, stretched);
  RecomputeObject(point, nullptr, false);
  EXPECT_POINT_AT(point, 100 + 120 * std::numbers::pi, 300);
}

TEST_F(PathIntersectionsTest, PointIsUndefinedWhenBoundsDoNotMeetOrNoCrossingIsLeft) {
  GObj* line = HorizontalSegment();
  GObj* plot = Plot(TestCurve{});
  GObj* point = Build(kPathIntersectionRow, {line, plot}, PathIntersection_CreateParams(line, plot, {0, 0}));
  EXPECT_EQ(point->defined, 1);
  plot->bounds = {100, 0, 500, 100};  // away from the segment
  RecomputeObject(point, nullptr, false);
  EXPECT_EQ(point->defined, 0);

  TestCurve flat;
  flat.amplitude = -1;
  flat.period = 1e9;  // 300 + a tiny slope: below the segment everywhere
  Update(plot, flat);
  RecomputeObject(point, nullptr, false);
  EXPECT_EQ(point->defined, 0);
  Update(plot, TestCurve{});
  RecomputeObject(point, nullptr, false);
  EXPECT_EQ(point->defined, 1);
}

TEST_F(PathIntersectionsTest, CacheIsSharedByThePairAndRecomputedOnlyAfterAChange) {
  GObj* line = HorizontalSegment();
  GObj* plot = Plot(TestCurve{});
  const IntersectionList* a = GetPathIntersections(line, plot);
  ASSERT_NE(a, nullptr);
  // Changing the stored samples without a recompute is not seen...
  Curves()[plot].samples.clear();
  Curves()[plot].count = 0;
  EXPECT_EQ(GetPathIntersections(line, plot), a);
  EXPECT_EQ(a->count, 5);
  // ...a recompute of either object is.
  ++line->recomputeCount;
  EXPECT_EQ(GetPathIntersections(line, plot)->count, 0);
  // One entry per ordered pair, linked into both objects.
  ASSERT_NE(ObjectIntersectionEntries(line), nullptr);
  ASSERT_NE(ObjectIntersectionEntries(plot), nullptr);
  EXPECT_EQ(ObjectIntersectionEntries(line)->entry, ObjectIntersectionEntries(plot)->entry);
  EXPECT_EQ(ObjectIntersectionEntries(line)->next, nullptr);
}

TEST_F(PathIntersectionsTest, DestroyingEitherPathFreesTheEntry) {
  GObj* line = HorizontalSegment();
  GObj* other = Segment(FreePoint(0, 290), FreePoint(600, 320));
  GObj* plot = Plot(TestCurve{});
  ASSERT_NE(GetPathIntersections(line, plot), nullptr);
  ASSERT_NE(GetPathIntersections(other, plot), nullptr);
  DestroyObject(plot, true, true);
  Curves().erase(plot);
  EXPECT_EQ(ObjectIntersectionEntries(line), nullptr);
  EXPECT_EQ(ObjectIntersectionEntries(other), nullptr);
}

TEST_F(PathIntersectionsTest, PlotsMeetOnlyInOneSystemWithOneForm) {
  GObj* f = FreePoint(1, 1);  // stand-ins for the functions and systems
  GObj* g = FreePoint(2, 2);
  GObj* system = FreePoint(3, 3);
  GObj* otherSystem = FreePoint(4, 4);
  TestCurve falling;
  falling.amplitude = -50;
  GObj* a = Plot(TestCurve{}, {f, system});
  GObj* b = Plot(falling, {g, system});
  GObj* c = Plot(falling, {g, otherSystem});
  TestCurve xOfY = falling;
  xOfY.plotForm = 1;
  GObj* d = Plot(xOfY, {g, system});
  const GObj* first = a;
  const GObj* second = b;
  EXPECT_TRUE(SameFormPlots(a, b));
  EXPECT_TRUE(Intersection_OrderPair(first, second));
  EXPECT_FALSE(SameFormPlots(a, c));
  first = a;
  second = c;
  EXPECT_FALSE(Intersection_OrderPair(first, second));
  EXPECT_FALSE(SameFormPlots(a, d));

  // y = 300 - 50 sin and y = 300 + 50 sin meet where sin is 0.
  const IntersectionList* list = GetPathIntersections(a, b);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 5);
  for (int32_t k = 0; k < 5; ++k) EXPECT_NEAR(list->entries[k].x, 100 + 25 * std::numbers::pi * (k + 1), 0.05) << k;
  EXPECT_EQ(GetPathIntersections(a, c)->count, 0);
}

TEST(PathIntersectionList, EntriesBeyondTheCapacityAreDropped) {
  auto list = std::make_unique<IntersectionList>();
  PathHandle none;
  for (int32_t i = 0; i < kIntersectionCapacity + 10; ++i)
    Intersection_Add({1.0 * i, 0}, none, -1, i, none, -1, i, *list);
  EXPECT_EQ(list->count, kIntersectionCapacity);
  EXPECT_EQ(list->entries[kIntersectionCapacity - 1].t1, kIntersectionCapacity - 1);
  EXPECT_EQ(NearestIntersection(*list, {2.4, 5}), 2);
  EXPECT_EQ(NearestIntersection(*list, {2.5, 0}), 2);  // the first of equals
  list->count = 0;
  EXPECT_EQ(NearestIntersection(*list, {2.5, 0}), -1);
}

TEST(PathIntersectionSolve2x2, PivotsOnTheLargestEntryAndRefusesSingularSystems) {
  struct Case {
    double m[2][2];
    double r[2];
    bool solvable;
    double x[2];
  } cases[] = {
      {{{2, 1}, {1, 3}}, {5, 10}, true, {1, 3}},
      {{{0, 1}, {1, 0}}, {4, 7}, true, {7, 4}},  // a zero in the first place
      // A tiny first entry: pivoting on it would lose the answer.
      {{{1e-12, 1}, {1, 1}}, {1, 2}, true, {1 / (1 - 1e-12), 2 - 1 / (1 - 1e-12)}},
      {{{1, 2}, {2, 4}}, {1, 2}, false, {}},
      {{{0, 0}, {0, 0}}, {1, 2}, false, {}},
  };
  for (const Case& c : cases) {
    double x[2] = {-1, -1};
    ASSERT_EQ(Solve2x2(c.m, c.r, x), c.solvable) << c.m[0][0];
    if (!c.solvable) continue;
    EXPECT_NEAR(x[0], c.x[0], 1e-15);
    EXPECT_NEAR(x[1], c.x[1], 1e-15);
  }
}

TEST(SampledCurves, VisitedPiecesSkipStraightRunsAndCloseTheLoop) {
  // A square, closed: samples 1 and 2 lie on a straight run from 0 to 3.
  std::vector<PointLocusSample> samples = {{0, 0, 0, kSampleJoined},    {10, 0, 1, kSampleStraight},
                                           {20, 0, 2, kSampleStraight}, {30, 0, 3, kSampleJoined},
                                           {30, 30, 4, kSampleJoined},  {0, 30, 5, kSampleDefined}};
  SampledCurveView view;
  view.samples = samples.data();
  view.count = 6;
  view.endType = kPathEndClosed;
  view.start = 0;
  view.end = 6;
  std::vector<std::vector<double>> pieces;
  SampledCurve_VisitSegments(
      view,
      [](void* out, PointD a, double ta, PointD b, double tb, int index) {
        static_cast<std::vector<std::vector<double>>*>(out)->push_back({a.x, a.y, ta, b.x, b.y, tb, 1.0 * index});
      },
      &pieces);
  // 0 -> 3 (over the run), 3 -> 4, then 5 is not joined, and the loop 5 -> 0.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], (std::vector<double>{0, 0, 0, 30, 0, 0.5, 0}));
  EXPECT_EQ(pieces[1], (std::vector<double>{30, 0, 0.5, 30, 30, 4.0 / 6, 3}));
  EXPECT_EQ(pieces[2], (std::vector<double>{0, 30, 5.0 / 6, 0, 0, 1, 5}));
  // Parameters on a piece: from sample 0 over the run to sample 3, and
  // across the wrap from the last to the first.
  EXPECT_DOUBLE_EQ(SampledCurve_InterpolateParameter(view, 0, 0.5), 1.5 / 6);
  EXPECT_DOUBLE_EQ(SampledCurve_InterpolateParameter(view, 5, 0.5), 5.5 / 6);
}

}  // namespace
}  // namespace vgp
