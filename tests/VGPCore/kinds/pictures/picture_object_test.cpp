// Picture objects: the geometry their transform gives, the pictures hung on
// points, images under transformations, cropping, hit tests and the sharing
// of pixels through the picture table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/kinds/kind_object_services.h"
#include "VGPCore/kinds/pictures/picture_fixture.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"

namespace vgp::testing {
namespace {

// Follows a picture object from its transform to what the pointer meets. A table entry gives the
// pixels and their size; the transform, set directly for a free picture or worked out from parent
// points, carries the pixel rectangle to four corners, and corners give bounds, definedness and
// hits. Pictures derived by a transformation share their source's entry, while a crop makes an
// entry of its own. Dragging a parent runs the same computation again, so many tests build, check,
// drag and check once more. The last tests cover placing a picture by its bounds and the built-in
// pictures that load on demand.
constexpr uint32_t kOpaqueRed = 0xFFFF0000;

// The two squares add up to 1 (0.36 + 0.64), so this is a pure rotation without scaling.
TransformBlock Turn() {
  TransformBlock block;
  block.angle.sin = 0.6;
  block.angle.cos = 0.8;
  return block;
}

// The six numbers are two rows of three: x' = 2x + 100 and y' = y + 50. Pixel corner (10, 20)
// therefore lands on (120, 70), and the margin of 4 takes the bounds to (124, 74).
TEST_F(PictureTest, TheCornersFollowTheTransformAndTheBoundsAreGrownByFour) {
  GObj* object = FreePicture(Entry(10, 20, kOpaqueRed), {2, 0, 100, 0, 1, 50});
  EXPECT_TRUE(SamePoints(CornersOf(object), {{100, 50}, {120, 50}, {120, 70}, {100, 70}}));
  EXPECT_EQ(object->defined, 1);
  EXPECT_EQ(object->bounds, (Rect16{96, 46, 124, 74}));
}

// The limit itself is still allowed: 29990 + 10 = 30000 is defined and 30000.5 is not, and the
// same holds at -30000 on the left.
TEST_F(PictureTest, APictureReachingBeyondThirtyThousandIsUndefined) {
  struct Case {
    double left;
    int defined;
  } cases[] = {{29990, 1}, {29990.5, 0}, {-30000, 1}, {-30000.5, 0}};
  for (const Case& c : cases) {
    // 10 pixels wide: the right edge at left + 10.
    GObj* object = FreePicture(Entry(10, 10, kOpaqueRed), {1, 0, c.left, 0, 1, 0});
    EXPECT_EQ(object->defined, c.defined) << "left " << c.left;
    DestroyObject(object, true, true);
  }
}

// Ten rows at a scale of 0.01 are 0.1 high: a height need not be exactly zero to count as flat.
TEST_F(PictureTest, AFlatPictureIsUndefined) {
  GObj* object = FreePicture(Entry(10, 10, kOpaqueRed), {1, 0, 0, 0, 0.01, 0});
  EXPECT_EQ(object->defined, 0);
}

// The corner sits on the point rounded to whole units, (40.4, 60.6) giving (40, 61), while the
// size stays the 30 x 20 of the entry.
TEST_F(PictureTest, ARowNinetySixPictureHangsByItsTopLeftAtItsDisplaySize) {
  GObj* p = Point(40.4, 60.6);
  GObj* object = HungPicture(kPictureOnPointRow, {p}, Entry(30, 20, kOpaqueRed));
  EXPECT_TRUE(SamePoints(CornersOf(object), {{40, 61}, {70, 61}, {70, 81}, {40, 81}}));
  EXPECT_EQ(PictureOf(object)->anchored, 1);
  Drag(p, 100, 100);
  EXPECT_TRUE(SamePoint(PictureOf(object)->corners[0], {100, 100}));
}

TEST_F(PictureTest, ARowNinetySevenPictureIsCentredScaledAndTurned) {
  GObj* p = Point(100, 100);
  // x scale, y scale, angle: twice as wide, turned a quarter.
  const double params[3] = {2.0, 1.0, std::acos(-1.0) / 2};
  ListHandle list = 0;
  // The creation block is a list of words, so the three doubles are copied in as raw bytes, in the
  // order scale x, scale y, angle.
  ASSERT_TRUE(PointerList_Alloc(ListWordsForBytes(sizeof params), &list, false));
  std::memcpy(PointerList_Data(list), params, sizeof params);
  GObj* object = HungPicture(kPictureScaledRow, {p}, Entry(10, 4, kOpaqueRed), list);
  ASSERT_NE(object, nullptr);
  const PictureObject* picture = PictureOf(object);
  // 20 x 4 about (100, 100), turned: the top-left corner (-10, -2) from the
  // centre goes to (2, -10).
  const std::vector<PointD> expected = {{102, 90}, {102, 110}, {98, 110}, {98, 90}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(picture->corners[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(picture->corners[i].y, expected[i].y, 1e-9) << i;
  }
  // The corner keeps its offset of (2, -10) from the point, so (50, 60) gives (52, 50); scale and
  // angle survive the drag.
  Drag(p, 50, 60);
  EXPECT_NEAR(PictureOf(object)->corners[0].x, 52, 1e-9);
  EXPECT_NEAR(PictureOf(object)->corners[0].y, 50, 1e-9);
}

// The points may be any two opposite corners: here the first is the bottom right, yet the picture
// is not mirrored. Its 8 x 6 pixels are stretched to 40 x 60, a scale of 5 across and 10 down.
TEST_F(PictureTest, ARowNinetyEightPictureFillsTheRectangleOfItsPoints) {
  GObj* a = Point(50, 80);
  GObj* b = Point(10, 20);
  GObj* object = HungPicture(kPictureTwoPointsRow, {a, b}, Entry(8, 6, kOpaqueRed));
  EXPECT_TRUE(SamePoints(CornersOf(object), {{10, 20}, {50, 20}, {50, 80}, {10, 80}}));
  EXPECT_EQ(PictureOf(object)->displayWidth, 40);
  const double before[6] = {PictureOf(object)->transform[0], PictureOf(object)->transform[1],
                            PictureOf(object)->transform[2], PictureOf(object)->transform[3],
                            PictureOf(object)->transform[4], PictureOf(object)->transform[5]};
  // Both points on one vertical: undefined, and the transform stays.
  Drag(a, 10, 90);
  EXPECT_EQ(object->defined, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PictureOf(object)->transform[i], before[i]) << i;
}

// The fourth corner completes the parallelogram as P1 + P2 - P3: (0 + 40 - 10, 0 + 30 - 30) = (30,
// 0).
TEST_F(PictureTest, ARowNinetyNinePictureIsSpannedByThreePoints) {
  GObj* p1 = Point(0, 0);
  GObj* p2 = Point(40, 30);
  GObj* p3 = Point(10, 30);
  GObj* object = HungPicture(kPictureThreePointsRow, {p1, p2, p3}, Entry(4, 3, kOpaqueRed));
  // Top-left on P1, bottom-right on P2, bottom-left on P3: sheared.
  EXPECT_TRUE(SamePoints(CornersOf(object), {{0, 0}, {30, 0}, {40, 30}, {10, 30}}));
  Drag(p3, 0, 0);
  EXPECT_EQ(object->defined, 0) << "first and third points coincide";
}

// A transformation maps the picture's corners as it maps points: each
// corner of the image lies where the image of a point at the source's corner
// lies, under the same construction.
TEST_F(PictureTest, AnImageUnderEachTransformationHasTheCornersPointsWouldHave) {
  GObj* source = FreePicture(Entry(10, 5, kOpaqueRed), {1, 0, 20, 0, 1, 30});
  GObj* centre = Point(3, -4);
  GObj* mirror = Make(kLineRow, {Point(0, 0), Point(10, 30)});
  TransformBlock quarter;
  quarter.angle.sin = -1;
  quarter.angle.cos = 0;
  TransformBlock slanted;
  slanted.angle.sin = 0.6;
  slanted.angle.cos = 0.8;
  TransformBlock twice;
  twice.ratio = 2;
  // This one point is dragged to each corner of the source in turn and then sent through the same
  // construction, so the point kinds supply the expected values and no corner is worked out by
  // hand.
  GObj* from = Point(0, 0);
  GObj* ratio = Value(-1.5);
  struct Case {
    const char* name;
    std::function<GObj*(GObj*)> image;
  };
  const Case cases[] = {
      {"rotation by a quarter turn",
       [&](GObj* o) {
         return MakeTransformed(kFixedRotationRow, {o, centre}, quarter);
       }},
      {"rotation by a slanted angle",
       [&](GObj* o) {
         return MakeTransformed(kFixedRotationRow, {o, centre}, slanted);
       }},
      {"dilation by a fixed ratio",
       [&](GObj* o) {
         return MakeTransformed(37, {o, centre}, twice);
       }},
      {"dilation by a marked ratio",
       [&](GObj* o) {
         return Make(40, {o, centre, ratio});
       }},
      {"reflection",
       [&](GObj* o) {
         return Make(kReflectionRow, {o, mirror});
       }},
  };
  for (const Case& c : cases) {
    GObj* image = c.image(source);
    ASSERT_NE(image, nullptr) << c.name;
    ASSERT_EQ(image->kind, kPictureKind) << c.name;
    const PictureObject* picture = PictureOf(image);
    for (int i = 0; i < 4; ++i) {
      Drag(from, PictureOf(source)->corners[i].x, PictureOf(source)->corners[i].y);
      GObj* mapped = c.image(from);
      EXPECT_NEAR(picture->corners[i].x, At(mapped).x, 1e-9) << c.name << " corner " << i;
      EXPECT_NEAR(picture->corners[i].y, At(mapped).y, 1e-9) << c.name << " corner " << i;
    }
    EXPECT_EQ(picture->pictureHandle, PictureOf(source)->pictureHandle) << c.name << " shares the pixels";
    EXPECT_EQ(picture->pixelWidth, 10) << c.name;
    EXPECT_EQ(image->defined, 1) << c.name;
  }
  // One reference for the source and one for each of the five images: sharing pixels still means
  // holding a reference of one's own.
  EXPECT_EQ(SharedDataTable_RefCount(table_, PictureOf(source)->pictureHandle), 1 + 5);
}

TEST_F(PictureTest, ATransparentPixelIsNotHitButOneNextToAnOpaquePixelIs) {
  // 5 x 5, transparent but for the centre pixel (2, 2), at 10x scale.
  std::vector<uint32_t> pixels(25, 0x00FFFFFF);
  pixels[12] = 0x10000000;  // alpha 16: the least that counts
  GObj* object = FreePicture(EntryOf(5, 5, pixels), {10, 0, 0, 0, 10, 0});
  // A neighbour (x, y) reads pixel trunc(x / 10 + 0.5), trunc(y / 10 + 0.5).
  EXPECT_EQ(HitTest(object, 20, 20), 1) << "over the opaque pixel";
  // Here 5 / 10 + 0.5 = 1, so pixel (1, 1) is read, and the neighbour at 6 gives 1.1, still pixel
  // 1. At y = 14 the neighbour 15 gives exactly 2.0 and reaches the opaque row, while from y = 13
  // the neighbour 14 gives 1.9 and does not.
  EXPECT_EQ(HitTest(object, 5, 5), 0) << "over a transparent one";
  EXPECT_EQ(HitTest(object, 20, 14), 1) << "its lower neighbour (20, 15) reads row 2";
  EXPECT_EQ(HitTest(object, 20, 13), 0) << "no neighbour reaches row 2";
  EXPECT_EQ(HitTest(object, 14, 20), 1) << "its right neighbour (15, 20) reads column 2";
  EXPECT_EQ(HitTest(object, 13, 20), 0);
  pixels[12] = 0x0F000000;
  GObj* faint = FreePicture(EntryOf(5, 5, pixels), {10, 0, 0, 0, 10, 0});
  EXPECT_EQ(HitTest(faint, 20, 20), 0) << "alpha 15 is transparent to the pointer";
}

TEST_F(PictureTest, APictureWithoutPixelsIsNeverHit) {
  GObj* object = FreePicture(0, {1, 0, 0, 0, 1, 0});
  // With no entry there is no size either. Setting one by hand puts (5, 5) well inside the
  // outline, so the missing pixels alone can explain the miss.
  PictureOf(object)->pixelWidth = 10;
  PictureOf(object)->pixelHeight = 10;
  Picture_RefreshGeometry(PictureOf(object));
  EXPECT_EQ(HitTest(object, 5, 5), 0);
}

TEST_F(PictureTest, TheRectangleTestMeetsTheOutlineOnly) {
  GObj* object = FreePicture(Entry(100, 100, kOpaqueRed), {1, 0, 0, 0, 1, 0});
  EXPECT_EQ(MeetsRect(object, {-5, 40, 5, 60}), 1) << "across the left edge";
  EXPECT_EQ(MeetsRect(object, {95, 95, 120, 120}), 1) << "over a corner";
  EXPECT_EQ(MeetsRect(object, {40, 40, 60, 60}), 0) << "inside, away from the edges";
  EXPECT_EQ(MeetsRect(object, {200, 200, 210, 210}), 0);
}

TEST_F(PictureTest, EqualPicturesShareOneEntryAndAUniqueOneStaysApart) {
  const int32_t a = Entry(3, 3, kOpaqueRed);
  const int32_t b = Entry(3, 3, kOpaqueRed);
  const int32_t c = Entry(3, 3, kOpaqueRed, true);
  const int32_t d = Entry(3, 3, 0xFF00FF00);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a, d);
  EXPECT_EQ(SharedDataTable_RefCount(table_, a), 2);
  // The first two handles are the same number, so that entry is released twice, once for each time
  // it was interned.
  for (int32_t h : {a, b, c, d}) PictureTable_Release(h);
  EXPECT_EQ(PictureTable_Get(a), nullptr);
  EXPECT_EQ(FakePictureLayer::live, livePictures_);
}

TEST_F(PictureTest, DeletingTheLastPictureObjectFreesItsPixels) {
  const int32_t handle = Entry(4, 4, kOpaqueRed);
  GObj* first = FreePicture(handle, {1, 0, 0, 0, 1, 0});
  // Each free picture takes over one reference. The one that came with the new entry goes to the
  // first object, so the second needs another; without it the first removal would free pixels
  // still on show.
  PictureTable_AddRef(handle);
  GObj* second = FreePicture(handle, {1, 0, 50, 0, 1, 0});
  EXPECT_EQ(SharedDataTable_RefCount(table_, handle), 2);
  DestroyObject(first, true, true);
  EXPECT_NE(PictureTable_Get(handle), nullptr);
  DestroyObject(second, true, true);
  EXPECT_EQ(PictureTable_Get(handle), nullptr);
}

TEST_F(PictureTest, ACroppedPictureShowsThePartInsideThePolygonInItsOwnPixels) {
  // 10 x 10 with a distinct colour per pixel, shown at twice its size from (100, 100).
  std::vector<uint32_t> pixels(100);
  // Each pixel carries its own index in the low bits, so a colour read from the crop tells which
  // source pixel it came from.
  for (uint32_t i = 0; i < 100; ++i) pixels[i] = 0xFF000000 | i;
  GObj* source = FreePicture(EntryOf(10, 10, pixels), {2, 0, 100, 0, 2, 100});
  // A triangle over source pixels (2..6, 4..8).
  GObj* polygon = Make(kPolygonRow, {Point(104, 108), Point(112, 108), Point(104, 116)});
  ASSERT_NE(polygon, nullptr);
  GObj* crop = Make(kCroppedPictureRow, {source, polygon});
  ASSERT_NE(crop, nullptr);
  ASSERT_EQ(crop->defined, 1);
  const PictureObject* picture = PictureOf(crop);
  EXPECT_NE(picture->pictureHandle, PictureOf(source)->pictureHandle) << "a crop has pixels of its own";
  EXPECT_EQ(picture->pixelWidth, 4);
  EXPECT_EQ(picture->pixelHeight, 4);
  EXPECT_TRUE(SamePoint(picture->corners[0], {104, 108})) << "placed where the part lay";
  const PictureData* data = PictureTable_Get(picture->pictureHandle);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->image->pixels[0], 0xFF000000 | 42u) << "source pixel (2, 4)";
  EXPECT_EQ(picture->anchored, 0);
  const int32_t changes = picture->changeCount;
  size_t count = 0;
  // Moving the second vertex to x = 114 puts the right edge at source pixel (114 - 100) / 2 = 7,
  // so the crop grows from 4 to 5 pixels across.
  Drag(ParentsOf(polygon, &count)[1], 114, 108);
  EXPECT_GT(PictureOf(crop)->changeCount, changes) << "a new crop is new pixels";
  EXPECT_EQ(PictureOf(crop)->pixelWidth, 5);
}

// The crop is still made, only undefined, so it can remain in the sketch as an object while there
// is nothing to show.
TEST_F(PictureTest, ACropOfAPolygonAwayFromThePictureIsUndefined) {
  GObj* source = FreePicture(Entry(10, 10, kOpaqueRed), {1, 0, 0, 0, 1, 0});
  GObj* polygon = Make(kPolygonRow, {Point(500, 500), Point(520, 500), Point(500, 520)});
  GObj* crop = Make(kCroppedPictureRow, {source, polygon});
  ASSERT_NE(crop, nullptr);
  EXPECT_EQ(crop->defined, 0);
}

// The search climbs through as many derivations as there are, here two, gives a free picture back
// as its own source, and yields null for an object that is no picture.
TEST_F(PictureTest, TheSourceOfADerivedPictureIsFoundThroughItsParents) {
  GObj* source = FreePicture(Entry(10, 5, kOpaqueRed), {1, 0, 20, 0, 1, 30});
  GObj* centre = Point(0, 0);
  GObj* turned = MakeTransformed(kFixedRotationRow, {source, centre}, Turn());
  GObj* twice = MakeTransformed(kFixedRotationRow, {turned, centre}, Turn());
  EXPECT_EQ(Picture_FindSource(twice), source);
  EXPECT_EQ(Picture_FindSource(source), source);
  EXPECT_EQ(Picture_FindSource(centre), nullptr);
}

// An image takes the anchored mark from its source: it is 1 below a picture hung on a point and 0
// below a free one.
TEST_F(PictureTest, AnImageOfAHungPictureIsAnchored) {
  GObj* p = Point(0, 0);
  GObj* hung = HungPicture(kPictureOnPointRow, {p}, Entry(4, 4, kOpaqueRed));
  GObj* free = FreePicture(Entry(4, 4, 0xFF0000FF), {1, 0, 0, 0, 1, 0});
  GObj* centre = Point(50, 50);
  GObj* hungImage = MakeTransformed(kFixedRotationRow, {hung, centre}, Turn());
  GObj* freeImage = MakeTransformed(kFixedRotationRow, {free, centre}, Turn());
  EXPECT_EQ(PictureOf(hungImage)->anchored, 1);
  EXPECT_EQ(PictureOf(freeImage)->anchored, 0);
}

TEST_F(PictureTest, TheStyleTraitsOfDrawingsIncludeTheirColour) {
  GObj* picture = FreePicture(Entry(2, 2, kOpaqueRed), {1, 0, 0, 0, 1, 0});
  EXPECT_EQ(Picture_StyleTraits(picture), style_trait::kOpacity);
  picture->genus = kDrawingGenus;
  EXPECT_EQ(Picture_StyleTraits(picture), style_trait::kOpacity | style_trait::kColor);
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

// The origin is the corner of the bounds, not of the picture: (10, 20) less the margin is (6, 16).
// Setting it works the other way, so asking for (100, 50) puts the picture's corner at (104, 54).
TEST_F(PictureTest, APictureIsPlacedByTheTopLeftOfItsBounds) {
  GObj* object = FreePicture(Entry(10, 10, 0xFF000000), {1, 0, 10, 0, 1, 20});
  KindObjectServices kinds;
  PointD origin;
  ASSERT_TRUE(kinds.PictureOrigin(object, origin));
  EXPECT_TRUE(SamePoint(origin, {6, 16})) << "the bounds carry a margin of 4";
  kinds.SetPictureOrigin(object, {100, 50});
  EXPECT_EQ(object->bounds.left, 100);
  EXPECT_EQ(object->bounds.top, 50);
  EXPECT_TRUE(SamePoint(PictureOf(object)->corners[0], {104, 54}));
  EXPECT_FALSE(kinds.PictureOrigin(Point(1, 1), origin));
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

// The loader is a plain function pointer with no room for data of its own, so the record and the
// switch are static. They outlive a test, and the test using them has to reset both first.
struct IconLoads {
  static inline std::vector<std::string> asked;
  static inline bool fail = false;
  static PictureImage* Load(const char* name) {
    asked.emplace_back(name);
    return fail ? nullptr : FakePictureLayer::Make(4, 4, 0xFF000000);
  }
};

// A failed load is not remembered, so the next request asks the loader again; a successful one is
// kept. Three requests thus leave two names in the record, and the third returns the same pointer
// as the second.
TEST_F(PictureTest, ABuiltInPictureLoadsOnFirstUseAndAgainAfterAFailure) {
  IconLoads::asked.clear();
  IconLoads::fail = true;
  SetPictureIconLoader(&IconLoads::Load);
  EXPECT_EQ(PictureRegistry_Get(3), nullptr);
  IconLoads::fail = false;
  PictureData* up = PictureRegistry_Get(3);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(PictureRegistry_Get(3), up);
  EXPECT_EQ(IconLoads::asked,
            (std::vector<std::string>{"IDR_PICICONRES_param_flick_up", "IDR_PICICONRES_param_flick_up"}));
  EXPECT_EQ(PictureRegistry_Get(5), nullptr);
  EXPECT_EQ(PictureRegistry_Get(-1), nullptr);
  PictureRegistry_Free();
  EXPECT_EQ(FakePictureLayer::live, livePictures_) << "the registry's picture is freed";
  SetPictureIconLoader(nullptr);
  // With the registry emptied and no loader set, an index that worked before gives null, which
  // shows that nothing of the first load was kept.
  EXPECT_EQ(PictureRegistry_Get(3), nullptr);
}

}  // namespace
}  // namespace vgp::testing
