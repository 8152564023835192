// Hit testing: the walk order, the tolerances, the hit flags, implicit
// intersections and the nearest-next tour, on small real sketches.

#include <cmath>
#include <vector>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer/implicit_intersection.h"
#include "VGPCore/interaction/pointer/ordered_picking.h"
#include "VGPCore/kinds/points/intersection_solvers.h"
#include "interaction_fixture.h"
#include "platform/drawing/objects/register_object_drawing.h"

namespace vgp::testing {
namespace {

class HitTestingTest : public InteractionTest {
 protected:
  void SetUp() override {
    InteractionTest::SetUp();
    savedRadius_ = GlobalPreferences().pickRadius;
    GlobalPreferences().pickRadius = 2;
  }
  void TearDown() override {
    GlobalPreferences().pickRadius = savedRadius_;
    InteractionTest::TearDown();
  }
  static GObj* Hit(int x, int y, uint8_t* flags = nullptr, GObj** selected = nullptr,
                   const HitFilter* filter = nullptr) {
    return HitTest_AtPoint(SketchPoint{int16_t(x), int16_t(y)}, selected, false, flags, filter);
  }
  static void Hide(GObj* object) { object->visibility = kObjectHiddenByUser; }
  int32_t savedRadius_ = 0;
};

TEST_F(HitTestingTest, FindsTheTopmostObjectWithTheFlagsOfThePartHit) {
  GObj* a = Point(100, 100);
  GObj* b = Point(300, 100);
  GObj* ab = Segment(a, b);
  GObj* centre = Point(500, 300);
  GObj* through = Point(560, 300);
  GObj* circle = Circle(centre, through);
  GObj* p = Point(100, 400);
  GObj* q = Point(300, 400);
  GObj* r = Point(200, 550);
  GObj* polygon = Polygon({p, q, r});
  struct Case {
    int x, y;
    GObj* expected;
    uint8_t flags;
  };
  const Case cases[] = {
      {100, 100, a, 0},                    // the point lies over the segment's end
      {200, 101, ab, hit_flag::kOutline},  // on the segment
      {200, 102, ab, hit_flag::kOutline},  // within the pick radius
      {200, 104, nullptr, 0},              // too far from it
      {500, 240, circle, hit_flag::kOutline},
      {500, 300, centre, 0},
      {520, 300, nullptr, 0},                   // inside the circle: only its outline is hit
      {200, 400, polygon, hit_flag::kOutline},  // on an edge of the polygon
      {248, 475, polygon, hit_flag::kOutline},  // near the edge from q to r
      {200, 450, polygon, 0},                   // inside, away from the edges
      {700, 50, nullptr, 0},
  };
  for (const Case& c : cases) {
    uint8_t flags = 0xFF;
    EXPECT_EQ(Hit(c.x, c.y, &flags), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(flags, c.flags) << c.x << "," << c.y;
  }
}

TEST_F(HitTestingTest, HiddenProvisionalAndExcludedObjectsAreNotHit) {
  GObj* a = Point(100, 100);
  GObj* b = Point(300, 100);
  GObj* ab = Segment(a, b);
  Hide(a);
  EXPECT_EQ(Hit(100, 100), ab);
  a->visibility = kObjectShown;
  a->toolStepMark = 1;
  EXPECT_EQ(Hit(100, 100), ab);
  a->toolStepMark = 0;
  a->drawFlags |= 0x04;  // excluded by a batch
  EXPECT_EQ(Hit(100, 100), ab);
  a->flagMarks |= 1 << 5;  // unless a playing script uses it
  EXPECT_EQ(Hit(100, 100), a);
}

TEST_F(HitTestingTest, RepeatedClicksOnAStackReachTheObjectAfterTheSelectedOne) {
  GObj* a = Point(100, 100);
  GObj* b = Point(300, 100);
  GObj* c = Point(150, 100);
  GObj* d = Point(350, 100);
  GObj* first = Segment(a, b);
  GObj* second = Segment(c, d);
  GObj* selected = nullptr;
  // With nothing selected the walk starts after the head, drawn first: the
  // segment made later, drawn over it, is found first.
  EXPECT_EQ(Hit(200, 100, nullptr, &selected), second);
  EXPECT_EQ(selected, nullptr);
  Select({first});
  // The walk starts after the selected segment; the selected one is found after it.
  EXPECT_EQ(Hit(200, 100, nullptr, &selected), second);
  EXPECT_EQ(selected, first);
  Select({second});
  EXPECT_EQ(Hit(200, 100, nullptr, &selected), first);
  EXPECT_EQ(selected, second);
  // A selected first hit is its own selected object under the point.
  Select({first, second});
  EXPECT_EQ(Hit(200, 100, nullptr, &selected), first);
  EXPECT_EQ(selected, first);
}

TEST_F(HitTestingTest, TheSelectedObjectIsLookedForOnlyInTheFirstHitsCategory) {
  GObj* a = Point(100, 100);
  GObj* b = Point(300, 100);
  GObj* ab = Segment(a, b);
  Select({ab});
  GObj* selected = reinterpret_cast<GObj*>(1);
  // The point (category 11) is hit first; the selected segment lies in another category.
  EXPECT_EQ(Hit(100, 100, nullptr, &selected), a);
  EXPECT_EQ(selected, nullptr);
}

int RejectPoints(GObj* object, uint32_t*, intptr_t) { return object->kind != kPointKind; }
int CountCalls(GObj*, uint32_t*, intptr_t user) {
  ++*reinterpret_cast<int*>(user);
  return 1;
}

TEST_F(HitTestingTest, AFilterRestrictsTheWalkByGenusAndCallbacks) {
  GObj* a = Point(100, 100);
  GObj* b = Point(300, 100);
  GObj* ab = Segment(a, b);
  HitFilter genus;
  genus.genus = kPathGenus;
  EXPECT_EQ(Hit(100, 100, nullptr, nullptr, &genus), ab);
  HitFilter pre;
  pre.preFilter = &RejectPoints;
  EXPECT_EQ(Hit(100, 100, nullptr, nullptr, &pre), ab);
  int calls = 0;
  HitFilter post;
  post.postFilter = &CountCalls;
  post.userData = reinterpret_cast<intptr_t>(&calls);
  EXPECT_EQ(Hit(100, 100, nullptr, nullptr, &post), a);
  EXPECT_EQ(calls, 1);  // only objects the kind's test accepted reach it
  HitFilter none;
  none.genus = 22;  // circles
  uint8_t flags = 0xFF;
  EXPECT_EQ(Hit(100, 100, &flags, nullptr, &none), nullptr);
  EXPECT_EQ(flags, 0);
}

TEST_F(HitTestingTest, AShallowCrossingCountsWithinThePickRadiusPlusThree) {
  GlobalPreferences().pickRadius = 5;
  GObj* l1 = Line(Point(0, 100), Point(800, 100));
  GObj* l2 = Line(Point(0, 80), Point(800, 120));  // crosses the first at x = 400
  struct Case {
    int x;
    uint8_t flags;
  };
  const Case cases[] = {{392, 0x3}, {391, 0x1}, {408, 0x3}, {409, 0x1}, {400, 0x3}};
  for (const Case& c : cases) {
    uint8_t flags = 0;
    GObj* hit = Hit(c.x, 100, &flags);
    ASSERT_TRUE(hit == l1 || hit == l2) << c.x;
    EXPECT_EQ(flags, c.flags) << c.x;
    if (flags == 0x3) {
      const ImplicitIntersection found = GetImplicitIntersection();
      EXPECT_EQ(found.row, kLineLineRow);
      EXPECT_EQ(found.first, hit);
      EXPECT_EQ(found.second, hit == l1 ? l2 : l1);
      EXPECT_NEAR(found.point.x, 400, 1e-6);
      EXPECT_NEAR(found.point.y, 100, 1e-6);
    }
  }
}

TEST_F(HitTestingTest, OfTwoRootsNearTheClickTheNearerWinsAndATieKeepsTheFirst) {
  GObj* left = Point(0, 300);
  GObj* right = Point(800, 300);
  GObj* line = Line(left, right);
  GObj* centre = Point(400, 300);
  GObj* through = Point(403, 300);
  GObj* circle = Circle(centre, through);
  Hide(centre);
  Hide(through);
  struct Case {
    int x;
    int32_t row;
    double at;
  };
  // The line meets the circle at 397 (first root) and 403 (second root).
  const Case cases[] = {
      {401, kLineCircleSecondRow, 403}, {399, kLineCircleFirstRow, 397}, {400, kLineCircleFirstRow, 397}};
  for (const Case& c : cases) {
    uint8_t flags = 0;
    GObj* hit = Hit(c.x, 300, &flags);
    ASSERT_TRUE(hit == line || hit == circle) << c.x;
    EXPECT_EQ(flags, 0x3) << c.x;
    const ImplicitIntersection found = GetImplicitIntersection();
    EXPECT_EQ(found.first, line);  // the circle goes second
    EXPECT_EQ(found.second, circle);
    EXPECT_EQ(found.row, c.row) << c.x;
    EXPECT_NEAR(found.point.x, c.at, 1e-6) << c.x;
  }
}

TEST_F(HitTestingTest, TwoCirclesCrossAtTheirRootRows) {
  GObj* c1 = Circle(Point(300, 300), Point(400, 300));
  GObj* c3 = Circle(Point(360, 300), Point(360, 380));
  ImplicitIntersection found;
  // Circles about (300,300) r 100 and (360,300) r 80 meet above and below the centre line.
  const double x = (100.0 * 100 - 80.0 * 80 + 60.0 * 60) / 120.0 + 300;
  const double y = std::sqrt(100.0 * 100 - (x - 300) * (x - 300));
  ASSERT_TRUE(IntersectNear(c1, c3, SketchPoint{int16_t(x), int16_t(300 - y)}, found));
  EXPECT_TRUE(found.row == kCircleCircleFirstRow || found.row == kCircleCircleSecondRow);
  EXPECT_NEAR(found.point.y, 300 - y, 1e-6);
  ImplicitIntersection other;
  ASSERT_TRUE(IntersectNear(c1, c3, SketchPoint{int16_t(x), int16_t(300 + y)}, other));
  EXPECT_NE(other.row, found.row);
  EXPECT_FALSE(IntersectNear(c1, c3, SketchPoint{int16_t(x), 300}, found));
}

TEST_F(HitTestingTest, OutlineFlagsOfInteriorsAndArcInteriors) {
  GObj* a = Point(100, 300);
  GObj* b = Point(200, 200);
  GObj* c = Point(300, 300);
  GObj* arc = Arc(a, b, c);
  ASSERT_TRUE(arc->defined);
  GObj* sector = Build(94, {arc});
  ASSERT_NE(sector, nullptr);
  ASSERT_TRUE(sector->defined);
  Hide(a);
  Hide(b);
  Hide(c);
  Hide(arc);
  uint8_t flags = 0xFF;
  // On the arc of the sector's boundary, and well inside it.
  EXPECT_EQ(Hit(200, 200, &flags), sector);
  EXPECT_EQ(flags, hit_flag::kOutline);
  flags = 0xFF;
  EXPECT_EQ(Hit(200, 260, &flags), sector);
  EXPECT_EQ(flags, 0);
}

// Over every kind a small sketch holds, in every point size and line width:
// wherever an object's own hit test takes a click, the walk over the sketch
// and the test of that one object take it too. The square about the click
// only saves work; it must never turn away a click the kind accepts (a point's
// bounds are its one pixel, while its disk reaches out by its radius).
TEST_F(HitTestingTest, TheToleranceSquareNeverTurnsAwayAClickTheKindAccepts) {
  std::vector<GObj*> objects;
  for (int32_t style = 0; style < 4; ++style) {
    GObj* point = Point(100 + 60 * style, 80);
    point->style[2] = style;
    objects.push_back(point);
    GObj* a = Point(100, 160 + 60 * style);
    GObj* b = Point(300, 190 + 60 * style);
    GObj* segment = Segment(a, b);
    segment->style[0] = style;
    objects.push_back(segment);
  }
  GObj* centre = Point(500, 200);
  GObj* circle = Circle(centre, Point(560, 230));
  circle->style[0] = 3;
  GObj* p = Point(420, 400);
  GObj* q = Point(560, 420);
  GObj* r = Point(480, 520);
  objects.insert(objects.end(), {circle, Polygon({p, q, r}), Arc(Point(600, 420), Point(650, 380), Point(700, 430)),
                                 Ray(Point(620, 80), Point(660, 100))});
  objects.push_back(OnPath(objects[1], 0.3));
  objects.back()->style[2] = 3;

  const auto only = [](GObj* object, uint32_t*, intptr_t wanted) {
    return object == reinterpret_cast<GObj*>(wanted) ? 1 : 0;
  };
  for (GObj* object : objects) {
    SCOPED_TRACE(static_cast<int>(object->kind));
    HitFilter filter;
    filter.preFilter = only;
    filter.userData = reinterpret_cast<intptr_t>(object);
    const ClassDescriptor* kind = KindDescriptorOf(object);
    ASSERT_TRUE(kind && kind->hitTest);
    // Around the object within reach of its widest stroke; a ray's bounds run
    // to the edge of the view, so its own square is taken near its start.
    Rect16 around = object->bounds;
    if (object->kind == kStraightKind && object->constraint != 2) around = Rect16{600, 60, 700, 120};
    Rect16_InsetSaturating(around, -20, -20);
    int accepted = 0;
    for (int y = around.top; y <= around.bottom; ++y) {
      for (int x = around.left; x <= around.right; ++x) {
        const SketchPoint at{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        const bool kindHits = kind->hitTest(at, object) != 0;
        accepted += kindHits;
        ASSERT_EQ(HitTest_AtPoint(at, nullptr, true, nullptr, &filter) == object, kindHits) << x << "," << y;
        ASSERT_EQ(HitTestObject(at, object), kindHits) << x << "," << y;
      }
    }
    EXPECT_GT(accepted, 0);
  }
}

TEST_F(HitTestingTest, TheHitMarginIsTheWidestHalfPenAndTheSquareReachesTheWidestStyle) {
  // The styles' sizes are those the program's drawing brings in.
  RegisterObjectDrawing();
  EXPECT_EQ(HitMargin(), 3);  // the thick pen is 5 pixels
  // The pick radius 2 and the widest reach of any style at scale 1, the
  // heaviest line's arrowhead of 12 pixels.
  const Rect16 square = ToleranceSquare(SketchPoint{10, 20});
  EXPECT_EQ(square, (Rect16{-4, 6, 24, 34}));
  const Rect16 edge = ToleranceSquare(SketchPoint{32767, -32768});
  EXPECT_EQ(edge.right, 32767);
  EXPECT_EQ(edge.top, -32768);
}

TEST_F(HitTestingTest, IsNearPointTruncatesTowardZero) {
  const SketchPoint at{10, -10};
  struct Case {
    double x, y;
    bool near;
  };
  // The reach is 2 + 3; rounding or flooring would decide the 4.9 and -15.9 cases the other way.
  const Case cases[] = {{15.9, -10, true}, {16.0, -10, false}, {4.9, -10, false}, {5.0, -10, true},
                        {10, -15.9, true}, {10, -16.0, false}, {10, -4.5, false}, {10, -5.9, true}};
  for (const Case& c : cases) EXPECT_EQ(IsNearPoint(PointD{c.x, c.y}, at), c.near) << c.x << "," << c.y;
}

// The tour of points by distance; with no reference the key is x.
double Distance(GObj* reference, GObj* candidate, intptr_t) {
  const PointD p = PointPosition(candidate);
  if (!reference) return p.x;
  const PointD r = PointPosition(reference);
  return std::hypot(p.x - r.x, p.y - r.y);
}
bool OnlyPoints(GObj* object, intptr_t) { return object->kind == kPointKind; }

TEST_F(HitTestingTest, PickOrderedToursFromTheBestToTheNearestNext) {
  GObj* p1 = Point(10, 0);
  GObj* p2 = Point(100, 0);
  GObj* p3 = Point(40, 0);
  GObj* p4 = Point(45, 100);
  Segment(p1, p2);
  PickOrderOps ops;
  ops.filter = &OnlyPoints;
  ops.key = &Distance;
  GObj* out = nullptr;
  ASSERT_TRUE(PickOrdered(ops, 0, kPickBest, &out));
  EXPECT_EQ(out, p1);
  // p1 -> p3 (30) -> p2 (60) -> p4.
  ASSERT_TRUE(PickOrdered(ops, 0, kPickLinkedChain, &out));
  std::vector<GObj*> chain;
  for (GObj* o = out; o; o = o->workLink) chain.push_back(o);
  EXPECT_EQ(chain, (std::vector<GObj*>{p1, p3, p2, p4}));
  out = p3;
  ASSERT_TRUE(PickOrdered(ops, 0, kPickSuccessor, &out));
  EXPECT_EQ(out, p2);
  out = p4;  // the last wraps round to the best
  ASSERT_TRUE(PickOrdered(ops, 0, kPickSuccessor, &out));
  EXPECT_EQ(out, p1);
  out = nullptr;
  ASSERT_TRUE(PickOrdered(ops, 0, kPickSuccessor, &out));
  EXPECT_EQ(out, p1);
}

}  // namespace
}  // namespace vgp::testing
