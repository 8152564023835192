// The resize handles a selected picture offers and the hits on them, and the
// sampled copies of a traced picture.

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/kinds/pictures/picture_shape.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "picture_fixture.h"

namespace vgp::testing {
namespace {

// Covers what a picture offers the pointer while selected, and what remains of it in a trace.
// Handles depend on two things, the selection and the object's own handlesFlag, so the tests vary
// them separately and then ask for the range or the hit. Samples are copies of a picture's place:
// the transform is changed and the geometry refreshed between copies, and the copies are then
// walked as one array.
constexpr uint32_t kOpaqueRed = 0xFFFF0000;

// The row decides the range: a free picture offers its four corners, 0 to 3, one hung on a point
// just corner 2, opposite the corner the point holds, and one spanned by two points none.
TEST_F(PictureTest, OnlyASelectedPictureOffersHandlesByItsRow) {
  GObj* free = FreePicture(Entry(40, 20, kOpaqueRed), {1, 0, 100, 0, 1, 100});
  GObj* anchor = Point(300, 300);
  GObj* onPoint = HungPicture(kPictureOnPointRow, {anchor}, Entry(40, 20, kOpaqueRed));
  GObj* twoPoints = HungPicture(kPictureTwoPointsRow, {Point(0, 400), Point(80, 400)}, Entry(40, 20, 1));
  struct Case {
    GObj* object;
    bool selected;
    int32_t first;
    int32_t last;  // below first: none
  };
  const Case cases[] = {
      {free, false, 0, -1},
      {free, true, 0, 3},
      {onPoint, true, 2, 2},
      {twoPoints, true, 0, -1},
  };
  for (const Case& c : cases) {
    Selection_Clear();
    if (c.selected) Selection_Add(c.object);
    c.object->handlesFlag = 1;
    int32_t first = 0, last = -1;
    const bool offers = Picture_HandleRange(c.object, &first, &last);
    EXPECT_EQ(offers, c.last >= c.first) << c.object->constraint;
    if (offers) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(last, c.last);
    }
  }
  // A selected picture whose handles are off offers none.
  Selection_Clear();
  Selection_Add(free);
  free->handlesFlag = 0;
  int32_t first = 0, last = 0;
  EXPECT_FALSE(Picture_HandleRange(free, &first, &last));
}

TEST_F(PictureTest, AHandleIsHitWithinThePickRadiusAndMakesATransparentCornerHit) {
  // Fully transparent, 40 x 20 at (100, 100): only the handles can be hit.
  GObj* object = FreePicture(Entry(40, 20, 0x00000000), {1, 0, 100, 0, 1, 100});
  object->handlesFlag = 1;
  // The reach counts along each axis, so (140 + reach, 120 + reach) still hits corner 2. The
  // division is integral: a tolerance of 5 would give 4 + 2 = 6, so that x = 94 hits corner 0 and
  // x = 93 misses.
  const int32_t reach = 4 + GetHitTolerance() / 2;
  struct Case {
    int x;
    int y;
    int32_t handle;
  };
  const Case cases[] = {
      {100, 100, 0},         {140, 100, 1},
      {140, 120, 2},         {100, 120, 3},
      {100 - reach, 100, 0}, {100 - reach - 1, 100, -1},
      {120, 110, -1},        {140 + reach, 120 + reach, 2},
  };
  EXPECT_EQ(Picture_HitHandle(SketchPoint{100, 100}, object), -1) << "not selected";
  EXPECT_EQ(HitTest(object, 100, 100), 0);
  Selection_Add(object);
  for (const Case& c : cases) {
    const SketchPoint at{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)};
    EXPECT_EQ(Picture_HitHandle(at, object), c.handle) << c.x << "," << c.y;
    EXPECT_EQ(HitTest(object, c.x, c.y), c.handle >= 0 ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(PictureTest, ASampleKeepsWhereThePictureWasAndIsHitInsideItsQuadrilateral) {
  GObj* object = FreePicture(Entry(40, 20, kOpaqueRed), {1, 0, 100, 0, 1, 100});
  std::vector<PictureSample> samples(3);
  PictureShape_CopySample(object, samples[0]);
  // Turned a quarter about the origin and moved.
  std::copy_n(std::initializer_list<double>{0, -1, 300, 1, 0, 100}.begin(), 6, PictureOf(object)->transform);
  // The transform was written straight into the object, so the corners must be worked out again
  // before the next copy. Pixel corner (x, y) now goes to (300 - y, 100 + x): (40, 20) lands on
  // (280, 140).
  Picture_RefreshGeometry(PictureOf(object));
  PictureShape_CopySample(object, samples[1]);
  object->defined = 0;
  PictureShape_CopySample(object, samples[2]);
  EXPECT_EQ(samples[0].defined, 1);
  EXPECT_EQ(samples[0].bounds, (Rect16{100, 100, 140, 120}));
  EXPECT_EQ(samples[1].bounds, (Rect16{280, 100, 300, 140}));
  EXPECT_EQ(samples[2].defined, 0);

  const SampleArray array{reinterpret_cast<const uint8_t*>(samples.data()), sizeof(PictureSample), samples.size()};
  ShapeWorkArea work;
  work.templateObject = object;
  struct Case {
    int16_t x, y;
    bool hit;
  };
  for (const Case c : {Case{120, 110, true}, Case{290, 130, true}, Case{150, 110, false}, Case{270, 130, false}}) {
    EXPECT_EQ(ShapeKind_HitTestHolder(kShapePictures, SketchPoint{c.x, c.y}, object, work, SampleWalk(array)), c.hit)
        << c.x << "," << c.y;
  }

  // Visiting lends each defined sample's place and gives the own back.
  object->defined = 1;
  // This place matches no sample, so a visit that failed to restore it would show. Sample bounds
  // lack the margin of 4 that an object's carry, hence 96 to 144 during the visit for a sample of
  // 100 to 140.
  std::copy_n(std::initializer_list<double>{2, 0, 0, 0, 2, 0}.begin(), 6, PictureOf(object)->transform);
  Picture_RefreshGeometry(PictureOf(object));
  const Rect16 own = object->bounds;
  std::vector<Rect16> seen;
  PictureShape_VisitSamples(
      object, SampleWalk(array),
      [](GObj* picture, void* data) { static_cast<std::vector<Rect16>*>(data)->push_back(picture->bounds); }, &seen);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (Rect16{96, 96, 144, 124}));
  EXPECT_EQ(object->bounds, own);
  EXPECT_EQ(PictureOf(object)->transform[0], 2);
}

}  // namespace
}  // namespace vgp::testing
