// The straight kinds: segments, lines, rays, perpendiculars, parallels and bisectors, hit reach, records, printing.

#include "VGPCore/kinds/lines/straight_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/records/geometry_records.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp::testing {
namespace {

using StraightKindTest = KindSketchTest;

const LineRecord& Line(const GObj* o) { return StraightOf(o)->line; }

TEST_F(StraightKindTest, SegmentsLinesAndRaysThroughTwoPointsAreDrawnByTheirType) {
  GObj* a = Point(100, 200);
  GObj* b = Point(300, 100);
  struct Case {
    int32_t row;
    int32_t genus;
    LineType type;
    SketchPoint start, end;
  };
  // The line leaves the drawing square at x = -20000 and x = 20000 (slope -1/2).
  const Case cases[] = {
      {2, 14, kLineTypeSegment, {100, 200}, {300, 100}},
      {72, 13, kLineTypeRay, {100, 200}, {20000, -9750}},
      {71, 12, kLineTypeLine, {20000, -9750}, {-20000, 10250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    GObj* s = Make(c.row, {a, b});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, kStraightKind);
    EXPECT_EQ(s->genus, c.genus);
    EXPECT_EQ(Straight_LineTypeOf(s), c.type);
    ASSERT_EQ(s->defined, 1);
    EXPECT_TRUE(SamePoint(Line(s).p0, {100, 200}));
    EXPECT_TRUE(SamePoint(Line(s).p1, {300, 100}));
    EXPECT_EQ(Line(s).dx, 200);
    EXPECT_EQ(Line(s).dy, -100);
    EXPECT_DOUBLE_EQ(Line(s).slope, -0.5);
    EXPECT_EQ(StraightOf(s)->screenStart, c.start);
    EXPECT_EQ(StraightOf(s)->screenEnd, c.end);
    EXPECT_EQ(s->extent, (Rect16{100, 100, 300, 200}));
    // On the drawn part, and beyond the second point only where the type reaches.
    EXPECT_TRUE(HitTest(s, 200, 150));
    EXPECT_EQ(HitTest(s, 500, 0) != 0, c.type != kLineTypeSegment);
    EXPECT_EQ(HitTest(s, -100, 300) != 0, c.type == kLineTypeLine);
    EXPECT_FALSE(HitTest(s, 200, 160));
    EXPECT_TRUE(MeetsRect(s, Rect16{190, 140, 210, 160}));
    EXPECT_EQ(MeetsRect(s, Rect16{490, -10, 510, 10}) != 0, c.type != kLineTypeSegment);
  }
}

TEST_F(StraightKindTest, PerpendicularsAndParallelsSpanTheLengthOfTheirLineAboutThePoint) {
  GObj* a = Point(0, 0);
  GObj* b = Point(40, 0);
  GObj* p = Point(100, 50);
  GObj* segment = Make(2, {a, b});
  GObj* perpendicular = Make(5, {p, segment});
  GObj* parallel = Make(6, {p, segment});
  ASSERT_EQ(perpendicular->defined, 1);
  EXPECT_EQ(Straight_LineTypeOf(perpendicular), kLineTypeLine);
  EXPECT_TRUE(SamePoint(Line(perpendicular).p0, {100, 30}));
  EXPECT_TRUE(SamePoint(Line(perpendicular).p1, {100, 70}));
  EXPECT_TRUE(std::isinf(Line(perpendicular).slope));
  EXPECT_TRUE(HitTest(perpendicular, 101, -500));
  ASSERT_EQ(parallel->defined, 1);
  EXPECT_TRUE(SamePoint(Line(parallel).p0, {80, 50}));
  EXPECT_TRUE(SamePoint(Line(parallel).p1, {120, 50}));
  EXPECT_TRUE(HitTest(parallel, -900, 51));

  // Both follow the segment when its end is dragged.
  Drag(b, 0, 40);
  EXPECT_TRUE(SamePoint(Line(perpendicular).p0, {120, 50}));
  EXPECT_TRUE(SamePoint(Line(perpendicular).p1, {80, 50}));
  EXPECT_TRUE(SamePoint(Line(parallel).p0, {100, 30}));
  // A parallel to a segment of length 0 has no direction.
  Drag(b, 0, 0);
  EXPECT_EQ(segment->defined, 0);
  EXPECT_EQ(parallel->defined, 0);
}

TEST_F(StraightKindTest, TheBisectorIsARayFromTheVertexAndAStraightAngleHasNone) {
  GObj* a = Point(100, 0);
  GObj* vertex = Point(0, 0);
  GObj* c = Point(0, 100);
  GObj* bisector = Make(7, {a, vertex, c});
  ASSERT_EQ(bisector->defined, 1);
  EXPECT_EQ(Straight_LineTypeOf(bisector), kLineTypeRay);
  EXPECT_TRUE(SamePoint(Line(bisector).p0, {0, 0}));
  const double half = std::sqrt(9000.0) / 2;
  EXPECT_DOUBLE_EQ(Line(bisector).p1.x, half);
  EXPECT_DOUBLE_EQ(Line(bisector).p1.y, half);
  EXPECT_TRUE(HitTest(bisector, 300, 300));
  EXPECT_FALSE(HitTest(bisector, -300, -300));

  Drag(c, -50, 0);  // A, B and C on one line with B between: a straight angle
  EXPECT_EQ(bisector->defined, 0);
  Drag(c, 0, -100);
  ASSERT_EQ(bisector->defined, 1);
  EXPECT_DOUBLE_EQ(Line(bisector).p1.y, -half);
  Drag(vertex, 100, 0);  // the vertex on A
  EXPECT_EQ(bisector->defined, 0);
}

TEST_F(StraightKindTest, ASegmentOfLengthZeroIsUndefinedAndKeepsItsScreenGeometry) {
  GObj* a = Point(10, 10);
  GObj* b = Point(50, 30);
  GObj* segment = Make(2, {a, b});
  const Rect16 bounds = segment->bounds;
  const SketchPoint end = StraightOf(segment)->screenEnd;
  Drag(b, 10, 10);
  EXPECT_EQ(segment->defined, 0);
  EXPECT_EQ(segment->bounds, bounds);
  EXPECT_EQ(StraightOf(segment)->screenEnd, end);
  Drag(b, 70, 10);
  EXPECT_EQ(segment->defined, 1);
  EXPECT_EQ(segment->bounds, (Rect16{10, 10, 70, 10}));
}

TEST_F(StraightKindTest, TheHitTestReachGrowsWithTheLineWidth) {
  GObj* segment = Make(2, {Point(0, 100), Point(200, 100)});
  // Width code 1 (1 pixel): tolerance 2 + 1 reaches 2 pixels off the line.
  EXPECT_TRUE(HitTest(segment, 100, 102));
  EXPECT_FALSE(HitTest(segment, 100, 103));
  segment->style[0] = 3;  // 5 pixels: 2 + 3 and a bounds margin of 2 + 2
  EXPECT_TRUE(HitTest(segment, 100, 104));
  EXPECT_FALSE(HitTest(segment, 100, 105));
  // Beyond the end only within the grown bounds.
  EXPECT_TRUE(HitTest(segment, 204, 100));
  EXPECT_FALSE(HitTest(segment, 205, 100));
}

TEST_F(StraightKindTest, StraightObjectsTakeTheStraightColourAndOutlineStyles) {
  GObj* segment = Make(2, {Point(0, 0), Point(10, 0)});
  EXPECT_EQ(ObjectColorClass(segment), 1);
  EXPECT_EQ(ObjectStyleTraits(segment), 15u);
}

TEST_F(StraightKindTest, TheGeometryRecordHoldsTheTwoPointsIn32Bytes) {
  using namespace record_bytes;
  GObj* segment = Make(2, {Point(1.5, -2), Point(300.25, 40)});
  const ClassDescriptor* row = KindDescriptorOf(segment);
  std::array<uint8_t, 64> buffer{};
  GeometryTransfer store{GeometryTransferMode::kStore, buffer.data(), buffer.size(), 0};
  ASSERT_EQ(row->transferGeometry(segment, store), 0);
  EXPECT_EQ(store.length, kStraightGeometryBytes);
  EXPECT_EQ(GetF64(buffer.data()), 1.5);
  EXPECT_EQ(GetF64(buffer.data() + 8), -2);
  EXPECT_EQ(GetF64(buffer.data() + 16), 300.25);
  EXPECT_EQ(GetF64(buffer.data() + 24), 40);
  GeometryTransfer cramped{GeometryTransferMode::kStore, buffer.data(), 31, 0};
  EXPECT_EQ(row->transferGeometry(segment, cramped), 39);

  // A short body changes nothing; a longer one is read and noted, and the
  // screen geometry follows.
  PutF64(buffer.data() + 16, 100);
  PutF64(buffer.data() + 24, 200);
  GeometryTransfer shortBody{GeometryTransferMode::kLoad, buffer.data(), buffer.size(), 31};
  EXPECT_EQ(row->transferGeometry(segment, shortBody), 39);
  EXPECT_TRUE(SamePoint(Line(segment).p1, {300.25, 40}));
  GeometryTransfer longBody{GeometryTransferMode::kLoad, buffer.data(), buffer.size(), 40};
  EXPECT_EQ(row->transferGeometry(segment, longBody), 4);
  EXPECT_TRUE(SamePoint(Line(segment).p1, {100, 200}));
  EXPECT_EQ(Line(segment).dx, 98.5);
  EXPECT_EQ(StraightOf(segment)->screenEnd, (SketchPoint{100, 200}));

  // Exchange swaps the object's points with the buffer's.
  std::array<uint8_t, 32> other{};
  Straight_EncodeGeometry(MakeLineRecord({5, 6}, {7, 8}), other);
  GeometryTransfer exchange{GeometryTransferMode::kExchange, other.data(), other.size(), other.size()};
  EXPECT_EQ(row->transferGeometry(segment, exchange), 0);
  EXPECT_TRUE(SamePoint(Line(segment).p0, {5, 6}));
  EXPECT_EQ(GetF64(other.data() + 16), 100);
  EXPECT_EQ(segment->bounds, (Rect16{5, 6, 7, 8}));
}

TEST_F(StraightKindTest, SamplesReadTheObjectsLine) {
  GObj* a = Point(100, 200);
  GObj* b = Point(300, 100);
  GObj* line = Make(71, {a, b});
  GObj* ray = Make(72, {a, b});
  StraightSample sample{};
  // A line's sample is its drawn segment; a ray's starts at its origin.
  Straight_PackSample(line, sample);
  EXPECT_EQ(sample.defined, 1);
  EXPECT_TRUE(SamePoint(sample.first, {20000, -9750}));
  EXPECT_TRUE(SamePoint(sample.second, {-20000, 10250}));
  Straight_PackSample(ray, sample);
  EXPECT_TRUE(SamePoint(sample.first, {100, 200}));
  EXPECT_TRUE(SamePoint(sample.second, {20000, -9750}));
  Drag(b, 100, 200);
  Straight_PackSample(ray, sample);
  EXPECT_EQ(sample.defined, 0);
  Drag(b, 300, 100);
}

TEST_F(StraightKindTest, PrintingDrawsThePointsAtTheOutputScaleAndPutsThemBack) {
  GObj* segment = Make(2, {Point(10, 20), Point(110, 20)});
  DrawRecorder::Install(kStraightKind);
  DrawRecorder::snapshot = [](GObj* o) {
    const StraightObject* s = StraightOf(o);
    return std::vector<double>{s->line.p0.x, s->line.p0.y, s->line.p1.x, s->line.dx, double(s->screenEnd.x)};
  };
  const Rect16 bounds = segment->bounds;
  DrawScaled(segment, -10, 5, 2);
  ASSERT_EQ(DrawRecorder::seen.size(), 1u);
  EXPECT_EQ(DrawRecorder::seen[0], (std::vector<double>{0, 50, 200, 200, 200}));
  EXPECT_TRUE(SamePoint(Line(segment).p1, {110, 20}));
  EXPECT_EQ(Line(segment).dx, 100);
  EXPECT_EQ(StraightOf(segment)->screenEnd, (SketchPoint{110, 20}));
  EXPECT_EQ(segment->bounds, bounds);
}

// A sloped segment made dirty is kept as boxes along it, each of which its
// line passes through, making up its bounds; a level one, and a line whose
// drawn part runs far off, as their bounds, as before.
TEST_F(StraightKindTest, ASlopedSegmentIsMadeDirtyAsBoxesAlongIt) {
  GObj* a = Point(100, 100);
  GObj* b = Point(400, 300);
  GObj* c = Point(400, 110);
  GObj* sloped = Make(2, {a, b});
  GObj* level = Make(2, {a, c});
  ASSERT_NE(sloped, nullptr);
  ASSERT_NE(level, nullptr);
  std::vector<Rect16> pieces;

  SetDirtyArea(sketch_, kEmptyRect16);
  InvalidateObject(sloped);
  ASSERT_TRUE(DirtyAreaPieces(sketch_, pieces));
  EXPECT_EQ(sketch_->dirtyRect, sloped->bounds);
  ASSERT_GE(pieces.size(), 2u);
  Rect16 together = kEmptyRect16;
  int64_t ground = 0;
  for (const Rect16& piece : pieces) {
    EXPECT_NE(MeetsRect(sloped, piece), 0);
    RectUnion(together, piece);
    ground += (int64_t{piece.right} - piece.left) * (piece.bottom - piece.top);
  }
  EXPECT_EQ(together, sloped->bounds);
  EXPECT_LT(ground, int64_t{300} * 200 / 2);

  // The level one adds its bounds as one piece.
  InvalidateObject(level);
  ASSERT_TRUE(DirtyAreaPieces(sketch_, pieces));
  EXPECT_NE(std::find(pieces.begin(), pieces.end(), level->bounds), pieces.end());

  // A line reaching the drawing square's edges is split too, along what it draws.
  SetDirtyArea(sketch_, kEmptyRect16);
  GObj* line = Make(71, {a, b});
  ASSERT_NE(line, nullptr);
  InvalidateObject(line);
  ASSERT_TRUE(DirtyAreaPieces(sketch_, pieces));
  for (const Rect16& piece : pieces) EXPECT_NE(MeetsRect(line, piece), 0);
  EXPECT_EQ(sketch_->dirtyRect, line->bounds);
}

}  // namespace
}  // namespace vgp::testing
