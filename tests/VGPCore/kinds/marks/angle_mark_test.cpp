// Angle marks as objects: the solver following its three points, the radii of
// the style codes, hit and rectangle tests, the label's bisector and anchor,
// the opacity rules, stroke cycling, the defaults and the class-data record.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/angle_mark_class_data.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/point_kinds_fixture.h"
#include "VGPCore/kinds/records/parent_values.h"

namespace vgp::testing {
namespace {

// Exercises angle marks as sketch objects and then, without a sketch, their class-data bytes. Most
// object tests build three free points, let Mark create and recompute a mark on them, and read the
// result back through the mark's record, its kind descriptor or the kind services. Dragging a
// point or cycling the strokes must recompute the mark, so its sweep, radii and box are compared
// after such a change. New marks draw on remembered defaults that are shared between tests, which
// is why the fixture resets them before and after each one.
constexpr double kPi = std::numbers::pi;
constexpr uint32_t kShift = 0x2;

class AngleMarkKindTest : public PointKindsTest {
 protected:
  void SetUp() override {
    PointKindsTest::SetUp();
    ResetMarkDefaults();
  }
  void TearDown() override {
    ResetMarkDefaults();
    PointKindsTest::TearDown();
  }
  // A mark on the arm points a and c about the vertex b, with the point-size
  // and width codes given before it is first recomputed.
  GObj* Mark(int32_t row, GObj* a, GObj* b, GObj* c, const AngleMarkParameters* parameters = nullptr,
             int32_t pointSize = 1, int32_t width = 1) {
    uint16_t outcome = 99;
    // The creation call gets a pointer it could write through, so the caller's block is copied.
    // Without a block it gets null, and the mark takes the remembered defaults instead.
    AngleMarkParameters copy = parameters ? *parameters : AngleMarkParameters{};
    // The vertex is the second parent, between the two arm points.
    GObj* mark = CreateConstrainedObject(0, ConstraintRow{row}, List({a, b, c}), parameters ? &copy : nullptr, 0, true,
                                         false, &outcome);
    EXPECT_NE(mark, nullptr);
    // EXPECT_NE only records the failure and goes on, so the null mark must be turned away before
    // its style is written.
    if (!mark) return nullptr;
    mark->style[0] = width;
    mark->style[2] = pointSize;
    // The radii are derived from the two style codes, so the codes take effect only when the mark
    // is recomputed after they are written.
    RecomputeObject(mark, nullptr, false);
    return mark;
  }
  // The arms point right and up, so the default row gives a sweep of -pi / 2.
  GObj* RightAngle(int32_t row = kAngleMarkSmallerRow, const AngleMarkParameters* parameters = nullptr) {
    return Mark(row, FreePoint(200, 100), FreePoint(100, 100), FreePoint(100, 0), parameters);
  }
  static const AngleMarkObject& Angle(const GObj* mark) { return *AngleMarkOf(mark); }
  // Goes through the kind's descriptor, so the test also covers the entry registered for angle
  // marks. The coordinates are narrowed to 16 bits.
  static int HitTest(const GObj* mark, int x, int y) {
    return KindDescriptorOf(mark)->hitTest(SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}, mark);
  }
  static int MeetsRect(const GObj* mark, Rect16 rect) { return KindDescriptorOf(mark)->intersectsRect(rect, mark); }
};

TEST_F(AngleMarkKindTest, FollowsItsThreePointsAndDrawsSquaresOnlyAtARightAngle) {
  GObj* a = FreePoint(200, 100);
  GObj* b = FreePoint(100, 100);
  GObj* c = FreePoint(100, 200);
  GObj* mark = Mark(kAngleMarkSmallerRow, a, b, c);
  ASSERT_EQ(mark->kind, kAngleMarkKind);
  ASSERT_EQ(mark->defined, 1);
  EXPECT_NEAR(Angle(mark).sweep.sweep, kPi / 2, 1e-12);
  EXPECT_EQ(Angle(mark).sweep.rightAngle, 1);
  EXPECT_EQ(AngleMark_MarkedObject(mark), b);
  // 90.001 degrees is an arc.
  const double off = 0.001 * kPi / 180;
  // At distance 100 this moves the point sideways by less than 0.002, so the test also needs the
  // dragged position to be kept unrounded. The tolerance of 1e-9 below is far finer than the added
  // angle of about 1.7e-5.
  Drag(c, 100 + 100 * std::cos(kPi / 2 + off), 100 + 100 * std::sin(kPi / 2 + off));
  ASSERT_EQ(mark->defined, 1);
  EXPECT_NEAR(Angle(mark).sweep.sweep, kPi / 2 + off, 1e-9);
  EXPECT_EQ(Angle(mark).sweep.rightAngle, 0);
  // The vertex moves the mark and its box.
  Drag(b, 150, 150);
  EXPECT_NEAR(Angle(mark).sweep.vertex.x, 150, 1e-12);
  // The arms now point up-right and down-left, nearly a straight angle, so the arc reaches to both
  // sides of the vertex.
  EXPECT_LE(mark->bounds.left, 150);
  EXPECT_GE(mark->bounds.right, 150);
}

TEST_F(AngleMarkKindTest, RowsOnTheSamePointsMarkTheirAngles) {
  struct RowCase {
    int32_t row;
    double sweep;
  };
  // From the arm pointing right to the one pointing up-left (135 degrees
  // counter-clockwise on the screen, so -3 pi / 4 in screen orientation).
  const std::vector<RowCase> cases{
      {kAngleMarkSmallerRow, -3 * kPi / 4},
      {kAngleMarkLargerRow, 5 * kPi / 4},
      {kAngleMarkNegativeRow, -3 * kPi / 4},
      {kAngleMarkPositiveRow, 5 * kPi / 4},
  };
  for (const RowCase& c : cases) {
    GObj* mark = Mark(c.row, FreePoint(200, 100), FreePoint(100, 100), FreePoint(0, 0));
    ASSERT_EQ(mark->defined, 1) << c.row;
    EXPECT_NEAR(Angle(mark).sweep.sweep, c.sweep, 1e-12) << c.row;
    double read = 0;
    EXPECT_TRUE(ReadAngleMarkSweep(mark, read)) << c.row;
    // Exact equality holds because the reader must hand back the stored sweep, not work it out
    // again.
    EXPECT_EQ(read, Angle(mark).sweep.sweep) << c.row;
  }
}

TEST_F(AngleMarkKindTest, CoincidentPointsLeaveItUndefinedAndUnhit) {
  GObj* p = FreePoint(100, 100);
  // Three separate points in one place: it is their positions that collapse the mark, not a shared
  // parent.
  GObj* mark = Mark(kAngleMarkSmallerRow, p, FreePoint(100, 100), FreePoint(100, 100));
  EXPECT_EQ(mark->defined, 0);
  EXPECT_EQ(HitTest(mark, 100, 100), 0);
  // The rectangle covers the vertex, yet an undefined mark meets nothing.
  EXPECT_EQ(MeetsRect(mark, {0, 0, 200, 200}), 0);
  double sweep = 0;
  EXPECT_FALSE(ReadAngleMarkSweep(mark, sweep));
  PointD from, to;
  EXPECT_FALSE(ObjectKindServicesInUse().AngleMarkBisector(mark, from, to));
}

TEST_F(AngleMarkKindTest, RadiiFollowThePointSizeAndWidthCodes) {
  struct RadiusCase {
    int32_t pointSize, width, strokes;
    double first, step, outer;
  };
  // The outer radius is the first radius plus one step for each further stroke: 24 + 2 * 6 = 36
  // for three strokes. Codes and counts of 9 give the same as 3 and 4, namely 30 + 3 * 9 = 57, and
  // no strokes leave the first radius. The point-size and width codes rise together here, so the
  // table does not show which of them sets which radius.
  const std::vector<RadiusCase> cases{
      {0, 0, 1, 16, 2.5, 16}, {1, 1, 2, 20, 3.5, 23.5}, {2, 2, 3, 24, 6, 36},
      {3, 3, 4, 30, 9, 57},   {9, 9, 9, 30, 9, 57},     {1, 1, 0, 20, 3.5, 20},
  };
  for (const RadiusCase& c : cases) {
    const AngleMarkParameters parameters{c.strokes, 0};
    GObj* mark = Mark(kAngleMarkSmallerRow, FreePoint(200, 100), FreePoint(100, 100), FreePoint(100, 200), &parameters,
                      c.pointSize, c.width);
    // These values are whole numbers or halves, which a double holds exactly, so no tolerance is
    // needed.
    EXPECT_EQ(Angle(mark).firstRadius, c.first) << c.pointSize;
    EXPECT_EQ(Angle(mark).radiusStep, c.step) << c.pointSize;
    EXPECT_EQ(AngleMark_OuterRadius(Angle(mark)), c.outer) << c.pointSize;
  }
}

TEST_F(AngleMarkKindTest, HitInsideTheOuterCircleWithinTheMarkedRange) {
  // The quarter from right to down, two arcs: outer radius 23.5.
  const AngleMarkParameters two{2, 0};
  GObj* mark = Mark(kAngleMarkSmallerRow, FreePoint(200, 100), FreePoint(100, 100), FreePoint(100, 200), &two);
  struct HitCase {
    const char* what;
    int x, y, hit;
  };
  // The hit area is the filled sector, not just the arcs: (110, 110) is about 14 from the vertex,
  // inside the first arc of radius 20. (120, 115) is 25 away and misses the outer radius of 23.5
  // although its direction is within the quarter. The vertex has no direction and still counts.
  const std::vector<HitCase> cases{
      {"the vertex", 100, 100, 1},           {"inside the quarter", 110, 110, 1}, {"on the first arm", 120, 100, 1},
      {"beyond the outer arc", 120, 115, 0}, {"the other side", 90, 90, 0},       {"the next quarter", 90, 110, 0},
  };
  for (const HitCase& c : cases) EXPECT_EQ(HitTest(mark, c.x, c.y), c.hit) << c.what;
  // The larger angle of the same points takes the other three quarters.
  GObj* larger = Mark(kAngleMarkLargerRow, FreePoint(200, 100), FreePoint(100, 100), FreePoint(100, 200), &two);
  // A point inside the quarter now misses, so the marked range decides and not the distance alone.
  EXPECT_EQ(HitTest(larger, 110, 110), 0);
  EXPECT_EQ(HitTest(larger, 90, 90), 1);
  EXPECT_EQ(HitTest(larger, 90, 110), 1);
}

TEST_F(AngleMarkKindTest, AFullTurnIsHitAllRoundAndMeetsRectanglesAsACircle) {
  // Arms pointing the same way: the larger angle is the full turn.
  GObj* mark = Mark(kAngleMarkLargerRow, FreePoint(200, 100), FreePoint(100, 100), FreePoint(150, 100));
  ASSERT_EQ(mark->defined, 1);
  EXPECT_NEAR(Angle(mark).sweep.sweep, 2 * kPi, 1e-12);
  EXPECT_EQ(HitTest(mark, 90, 90), 1);
  EXPECT_EQ(HitTest(mark, 110, 90), 1);
  // The nearest corner, (88, 88), is about 17 from the vertex and inside the first radius of 20.
  EXPECT_EQ(MeetsRect(mark, {80, 80, 88, 88}), 1);
  // The nearest corner, (80, 80), is about 28 away. It would touch the square round the circle, so
  // a test against the box alone would not do.
  EXPECT_EQ(MeetsRect(mark, {60, 60, 80, 80}), 0);
}

TEST_F(AngleMarkKindTest, MeetsOnlyRectanglesOverItsSector) {
  GObj* mark = Mark(kAngleMarkSmallerRow, FreePoint(200, 100), FreePoint(100, 100), FreePoint(100, 200));
  EXPECT_EQ(MeetsRect(mark, {105, 105, 112, 112}), 1);
  // This rectangle and the next come within about 7 of the vertex, but in other quarters; the last
  // one lies in the right direction and is too far out.
  EXPECT_EQ(MeetsRect(mark, {85, 85, 95, 95}), 0);
  EXPECT_EQ(MeetsRect(mark, {85, 105, 95, 115}), 0);
  EXPECT_EQ(MeetsRect(mark, {130, 130, 140, 140}), 0);
}

TEST_F(AngleMarkKindTest, LabelAnchorsLieOnTheBisector) {
  // A 60-degree angle opening downwards from the right.
  GObj* mark = Mark(kAngleMarkPositiveRow, FreePoint(200, 100), FreePoint(100, 100),
                    FreePoint(100 + 100 * std::cos(kPi / 3), 100 + 100 * std::sin(kPi / 3)));
  ASSERT_EQ(mark->defined, 1);
  PointD from, to;
  ASSERT_TRUE(ObjectKindServicesInUse().AngleMarkBisector(mark, from, to));
  // 1.25 first radii behind the vertex and 1.75 outer radii beyond it, at 30 degrees.
  EXPECT_NEAR(from.x, 100 - 25 * std::cos(kPi / 6), 1e-9);
  EXPECT_NEAR(from.y, 100 - 25 * std::sin(kPi / 6), 1e-9);
  EXPECT_NEAR(to.x, 100 + 35 * std::cos(kPi / 6), 1e-9);
  EXPECT_NEAR(to.y, 100 + 35 * std::sin(kPi / 6), 1e-9);
  SketchPoint inner, outer;
  // Anchor 0 lies at half the radius of 20 and anchor 1 on the arc itself, both rounded to sketch
  // coordinates.
  KindDescriptorOf(mark)->anchorPoint(mark, 0, inner);
  KindDescriptorOf(mark)->anchorPoint(mark, 1, outer);
  EXPECT_EQ(inner, (SketchPoint{RoundToSketch(100 + 10 * std::cos(kPi / 6)), 105}));
  EXPECT_EQ(outer, (SketchPoint{RoundToSketch(100 + 20 * std::cos(kPi / 6)), 110}));
  EXPECT_EQ(ObjectKindServicesInUse().AngleMarkVertex(mark), AngleMark_MarkedObject(mark));
  // The first parent is an arm point and not an angle mark, so the service answers null.
  EXPECT_EQ(ObjectKindServicesInUse().AngleMarkVertex(static_cast<GObj*>(PointerList_At(mark->parents, 0))), nullptr);
}

TEST_F(AngleMarkKindTest, OpacityStartsAtAQuarterAndMayReachZeroOnlyWithStrokes) {
  GObj* mark = RightAngle();
  EXPECT_FLOAT_EQ(mark->opacity, 0.25f);
  EXPECT_EQ(MinimumOpacity(mark), 0.0);
  SetObjectOpacity(mark, 0);
  EXPECT_EQ(mark->opacity, 0.0f);
  EXPECT_EQ(ObjectStyleTraits(mark), 0x5Au);
  // The zero count has to be given explicitly, since passing no block would bring in the default
  // strokes.
  const AngleMarkParameters none{0, 0};
  GObj* bare = RightAngle(kAngleMarkSmallerRow, &none);
  EXPECT_NEAR(MinimumOpacity(bare), 0.1, 1e-12);
  // The request for 0 is raised to the minimum of 0.1, not refused.
  SetObjectOpacity(bare, 0);
  EXPECT_FLOAT_EQ(bare->opacity, 0.1f);
  // The traits differ from those of the mark with strokes in the single bit 0x08.
  EXPECT_EQ(ObjectStyleTraits(bare), 0x52u);
  EXPECT_EQ(ObjectColorClass(mark), 13);
}

TEST_F(AngleMarkKindTest, NewMarksTakeTheRememberedDefaults) {
  AngleMarkDefaults() = {3, kAngleMarkArrowFlag};
  GObj* mark = RightAngle();
  EXPECT_EQ(Angle(mark).strokeCount, 3);
  EXPECT_EQ(Angle(mark).flags, kAngleMarkArrowFlag);
  // A given block replaces the defaults as a whole: its zero flags win over the remembered arrow
  // flag.
  const AngleMarkParameters given{2, 0};
  GObj* other = RightAngle(kAngleMarkSmallerRow, &given);
  EXPECT_EQ(Angle(other).strokeCount, 2);
  EXPECT_EQ(Angle(other).flags, 0);
}

TEST_F(AngleMarkKindTest, CyclingGoesBackToOneAfterFourAndShiftKeepsTheDefault) {
  const AngleMarkParameters three{3, 0};
  GObj* mark = RightAngle(kAngleMarkSmallerRow, &three);
  // Angle returns a reference to the live record, so the radius is taken as a number before
  // cycling changes it, from 20 + 2 * 3.5 = 27 to 30.5.
  const double outerBefore = AngleMark_OuterRadius(Angle(mark));
  AngleMark_CycleStrokes(mark, 0);
  EXPECT_EQ(Angle(mark).strokeCount, 4);
  EXPECT_EQ(AngleMarkDefaults().strokeCount, 4);
  // Recomputed: the box grew with the outer arc.
  EXPECT_GT(AngleMark_OuterRadius(Angle(mark)), outerBefore);
  EXPECT_EQ(mark->bounds, AngleMark_Bounds(Angle(mark).sweep, AngleMark_OuterRadius(Angle(mark))));
  AngleMark_CycleStrokes(mark, kShift);
  EXPECT_EQ(Angle(mark).strokeCount, 1);
  EXPECT_EQ(AngleMarkDefaults().strokeCount, 4);
  // This modifier bit keeps the default just as kShift does, while the mark itself still moves on
  // from 1 to 2.
  AngleMark_CycleStrokes(mark, 0x100);
  EXPECT_EQ(Angle(mark).strokeCount, 2);
  EXPECT_EQ(AngleMarkDefaults().strokeCount, 4);
  // A damaged count starts again at one.
  AngleMarkOf(mark)->strokeCount = 77;
  AngleMark_CycleStrokes(mark, 0);
  EXPECT_EQ(Angle(mark).strokeCount, 1);
}

TEST(AngleMarkClassDataTest, WritesTwelveBytesWithTheColourSlot) {
  std::array<uint8_t, 12> out{};
  size_t written = 0;
  ASSERT_EQ(AngleMark_EncodeClassData({3, 0x7}, out, written), kResultOk);
  EXPECT_EQ(written, 12u);
  EXPECT_EQ(out, (std::array<uint8_t, 12>{3, 0, 1, 0, 0, 0, 0, 0, 0xFE, 0xFE, 0xFE, 0}));
  // Flags 0x6 have bit 0 clear and write 0, while 0x7 wrote 1: the other flag bits do not reach
  // the record.
  ASSERT_EQ(AngleMark_EncodeClassData({2, 0x6}, out, written), kResultOk);
  EXPECT_EQ(out[2], 0);
  std::array<uint8_t, 11> small{};
  EXPECT_EQ(AngleMark_EncodeClassData({}, small, written), kResultValueChanged);
  // The failed call also resets the size, which still held 12 from the call before.
  EXPECT_EQ(written, 0u);
}

TEST(AngleMarkClassDataTest, ReadsTheBodyByItsLength) {
  struct DecodeCase {
    const char* what;
    std::vector<uint8_t> body;
    int32_t result, count, flags;
  };
  const std::vector<uint8_t> base{4, 0, 1, 0, 0, 0, 0, 0, 1, 2, 3, 4};
  std::vector<uint8_t> longer = base;
  longer.push_back(9);
  std::vector<uint8_t> highFlags = base;
  highFlags[2] = 0xFE;
  const std::vector<DecodeCase> cases{
      {"exact; the colour slot is ignored", base, kResultOk, 4, 1},
      {"longer", longer, kResultRecordLonger, 4, 1},
      {"only bit 0 of the flags", highFlags, kResultOk, 4, 0},
      {"short", std::vector<uint8_t>(base.begin(), base.end() - 1), kResultDamaged, -1, -1},
  };
  for (const DecodeCase& c : cases) {
    // Starting from -1 shows whether the decoder wrote to the fields.
    AngleMarkParameters data{-1, -1};
    EXPECT_EQ(AngleMark_DecodeClassData(c.body, data), c.result) << c.what;
    EXPECT_EQ(data.strokeCount, c.count) << c.what;
    EXPECT_EQ(data.flags, c.flags) << c.what;
  }
}

}  // namespace
}  // namespace vgp::testing
