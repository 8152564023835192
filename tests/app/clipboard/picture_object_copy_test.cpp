// Copy with one picture selected puts the picture's own pixels on the
// clipboard: a PNG over white for other programs, the program's own PNG
// with the transparency kept, and the genus marker; a picture too large for
// pixels goes as a drawing of its bounds instead.

#include "app/clipboard/picture_object_copy.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "app/shell_fixture.h"
#include "platform/bridge/clipboard_mime_types.h"

namespace vgp::testing {
namespace {

// Copies a picture through the shell and reads back what reached the clipboard. The copy tests get
// their object by pasting a small PNG, so they depend on paste working first; CopyAlone then makes
// it the whole selection and copies it. Commands run inside a SketchScope, and Settle follows
// before the clipboard or the sketch is read. The clipboard is shared by the whole process, so it
// is emptied before and after each test.
class PictureObjectCopyTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    QGuiApplication::clipboard()->clear();
  }
  // The clipboard is emptied and events settle while the shell still exists, the reverse of the
  // order in SetUp.
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    Settle();
    ShellTest::TearDown();
  }
  // Pastes a 30 x 20 picture whose left half is opaque red and right half
  // transparent; it is then the one selected object.
  GObj* PasteHalfTransparentPicture() {
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 15; ++x) image.setPixelColor(x, y, Qt::red);
    }
    // The clipboard takes ownership in setMimeData, so this object is not deleted here.
    auto* data = new QMimeData;
    data->setData(kPngMimeType, PngOf(image));
    QGuiApplication::clipboard()->setMimeData(data);
    Settle();
    {
      SketchScope scope(Page());
      Command_Paste(kPasteWithoutShiftBit);
    }
    Settle();
    const std::vector<GObj*> pictures = Objects(kPictureKind);
    // Anything but exactly one picture gives null, which the callers assert on before they use it.
    return pictures.size() == 1 ? pictures[0] : nullptr;
  }
  static QByteArray PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }
  void CopyAlone(GObj* picture) {
    SketchScope scope(Page());
    // The selection is emptied first, because the picture's own pixels are copied only when it is
    // selected alone.
    Selection_Clear();
    Selection_Add(picture);
    CopySelection(false);
    Settle();
  }
  static const QMimeData* Clipboard() { return QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(PictureObjectCopyTest, ALonePictureGoesWithItsOwnPixelsTwiceAndItsGenusMarker) {
  GObj* picture = PasteHalfTransparentPicture();
  ASSERT_NE(picture, nullptr);
  CopyAlone(picture);
  const QMimeData* data = Clipboard();
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->hasFormat(kScriptMimeType)) << "a picture alone carries no objects";
  EXPECT_FALSE(data->hasFormat(kSvgMimeType));
  // The expected size comes from the object's corners, not from the 30 x 20 source, so the test
  // does not depend on how the paste scaled it.
  const PicturePixelRect box = PictureCornerRect(picture);
  const QSize size(box.right - box.left, box.bottom - box.top);

  const QImage flat = QImage::fromData(data->data(kPngMimeType), "PNG");
  ASSERT_FALSE(flat.isNull());
  EXPECT_EQ(flat.size(), size);
  EXPECT_FALSE(flat.hasAlphaChannel());
  // Both samples lie two pixels in from a side at mid height, clear of the outer edge and of the
  // border between the halves.
  EXPECT_EQ(flat.pixelColor(2, size.height() / 2), QColor(Qt::red));
  EXPECT_EQ(flat.pixelColor(size.width() - 2, size.height() / 2), QColor(Qt::white)) << "over white";

  const QImage own = QImage::fromData(data->data(kPicturePngMimeType), "PNG");
  ASSERT_FALSE(own.isNull());
  EXPECT_EQ(own.size(), size);
  EXPECT_EQ(own.pixelColor(2, size.height() / 2).rgba(), QColor(Qt::red).rgba());
  EXPECT_EQ(own.pixelColor(size.width() - 2, size.height() / 2).alpha(), 0) << "the transparency is kept";

  // The length is given because the marker contains zero bytes; without it the array would end
  // after the first letter.
  EXPECT_EQ(data->data(kPictureGenusMimeType), QByteArray("N\0\0", 3));
  EXPECT_FALSE(data->hasFormat(kDrawingGenusMimeType));
  EXPECT_EQ(CurrentClipboardState().flags.picture, 1);
}

TEST_F(PictureObjectCopyTest, APenDrawingCarriesTheDrawingMarkerAndPastesBackAsADrawing) {
  GObj* picture = PasteHalfTransparentPicture();
  ASSERT_NE(picture, nullptr);
  // Only the genus changes and the pixels stay the same, so a different marker can come from
  // nothing else.
  picture->genus = kDrawingGenus;
  CopyAlone(picture);
  const QMimeData* data = Clipboard();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(kDrawingGenusMimeType), QByteArray("b\0\0", 3));
  EXPECT_FALSE(data->hasFormat(kPictureGenusMimeType));
  {
    SketchScope scope(Page());
    Selection_Clear();
    Command_Paste(kPasteWithoutShiftBit);
  }
  Settle();
  const std::vector<GObj*> pictures = Objects(kPictureKind);
  // The original and the pasted copy; the new one is last, and its genus must have come back
  // through the marker.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1]->genus, kDrawingGenus);
}

TEST_F(PictureObjectCopyTest, APictureLargerThanThePixelCapIsCopiedAsADrawingOfItsBounds) {
  GObj* picture = PasteHalfTransparentPicture();
  ASSERT_NE(picture, nullptr);
  PictureObject* record = PictureOf(picture);
  record->transform[0] = 100;  // 3000 x 2000 on the screen
  record->transform[3] = 100;
  // The transform was written directly, so the geometry derived from it has to be refreshed before
  // the copy measures the picture.
  Picture_RefreshGeometry(record);
  QMimeData direct;
  // A refusal must leave the data untouched, so that the sketch's drawing can be offered in its
  // place, as the copy through the shell below shows.
  EXPECT_FALSE(CopyPictureObjectToClipboard(direct, picture, 96));
  EXPECT_TRUE(direct.formats().isEmpty());

  CopyAlone(picture);
  const QMimeData* data = Clipboard();
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->hasFormat(kPicturePngMimeType));
  EXPECT_FALSE(data->hasFormat(kPictureGenusMimeType));
  EXPECT_TRUE(data->hasFormat(kPngMimeType)) << "the sketch's drawing of the picture's bounds";
}

TEST_F(PictureObjectCopyTest, TheCornerRectangleTakesTheFloorAndCeilingOfTheCorners) {
  PictureObject record{};
  record.header.kind = kPictureKind;
  // Left and top round down, right and bottom round up, so the rectangle covers every corner:
  // -2.25 becomes -3 and 8.1 becomes 9. The second shape is turned, so its extremes come from
  // different corners. In the third all corners meet at -1.5, and one pixel still remains, from -2
  // to -1.
  struct Case {
    PointD corners[4];
    PicturePixelRect rect;
  } cases[] = {
      {{{0.5, 0.5}, {10.5, 0.5}, {10.5, 5.5}, {0.5, 5.5}}, {0, 0, 11, 6}},
      {{{5, -2.25}, {9.75, 3}, {5, 8.1}, {0.2, 3}}, {0, -3, 10, 9}},
      {{{-1.5, -1.5}, {-1.5, -1.5}, {-1.5, -1.5}, {-1.5, -1.5}}, {-2, -2, -1, -1}},
  };
  for (const Case& c : cases) {
    std::copy(std::begin(c.corners), std::end(c.corners), record.corners);
    const PicturePixelRect r = PictureCornerRect(&record.header);
    EXPECT_EQ(r.left, c.rect.left);
    EXPECT_EQ(r.top, c.rect.top);
    EXPECT_EQ(r.right, c.rect.right);
    EXPECT_EQ(r.bottom, c.rect.bottom);
  }
  // An object of another kind is refused, so callers may pass whatever is selected.
  GObj notAPicture{};
  notAPicture.kind = kPointKind;
  QMimeData data;
  EXPECT_FALSE(CopyPictureObjectToClipboard(data, &notAPicture, 96));
}

}  // namespace
}  // namespace vgp::testing
