// Pictures on the Qt port: a free, a rotated and a cropped picture, one
// without pixels and a selected one with its handles, drawn by the sketch's
// paint against a stored image; and a document holding a PNG made here that
// opens, draws, saves to the same bytes and opens again.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/recording_sketch_services.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/register_object_drawing.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_picture_layer.h"
#include "support/free_picture.h"
#include "support/qt_port_frame.h"
#include "support/qt_reference_images.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

using Bytes = std::vector<uint8_t>;
// Page size for both tests. The placements below are chosen to fit inside it.
constexpr int kWidth = 96;
constexpr int kHeight = 48;

// Encodes in memory. PNG is lossless, so the exact colours and the half transparent alpha survive
// the later decoding.
Bytes Png(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return Bytes(data.begin(), data.end());
}

// 16 x 12: four coloured quarters, the bottom-right one half transparent.
QImage Quarters() {
  // This format stores colours not multiplied by alpha, so the blue stays 200 beside its alpha of
  // 128.
  QImage image(16, 12, QImage::Format_ARGB32);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool right = x >= 8, bottom = y >= 6;
      image.setPixel(x, y,
                     right ? (bottom ? qRgba(0, 0, 200, 128) : qRgba(0, 160, 0, 255))
                           : (bottom ? qRgba(230, 180, 0, 255) : qRgba(200, 0, 0, 255)));
    }
  }
  return image;
}

// The preferences, kind table, picture layer, picture table and stream table are all reached
// through globals. SetUp installs them before the first sketch exists, and TearDown undoes them
// once the documents and the sketch are gone.
class QtPictureDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiApplication();
    // The defaults overwrite the global record, so a copy is kept and put back at the end of
    // TearDown.
    saved_ = GlobalPreferences();
    Prefs_SetDefaults(GlobalPreferences(), true);
    ResetKindTable();
    RegisterBuiltInKinds();
    RegisterObjectDrawing();
    ScaleObjectStyleMetrics(1.0);
    InstallPictureLayer(&QtPictures());
    table_ = PictureTable_CreateTable();
    InstallPictureTable(table_);
    ASSERT_TRUE(StreamTable_Create());
    sketch_ = Sketch_Create(nullptr);
    ASSERT_NE(sketch_, nullptr);
    SetCurrentSketch(sketch_);
    ActivateCurrentSketch();
  }
  void TearDown() override {
    // Documents and sketch go before the picture table, because their pictures give their entries
    // back to it.
    for (CoreDocument* document : documents_) CoreDocument_Destroy(document);
    Sketch_Destroy(sketch_);
    SetCurrentSketch(nullptr);
    ActivateCurrentSketch();
    StreamTable_Destroy();
    PictureTable_EndSave();
    PictureTable_DestroyTable(table_);
    InstallPictureTable(nullptr);
    InstallPictureLayer(nullptr);
    ResetKindTable();
    GlobalPreferences() = saved_;
  }

  // Takes the image through PNG bytes and the layer's decoder, as a picture from a file would go,
  // and interns the result in the installed table. The returned handle serves one picture; the
  // tests add a reference before making a second from it.
  static int32_t Entry(const QImage& image) {
    PictureImage* picture = QtPictures().DecodeImageBytes(Png(image), DecodeOptions{});
    return PictureTable_Intern(PictureData_Create(picture), false);
  }
  // A free picture of the entry's size under the transform, shown.
  static GObj* FreePicture(int32_t handle, std::initializer_list<double> transform, int16_t w = 0, int16_t h = 0) {
    // The transform must list six numbers. The list's storage lasts until this call returns.
    GObj* object = vgp::testing::CreateFreePicture(handle, std::data(transform), w, h);
    EXPECT_NE(object, nullptr);
    return object;
  }

  // Leaves the given sketch current, since DrawSketch is not told which one to paint. A caller
  // that passes another sketch than the fixture's has to set that one back.
  static QImage Draw(Sketch* sketch) {
    SetCurrentSketch(sketch);
    return vgp::testing::DrawQtPortFrame(kWidth, kHeight, vgp::testing::WhitePageColorScheme(),
                                         [](QtGraphicsPort& port) {
                                           RenderContext context(&port);
                                           DrawSketch(context, Rect16{0, 0, kWidth, kHeight}, kDrawPassScreen, nullptr);
                                         });
  }

  testing::ScopedRecordingSketchServices services_;
  PreferencesRecord saved_;
  SharedDataTable* table_ = nullptr;
  Sketch* sketch_ = nullptr;
  // Documents to destroy in TearDown, so that they are released even when an assertion ends a test
  // early.
  std::vector<CoreDocument*> documents_;
};

TEST_F(QtPictureDrawingTest, FreeRotatedCroppedAndMissingPicturesDrawAsStored) {
  const int32_t quarters = Entry(Quarters());
  // The six numbers are two rows, x' = a x + b y + tx and y' = c x + d y + ty. This picture covers
  // (2, 2) to (18, 14), so the page's pixel (4, 4) shows the picture's (2, 2), in the red quarter.
  FreePicture(quarters, {1, 0, 2, 0, 1, 2});
  const double a = std::numbers::pi / 6, c = std::cos(a), s = std::sin(a);
  PictureTable_AddRef(quarters);
  // Turned by 30 degrees and enlarged 1.5 times: the rows are about 1.30, -0.75, 24 and 0.75,
  // 1.30, 6. The picture's corner (16, 0) lands near (44.8, 18) and (0, 12) near (15, 21.6).
  GObj* rotated = FreePicture(quarters, {1.5 * c, -1.5 * s, 24, 1.5 * s, 1.5 * c, 6});
  // The crop: a triangle of the picture in pixels of its own.
  PictureImage* crop = nullptr;
  // The long side runs through the picture's middle (8, 6), so the red quarter stays whole and the
  // translucent one is cut away entirely.
  const PicturePoint triangle[3] = {{0, 0}, {16, 0}, {0, 12}};
  int32_t origin[2] = {0, 0};
  ASSERT_TRUE(QtPictures().CropToPolygon(PictureTable_Get(quarters)->image, crop, triangle, origin));
  const int32_t cropped = PictureTable_Intern(PictureData_Create(crop), true);
  // At double size the triangle's corners land on (50, 4), (82, 4) and (50, 28), to the right of
  // the rotated picture.
  FreePicture(cropped, {2, 0, 50, 0, 2, 4});
  // Pixels lost: the placeholder.
  FreePicture(0, {1, 0, 2, 0, 1, 30}, 20, 14);
  Selection_Add(rotated);
  const QImage rendered = Draw(sketch_);
  // The free picture's top-left quarter, unscaled from (2, 2).
  EXPECT_EQ(rendered.pixel(4, 4), qRgba(200, 0, 0, 255));
  testing::ExpectMatchesReference(rendered, "/platform/drawing/objects/reference/pictures.png");
}

TEST_F(QtPictureDrawingTest, ADocumentWithAPictureOpensDrawsAndSavesToTheSameBytes) {
  const int32_t quarters = Entry(Quarters());
  PictureTable_AddRef(quarters);
  // Two pictures share one entry at different scales. They cover (4, 4) to (36, 28) and (60, 20)
  // to (76, 32), so neither hides the other.
  FreePicture(quarters, {2, 0, 4, 0, 2, 4});
  FreePicture(quarters, {1, 0, 60, 0, 1, 20});
  CoreDocument* document = nullptr;
  ASSERT_EQ(CreateCoreDocument(nullptr, &document), 0);
  documents_.push_back(document);
  document->windowWidth = 800;
  document->windowHeight = 600;
  sketch_->document = document;
  ASSERT_EQ(InsertPageOrTool(document, kAddPage, sketch_, nullptr), 0);
  Sketch* page = sketch_;
  // The page now belongs to the document, which is destroyed in TearDown. A fresh sketch takes its
  // place in the fixture, or the page would be destroyed twice.
  sketch_ = Sketch_Create(nullptr);
  const QImage before = Draw(page);

  // Writes the document to a memory stream and returns its bytes. The checks are EXPECT because a
  // fatal gtest assertion cannot stand in a function that returns a value.
  auto save = [](CoreDocument* d) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
    EXPECT_EQ(WriteDocumentFile(h, d, kSaveCurrent), 0);
    // Room for 1,048,576 bytes, cut down to the size actually copied; the saved file has to fit.
    Bytes bytes(1 << 20);
    size_t size = 0;
    EXPECT_EQ(Stream_CopyContents(h, bytes.data(), bytes.size(), size), 0);
    bytes.resize(size);
    Stream_CloseMemory(h);
    return bytes;
  };
  // Reads a document from a copy of the bytes, leaving the caller's own for later comparison. The
  // result may be null, so callers assert on it before use.
  auto open = [&](const Bytes& bytes) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(Bytes(bytes), h), 0);
    CoreDocument* opened = nullptr;
    DocumentReadOutcome outcome;
    EXPECT_EQ(OpenDocumentFile(h, nullptr, false, &opened, outcome), 0);
    Stream_CloseMemory(h);
    if (opened) documents_.push_back(opened);
    return opened;
  };
  const Bytes first = save(document);
  CoreDocument* opened = open(first);
  ASSERT_NE(opened, nullptr);
  // Both images come from the same renderer in the same run, so no tolerance is needed.
  EXPECT_EQ(testing::WorstChannelDifference(Draw(opened->pages[0]), before), 0) << "the same pixels, drawn the same";
  EXPECT_EQ(save(opened), first);
  CoreDocument* again = open(save(opened));
  ASSERT_NE(again, nullptr);
  int pictures = 0;
  // Walks the reopened page in construction order and checks that each picture's handle still
  // finds an entry in the table.
  for (GObj* o = again->pages[0]->firstObject; o; o = o->nextInOrder) {
    if (o->kind != kPictureKind) continue;
    ++pictures;
    EXPECT_NE(PictureTable_Get(PictureOf(o)->pictureHandle), nullptr);
  }
  EXPECT_EQ(pictures, 2);
  // Draw left the opened document's page current. The fixture's sketch is set back before TearDown
  // destroys that document.
  SetCurrentSketch(sketch_);
}

}  // namespace
}  // namespace vgp
