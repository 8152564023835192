// Tick marks: the shape rules by style, count, direction and width, the mark
// following its path, the reuse of an equal mark and the class-data record.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "VGPCore/kinds/marks/tick_mark_class_data.h"
#include "VGPCore/kinds/point_kinds_fixture.h"

namespace vgp::testing {
namespace {

// Checks tick marks at three levels: the shape computed from a point, a direction, a pen width and
// a parameter block; marks built on segments in the fixture's object graph; and the 16-byte record
// that stores the block. The same parameter block feeds each level. Tests on built marks go
// through Mark(), which creates and solves the mark, and then read its solved shape or call the
// hit routines of its kind. Dragging a segment's end between checks shows that the mark is solved
// again with its path. Screen y grows downwards throughout.
constexpr int32_t kTickMarkRow = 120;

struct ShapeCase {
  const char* what;
  // Initialisers give t along the path, the count, the style, the direction and the reserved word,
  // in that order.
  TickMarkParameters parameters;
  double lineWidth;
  // The first and second corners' x (the ends of the run along the path) and
  // the first and third corners' y (the two sides across it).
  int16_t backX, frontX, firstY, thirdY;
};

// A mark at (100, 100) on a path running right. Width 1 gives the half
// stroke length L = 7.5, width 3 gives 10.5.
const std::vector<ShapeCase> kShapeCases{
    {"one stroke: 2.4 L along, 2.8 L across", {0.5, 1, kTickMarkStrokes, 1, 0}, 1, 91, 109, 111, 90},
    {"four strokes reach 1.95 L each way", {0.5, 4, kTickMarkStrokes, 1, 0}, 1, 85, 115, 111, 90},
    {"direction is ignored by strokes", {0.5, 1, kTickMarkStrokes, 0, 0}, 1, 91, 109, 111, 90},
    {"wider pen, longer strokes", {0.5, 1, kTickMarkStrokes, 1, 0}, 3, 87, 113, 115, 85},
    {"arrow sits a quarter back", {0.5, 1, kTickMarkArrow, 1, 0}, 1, 89, 107, 111, 90},
    {"arrow pointing back is mirrored", {0.5, 1, kTickMarkArrow, 0, 0}, 1, 111, 93, 90, 111},
    {"two arrows spaced 0.75 L", {0.5, 2, kTickMarkArrow, 1, 0}, 1, 86, 110, 111, 90},
    {"three filled arrows spaced L", {0.5, 3, kTickMarkFilledArrow, 1, 0}, 1, 82, 115, 111, 90},
    {"a damaged count is drawn as four", {0.5, 9, kTickMarkHollowArrow, 1, 0}, 1, 78, 118, 111, 90},
};

// For one arrow at width 1 the centre moves back 0.25 L = 1.875 to 98.125; 1.2 L = 9 each way then
// gives 89.125 and 107.125, rounded to 89 and 107. Across, 1.4 L = 10.5 gives 110.5 and 89.5, and
// these halves round up to 111 and 90. Further strokes or arrows lengthen the run evenly at both
// ends: three filled arrows add L each way, so 98.125 plus and minus 16.5 gives 82 and 115.
TEST(TickMarkShapeTest, RunAndSidesFollowStyleCountDirectionAndWidth) {
  for (const ShapeCase& c : kShapeCases) {
    // The direction is two units long on purpose: only its heading may count, not its length.
    const TickMarkShape shape = TickMark_ComputeShape({100, 100}, {2, 0}, c.lineWidth, c.parameters);
    EXPECT_EQ(shape.corners[0].x, c.backX) << c.what;
    EXPECT_EQ(shape.corners[3].x, c.backX) << c.what;
    EXPECT_EQ(shape.corners[1].x, c.frontX) << c.what;
    EXPECT_EQ(shape.corners[2].x, c.frontX) << c.what;
    EXPECT_EQ(shape.corners[0].y, c.firstY) << c.what;
    EXPECT_EQ(shape.corners[1].y, c.firstY) << c.what;
    EXPECT_EQ(shape.corners[2].y, c.thirdY) << c.what;
    EXPECT_EQ(shape.corners[3].y, c.thirdY) << c.what;
  }
}

TEST(TickMarkShapeTest, StrokeVectorAndBoundsOfOneStroke) {
  const TickMarkShape shape = TickMark_ComputeShape({100, 100}, {0, 5}, 1, {0.5, 1, kTickMarkStrokes, 1, 0});
  // Down the screen: the stroke vector is L along the path's direction.
  EXPECT_NEAR(shape.stroke.x, 0, 1e-12);
  // A direction of length 5 still gives a vector of length L = 7.5.
  EXPECT_NEAR(shape.stroke.y, 7.5, 1e-12);
  EXPECT_EQ(shape.roundedPosition, (SketchPoint{100, 100}));
  // The box grows by a pixel after the first two corners, after the third
  // and after the fourth: 3 pixels round the corners' box (91..109, 90..111)
  // except at the top, which the third corner sets after the first widening.
  const TickMarkShape across = TickMark_ComputeShape({100, 100}, {1, 0}, 1, {0.5, 1, kTickMarkStrokes, 1, 0});
  // Traced: the first two corners give (91, 111, 109, 111), widened to (90, 110, 110, 112). The
  // third corner pulls the top to 90, and widening gives (89, 89, 111, 113). The fourth adds
  // nothing new, and the last widening gives this box, so the top has moved only 2 pixels from 90.
  EXPECT_EQ(across.bounds, (Rect16{88, 88, 112, 114}));
}

class TickMarkKindTest : public PointKindsTest {
 protected:
  // Creation may hand back an equal mark that already exists, so the outcome is passed on through
  // flags for tests that must tell the two apart.
  GObj* Mark(GObj* path, TickMarkParameters parameters, uint16_t* flags = nullptr) {
    uint16_t outcome = 99;
    GObj* mark =
        CreateConstrainedObject(0, ConstraintRow{kTickMarkRow}, List({path}), &parameters, 0, true, false, &outcome);
    EXPECT_NE(mark, nullptr);
    // Only a new mark needs solving here; a reused one was solved when an earlier call created it.
    if (mark && outcome == kCreatedNew) RecomputeObject(mark, nullptr, false);
    if (flags) *flags = outcome;
    return mark;
  }
  // The mark must be a non-null tick mark, because the record pointer is dereferenced unchecked.
  static const TickMarkObject& Tick(const GObj* mark) { return *TickMarkOf(mark); }
  // Goes through the kind's descriptor, so the registered routine is what gets tested. Coordinates
  // must fit in 16 bits.
  static int HitTest(const GObj* mark, int x, int y) {
    return KindDescriptorOf(mark)->hitTest(SketchPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)}, mark);
  }
  static int MeetsRect(const GObj* mark, Rect16 rect) { return KindDescriptorOf(mark)->intersectsRect(rect, mark); }
};

TEST_F(TickMarkKindTest, FollowsItsSegmentAndHitsInsideItsShape) {
  GObj* a = FreePoint(100, 100);
  GObj* segment = Segment(a, FreePoint(300, 100));
  GObj* mark = Mark(segment, {0.5, 1, kTickMarkStrokes, 1, 0});
  ASSERT_EQ(mark->kind, kTickMarkKind);
  ASSERT_EQ(mark->defined, 1);
  EXPECT_NEAR(Tick(mark).shape.position.x, 200, 1e-9);
  EXPECT_NEAR(Tick(mark).shape.position.y, 100, 1e-9);
  EXPECT_EQ(HitTest(mark, 200, 108), 1);
  EXPECT_EQ(HitTest(mark, 205, 95), 1);
  EXPECT_EQ(HitTest(mark, 200, 115), 0);
  EXPECT_EQ(HitTest(mark, 212, 100), 0);

  // The segment now runs from (100, 300) to (300, 100), so its middle drops to (200, 200). No
  // explicit recompute follows: the drag itself has to reach the mark.
  Drag(a, 100, 300);
  ASSERT_EQ(mark->defined, 1);
  EXPECT_NEAR(Tick(mark).shape.position.x, 200, 1e-9);
  EXPECT_NEAR(Tick(mark).shape.position.y, 200, 1e-9);
  // The strokes now lie across a path that climbs to the right.
  EXPECT_LT(Tick(mark).shape.stroke.y, 0);
  // The mark's old place must no longer hit, which would fail if the shape were left over from
  // before the drag.
  EXPECT_EQ(HitTest(mark, 200, 100), 0);
  EXPECT_EQ(HitTest(mark, 200, 200), 1);
}

TEST_F(TickMarkKindTest, MeetsARectangleOnlyAcrossItsEdges) {
  GObj* segment = Segment(FreePoint(100, 100), FreePoint(300, 100));
  GObj* mark = Mark(segment, {0.5, 1, kTickMarkStrokes, 1, 0});
  // This rectangle reaches from above the mark down into it, crossing its upper edge; the next one
  // ends at x = 180, short of the mark round x = 200.
  EXPECT_EQ(MeetsRect(mark, {195, 80, 205, 95}), 1);
  EXPECT_EQ(MeetsRect(mark, {150, 80, 180, 120}), 0);
}

TEST_F(TickMarkKindTest, UndefinedWhereThePathHasNoPointOrIsUndefined) {
  GObj* a = FreePoint(100, 100);
  GObj* b = FreePoint(300, 100);
  GObj* segment = Segment(a, b);
  // t = 1.5 lies past the segment's end. The mark is still created, and only its defined flag is
  // 0.
  EXPECT_EQ(Mark(segment, {1.5, 1, kTickMarkStrokes, 1, 0})->defined, 0);
  GObj* mark = Mark(segment, {0.25, 1, kTickMarkStrokes, 1, 0});
  EXPECT_EQ(mark->defined, 1);
  Drag(b, 100, 100);  // the segment collapses
  EXPECT_EQ(segment->defined, 0);
  EXPECT_EQ(mark->defined, 0);
}

struct ReuseCase {
  const char* what;
  TickMarkParameters second;
  // Whether creating the second mark must return the first, whose block is {0.5, 2, arrow, 1, 0}.
  bool reused;
};

TEST_F(TickMarkKindTest, AnEqualMarkOnTheSamePathIsReused) {
  const std::vector<ReuseCase> cases{
      {"same block", {0.5, 2, kTickMarkArrow, 1, 0}, true},
      {"other reserved word", {0.5, 2, kTickMarkArrow, 1, 7}, true},
      {"other t", {0.25, 2, kTickMarkArrow, 1, 0}, false},
      {"other count", {0.5, 3, kTickMarkArrow, 1, 0}, false},
      {"other style", {0.5, 2, kTickMarkHollowArrow, 1, 0}, false},
      {"arrow the other way", {0.5, 2, kTickMarkArrow, 0, 0}, false},
  };
  for (const ReuseCase& c : cases) {
    // A fresh segment for each case leaves the first mark as the only candidate for reuse on that
    // path.
    GObj* segment = Segment(FreePoint(100, 100), FreePoint(300, 100));
    GObj* first = Mark(segment, {0.5, 2, kTickMarkArrow, 1, 0});
    uint16_t flags = 0;
    GObj* second = Mark(segment, c.second, &flags);
    EXPECT_EQ(second == first, c.reused) << c.what;
    // The reported outcome must agree with the pointer comparison, since Mark() relies on it to
    // decide whether to solve.
    EXPECT_EQ(flags != kCreatedNew, c.reused) << c.what;
  }
  // Strokes have no direction: marks that differ only there are one mark.
  GObj* segment = Segment(FreePoint(100, 100), FreePoint(300, 100));
  GObj* strokes = Mark(segment, {0.5, 1, kTickMarkStrokes, 1, 0});
  EXPECT_EQ(Mark(segment, {0.5, 1, kTickMarkStrokes, 0, 0}), strokes);
  // The same block on another path is another mark.
  GObj* other = Segment(FreePoint(100, 200), FreePoint(300, 200));
  EXPECT_NE(Mark(other, {0.5, 1, kTickMarkStrokes, 1, 0}), strokes);
}

TEST(TickMarkClassDataTest, WritesSixteenLittleEndianBytes) {
  std::array<uint8_t, 16> out{};
  size_t written = 0;
  ASSERT_EQ(TickMark_EncodeClassData({0.5, 3, kTickMarkFilledArrow, 7, 99}, out, written), kResultOk);
  EXPECT_EQ(written, 16u);
  // The double 0.5 comes first, low byte first, then the count 3 and the style as 16-bit words.
  // Direction 7 is stored as 1, and the reserved 99 is not stored: the last bytes are 0.
  EXPECT_EQ(out, (std::array<uint8_t, 16>{0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 3, 0, 3, 0, 1, 0, 0, 0}));
  std::array<uint8_t, 15> small{};
  EXPECT_EQ(TickMark_EncodeClassData({}, small, written), kResultValueChanged);
  // One byte too few fails the whole write, and the count must be reset from the 16 left by the
  // call above.
  EXPECT_EQ(written, 0u);
}

struct DecodeCase {
  const char* what;
  std::vector<uint8_t> body;
  int32_t result;
  // For the damaged body this is the starting value -1, showing that the field was not touched.
  int32_t direction;
};

TEST(TickMarkClassDataTest, ReadsTheBodyByItsLength) {
  const std::vector<uint8_t> base{0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 2, 0, 1, 0, 1, 0, 0, 0};
  std::vector<uint8_t> longer = base;
  longer.push_back(0xAA);
  std::vector<uint8_t> highBits = base;
  // 0xFE has every bit set but the lowest, so a test for non-zero would wrongly read 1 here.
  highBits[12] = 0xFE;
  std::vector<uint8_t> lowBit = base;
  lowBit[12] = 0x03;
  const std::vector<DecodeCase> cases{
      {"exact", base, kResultOk, 1},
      {"longer", longer, kResultRecordLonger, 1},
      {"only bit 0 of the direction, clear", highBits, kResultOk, 0},
      {"only bit 0 of the direction, set", lowBit, kResultOk, 1},
      {"short", std::vector<uint8_t>(base.begin(), base.end() - 1), kResultDamaged, -1},
  };
  for (const DecodeCase& c : cases) {
    // The starting values differ from what the body holds, so a field that decoding skips shows
    // up.
    TickMarkParameters data{0, -1, -1, -1, 5};
    EXPECT_EQ(TickMark_DecodeClassData(c.body, data), c.result) << c.what;
    EXPECT_EQ(data.direction, c.direction) << c.what;
    // A short body supplies no values, so the checks below apply only to bodies that were read.
    if (c.result == kResultDamaged) continue;
    EXPECT_EQ(data.t, 0.5) << c.what;
    EXPECT_EQ(data.strokeCount, 2) << c.what;
    EXPECT_EQ(data.style, kTickMarkArrow) << c.what;
    // The reserved word keeps the caller's 5 although the body ends in zeros: decoding leaves it
    // alone.
    EXPECT_EQ(data.reserved, 5) << c.what;
  }
}

}  // namespace
}  // namespace vgp::testing
