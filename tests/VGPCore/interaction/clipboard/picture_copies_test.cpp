// Pictures copied together with other objects, by every way the program
// copies objects (copy and paste, a custom tool, the tool read back from its
// stored form, a page duplicated): each copy shows the pixels of its
// original, at the original's size and turn, moved only as its points moved.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/clipboard/paste_placement.h"
#include "VGPCore/interaction/commands/command_fixture.h"
#include "VGPCore/interaction/custom_tools/tool_apply.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/document_options/page_operations.h"
#include "VGPCore/kinds/pictures/picture_fixture.h"

namespace vgp::testing {
namespace {

// Builds small scenes of pictures, standing free or hung on points, sends them through one way of
// copying, and compares what the copies would draw with what the originals draw. The scene list is
// shared by the tests: a builder returns the originals, CopyAndPaste, ApplyAsTool or a page
// duplication yields the new objects, and ExpectDrawnAsOriginals pairs the pictures of both sides.
// The scenes take their pixels from a single picture entry held by the fixture. Builders work in
// the current sketch, so code that makes another sketch current has to put sketch_ back before
// later steps build or clean up.
constexpr int32_t kCopyCommand = 54;
constexpr int32_t kPasteCommand = 55;
constexpr int32_t kTranslateByTwoPointsRow = 20;

// What decides how a picture object draws: its pixels, its size, where its
// pixel rectangle lies (the linear part and the place of its origin).
struct Look {
  int32_t row = 0;
  int32_t defined = 0;
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  double linear[4] = {};
  PointD origin{};
};

// Takes the values out by copy, so a Look still describes the object as it was after a later
// command has changed it. The merge scene relies on this.
Look LookOf(const GObj* object) {
  const PictureObject* picture = PictureOf(object);
  Look look;
  look.row = object->constraint;
  look.defined = object->defined;
  look.width = picture->pixelWidth;
  look.height = picture->pixelHeight;
  // A handle without an entry, or an entry without an image, leaves the pixels empty instead of
  // failing here; the comparison rejects an original in that state.
  if (const PictureData* data = PictureTable_Get(picture->pictureHandle); data && data->image) {
    look.pixels = data->image->pixels;
  }
  // The transform is two rows of three numbers: indices 2 and 5 hold the translation, the other
  // four the linear part. For Free(120, 40) it is {2, 0, 120, 0, 2, 40}, which gives linear {2, 0,
  // 0, 2} and origin (120, 40).
  const double* m = picture->transform;
  look.linear[0] = m[0];
  look.linear[1] = m[1];
  look.linear[2] = m[3];
  look.linear[3] = m[4];
  look.origin = PointD{m[2], m[5]};
  return look;
}

std::vector<GObj*> PicturesIn(const std::vector<GObj*>& objects) {
  std::vector<GObj*> out;
  for (GObj* o : objects) {
    if (o->kind == kPictureKind) out.push_back(o);
  }
  return out;
}

// Keeps the order of its input. The paste test matches the first original point with the first
// pasted one, and the tool test selects its givens in this order.
std::vector<GObj*> FreePointsIn(const std::vector<GObj*>& objects) {
  std::vector<GObj*> out;
  for (GObj* o : objects) {
    if (o->kind == kPointKind && o->constraint == kFreeRow) out.push_back(o);
  }
  return out;
}

// The copies draw as their originals moved by the shift: the pictures are
// paired in construction order within each row.
void ExpectDrawnAsOriginals(const std::vector<GObj*>& originals, const std::vector<GObj*>& copies, PointD shift) {
  // A failed ASSERT leaves this function only; the caller goes on, with the failure recorded.
  ASSERT_EQ(copies.size(), originals.size());
  std::vector<bool> used(copies.size(), false);
  for (GObj* original : originals) {
    const Look want = LookOf(original);
    // Without this check an original with no pixels would match a copy with no pixels, and the
    // comparison would pass without proving anything.
    ASSERT_FALSE(want.pixels.empty()) << "row " << want.row << ": the original shows pixels";
    // Takes the first copy not yet used whose row matches. Two originals of the same row therefore
    // get two different copies, in list order, so both lists must be in construction order.
    size_t at = 0;
    while (at < copies.size() && (used[at] || copies[at]->constraint != original->constraint)) ++at;
    ASSERT_LT(at, copies.size()) << "no copy of the picture of row " << want.row;
    used[at] = true;
    const Look got = LookOf(copies[at]);
    SCOPED_TRACE("row " + std::to_string(want.row));
    EXPECT_EQ(got.defined, want.defined);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.pixels, want.pixels) << "the copy shows other pixels (or none)";
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got.linear[i], want.linear[i], 1e-9) << i;
    EXPECT_NEAR(got.origin.x, want.origin.x + shift.x, 1e-6);
    EXPECT_NEAR(got.origin.y, want.origin.y + shift.y, 1e-6);
  }
}

class PictureCopiesTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    world_.Begin();
    ASSERT_TRUE(StreamTable_Create());
    // This reference belongs to the fixture and is given back in TearDown; the pictures built
    // later add their own.
    red_ = PictureEntry(4, 3, 0xffff0000);
    PictureData* data = PictureTable_Get(red_);
    ASSERT_NE(data, nullptr);
    // Pixels that differ from each other, so that a copy that showed them
    // turned or cut would not pass for the original.
    for (size_t i = 0; i < data->image->pixels.size(); ++i) data->image->pixels[i] = 0xff000000u + 0x10203u * i;
  }
  void TearDown() override {
    // Clipboard state and paste offset live outside the fixture, so they are reset here to keep
    // one test's paste from affecting the next.
    UpdateClipboardState(0, ClipboardFlags{});
    SetPasteOffset(SketchPoint{kNoPasteCoordinate, 0});
    // The sketches go first, while the picture entry, the stream table and the picture world still
    // exist; those are taken down afterwards.
    for (Sketch* s : extra_) Sketch_Destroy(s);
    SetCurrentSketch(sketch_);
    Sketch_Destroy(sketch_);
    // Cleared so that the base class's TearDown does not meet a pointer to the destroyed sketch.
    sketch_ = nullptr;
    SetCurrentSketch(nullptr);
    PictureTable_Release(red_);
    StreamTable_Destroy();
    world_.End();
    CommandTest::TearDown();
  }

  // Makes a picture object of the given row on its parents, then gives it the shared pixels. The
  // size in the creation data, 4 by 3, is that of the shared entry. The failure check is an EXPECT
  // followed by a return, because a gtest ASSERT cannot be used in a function that returns a
  // value.
  GObj* Hung(int32_t row, std::initializer_list<GObj*> parents, ListHandle block = 0) {
    PictureCreation creation;
    creation.displayWidth = creation.pixelWidth = 4;
    creation.displayHeight = creation.pixelHeight = 3;
    uint16_t flags = 0;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, List(parents), &creation, block, true, false, &flags);
    EXPECT_NE(object, nullptr) << "row " << row;
    if (!object) return nullptr;
    // The reference is added before the object takes the handle, so the object's hold on the entry
    // is separate from the fixture's.
    PictureTable_AddRef(red_);
    Picture_TakeHandle(PictureOf(object), red_);
    RecomputeObject(object, nullptr, false);
    return object;
  }
  GObj* Free(double x, double y) {
    PictureTable_AddRef(red_);
    const double transform[6] = {2, 0, x, 0, 2, y};
    return CreateFreePicture(red_, transform);
  }

  // A scene: what is selected to be copied.
  struct Scene {
    const char* name;
    // Receives the running test so that one list serves every test. Each call builds new objects,
    // and the list returned is both the selection to copy and the originals to compare.
    std::function<std::vector<GObj*>(PictureCopiesTest&)> build;
    bool pictureIsGiven;  // a free picture becomes a given of a tool, matched, not copied
  };
  static std::vector<Scene> Scenes() {
    return {
        {"a picture hung on a point",
         [](PictureCopiesTest& t) {
           GObj* p = t.Point(50, 60);
           return std::vector<GObj*>{p, t.Hung(kPictureOnPointRow, {p})};
         },
         false},
        {"a point and a free picture",
         [](PictureCopiesTest& t) {
           // The point is there for the measurement too: the paste test reads the shift from a
           // free point, which a lone picture would not offer.
           return std::vector<GObj*>{t.Point(50, 60), t.Free(120, 40)};
         },
         true},
        {"a picture merged onto a point",
         [](PictureCopiesTest& t) {
           GObj* p = t.Point(50, 60);
           GObj* picture = t.Free(120, 40);
           // Read before the merge, which changes this same object. Only the linear part is
           // compared afterwards, since hanging the picture on the point may move its origin.
           const Look free = LookOf(picture);
           Select({picture, p});
           EXPECT_EQ(Command_Merge(kMergePictureOntoPoint), 0);
           EXPECT_EQ(picture->constraint, kAnchoredPictureRow);
           // Hung on the point, it keeps the size it had.
           const Look hung = LookOf(picture);
           for (int i = 0; i < 4; ++i) EXPECT_NEAR(hung.linear[i], free.linear[i], 1e-9) << i;
           return std::vector<GObj*>{p, picture};
         },
         false},
        {"a picture filling the rectangle of two points",
         [](PictureCopiesTest& t) {
           // The points lie 40 apart across and 80 down while the picture is 4 by 3, so filling
           // their rectangle needs a different scale in each direction.
           GObj* p = t.Point(50, 60);
           GObj* q = t.Point(90, 140);
           return std::vector<GObj*>{p, q, t.Hung(kPictureTwoPointsRow, {p, q})};
         },
         false},
        {"a picture spanned by three points",
         [](PictureCopiesTest& t) {
           // These points form no right angle at any corner, so a picture spanned by them is
           // skewed, which a comparison of sizes alone would not notice.
           GObj* p = t.Point(50, 60);
           GObj* q = t.Point(90, 140);
           GObj* r = t.Point(40, 130);
           return std::vector<GObj*>{p, q, r, t.Hung(kPictureThreePointsRow, {p, q, r})};
         },
         false},
        {"a hung picture and its translated image",
         [](PictureCopiesTest& t) {
           GObj* p = t.Point(50, 60);
           GObj* q = t.Point(150, 80);
           GObj* picture = t.Hung(kPictureOnPointRow, {p});
           // The vector between the points is (100, 20). Moving both points by one shift leaves it
           // unchanged, so the image must move by the same shift as the picture it comes from.
           GObj* image = t.Build(kTranslateByTwoPointsRow, {picture, p, q});
           return std::vector<GObj*>{p, q, picture, image};
         },
         false},
    };
  }

  // Copies the selection and pastes it into the same sketch; the new objects.
  std::vector<GObj*> CopyAndPaste(const std::vector<GObj*>& scene) {
    Selection_Clear();
    for (GObj* o : scene) Selection_Add(o);
    Execute(kCopyCommand, 0);
    ClipboardFlags flags;
    flags.constructionData = 1;
    // Sets the clipboard state by hand to say that construction data is present, between the copy
    // and the paste.
    UpdateClipboardState(0, flags);
    const SketchPicture before = Picture();
    // Drops the calls recorded so far, so that the check below sees those of the paste alone.
    host_.calls.clear();
    Execute(kPasteCommand, 0);
    // Searching backwards from position 0 is a test for a prefix: a call that begins with the text
    // gives 0, any other gives npos.
    for (const std::string& call : host_.calls) EXPECT_EQ(call.rfind("ShowErrorMessage", 0), std::string::npos) << call;
    return NewObjects(before);
  }

  // Makes a tool of the scene and applies it to fresh points placed as the
  // scene's free points moved by the shift; the new objects.
  std::vector<GObj*> ApplyAsTool(const std::vector<GObj*>& scene, PointD shift, bool reread) {
    Selection_Clear();
    for (GObj* o : scene) Selection_Add(o);
    // The dialog's answer and the tool's name are queued before the definition runs, as it asks
    // for them while running.
    host_.dialogAnswers.push_back(true);
    host_.dialogTexts.push_back(u"T");
    Sketch* tool = nullptr;
    EXPECT_EQ(DefineToolSketch(&tool), 0);
    if (!tool) return {};
    // Handed to extra_ for TearDown to destroy. When the tool is read back, both the first tool
    // and the reread one end up there.
    extra_.push_back(tool);
    if (reread) {
      tool = Reread(tool);
      if (!tool) return {};
    }
    std::vector<GObj*> givens;
    // With shift (200, 100) the point (50, 60) gets a given at (250, 160). The givens are made
    // before the snapshot below, so the result holds what the tool made and not the points it was
    // applied to.
    for (GObj* p : FreePointsIn(scene)) givens.push_back(Point(X(p) + shift.x, Y(p) + shift.y));
    const SketchPicture before = Picture();
    Selection_Clear();
    for (GObj* g : givens) Selection_Add(g);
    EXPECT_EQ(Tool_Apply(tool), 0);
    return NewObjects(before);
  }

  // Saves the tool to a memory stream and loads a second sketch from the bytes. A failed load
  // returns null, ApplyAsTool then returns no objects, and the count check reports it.
  Sketch* Reread(Sketch* tool) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
    EXPECT_LT(SketchFile_SaveTool(h, tool, kSaveCurrent), 20);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Stream_TakeContents(h, bytes), 0);
    StreamHandle in = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(std::move(bytes), in), 0);
    FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
    format.streamKind = 2;
    format.recordVersion = 4;
    Sketch* reread = nullptr;
    EXPECT_LT(SketchFile_Load(in, format, nullptr, false, nullptr, &reread), 20);
    Stream_CloseMemory(in);
    // The givens that ApplyAsTool makes next belong in the test's sketch, whatever sketch the load
    // left current.
    SetCurrentSketch(sketch_);
    if (reread) extra_.push_back(reread);
    return reread;
  }

  int32_t red_ = 0;
  PictureWorld world_;
  std::vector<Sketch*> extra_;
};

TEST_F(PictureCopiesTest, PastedPicturesDrawAsTheirOriginals) {
  for (const Scene& scene : Scenes()) {
    SCOPED_TRACE(scene.name);
    const std::vector<GObj*> originals = scene.build(*this);
    const std::vector<GObj*> pasted = CopyAndPaste(originals);
    ASSERT_EQ(pasted.size(), originals.size()) << "the paste made every object";
    const std::vector<GObj*> from = FreePointsIn(originals), to = FreePointsIn(pasted);
    ASSERT_FALSE(to.empty());
    // The shift is measured, not assumed, because the paste chooses the place itself. One pair of
    // points is enough: a picture whose points moved differently would miss the expected origin.
    const PointD shift{X(to[0]) - X(from[0]), Y(to[0]) - Y(from[0])};
    ExpectDrawnAsOriginals(PicturesIn(originals), PicturesIn(pasted), shift);
  }
}

TEST_F(PictureCopiesTest, PicturesMadeByACustomToolDrawAsTheirOriginals) {
  const PointD shift{200, 100};
  for (const bool reread : {false, true}) {
    for (const Scene& scene : Scenes()) {
      // ApplyAsTool supplies points alone as givens, so a tool that also wants a picture is left
      // out. Five of the six scenes remain, each run twice.
      if (scene.pictureIsGiven) continue;
      SCOPED_TRACE(std::string(scene.name) + (reread ? ", the tool read back" : ""));
      const std::vector<GObj*> originals = scene.build(*this);
      const std::vector<GObj*> made = ApplyAsTool(originals, shift, reread);
      ExpectDrawnAsOriginals(PicturesIn(originals), PicturesIn(made), shift);
    }
  }
}

TEST_F(PictureCopiesTest, ADuplicatedPageDrawsItsPicturesAsTheOriginals) {
  CoreDocument* document = nullptr;
  ASSERT_EQ(CreateNewCoreDocument(nullptr, nullptr, &document), 0);
  Sketch* page = document->pages[0];
  page->visibleRect = sketch_->visibleRect;
  // Makes the page current so that the builders put their objects there and not into sketch_.
  SetCurrentSketch(page);
  ActivateCurrentSketch();
  std::vector<GObj*> originals;
  for (const Scene& scene : Scenes()) {
    // The six scenes share one page and give seven pictures, two of them hung on a point by the
    // same row. Appending in building order keeps those two matched with the right copies.
    for (GObj* o : scene.build(*this)) originals.push_back(o);
  }
  StreamHandle handle = 0;
  EXPECT_LT(DuplicatePage(page, document, &handle), 20);
  ASSERT_EQ(document->pageCount, 2);
  std::vector<GObj*> copies;
  for (GObj* o = document->pages[1]->firstObject; o; o = o->nextInOrder) copies.push_back(o);
  ExpectDrawnAsOriginals(PicturesIn(originals), PicturesIn(copies), PointD{0, 0});
  // Nothing may still refer to a page of the document when it is destroyed. Afterwards sketch_
  // becomes current again for TearDown.
  SetCurrentSketch(nullptr);
  ActivateCurrentSketch();
  CoreDocument_Destroy(document);
  SetCurrentSketch(sketch_);
  ActivateCurrentSketch();
}

}  // namespace
}  // namespace vgp::testing
