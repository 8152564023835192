// The polygon kind: genus, hits inside, coincident vertices, the perimeter, the geometry record, images and printing.

#include "VGPCore/kinds/polygons/polygon_kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/records/geometry_records.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "support/recording_platform.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

// Drives the polygon kind through a whole sketch: polygons are built from vertex points or
// creation data, then dragged, transformed, imaged, merged or printed. The double vertices are the
// real geometry, from which screen points, bounds and perimeter follow, so most tests change the
// vertices by one route and check that the derived values agree. The genus is separate: it comes
// from the count of distinct neighbouring vertices, not from positions, and is handed on to
// images. Making a polygon and reading its vertices go through the two helpers here.
class PolygonKindTest : public KindSketchTest {
 protected:
  GObj* Polygon(std::initializer_list<GObj*> vertices) { return Make(8, vertices); }
  static std::vector<PointD> VerticesOf(const GObj* polygon) {
    const PolygonObject* p = PolygonOf(polygon);
    return {p->vertices, p->vertices + p->vertexCount};
  }
};

// Repeated parents keep their place in the vertex array but do not count for the genus. The last
// case has 7 vertices and, with a, b, c and d distinct, still gets 48.
TEST_F(PolygonKindTest, TheGenusCountsTheVerticesThatDifferFromTheirPredecessor) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(100, 100);
  GObj* d = Point(0, 100);
  GObj* e = Point(-50, 50);
  GObj* f = Point(-60, 20);
  GObj* g = Point(-70, 0);
  struct Case {
    std::vector<GObj*> vertices;
    int32_t genus;
  };
  const Case cases[] = {
      {{a, b, c}, 47},       {{a, b, b, c}, 47},       {{a, b, c, a}, 47},          {{a, b, c, d}, 48},
      {{a, b, c, d, e}, 49}, {{a, b, c, d, e, f}, 50}, {{a, b, c, d, e, f, g}, 15}, {{a, a, b, b, c, c, d}, 48},
  };
  for (const Case& c : cases) {
    // The vertex count labels a failing case; the parent list is filled by hand so that the same
    // point can appear more than once.
    SCOPED_TRACE(c.vertices.size());
    ListHandle parents = 0;
    for (GObj* v : c.vertices) ASSERT_TRUE(PointerList_Append(&parents, v));
    uint16_t flags = 0;
    GObj* polygon = CreateConstrainedObject(0, ConstraintRow{8}, parents, nullptr, 0, true, false, &flags);
    ASSERT_NE(polygon, nullptr);
    RecomputeObject(polygon, nullptr, false);
    EXPECT_EQ(polygon->kind, kPolygonKind);
    EXPECT_EQ(polygon->genus, c.genus);
    EXPECT_EQ(PolygonOf(polygon)->vertexCount, c.vertices.size());
    EXPECT_EQ(polygon->defined, 1);
  }
}

TEST_F(PolygonKindTest, APolygonFollowsItsVerticesAndIsHitInside) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100.4, 0);
  GObj* c = Point(100, 100);
  GObj* d = Point(0, 100);
  GObj* square = Polygon({a, b, c, d});
  ASSERT_EQ(square->defined, 1);
  EXPECT_TRUE(SamePoints(VerticesOf(square), {{0, 0}, {100.4, 0}, {100, 100}, {0, 100}}));
  // The vertex keeps 100.4 and only the screen point is rounded, so the bounds, which follow the
  // screen points, end at 100.
  EXPECT_EQ(PolygonOf(square)->screen[1], (SketchPoint{100, 0}));
  EXPECT_EQ(square->bounds, (Rect16{0, 0, 100, 100}));
  EXPECT_TRUE(HitTest(square, 50, 50));
  EXPECT_FALSE(HitTest(square, 150, 50));
  // The boundary, for the arrow tool: within reach of an edge.
  EXPECT_TRUE(Polygon_HitTestEdges(square, SketchPoint{50, 102}));
  EXPECT_FALSE(Polygon_HitTestEdges(square, SketchPoint{50, 50}));
  // A rectangle in the middle does not meet the interior; one across an edge does.
  EXPECT_FALSE(MeetsRect(square, Rect16{40, 40, 60, 60}));
  EXPECT_TRUE(MeetsRect(square, Rect16{90, 40, 110, 60}));
  EXPECT_EQ(ObjectColorClass(square), 3);

  Drag(c, 200, 200);
  EXPECT_TRUE(SamePoint(VerticesOf(square)[2], {200, 200}));
  EXPECT_EQ(square->bounds, (Rect16{0, 0, 200, 200}));
  // After the drag the edge from (100.4, 0) to (200, 200) passes x = 170 at y = 140, so x = 150 is
  // now inside; with the old corner the shape ended at 100.
  EXPECT_TRUE(HitTest(square, 150, 140));
}

// Takes the triangle through one coincident vertex, then two, then back. It stays defined as long
// as one vertex differs from the others, and the path geometry is fetched anew after each change
// before it is asked for a point.
TEST_F(PolygonKindTest, CoincidentVerticesLeaveThePolygonUndefinedWithoutAPerimeter) {
  GObj* a = Point(10, 10);
  GObj* b = Point(60, 10);
  GObj* c = Point(10, 60);
  GObj* triangle = Polygon({a, b, c});
  PolygonPathGeometry path = Polygon_PathGeometry(triangle);
  PointD point;
  ASSERT_TRUE(PolygonPath_PointAtFraction(path, 0.25, point, nullptr));
  // The perimeter is 50 + 50 + 70.71 = 170.71, and a quarter of it, 42.68, still lies on the first
  // edge of length 50.
  EXPECT_DOUBLE_EQ(point.x, 10 + 0.25 * (50 + 50 + std::hypot(50, 50)));

  Drag(b, 10, 10);
  ASSERT_EQ(triangle->defined, 1);
  // Taken after the first drag, when the triangle is already flat but defined, since these are the
  // last bounds it should keep.
  const Rect16 bounds = triangle->bounds;
  Drag(c, 10, 10);
  EXPECT_EQ(triangle->defined, 0);
  EXPECT_EQ(triangle->bounds, bounds);
  // Its perimeter operations report no point instead of NaN coordinates.
  path = Polygon_PathGeometry(triangle);
  EXPECT_FALSE(PolygonPath_HasPerimeter(path));
  EXPECT_FALSE(PolygonPath_PointAtFraction(path, 0.25, point, nullptr));
  EXPECT_EQ(PolygonPath_PointAtNormalized(path, 0.25).status, kNormalizedInvalid);

  // The first edge still has no length, so the walk has to pass over it: the perimeter is 100 +
  // 100, and a quarter of it is 50 down from (10, 10).
  Drag(c, 10, 110);
  ASSERT_EQ(triangle->defined, 1);
  path = Polygon_PathGeometry(triangle);
  ASSERT_TRUE(PolygonPath_PointAtFraction(path, 0.25, point, nullptr));
  EXPECT_TRUE(SamePoint(point, {10, 60}));
}

// Guards against a remembered perimeter that only a recompute would refresh. After doubling, the
// perimeter is 800 and half of it ends at (200, 200); with the old 400 the walk would stop after
// 200, at (200, 0).
TEST_F(PolygonKindTest, ThePerimeterIsMeasuredAfreshWhenTheGeometryChangesWithoutARecompute) {
  GObj* square = Polygon({Point(0, 0), Point(100, 0), Point(100, 100), Point(0, 100)});
  PointD point;
  ASSERT_TRUE(PolygonPath_PointAtFraction(Polygon_PathGeometry(square), 0.5, point, nullptr));
  EXPECT_TRUE(SamePoint(point, {100, 100}));
  // A motion moves a copy through the kind's transform alone.
  TransformParams twice;
  twice.ratio = 2;
  KindDescriptorOf(square)->transform(square, square, &twice, &PointTransform_Dilate);
  ASSERT_TRUE(PolygonPath_PointAtFraction(Polygon_PathGeometry(square), 0.5, point, nullptr));
  EXPECT_TRUE(SamePoint(point, {200, 200}));
}

// The record is a 4-byte vertex count and 16 bytes for each vertex, so a triangle takes 4 + 3 * 16
// = 52 bytes. Later steps reuse the buffer and the triangle as earlier ones left them.
TEST_F(PolygonKindTest, TheGeometryRecordCountsTheVerticesAndExchangesThem) {
  using namespace record_bytes;
  GObj* triangle = Polygon({Point(1, 2), Point(3, 4), Point(5, 6.5)});
  const ClassDescriptor* row = KindDescriptorOf(triangle);
  GeometryTransfer measure{GeometryTransferMode::kMeasure, nullptr, 0, 0};
  EXPECT_EQ(row->transferGeometry(triangle, measure), 0);
  EXPECT_EQ(measure.length, 52u);
  std::array<uint8_t, 80> buffer{};
  GeometryTransfer store{GeometryTransferMode::kStore, buffer.data(), buffer.size(), 0};
  ASSERT_EQ(row->transferGeometry(triangle, store), 0);
  EXPECT_EQ(store.length, 52u);
  EXPECT_EQ(GetU32(buffer.data()), 3u);
  // The third vertex starts 32 bytes after the count and its y is 8 further on, at byte 44.
  EXPECT_EQ(GetF64(buffer.data() + 4 + 32 + 8), 6.5);
  GeometryTransfer cramped{GeometryTransferMode::kStore, buffer.data(), 51, 0};
  EXPECT_EQ(row->transferGeometry(triangle, cramped), 39);

  PutF64(buffer.data() + 4, 11);
  GeometryTransfer shortBody{GeometryTransferMode::kLoad, buffer.data(), buffer.size(), 51};
  // The changed x of 11 is already in the buffer, so an unchanged first vertex proves that the
  // short record was refused before any of it was applied.
  EXPECT_EQ(row->transferGeometry(triangle, shortBody), 39);
  EXPECT_EQ(VerticesOf(triangle)[0].x, 1);
  GeometryTransfer longBody{GeometryTransferMode::kLoad, buffer.data(), buffer.size(), 60};
  // With 8 surplus bytes the result is 4 just the same: it is a code for a longer record and not
  // the number of bytes left over. The vertices are loaded and the screen points refreshed.
  EXPECT_EQ(row->transferGeometry(triangle, longBody), 4);
  EXPECT_EQ(VerticesOf(triangle)[0].x, 11);
  EXPECT_EQ(PolygonOf(triangle)->screen[0], (SketchPoint{11, 2}));

  // A body for four vertices does not fit a triangle's arrays.
  PutU32(buffer.data(), 4);
  // The length of 68 is right for four vertices, so it is the count alone that causes the refusal.
  // The arrays were sized when the polygon was made, and loading a fourth vertex would run past
  // them.
  GeometryTransfer otherCount{GeometryTransferMode::kLoad, buffer.data(), buffer.size(), 68};
  EXPECT_EQ(row->transferGeometry(triangle, otherCount), 39);
  EXPECT_EQ(VerticesOf(triangle)[0].x, 11);

  std::array<uint8_t, 52> other{};
  const PointD moved[] = {{-1, -1}, {-2, -2}, {-3, -7}};
  Polygon_EncodeGeometry(moved, other);
  GeometryTransfer exchange{GeometryTransferMode::kExchange, other.data(), other.size(), other.size()};
  // Both directions are checked: the triangle takes the moved vertices, and the buffer gets the
  // old ones, including the 11 from the earlier load.
  EXPECT_EQ(row->transferGeometry(triangle, exchange), 0);
  EXPECT_TRUE(SamePoints(VerticesOf(triangle), {std::begin(moved), std::end(moved)}));
  EXPECT_EQ(GetF64(other.data() + 4), 11);
  EXPECT_EQ(GetF64(other.data() + 4 + 40), 6.5);
  EXPECT_EQ(triangle->bounds, (Rect16{-3, -7, -1, -1}));
}

TEST_F(PolygonKindTest, AFreePolygonTakesItsCountFromTheCreationDataAndZeroIsRefused) {
  GObj prototype{};
  prototype.kind = kPolygonKind;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1;
  uint16_t flags = 0;
  // The creation data is the number 5 itself dressed as a pointer, not the address of one. The
  // genus of 49 follows from that count, as no vertex points are given.
  GObj* polygon =
      CreateObject(prototype, reinterpret_cast<void*>(uintptr_t{5}), 0, 0, nullptr, true, false, &flags, false);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(PolygonOf(polygon)->vertexCount, 5);
  EXPECT_EQ(polygon->genus, 49);
  // A null pointer reads as a count of zero here, so creation gives no object.
  EXPECT_EQ(CreateObject(prototype, nullptr, 0, 0, nullptr, true, false, &flags, false), nullptr);
}

// The tools preference "new polygons show their boundary" decides the border
// of a polygon made now; the colour preferences have no say in it.
TEST_F(PolygonKindTest, PolygonsMadeInteractivelyShowTheirBoundaryWhenThePreferenceAsks) {
  PreferencesRecord& global = GlobalPreferences();
  // The global preferences outlive the fixture's sketch, so the old value is kept and put back at
  // the end.
  const int32_t kept = global.polygonBoundaries;
  GObj* a = Point(0, 0);
  GObj* b = Point(10, 0);
  GObj* c = Point(0, 10);
  global.polygonBoundaries = 0;
  sketch_->preferences.randomInteriorColors = 1;
  EXPECT_EQ(Polygon({a, b, c})->flags & kPolygonFillBorderFlag, 0) << "random colours do not border";
  global.polygonBoundaries = 1;
  sketch_->preferences.randomInteriorColors = 0;
  GObj* marked = Polygon({c, b, a});
  EXPECT_EQ(marked->flags & kPolygonFillBorderFlag, kPolygonFillBorderFlag);
  EXPECT_EQ(ObjectStyleTraits(marked), 0x6bu) << "a bordered polygon offers the line's thickness";
  // The preference is still on, so only the creation context can account for the missing flag on
  // the next polygon.
  sketch_->creationContext = 1;
  EXPECT_EQ(Polygon({b, a, c})->flags & kPolygonFillBorderFlag, 0) << "a polygon read or pasted keeps its record";
  global.polygonBoundaries = kept;
}

// Images keep the source's vertex count, repeated vertices included, and its genus. The second
// image is made from the first, to show that both hold through a chain.
TEST_F(PolygonKindTest, ImagesOfAPolygonTakeTheGenusOfThePolygonTheyComeFrom) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(0, 100);
  GObj* abbc = Polygon({a, b, b, c});
  TransformBlock none;
  GObj* image = MakeTransformed(20, {abbc, a, b}, none);  // translated by AB
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->kind, kPolygonKind);
  EXPECT_EQ(PolygonOf(image)->vertexCount, 4);
  EXPECT_EQ(image->genus, 47);
  ASSERT_EQ(image->defined, 1);
  // C at (0, 100) moved by AB, which is (100, 0), lands at (100, 100). The next translation is by
  // AC, so it takes the image's first vertex from (100, 0) to the same place.
  EXPECT_TRUE(SamePoint(VerticesOf(image)[3], {100, 100}));
  GObj* imageOfImage = MakeTransformed(20, {image, a, c}, none);
  EXPECT_EQ(imageOfImage->genus, 47);
  EXPECT_TRUE(SamePoint(VerticesOf(imageOfImage)[0], {100, 100}));

  // A merge or split hands a new vertex count down the images.
  Polygon_PropagateGenus(abbc, 5);
  // Five distinct vertices mean 49. The call reaches images of images but leaves the polygon it
  // starts from as it was, so its own genus must be set separately.
  EXPECT_EQ(image->genus, 49);
  EXPECT_EQ(imageOfImage->genus, 49);
  EXPECT_EQ(abbc->genus, 47);
}

// A sample starts with a 4-byte defined flag, followed by the rounded screen vertices. The size is
// asked for three vertices and has to match the polygon being packed.
TEST_F(PolygonKindTest, ASampleHoldsTheScreenVerticesOfADefinedPolygon) {
  GObj* a = Point(0, 0);
  GObj* b = Point(10.4, 0);
  GObj* c = Point(0, 9.6);
  GObj* triangle = Polygon({a, b, c});
  std::vector<uint8_t> sample(ShapeKind_DescribeSample(kShapePolygons, 0, 3).size, 0xEE);
  Polygon_PackSample(triangle, sample.data());
  int32_t defined = 0;
  std::memcpy(&defined, sample.data(), 4);
  EXPECT_EQ(defined, 1);
  SketchPoint vertices[3];
  std::memcpy(vertices, sample.data() + 4, sizeof vertices);
  EXPECT_EQ(vertices[1], (SketchPoint{10, 0}));
  EXPECT_EQ(vertices[2], (SketchPoint{0, 10}));

  Drag(b, 0, 0);
  Drag(c, 0, 0);
  std::vector<uint8_t> empty(ShapeKind_DescribeSample(kShapePolygons, 0, 3).size, 0xEE);
  Polygon_PackSample(triangle, empty.data());
  std::memcpy(&defined, empty.data(), 4);
  EXPECT_EQ(defined, 0);
  // For an undefined polygon the flag is written and the first byte after it keeps the filling, so
  // a reader has to look at the flag before using any vertices.
  EXPECT_EQ(empty[4], 0xEE);
}

// Printing changes the polygon itself for the time of the drawing, so the scaled values can only
// be seen from within the draw call, where the recorder takes its snapshot.
TEST_F(PolygonKindTest, PrintingDrawsTheVerticesAtTheOutputScaleAndPutsThemBack) {
  GObj* triangle = Polygon({Point(0, 0), Point(10, 0), Point(0, 10)});
  DrawRecorder::Install(kPolygonKind);
  DrawRecorder::snapshot = [](GObj* o) {
    const PolygonObject* p = PolygonOf(o);
    return std::vector<double>{p->vertices[1].x, p->vertices[2].y, double(p->screen[1].x), double(o->bounds.bottom)};
  };
  const Rect16 bounds = triangle->bounds;
  DrawScaled(triangle, 1, 1, 4);
  ASSERT_EQ(DrawRecorder::seen.size(), 1u);
  // The offset is added before scaling: (10 + 1) * 4 = 44 for vertices, screen points and bounds
  // alike. Scaling first would give 41.
  EXPECT_EQ(DrawRecorder::seen[0], (std::vector<double>{44, 44, 44, 44}));
  EXPECT_TRUE(SamePoints(VerticesOf(triangle), {{0, 0}, {10, 0}, {0, 10}}));
  EXPECT_EQ(PolygonOf(triangle)->screen[1], (SketchPoint{10, 0}));
  EXPECT_EQ(triangle->bounds, bounds);
  PointD point;
  // Asks for the start of the perimeter once more, to see that the path too is back at the
  // unscaled vertices.
  ASSERT_TRUE(PolygonPath_PointAtFraction(Polygon_PathGeometry(triangle), 0, point, nullptr));
  EXPECT_TRUE(SamePoint(point, {0, 0}));
}

// Merging the fourth vertex of a quadrilateral onto the third leaves three
// distinct vertices: the polygon and its mirror image become triangles, and
// undo makes both quadrilaterals again.
TEST_F(PolygonKindTest, AMergedVertexCarriesTheNewGenusToTheImages) {
  // Installed by address and local to this test, so it has to be taken out again before the test
  // ends.
  RecordingPlatform clock;
  InstallPlatformServices(&clock);
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* c = Point(100, 100);
  GObj* d = Point(0, 100);
  GObj* quadrilateral = Polygon({a, b, c, d});
  GObj* mirror = Make(71, {Point(200, 0), Point(200, 100)});
  GObj* image = Make(kReflectionRow, {quadrilateral, mirror});
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->kind, kPolygonKind);
  EXPECT_EQ(quadrilateral->genus, 48);
  EXPECT_EQ(image->genus, 48);
  Selection_Clear();
  Selection_Add(d);
  Selection_Add(c);
  ASSERT_EQ(FinishedAfter(Command_Merge(kMergePoints)), 0);
  // The vertices now read a, b, c, c, which leaves three distinct neighbours. The image has no
  // vertex points of its own among its parents, so its genus has to be brought along by the merge.
  EXPECT_EQ(quadrilateral->genus, 47);
  EXPECT_EQ(image->genus, 47);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(quadrilateral->genus, 48);
  EXPECT_EQ(image->genus, 48);
  // Redo runs the change forward again, and the image must follow it just as it followed the merge
  // and the undo.
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(image->genus, 47);
  InstallPlatformServices(nullptr);
}

}  // namespace
}  // namespace vgp::testing
