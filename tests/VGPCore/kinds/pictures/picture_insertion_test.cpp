// Pictures entering a sketch: the row chosen by the selected points, where a
// free picture lands, the genus of its origin, blank drawings refused, one
// undo step; replacing the picture of an object, and recolouring drawings.

#include <gtest/gtest.h>

#include <string>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_fixture.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"

namespace vgp::testing {
namespace {

// Drives pictures into a sketch and follows what the insertion leaves behind. A source holding an
// image and an origin code, or the clipboard of the recording host when there is no source, goes
// through the insertion, which picks the row from the selection and the genus from the code, makes
// one object and records one undo step. Replacement and recolouring then work on an object made
// that way. The pixels sit in the shared picture table, where both objects and undo steps hold
// them, so several tests look a handle up again after an undo or after the history is cleared.
constexpr uint32_t kOpaqueRed = 0xFFFF0000;
constexpr uint32_t kOpaqueBlue = 0xFF0000FF;

class PictureInsertionTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    ASSERT_NE(sketch_, nullptr);
  }
  // The key is set through a free function and not kept in the fixture, so it is withdrawn here
  // lest a later test paste with it.
  void TearDown() override {
    SetPastePictureColorKey(nullptr);
    PictureTest::TearDown();
  }
  // A picture the caller holds, of one colour.
  static PictureSource Held(int32_t w, int32_t h, uint32_t fill, int32_t origin = kPictureOriginCode) {
    // The caller owns this image until an insertion or replacement takes it; the insertion sets
    // the source's image to null, even when it refuses the picture.
    return PictureSource{FakePictureLayer::Make(w, h, fill), origin};
  }
  size_t ObjectCount() const {
    size_t n = 0;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) ++n;
    return n;
  }
  GObj* Newest() const { return sketch_->lastObject; }
  static std::vector<GObj*> ParentsOfObject(GObj* object) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    return {parents, parents + count};
  }

  ScopedRecordingHost host_;
};

TEST_F(PictureInsertionTest, TheSelectedPointsChooseTheRowAndAnythingElseGivesAFreePicture) {
  GObj* a = Point(10, 10);
  GObj* b = Point(110, 60);
  GObj* c = Point(10, 90);
  GObj* d = Point(50, 50);
  GObj* value = Value(3);
  struct Case {
    const char* name;
    std::vector<GObj*> selected;
    int32_t row;
    size_t parents;
  } cases[] = {
      {"nothing", {}, kPictureFreeRow, 0},
      {"one point", {a}, kPictureScaledRow, 1},
      {"two points", {a, b}, kPictureTwoPointsRow, 2},
      {"three points", {a, b, c}, kPictureThreePointsRow, 3},
      {"four points", {a, b, c, d}, kPictureFreeRow, 0},
      {"a point and a value", {a, value}, kPictureFreeRow, 0},
  };
  for (const Case& k : cases) {
    // The insertion before this one left its own picture selected, and a selection holding
    // anything but points would give a free picture whatever the case adds.
    Selection_Clear();
    for (GObj* o : k.selected) Selection_Add(o);
    PictureSource source = Held(20, 10, kOpaqueRed);
    ASSERT_EQ(Picture_Insert(true, nullptr, &source, kPlaceOnSelection), 1) << k.name;
    EXPECT_EQ(source.image, nullptr) << k.name;
    GObj* made = Newest();
    EXPECT_EQ(made->kind, kPictureKind) << k.name;
    EXPECT_EQ(made->constraint, k.row) << k.name;
    const std::vector<GObj*> parents = ParentsOfObject(made);
    ASSERT_EQ(parents.size(), k.parents) << k.name;
    // The parents keep the order in which the points were selected.
    for (size_t i = 0; i < parents.size(); ++i) EXPECT_EQ(parents[i], k.selected[i]) << k.name;
    // The new picture alone is selected.
    EXPECT_EQ(sketch_->selectionHead, made) << k.name;
    EXPECT_EQ(made->nextSelected, nullptr) << k.name;
  }
}

// Centring takes half the size off the position: 200 - 30 / 2 = 185 and 100 - 10 / 2 = 95. The
// other two placements put the top-left corner on the position itself.
TEST_F(PictureInsertionTest, AFreePictureLandsCentredAtItsCornerOrBesideTheDefaultPosition) {
  const SketchPoint at{200, 100};
  struct Case {
    int32_t placement;
    const SketchPoint* position;
    SketchPoint corner;
  } cases[] = {
      {kPlaceCentred, &at, {185, 95}},
      {kPlaceTopLeft, &at, {200, 100}},
      {kPlaceInkLayer, &at, {200, 100}},
  };
  for (const Case& k : cases) {
    PictureSource source = Held(30, 10, kOpaqueRed);
    ASSERT_EQ(Picture_Insert(false, k.position, &source, k.placement), 1);
    const PictureObject* picture = PictureOf(Newest());
    EXPECT_TRUE(SamePoints(CornersOf(Newest()), {{double(k.corner.x), double(k.corner.y)},
                                                 {k.corner.x + 30.0, double(k.corner.y)},
                                                 {k.corner.x + 30.0, k.corner.y + 10.0},
                                                 {double(k.corner.x), k.corner.y + 10.0}}))
        << "placement " << k.placement;
    EXPECT_EQ(picture->displayWidth, 30);
    EXPECT_EQ(picture->pixelHeight, 10);
    EXPECT_EQ(Newest()->defined, 1);
  }
  // Without points the default place is shifted by 4 both ways.
  Selection_Clear();
  PictureSource source = Held(30, 10, kOpaqueRed);
  ASSERT_EQ(Picture_Insert(false, nullptr, &source, kPlaceOnSelection), 1);
  // Asked for after the insertion, so the check also relies on the insertion leaving the default
  // position where it was.
  const SketchPoint place = DefaultPositionForKind(kPictureKind);
  EXPECT_TRUE(SamePoint(PictureOf(Newest())->corners[0], {place.x + 4.0, place.y + 4.0}));
}

// Of the codes tried, 98 alone gives a drawing; zero, a negative code and the rest fall back to
// the picture genus.
TEST_F(PictureInsertionTest, TheGenusComesFromTheOriginCode) {
  struct Case {
    int32_t code;
    int32_t genus;
  } cases[] = {{78, kPictureGenus},  {98, kDrawingGenus}, {100, kPictureGenus},
               {250, kPictureGenus}, {-1, kPictureGenus}, {0, kPictureGenus}};
  for (const Case& k : cases) EXPECT_EQ(Picture_GenusFromCode(k.code), k.genus) << "code " << k.code;
}

TEST_F(PictureInsertionTest, OneInsertIsOneUndoStepThatUndoTakesBackWhole) {
  PictureSource source = Held(20, 10, kOpaqueRed);
  const size_t before = ObjectCount();
  ASSERT_EQ(Picture_Insert(false, nullptr, &source, kPlaceOnSelection), 1);
  GObj* made = Newest();
  EXPECT_EQ(ObjectCount(), before + 1);
  UndoRecord* record = nullptr;
  ASSERT_EQ(GetUndoRecord(&record, true), 0);
  EXPECT_EQ(record->older, nullptr) << "one step";
  EXPECT_EQ(record->displayCode, 2 * kPictureGenus - 2);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(ObjectCount(), before);
  ASSERT_EQ(UndoOrRedo(false), 0);
  // Redo brings back the same object at the same address, not a rebuilt one, and the next check
  // shows that its table entry outlived the undo.
  EXPECT_EQ(Newest(), made);
  EXPECT_NE(PictureTable_Get(PictureOf(made)->pictureHandle), nullptr);
}

TEST_F(PictureInsertionTest, ABlankDrawingIsRefusedAndLeavesNoTrace) {
  const int32_t live = FakePictureLayer::live;
  // Alpha 127 throughout is one short of what counts as drawn, so the white in these pixels does
  // not save the drawing. The live count was read before this image was made, so it must come back
  // to that number.
  PictureSource blank = Held(20, 10, 0x7FFFFFFF, kDrawingOriginCode);
  EXPECT_EQ(Picture_Insert(false, nullptr, &blank, kPlaceOnSelection), 0);
  EXPECT_EQ(blank.image, nullptr);
  EXPECT_EQ(FakePictureLayer::live, live) << "the refused drawing is freed";
  EXPECT_EQ(sketch_->firstObject, nullptr);
  UndoRecord* record = nullptr;
  EXPECT_EQ(GetUndoRecord(&record, true), kNothingToUndo);
  // One pixel of alpha 128 is enough.
  PictureSource drawn = Held(20, 10, 0, kDrawingOriginCode);
  drawn.image->pixels[57] = 0x80000000;
  ASSERT_EQ(Picture_Insert(false, nullptr, &drawn, kPlaceOnSelection), 1);
  EXPECT_EQ(Newest()->genus, kDrawingGenus);
}

TEST_F(PictureInsertionTest, WithoutASourceTheClipboardIsReadWithThePasteOptionsWhenAsked) {
  EXPECT_EQ(Picture_Insert(true, nullptr, nullptr, kPlaceOnSelection), 0) << "an empty clipboard";
  // Each read makes a new image, because an insertion takes the one it is given and this test
  // inserts from the clipboard twice.
  host_.clipboardPicture = [] { return FakePictureLayer::Make(8, 6, kOpaqueBlue); };
  host_.clipboardPictureOrigin = kDrawingOriginCode;
  const uint32_t key = 0x00FFFFFF;
  SetPastePictureColorKey(&key);
  ASSERT_EQ(Picture_Insert(true, nullptr, nullptr, kPlaceOnSelection), 1);
  EXPECT_EQ(host_.lastPasteColorKey, 0x00FFFFFF);
  EXPECT_EQ(Newest()->genus, kDrawingGenus);
  EXPECT_EQ(PictureOf(Newest())->pixelWidth, 8);
  ASSERT_EQ(Picture_Insert(false, nullptr, nullptr, kPlaceOnSelection), 1);
  EXPECT_EQ(host_.lastPasteColorKey, -1) << "no options without the flag";
}

TEST_F(PictureInsertionTest, TheSamePixelsTwiceBeepAndAddNoStep) {
  PictureSource first = Held(20, 10, kOpaqueRed);
  ASSERT_EQ(Picture_Insert(false, nullptr, &first, kPlaceOnSelection), 1);
  GObj* target = Newest();
  UndoRecord* before = nullptr;
  ASSERT_EQ(GetUndoRecord(&before, true), 0);
  // Equal content in a separate image: the comparison must go by pixels, not by address. The
  // refused image must still be freed, or the live count at tear-down would be off by one.
  PictureSource again = Held(20, 10, kOpaqueRed);
  EXPECT_EQ(Picture_ReplaceFromSource(false, target, &again), 0);
  EXPECT_EQ(platform_.beeps.size(), 1u);
  UndoRecord* after = nullptr;
  ASSERT_EQ(GetUndoRecord(&after, true), 0);
  EXPECT_EQ(after, before);
}

// The replacement changes the object in place, which is why one picture pointer serves through the
// undo and the redo. The old entry stays in the table as long as the undo step refers to it; with
// the object showing the new pixels again, clearing the history drops that last reference.
TEST_F(PictureInsertionTest, AReplacementSwapsPixelsSizeAndGenusAndUndoesExactly) {
  PictureSource first = Held(20, 10, kOpaqueRed);
  ASSERT_EQ(Picture_Insert(false, nullptr, &first, kPlaceOnSelection), 1);
  GObj* target = Newest();
  PictureObject* picture = PictureOf(target);
  const int32_t oldHandle = picture->pictureHandle;
  PictureSource drawing = Held(40, 30, kOpaqueBlue, kDrawingOriginCode);
  ASSERT_EQ(Picture_ReplaceFromSource(false, target, &drawing), 1);
  const int32_t newHandle = picture->pictureHandle;
  EXPECT_NE(newHandle, oldHandle);
  EXPECT_EQ(target->genus, kDrawingGenus);
  EXPECT_EQ(picture->pixelWidth, 40);
  EXPECT_EQ(picture->displayHeight, 30);
  EXPECT_NE(PictureTable_Get(oldHandle), nullptr) << "the undo step keeps the old pixels";
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(picture->pictureHandle, oldHandle);
  EXPECT_EQ(target->genus, kPictureGenus);
  EXPECT_EQ(picture->pixelWidth, 20);
  EXPECT_EQ(picture->displayHeight, 10);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(picture->pictureHandle, newHandle);
  // Clearing the history frees the pixels no object shows.
  ClearUndoHistory(sketch_);
  EXPECT_EQ(PictureTable_Get(oldHandle), nullptr);
}

// A point has no picture to replace, so the call inserts instead, with the target as the sole
// parent, although the point was not selected.
TEST_F(PictureInsertionTest, ReplacingAtAPointHangsANewPictureOnIt) {
  GObj* p = Point(50, 40);
  PictureSource source = Held(20, 10, kOpaqueRed);
  ASSERT_EQ(Picture_ReplaceFromSource(false, p, &source), 1);
  EXPECT_EQ(Newest()->constraint, kPictureScaledRow);
  EXPECT_EQ(ParentsOfObject(Newest()), std::vector<GObj*>{p});
}

TEST_F(PictureInsertionTest, RecolouringReachesTheDerivedPicturesAndKeepsAlpha) {
  PictureSource source = Held(2, 1, 0, kDrawingOriginCode);
  // Alpha 0x80 is 128, just enough for the drawing not to be refused as blank. The second pixel is
  // fully transparent and must come out of the recolouring unchanged.
  source.image->pixels = {0x80102030, 0};
  ASSERT_EQ(Picture_Insert(false, nullptr, &source, kPlaceOnSelection), 1);
  GObj* drawing = Newest();
  GObj* centre = Point(0, 0);
  TransformBlock turn;
  turn.angle.sin = 0.6;
  turn.angle.cos = 0.8;
  GObj* image = MakeTransformed(kFixedRotationRow, {drawing, centre}, turn);
  ASSERT_EQ(PictureOf(image)->pictureHandle, PictureOf(drawing)->pictureHandle);
  // Colours hold red in the low byte.
  ASSERT_EQ(Picture_Recolour(image, 0x00332211), 1);
  // Read after the recolouring, since the new colours may sit under another handle; what matters
  // is that source and image still share one.
  const int32_t handle = PictureOf(drawing)->pictureHandle;
  EXPECT_EQ(PictureOf(image)->pictureHandle, handle);
  EXPECT_EQ(drawing->color, 0x00332211u);
  EXPECT_EQ(image->color, 0x00332211u);
  // The colour 0x00332211 has red 0x11, green 0x22 and blue 0x33, while a pixel holds alpha, red,
  // green, blue from the top byte down. So 0x80102030 becomes 0x80112233: new colour, old alpha.
  EXPECT_EQ(PictureTable_Get(handle)->image->pixels, (std::vector<uint32_t>{0x80112233, 0}));
}

}  // namespace
}  // namespace vgp::testing
