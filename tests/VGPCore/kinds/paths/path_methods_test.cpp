// Each path class's methods: points placed from blocks and following recomputes, domains, lengths, random points.

#include "VGPCore/kinds/paths/path_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/kinds/point_kinds_fixture.h"

namespace vgp::testing {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PathMethodsTable, EachClassHasItsBlockSizeAndItsOwnSlots) {
  const int32_t words[] = {2, 2, 2, 2, 4, 4, 2, 2};
  for (int c = 0; c < 8; ++c) {
    SCOPED_TRACE(c);
    const PathMethods* methods = PathMethodsOfClass(static_cast<PathClass>(c));
    ASSERT_NE(methods, nullptr);
    EXPECT_EQ(methods->parameterWords, words[c]);
    EXPECT_EQ(methods->parameterWords, PathClassTraitsOf(static_cast<PathClass>(c))->parameterWords);
    EXPECT_NE(methods->transferParameter, nullptr);
    EXPECT_NE(methods->encodeParameter, nullptr);
  }
  EXPECT_EQ(PathMethodsOfClass(PathClass::kNone), nullptr);
  EXPECT_EQ(PathMethodsOfClass(static_cast<PathClass>(8)), nullptr);
  // Sampled curves come with their kinds; the axis reads its own scale.
  const PathMethods* sampled = PathMethodsOfClass(PathClass::kSampledCurve);
  EXPECT_EQ(sampled->placePoint, nullptr);
  EXPECT_EQ(sampled->pointAt, nullptr);
  EXPECT_NE(PathMethodsOfClass(PathClass::kAxis)->pointAtNormalized,
            PathMethodsOfClass(PathClass::kLine)->pointAtNormalized);
  EXPECT_NE(PathMethodsOfClass(PathClass::kAxis)->nearestNormalized,
            PathMethodsOfClass(PathClass::kLine)->nearestNormalized);
  // The polygon moves its block in its own form; every other class as doubles.
  EXPECT_NE(PathMethodsOfClass(PathClass::kPolygonPerimeter)->transferParameter,
            PathMethodsOfClass(PathClass::kCircle)->transferParameter);
  EXPECT_EQ(PathMethodsOfClass(PathClass::kSegment)->transferParameter,
            PathMethodsOfClass(PathClass::kArcOutline)->transferParameter);
}

TEST(PathMethodsTable, TheClassComesFromTheGenus) {
  const struct {
    int32_t genus;
    PathClass pathClass;
  } cases[] = {{14, PathClass::kSegment},
               {13, PathClass::kRay},
               {39, PathClass::kRay},
               {12, PathClass::kLine},
               {41, PathClass::kLine},
               {42, PathClass::kLine},
               {33, PathClass::kAxis},
               {15, PathClass::kPolygonPerimeter},
               {47, PathClass::kPolygonPerimeter},
               {16, PathClass::kCircle},
               {22, PathClass::kCircle},
               {37, PathClass::kSampledCurve},
               {24, PathClass::kArcOutline},
               {27, PathClass::kArcOutline},
               {4, PathClass::kNone},
               {-1, PathClass::kNone},
               {200, PathClass::kNone}};
  for (const auto& c : cases) EXPECT_EQ(PathClassOfGenus(c.genus), c.pathClass) << c.genus;
}

class PathMethodsTest : public PointKindsTest {
 protected:
  void SetUp() override {
    PointKindsTest::SetUp();
    a_ = FreePoint(100, 100);
    b_ = FreePoint(200, 100);
    c_ = FreePoint(200, 200);
    segment_ = Segment(a_, b_);
    ray_ = Ray(a_, b_);
    line_ = Line(a_, b_);
    circle_ = Circle(a_, b_);  // about (100, 100), radius 100
    square_ = Polygon({a_, b_, c_, FreePoint(100, 200)});
    // The half circle from (0, 100) over the top to (200, 100).
    arc_ = Arc(FreePoint(0, 100), FreePoint(100, 0), b_);
  }
  GObj *a_, *b_, *c_, *segment_, *ray_, *line_, *circle_, *square_, *arc_;
};

TEST_F(PathMethodsTest, PointsOnEveryClassArePlacedFromTheirBlocks) {
  const double s = std::sqrt(0.5);
  const struct {
    const char* what;
    GObj* path;
    double t;
    double x, y;
  } cases[] = {
      {"segment", segment_, 0.25, 125, 100},
      {"ray beyond its second point", ray_, 3, 400, 100},
      {"line behind its first point", line_, -1, 0, 100},
      // Counter-clockwise as seen: a quarter turn is straight up.
      {"circle at a quarter turn", circle_, kPi / 2, 100, 0},
      {"circle at an eighth", circle_, kPi / 4, 100 + 100 * s, 100 - 100 * s},
      {"polygon at three eighths", square_, 0.375, 200, 150},
      {"polygon at five eighths", square_, 0.625, 150, 200},
      {"polygon at its start", square_, 0, 100, 100},
      {"arc at its middle", arc_, 0.5, 100, 0},
      {"arc at its start", arc_, 0, 0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GObj* point = OnPath(c.path, c.t);
    EXPECT_EQ(point->constraint, kPointOnPathRow);
    EXPECT_EQ(point->genus, 10);
    EXPECT_POINT_AT(point, c.x, c.y);
    EXPECT_EQ(point->bounds, (Rect16{RoundToSketch(c.x), RoundToSketch(c.y), RoundToSketch(c.x), RoundToSketch(c.y)}));
  }
}

TEST_F(PathMethodsTest, PointsFollowTheirPathsThroughRecompute) {
  GObj* onSegment = OnPath(segment_, 0.25);
  GObj* onCircle = OnPath(circle_, kPi / 2);
  GObj* onSquare = OnPath(square_, 0.625);  // the middle of the third edge
  Drag(b_, 300, 100);
  EXPECT_POINT_AT(onSegment, 150, 100);
  // The circle is now twice as large: the point keeps its direction.
  EXPECT_POINT_AT(onCircle, 100, -100);
  // The block holds the edge and the fraction along it, not the perimeter
  // fraction: the point stays in the middle of the edge from C to D.
  EXPECT_POINT_AT(onSquare, 150, 200);
  Drag(c_, 300, 300);
  EXPECT_POINT_AT(onSquare, 200, 250);
}

TEST_F(PathMethodsTest, APointOnAnUndefinedOrUnreadablePathIsUndefined) {
  GObj* onSegment = OnPath(segment_, 0.5);
  Drag(b_, 100, 100);  // the segment collapses
  EXPECT_EQ(segment_->defined, 0);
  EXPECT_EQ(onSegment->defined, 0);
  Drag(b_, 200, 100);
  EXPECT_POINT_AT(onSegment, 150, 100);
  // Without a reader for its kind a path has no geometry to give.
  RegisterPathGeometryReader(KindId{2}, nullptr);
  RecomputeDependents(segment_);
  EXPECT_EQ(onSegment->defined, 0);
}

TEST_F(PathMethodsTest, PlacingFollowsEachClassRuleForTheDefinedFlag) {
  // The arc's default keeps the point where it was outside [0, 1] and leaves
  // the flag alone; the segment's default writes its validity (always 1).
  GObj* onArc = OnPath(arc_, 0.5);
  ASSERT_TRUE(WriteParameterBlock(onArc, MakeSingleParameterBlock(1.5), 2));
  RecomputeObject(onArc, nullptr, false);
  EXPECT_POINT_AT(onArc, 100, 0);
  const PathMethods* segment = PathMethodsOf(segment_);
  GObj* onSegment = OnPath(segment_, 2);
  onSegment->defined = 0;
  segment->placePoint(segment_, onSegment);
  EXPECT_POINT_AT(onSegment, 300, 100);
}

TEST_F(PathMethodsTest, APolygonWithoutPerimeterLeavesItsPointUndefined) {
  GObj* onSquare = OnPath(square_, 0.375);
  // All vertices on one spot, while the polygon still counts as defined: its
  // fractions would all be 0 / 0.
  PolygonObject* record = PolygonOf(square_);
  for (uint16_t i = 0; i < record->vertexCount; ++i) record->vertices[i] = {50, 50};
  ++square_->recomputeCount;
  const PathMethods* methods = PathMethodsOf(square_);
  onSquare->defined = 1;
  methods->placePoint(square_, onSquare);
  EXPECT_EQ(onSquare->defined, 0);
  EXPECT_FALSE(std::isnan(X(onSquare)));
  PointD p;
  EXPECT_FALSE(methods->pointAt(square_, 0.5, p));
  const double u = 0.5;
  EXPECT_EQ(methods->pointAtNormalized(square_, &u).status, kNormalizedInvalid);
}

TEST_F(PathMethodsTest, TheNormalisedDomainOfEachClass) {
  const struct {
    GObj* path;
    PointD domain;
  } cases[] = {{segment_, {0, 1}}, {ray_, {0, kInf}}, {line_, {-kInf, kInf}},
               {circle_, {0, 1}},  {square_, {0, 1}}, {arc_, {0, 1}}};
  for (const auto& c : cases) {
    GObj* path = c.path;
    const NormalizedPoint domain = PathMethodsOf(path)->pointAtNormalized(path, nullptr);
    EXPECT_EQ(domain.status, kNormalizedDone);
    EXPECT_EQ(domain.point.x, c.domain.x) << path->genus;
    EXPECT_EQ(domain.point.y, c.domain.y) << path->genus;
  }
  const double beyond = 1.5, behind = -0.5, turn = 1.25;
  EXPECT_EQ(PathMethodsOf(segment_)->pointAtNormalized(segment_, &beyond).status, kNormalizedOutOfDomain);
  EXPECT_EQ(PathMethodsOf(ray_)->pointAtNormalized(ray_, &behind).status, kNormalizedOutOfDomain);
  const NormalizedPoint onLine = PathMethodsOf(line_)->pointAtNormalized(line_, &behind);
  EXPECT_EQ(onLine.status, kNormalizedDone);
  EXPECT_DOUBLE_EQ(onLine.point.x, 50);
  // The circle wraps: a turn and a quarter is a quarter, straight up.
  const NormalizedPoint onCircle = PathMethodsOf(circle_)->pointAtNormalized(circle_, &turn);
  EXPECT_EQ(onCircle.status, kNormalizedDone);
  EXPECT_NEAR(onCircle.point.x, 100, 1e-9);
  EXPECT_NEAR(onCircle.point.y, 0, 1e-9);
}

TEST_F(PathMethodsTest, LengthsAndPathDistances) {
  EXPECT_DOUBLE_EQ(PathMethodsOf(segment_)->lengthBetween(segment_, 0.25, 0.75), 50);
  EXPECT_DOUBLE_EQ(PathMethodsOf(line_)->lengthBetween(line_, -1, 2), 300);
  EXPECT_DOUBLE_EQ(PathMethodsOf(circle_)->lengthBetween(circle_, 0, kPi), 100 * kPi);
  EXPECT_DOUBLE_EQ(PathMethodsOf(square_)->lengthBetween(square_, 0, 0.5), 200);
  EXPECT_NEAR(PathMethodsOf(arc_)->lengthBetween(arc_, 0, 1), 100 * kPi, 1e-9);

  // The circle takes the way through 0 when it is shorter, and turns round.
  const PathDistance round = PathMethodsOf(circle_)->intervalBetween(circle_, 0.1, 6.2);
  EXPECT_NEAR(round.length, (2 * kPi - 6.1) * 100, 1e-9);
  EXPECT_FALSE(round.ascending);
  // The polygon likewise round its perimeter.
  const PathDistance perimeter = PathMethodsOf(square_)->intervalBetween(square_, 0.1, 0.9);
  EXPECT_NEAR(perimeter.length, 80, 1e-9);
  EXPECT_FALSE(perimeter.ascending);
  const PathDistance direct = PathMethodsOf(segment_)->intervalBetween(segment_, 0.9, 0.1);
  EXPECT_NEAR(direct.length, 80, 1e-9);
  EXPECT_FALSE(direct.ascending);
  EXPECT_EQ(direct.domain, (PathInterval{0, 1}));
  const PathDistance ray = PathMethodsOf(ray_)->intervalBetween(ray_, 2, 3);
  EXPECT_EQ(ray.domain, (PathInterval{0, 3}));
  EXPECT_TRUE(ray.ascending);
}

TEST_F(PathMethodsTest, EndTypesByClassAndGenus) {
  EXPECT_EQ(PathMethodsOf(segment_)->endType(segment_), kPathEndSegment);
  EXPECT_EQ(PathMethodsOf(ray_)->endType(ray_), kPathEndRay);
  EXPECT_EQ(PathMethodsOf(line_)->endType(line_), kPathEndLine);
  EXPECT_EQ(PathMethodsOf(circle_)->endType(circle_), kPathEndClosed);
  EXPECT_EQ(PathMethodsOf(square_)->endType(square_), kPathEndClosed);
  EXPECT_EQ(PathMethodsOf(arc_)->endType(arc_), kPathEndSegment);
  // The arc class asks the genus: a sector outline is closed, a union genus
  // counts as an arc.
  GObj sector{};
  sector.genus = 26;
  EXPECT_EQ(PathMethodsOfClass(PathClass::kArcOutline)->endType(&sector), kPathEndClosed);
  sector.genus = 81;
  EXPECT_EQ(PathMethodsOfClass(PathClass::kArcOutline)->endType(&sector), kPathEndSegment);
}

TEST_F(PathMethodsTest, RandomPointsKeepToTheirClassRules) {
  Random_SetSeed(12345);
  const Rect16 visible = CurrentVisibleRect();
  const PathMethods* segment = PathMethodsOf(segment_);
  for (int i = 0; i < 200; ++i) {
    const RandomPathPoint p = segment->randomPoint(segment_, true, &visible, true);
    EXPECT_TRUE(p.t >= 0.1 && p.t <= 0.9 && !(p.t > 0.4 && p.t < 0.6)) << p.t;
    EXPECT_DOUBLE_EQ(ParameterBlock_Double(p.block, 0), p.t);
    EXPECT_DOUBLE_EQ(p.point.x, 100 + 100 * p.t);
  }
  const PathMethods* circle = PathMethodsOf(circle_);
  for (int i = 0; i < 50; ++i) {
    const RandomPathPoint p = circle->randomPoint(circle_, false, nullptr, true);
    EXPECT_NEAR(ParameterBlock_Double(p.block, 0), std::cos(p.t), 1e-12);
    EXPECT_NEAR(ParameterBlock_Double(p.block, 1), std::sin(p.t), 1e-12);
    EXPECT_NEAR(std::hypot(p.point.x - 100, p.point.y - 100), 100, 1e-9);
  }
  // The same seed gives the same points.
  Random_SetSeed(7);
  const RandomPathPoint first = PathMethodsOf(arc_)->randomPoint(arc_, true, &visible, false);
  Random_SetSeed(7);
  const RandomPathPoint again = PathMethodsOf(arc_)->randomPoint(arc_, true, &visible, false);
  EXPECT_EQ(first.t, again.t);
  EXPECT_EQ(first.point.x, std::floor(first.point.x)) << "arc points come back whole";
}

TEST_F(PathMethodsTest, RangeOrRandomReplacesOnlyParametersOutsideTheRange) {
  Random_SetSeed(99);
  double t = 1.5;
  PathInterval range;
  PathMethodsOf(segment_)->rangeOrRandom(segment_, &t, &range);
  EXPECT_EQ(range, (PathInterval{0, 1}));
  EXPECT_TRUE(t >= 0.1 && t <= 0.9) << t;
  t = 0.5;
  PathMethodsOf(segment_)->rangeOrRandom(segment_, &t, nullptr);
  EXPECT_EQ(t, 0.5);
  // Rays replace a parameter behind their origin; lines keep any.
  t = -3;
  PathMethodsOf(ray_)->rangeOrRandom(ray_, &t, nullptr);
  EXPECT_GE(t, 0);
  t = -3;
  PathMethodsOf(line_)->rangeOrRandom(line_, &t, nullptr);
  EXPECT_EQ(t, -3);
  t = 7;
  PathMethodsOf(circle_)->rangeOrRandom(circle_, &t, &range);
  EXPECT_EQ(range, (PathInterval{0, 2 * kPi}));
  EXPECT_TRUE(t >= 0 && t <= 2 * kPi) << t;
}

TEST_F(PathMethodsTest, SamplesRunOverTheClassRange) {
  struct Collected {
    std::vector<double> t;
    std::vector<PointD> p;
  } got;
  const auto collect = [](void* user, double t, PointD p, int) {
    static_cast<Collected*>(user)->t.push_back(t);
    static_cast<Collected*>(user)->p.push_back(p);
  };
  const PathInterval half{0, 0.5};
  PathMethodsOf(segment_)->sample(segment_, 3, &half, collect, &got);
  ASSERT_EQ(got.t.size(), 3u);
  EXPECT_EQ(got.t.back(), 0.5);
  EXPECT_DOUBLE_EQ(got.p[1].x, 125);
  got = {};
  PathMethodsOf(circle_)->sample(circle_, 4, nullptr, collect, &got);
  ASSERT_EQ(got.p.size(), 4u);
  EXPECT_NEAR(got.p[1].x, 100, 1e-9);
  EXPECT_NEAR(got.p[1].y, 0, 1e-9);
}

TEST_F(PathMethodsTest, TheCalloutAnchorIsOnThePathInsideTheView) {
  SketchPoint anchor;
  EXPECT_EQ(Path_AnchorPoint(segment_, 0, anchor), 1);
  // A sixth of the way along the segment.
  EXPECT_EQ(anchor, (SketchPoint{117, 100}));
  EXPECT_EQ(Path_AnchorPoint(segment_, 2, anchor), 1);
  EXPECT_EQ(anchor, (SketchPoint{150, 100}));
  // A path wholly outside the view anchors at the view's centre.
  GObj* far = Segment(FreePoint(5000, 5000), FreePoint(5100, 5000));
  EXPECT_EQ(Path_AnchorPoint(far, 0, anchor), 1);
  EXPECT_EQ(anchor, (SketchPoint{400, 300}));
}

TEST_F(PathMethodsTest, SettingThePositionOfAPointOnAPathKeepsItsBlockInStep) {
  GObj* onSegment = OnPath(segment_, 0.5);
  // Without a parameter the point goes to the nearest place on the path.
  Point_SetPosition(onSegment, 130, 40, 1, nullptr, false);
  EXPECT_POINT_AT(onSegment, 130, 100);
  ParameterBlock block;
  ASSERT_TRUE(ReadParameterBlock(onSegment, block));
  EXPECT_NEAR(ParameterBlock_Double(block, 0), 0.3, 1e-12);
  // With one, the block is encoded from it and the position stays as given.
  const double t = 0.9;
  Point_SetPosition(onSegment, 1, 2, 1, &t, false);
  EXPECT_POINT_AT(onSegment, 1, 2);
  ReadParameterBlock(onSegment, block);
  EXPECT_EQ(ParameterBlock_Double(block, 0), 0.9);
  RecomputeObject(onSegment, nullptr, false);
  EXPECT_POINT_AT(onSegment, 190, 100);
  // Beyond a segment's end the nearest place is the end.
  Point_SetPosition(onSegment, 500, 0, 1, nullptr, false);
  EXPECT_POINT_AT(onSegment, 200, 100);

  GObj* onCircle = OnPath(circle_, 0);
  Point_SetPosition(onCircle, 100, 300, 1, nullptr, false);
  EXPECT_POINT_AT(onCircle, 100, 200);
  ReadParameterBlock(onCircle, block);
  EXPECT_NEAR(ParameterBlock_Double(block, 0), 0, 1e-12);
  EXPECT_NEAR(ParameterBlock_Double(block, 1), -1, 1e-12);

  GObj* onSquare = OnPath(square_, 0);
  Point_SetPosition(onSquare, 230, 150, 1, nullptr, false);
  EXPECT_POINT_AT(onSquare, 200, 150);
  ReadParameterBlock(onSquare, block);
  EXPECT_EQ(ParameterBlock_EdgeIndex(block), 1);
  EXPECT_NEAR(ParameterBlock_Double(block, 0), 0.5, 1e-12);

  // A point on an undefined path cannot be put anywhere.
  segment_->defined = 0;
  Point_SetPosition(onSegment, 150, 100, 1, nullptr, false);
  EXPECT_EQ(onSegment->defined, 0);
}

}  // namespace
}  // namespace vgp::testing
