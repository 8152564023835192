// A document holding a picture stored as a metafile, saved by the program and
// opened again, keeps the metafile's bytes and draws it: the rectangle the
// metafile holds is where and as large as the metafile drew it.

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "app/shell_fixture.h"
#include "platform/drawing/emf/qt_emf_picture.h"
#include "platform/drawing/qt_picture_layer.h"

namespace vgp::testing {
namespace {

// Fully opaque, so filling leaves exactly this value in the pixels and the test can compare them
// for equality.
constexpr QRgb kFill = 0xFF20A040;

class MetafilePictureDocumentTest : public ShellTest {
 protected:
  // 160 x 120 at 96 dpi, one rectangle filled without outline from (30, 40) to (90, 100).
  static std::vector<uint8_t> RectangleMetafile() {
    QtEmfPicture picture(QSize(160, 120), 96);
    {
      // The inner block destroys the painter, which ends painting on the picture before Finish
      // takes its bytes.
      QPainter painter(&picture);
      // Without an outline the fill covers x 30 to 89 and y 40 to 99; a pen would widen that.
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor::fromRgba(kFill));
      painter.drawRect(QRect(30, 40, 60, 60));
    }
    return picture.Finish();
  }
  // Null means no picture or more than one, so a non-null result also proves that the picture was
  // not duplicated.
  static GObj* OnlyPicture(CVGPAppDoc* document) {
    GObj* found = nullptr;
    for (GObj* o = document->CurrentPage()->firstObject; o; o = o->nextInOrder) {
      if (o->kind == kPictureKind) {
        if (found) return nullptr;
        found = o;
      }
    }
    return found;
  }
  CVGPAppDoc* Open(const QString& file) {
    QTimer closer;
    // A modal message would hold OpenFiles in its own event loop; the timer still fires there and
    // closes it, so the test cannot hang. It has to be started before the open.
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* note = QApplication::activeModalWidget()) note->close();
    });
    closer.start(50);
    const int opened = frame_->OpenFiles({file});
    Settle();
    return opened == 1 ? frame_->ActiveDocument() : nullptr;
  }
};

TEST_F(MetafilePictureDocumentTest, SavedAndOpenedAgainItKeepsItsBytesAndIsDrawn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::vector<uint8_t> metafile = RectangleMetafile();
  {
    SketchScope scope(Page());
    PictureSource source{QtPictures().FromMetafile(metafile, 0, 0, 96), kPictureOriginCode};
    ASSERT_NE(source.image, nullptr);
    const SketchPoint at{20, 20};
    ASSERT_EQ(Picture_Insert(false, &at, &source, kPlaceTopLeft), 1);
  }
  CVGPAppDoc* document = Document();
  // The second round saves the document that the first round opened, so the bytes must also
  // survive being written from a picture that was itself read from a file.
  for (int round = 1; round <= 2; ++round) {
    const QString saved = dir.filePath(QStringLiteral("saved%1.vgp").arg(round));
    ASSERT_TRUE(frame_->DoSave(document, saved, false)) << round;
    const QString copy = dir.filePath(QStringLiteral("opened%1.vgp").arg(round));
    // Opening a copy gives the file a path other than the one the still open document was just
    // saved under.
    ASSERT_TRUE(QFile::copy(saved, copy));
    document = Open(copy);
    ASSERT_NE(document, nullptr) << round;
    EXPECT_FALSE(document->IsModified()) << round << ": it opens whole, without a note";
    SketchScope scope(document->CurrentPage());
    GObj* object = OnlyPicture(document);
    ASSERT_NE(object, nullptr) << round;
    const PictureData* data = PictureTable_Get(PictureOf(object)->pictureHandle);
    ASSERT_NE(data, nullptr) << round << ": drawn, not a placeholder";
    std::vector<uint8_t> source;
    ASSERT_TRUE(QtPictures().SourceBytes(data->image, source));
    EXPECT_EQ(source, metafile) << round;
    ASSERT_EQ(QtPictures().Width(data->image), 160);
    ASSERT_EQ(QtPictures().Height(data->image), 120);
    PixelLock lock;
    // The pixel checks up to Unlock are EXPECTs, which do not return early, so the lock is
    // released even when one fails.
    ASSERT_TRUE(QtPictures().Lock(data->image, lock));
    // Two pixels inside opposite corners, and the middle.
    for (const QPoint p : {QPoint(32, 42), QPoint(87, 97), QPoint(60, 70)}) {
      EXPECT_EQ(*PicturePixelAddress(lock, p.x(), p.y()), kFill) << round << " at " << p.x() << "," << p.y();
    }
    // Three pixels beyond each side, still the white background. Together with the inner points
    // this pins every edge to within a few pixels while leaving room for softened edges.
    for (const QPoint p : {QPoint(27, 70), QPoint(93, 70), QPoint(60, 37), QPoint(60, 103)}) {
      EXPECT_EQ(*PicturePixelAddress(lock, p.x(), p.y()), 0xFFFFFFFFu) << round << " at " << p.x() << "," << p.y();
    }
    QtPictures().Unlock(lock);
  }
}

}  // namespace
}  // namespace vgp::testing
