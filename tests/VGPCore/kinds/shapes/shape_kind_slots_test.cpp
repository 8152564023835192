// The shape kinds' slots: hit tests of each sample by its holder's style, visitors and scaled drawing.

#include "VGPCore/kinds/shapes/shape_kind_slots.h"

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {
namespace {

// Builds small sample arrays by hand, gives them to the shape slots with a bare holder, and checks
// the answers at pixels just inside and just outside the expected reach. The holder's kind and
// style words decide how far a sample reaches, while the work area adds what a sample does not
// carry, such as genus or vertex count. Samples arrive either as a flat array or through a visitor
// that the holder supplies. The fixture fixes the global pick radius, since the expected distances
// are worked out from it, and undoes global changes after each test. The last test sends samples
// through an output transform in place.
template <class Sample>
SampleArray ArrayOf(const std::vector<Sample>& samples) {
  // The view points into the vector's own storage with the sample size as its stride, so the
  // vector must stay alive and unresized while the view is used.
  return {reinterpret_cast<const uint8_t*>(samples.data()), sizeof(Sample), samples.size()};
}

// Holders are plain headers here: the slots read nothing of them but their
// kind, their style words and their bounds.
GObj Holder(int32_t kind, int32_t widthCode, int32_t pointCode) {
  GObj holder{};
  holder.kind = kind;
  // Word 0 is the line width code and word 2 the point code. Word 1 is left as initialised.
  holder.style[0] = widthCode;
  holder.style[2] = pointCode;
  return holder;
}

class ShapeKindSlotsTest : public ::testing::Test {
 protected:
  // The pick radius is a process-wide preference, so the old value is kept for TearDown to put
  // back.
  void SetUp() override {
    saved_ = GlobalPreferences().pickRadius;
    GlobalPreferences().pickRadius = 2;
  }
  // Also removes the discrete flag reader that one test installs. Left in place, it would make
  // point arrays in later tests count as discrete.
  void TearDown() override {
    GlobalPreferences().pickRadius = saved_;
    SetDiscreteFlagReader(nullptr);
  }
  int32_t saved_ = 0;
};

// With a pick tolerance of 2, an outline of width code c is hit closer than
// 2 + (ceil(w) + 1) / 2: 3, 3, 4 and 5 pixels for the codes 0 to 3.
TEST_F(ShapeKindSlotsTest, StraightAndCircleSamplesAreHitWithinTheHoldersLineWidth) {
  StraightSample segment{};
  segment.defined = 1;
  segment.screenStart = {0, 0};
  // The segment lies along y = 0 and is probed at x = 50, so the query's y is the distance and the
  // ends play no part.
  segment.screenEnd = {100, 0};
  const std::vector<StraightSample> straight = {segment};
  CircleSample ring{};
  ring.defined = 1;
  ring.bounds = {50, 50, 150, 150};  // centre (100, 100), radius 50
  const std::vector<CircleSample> circles = {ring};
  struct Case {
    int32_t widthCode;
    int16_t distance;
    bool hit;
  };
  // The limit is strict: code 2 reaches 4, so 3 pixels hit and 4 miss. Codes 0 and 1 share the
  // reach 3, so a distance of 3 misses for both.
  const Case cases[] = {{0, 2, true},  {0, 3, false}, {1, 3, false}, {2, 3, true},
                        {2, 4, false}, {3, 4, true},  {3, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width code " << c.widthCode << ", distance " << c.distance);
    const GObj holder = Holder(kPointArrayKind, c.widthCode, 0);
    EXPECT_EQ(ShapeKind_HitTestHolder(kShapeStraight, {50, c.distance}, &holder, {}, ArrayOf(straight)), c.hit);
    // The lowest point of the circle is at y = 100 + 50, so the query is c.distance pixels outside
    // it. The sum is an int, and the cast avoids a narrowing conversion inside the braces.
    EXPECT_EQ(ShapeKind_HitTestHolder(kShapeCircles, {100, static_cast<int16_t>(150 + c.distance)}, &holder, {},
                                      ArrayOf(circles)),
              c.hit);
  }
  // An interior is a disk whatever the holder's width; an outline is not hit
  // at its centre.
  const GObj thick = Holder(kIteratedImageKind, 3, 0);
  ShapeWorkArea interior;
  interior.interior = true;
  EXPECT_TRUE(ShapeKind_HitTestHolder(kShapeCircles, {100, 100}, &thick, interior, ArrayOf(circles)));
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapeCircles, {100, 100}, &thick, {}, ArrayOf(circles)));
  const GObj thin = Holder(kIteratedImageKind, 0, 0);
  // This point is 55 from the centre, 5 beyond the radius, so even a filled disk is missed.
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapeCircles, {100, 155}, &thin, interior, ArrayOf(circles)));
}

TEST_F(ShapeKindSlotsTest, PointSamplesTakeThePointSizeOrTheLineStyleOfTheirHolder) {
  // Without an installed style table point code c draws radius 2 + c: a
  // square of half size 3 + c. A lone locus sample is a square of half size
  // ceil(end square) + 1 of the line code: 3, 3, 4 and 5.
  const std::vector<PointIterationSample> images = {{0, 0, 1}};
  const std::vector<PointLocusSample> locus = {{0, 0, 0, kSampleDefined}};
  struct Case {
    int32_t kind;
    int32_t widthCode;
    int32_t pointCode;
    int16_t offset;
    bool hit;
  };
  // The unused code is set to a value that would change the answer if it were read. An image with
  // codes 3/0 has half size 3 and misses at 4, where line code 3 would reach 5. A point array with
  // codes 0/3 also misses at 4, where point code 3 would reach 6.
  const Case cases[] = {
      {kIteratedImageKind, 3, 0, 3, true}, {kIteratedImageKind, 3, 0, 4, false}, {kIteratedImageKind, 0, 1, 4, true},
      {kIteratedImageKind, 0, 3, 6, true}, {kIteratedImageKind, 0, 3, 7, false}, {kPointArrayKind, 0, 3, 4, false},
      {kPointArrayKind, 2, 0, 4, true},    {kPointArrayKind, 3, 0, 5, true},     {kPointArrayKind, 3, 0, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", codes " << c.widthCode << "/" << c.pointCode
                                      << ", offset " << c.offset);
    const GObj holder = Holder(c.kind, c.widthCode, c.pointCode);
    // The two kinds use different sample layouts, so the array has to match the holder's kind.
    const SampleArray samples = c.kind == kPointArrayKind ? ArrayOf(locus) : ArrayOf(images);
    // The offset is applied on both axes to probe the square's corner. At half size 6 the point
    // (6, 6) hits although it is about 8.5 pixels from the centre, so a round test would fail
    // here.
    EXPECT_EQ(ShapeKind_HitTestHolder(kShapePoints, {c.offset, c.offset}, &holder, {}, samples), c.hit);
  }
}

TEST_F(ShapeKindSlotsTest, APointArrayJoinsItsSamplesUnlessItsDiscreteFlagIsSet) {
  const std::vector<PointLocusSample> locus = {{0, 0, 0, kSampleDefined}, {100, 0, 0.5, kSampleJoined}};
  const GObj holder = Holder(kPointArrayKind, 2, 0);
  // Fifty pixels from both samples but 3 from the line joining them, within the reach of 4 for
  // width code 2.
  const SketchPoint between{50, 3};
  // Crosses the joining line from x = 40 to 60 and contains neither sample.
  const Rect16 acrossTheMiddle{40, -10, 60, 10};
  EXPECT_TRUE(ShapeKind_HitTestHolder(kShapePoints, between, &holder, {}, ArrayOf(locus)));
  EXPECT_TRUE(ShapeKind_HolderIntersectsRect(kShapePoints, acrossTheMiddle, &holder, {}, ArrayOf(locus)));
  // From here the holder counts as discrete. Just the squares of half size 4 about (0, 0) and
  // (100, 0) remain, so the same two queries must now miss.
  SetDiscreteFlagReader([](const GObj* array) { return array->kind == kPointArrayKind; });
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapePoints, between, &holder, {}, ArrayOf(locus)));
  EXPECT_FALSE(ShapeKind_HolderIntersectsRect(kShapePoints, acrossTheMiddle, &holder, {}, ArrayOf(locus)));
  // Separate, the second sample is still a point of the locus layout.
  EXPECT_TRUE(ShapeKind_HitTestHolder(kShapePoints, {102, 2}, &holder, {}, ArrayOf(locus)));
}

TEST_F(ShapeKindSlotsTest, ArcOutlinesTakeTheHoldersWidthAndInteriorsAWidthOfOne) {
  ArcSample sample;
  ArcShape_Pack(Arc_FromThreePoints({150, 100}, {100, 50}, {50, 100}, ArcOutlineKind::kArc), sample);
  // An undefined sample would let the misses below pass for the wrong reason, so the test stops
  // here.
  ASSERT_EQ(sample.defined, 1);
  const std::vector<ArcSample> arcs = {sample};
  ShapeWorkArea arc;
  // The genus in the work area selects the outline: 24 is tested as an open arc, 26 as a filled
  // sector.
  arc.genus = 24;
  ShapeWorkArea sector;
  sector.genus = 26;
  const GObj thin = Holder(kIteratedImageKind, 0, 0);
  const GObj thick = Holder(kIteratedImageKind, 3, 0);
  // Above the top of the arc (radius 50 about (100, 100)), 4 pixels out.
  const SketchPoint out{100, 46};
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapeArcs, out, &thin, arc, ArrayOf(arcs)));
  EXPECT_TRUE(ShapeKind_HitTestHolder(kShapeArcs, out, &thick, arc, ArrayOf(arcs)));
  // The thick holder does not help a sector: with width one the reach is 2 + (1 + 1) / 2 = 3,
  // short of the 4 pixels.
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapeArcs, out, &thick, sector, ArrayOf(arcs)));
  // A sector is hit inside, an arc is not.
  EXPECT_TRUE(ShapeKind_HitTestHolder(kShapeArcs, {100, 80}, &thin, sector, ArrayOf(arcs)));
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapeArcs, {100, 80}, &thick, arc, ArrayOf(arcs)));
}

TEST_F(ShapeKindSlotsTest, PolygonSamplesAreHitInsideTheirScreenPolygon) {
  // Mirrors a packed polygon sample: a 4-byte flag followed directly by the vertices.
  struct Square {
    int32_t defined;
    SketchPoint vertices[4];
  };
  const std::vector<Square> squares = {{0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
                                       {1, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}}};
  const GObj holder = Holder(kIteratedImageKind, 3, 3);
  ShapeWorkArea work;
  // The sample holds no vertex count, so this must agree with the length of the vertex array.
  work.vertexCount = 4;
  EXPECT_TRUE(ShapeKind_HitTestHolder(kShapePolygons, {25, 5}, &holder, work, ArrayOf(squares)));
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapePolygons, {5, 5}, &holder, work, ArrayOf(squares)));  // undefined
  // One pixel past the right edge misses despite width code 3: polygons get no tolerance from the
  // holder's style.
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapePolygons, {31, 5}, &holder, work, ArrayOf(squares)));
}

// A holder's own visitor over slots of samples: the walk stops at a hit.
struct Slots {
  std::vector<std::vector<PointIterationSample>> slots;
  int visited = 0;
  // Returns 0 as soon as the step refuses a sample and 1 after a full walk. The index runs on
  // across slots, and an empty slot adds nothing to it.
  static int Visit(void* data, SampleStep step, void* argument) {
    auto* self = static_cast<Slots*>(data);
    size_t index = 0;
    for (const auto& slot : self->slots) {
      for (const PointIterationSample& sample : slot) {
        // Counted before the step is called, so the sample that ends the walk is included.
        ++self->visited;
        if (!step(argument, reinterpret_cast<const uint8_t*>(&sample), index++)) return 0;
      }
    }
    return 1;
  }
};

TEST_F(ShapeKindSlotsTest, AHoldersVisitorIsWalkedUntilTheFirstHit) {
  Slots slots{{{{0, 0, 1}, {50, 0, 1}}, {}, {{100, 0, 1}, {150, 0, 1}}}};
  const GObj holder = Holder(kIteratedImageKind, 0, 0);
  EXPECT_TRUE(ShapeKind_HitTestHolder(kShapePoints, {100, 1}, &holder, {}, SampleWalk(&Slots::Visit, &slots)));
  // The hit is on (100, 0), the third sample, past the empty slot; the fourth is not visited.
  EXPECT_EQ(slots.visited, 3);
  slots.visited = 0;
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapePoints, {75, 0}, &holder, {}, SampleWalk(&Slots::Visit, &slots)));
  EXPECT_EQ(slots.visited, 4);
  Slots empty;
  EXPECT_FALSE(ShapeKind_HitTestHolder(kShapePoints, {0, 0}, &holder, {}, SampleWalk(&Slots::Visit, &empty)));
}

TEST_F(ShapeKindSlotsTest, RecordsWithoutARectangleTestLetTheHoldersBoundsDecide) {
  // With no samples at all, a positive answer can come only from the holder's bounds.
  const std::vector<CircleSample> none;
  GObj holder = Holder(kIteratedImageKind, 0, 0);
  holder.bounds = {0, 0, 100, 100};
  for (int32_t shape : {kShapeCircles, kShapePolygons, kShapeArcs}) {
    SCOPED_TRACE(shape);
    EXPECT_TRUE(ShapeKind_HolderIntersectsRect(shape, {90, 90, 120, 120}, &holder, {}, ArrayOf(none)));
    EXPECT_FALSE(ShapeKind_HolderIntersectsRect(shape, {110, 110, 120, 120}, &holder, {}, ArrayOf(none)));
  }
  // The records whose samples other kinds pack have no slots here.
  EXPECT_EQ(ShapeKindSlotsAt(kShapePointArrays), nullptr);
  // The same rectangle overlaps the bounds, yet without slots the answer is false.
  EXPECT_FALSE(ShapeKind_HolderIntersectsRect(kShapeTexts, {90, 90, 120, 120}, &holder, {}, ArrayOf(none)));
}

TEST_F(ShapeKindSlotsTest, ScaledDrawingMapsEachDefinedSampleThroughTheOutputTransform) {
  // The offset is added before scaling: x = 1 gives (1 + 10) * 2.5 = 27.5 and y = 2 gives (2 - 5)
  // * 2.5 = -7.5.
  const OutputTransform output{10, -5, 2.5};
  const GObj image = Holder(kIteratedImageKind, 0, 0);
  const GObj locus = Holder(kPointArrayKind, 0, 0);

  PointIterationSample point{1, 2, 1};
  ASSERT_TRUE(ShapeKind_ScaleSample(kShapePoints, reinterpret_cast<uint8_t*>(&point), &image, {}, output));
  EXPECT_EQ(point.x, 27.5);
  EXPECT_EQ(point.y, -7.5);
  PointIterationSample missing{1, 2, 0};
  ShapeKind_ScaleSample(kShapePoints, reinterpret_cast<uint8_t*>(&missing), &image, {}, output);
  EXPECT_EQ(missing.x, 1);
  // A locus sample keeps its parameter and state.
  PointLocusSample traced{1, 2, 0.25, kSampleJoined};
  ShapeKind_ScaleSample(kShapePoints, reinterpret_cast<uint8_t*>(&traced), &locus, {}, output);
  EXPECT_EQ(traced.x, 27.5);
  EXPECT_EQ(traced.t, 0.25);
  EXPECT_EQ(traced.state, kSampleJoined);

  StraightSample segment{};
  segment.defined = 1;
  segment.first = {0, 10};
  segment.second = {4, 10};
  segment.screenStart = {0, 10};
  // Differs from second on purpose: screen points are scaled from their own values. Taken from
  // second, the x would be (4 + 10) * 2.5 = 35, not 28.
  segment.screenEnd = {1, 10};
  ASSERT_TRUE(ShapeKind_ScaleSample(kShapeStraight, reinterpret_cast<uint8_t*>(&segment), &image, {}, output));
  EXPECT_EQ(segment.first.x, 25);
  EXPECT_EQ(segment.second.y, 12.5);
  EXPECT_EQ(segment.screenStart, (SketchPoint{25, 13}));  // 12.5 rounds up
  EXPECT_EQ(segment.screenEnd, (SketchPoint{28, 13}));    // 27.5 rounds up

  struct Triangle {
    int32_t defined;
    SketchPoint vertices[3];
  } triangle{1, {{0, 0}, {4, 0}, {20000, 20000}}};
  ShapeWorkArea work;
  work.vertexCount = 3;
  ASSERT_TRUE(ShapeKind_ScaleSample(kShapePolygons, reinterpret_cast<uint8_t*>(&triangle), &image, work, output));
  EXPECT_EQ(triangle.vertices[1], (SketchPoint{35, -12}));       // -12.5 rounds up
  // Unclamped, x would be 20010 * 2.5 = 50025, too large for a 16-bit coordinate.
  EXPECT_EQ(triangle.vertices[2], (SketchPoint{30000, 30000}));  // held to the sketch's limits

  EXPECT_EQ(ShapeKind_ScaledBounds({0, 0, 10, 10}, output), (Rect16{25, -12, 50, 13}));
  EXPECT_FALSE(ShapeKind_ScaleSample(kShapeCircles, reinterpret_cast<uint8_t*>(&point), &image, {}, output));
}

}  // namespace
}  // namespace vgp
