// A document opens again as it was saved: on the page it was shown on, with
// its metafile pictures' bytes and drawings (a metafile that cannot be drawn,
// or one pasted from another program, keeping its bytes as well), and a
// document of the older generation, once saved in the current format, with
// its labels where they were.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>

#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"
#include "platform/drawing/emf/qt_metafile_pictures.h"
#include "platform/drawing/qt_picture_layer.h"
#include "support/picture_records_in_file.h"
#include "support/rectangle_metafile.h"
#include "support/shown_messages.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

constexpr QRgb kFill = 0xFF20A040;

class ReopenedDocumentTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
  }
  // Opens the file with whatever note the open shows closed at once; the
  // document opened, null when none was.
  CVGPAppDoc* Open(const QString& file) {
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* note = QApplication::activeModalWidget()) note->close();
    });
    closer.start(50);
    const int opened = frame_->OpenFiles({file});
    Settle();
    return opened == 1 ? frame_->ActiveDocument() : nullptr;
  }
  // The label rectangles of the shown page's labelled objects, by label text.
  static std::map<std::u16string, Rect16> LabelRects(CVGPAppDoc* document) {
    std::map<std::u16string, Rect16> rects;
    SketchScope scope(document->CurrentPage());
    for (GObj* o = document->CurrentPage()->firstObject; o; o = o->nextInOrder) {
      Rect16 rect;
      if (o->label.longLength != 0 || !GetLabelRect(o, rect)) continue;
      std::u16string name(o->label.text.inlineText, 4);
      name.resize(name.find(u'\0') == std::u16string::npos ? 4 : name.find(u'\0'));
      if (!name.empty()) rects[name] = rect;
    }
    return rects;
  }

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

  // A picture of the metafile, drawn by the picture layer, on the page.
  void InsertMetafilePicture(const std::vector<uint8_t>& metafile) {
    SketchScope scope(Page());
    PictureSource source{QtPictures().FromMetafile(metafile, 0, 0, 96), kPictureOriginCode};
    ASSERT_NE(source.image, nullptr);
    const SketchPoint at{20, 20};
    ASSERT_EQ(Picture_Insert(false, &at, &source, kPlaceTopLeft), 1);
  }
  static std::vector<uint8_t> FileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  static void WriteBytes(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  // Saves the document, opens the file under another name and saves and
  // opens that again: each file carries the one picture's bytes, and each
  // opened document's picture holds them, drawn when asked.
  void ExpectPictureBytesKept(CVGPAppDoc* document, const std::vector<uint8_t>& bytes, bool drawn) {
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      const QString saved = dir_.filePath(QStringLiteral("kept%1.vgp").arg(round));
      ASSERT_TRUE(frame_->DoSave(document, saved, false));
      EXPECT_EQ(PictureBytesByObject(FileBytes(saved)), std::vector<std::vector<uint8_t>>{bytes});
      const QString copy = dir_.filePath(QStringLiteral("kept%1-opened.vgp").arg(round));
      ASSERT_TRUE(QFile::copy(saved, copy));
      document = Open(copy);
      ASSERT_NE(document, nullptr);
      SketchScope scope(document->CurrentPage());
      GObj* object = OnlyPicture(document);
      ASSERT_NE(object, nullptr);
      const PictureData* data = PictureTable_Get(PictureOf(object)->pictureHandle);
      ASSERT_NE(data, nullptr) << "the object holds its picture";
      EXPECT_EQ(data->storedBytes, bytes);
      EXPECT_EQ(data->image != nullptr, drawn);
    }
  }

  QTemporaryDir dir_;
};

TEST_F(ReopenedDocumentTest, ATwoPageDocumentOpensOnThePageItWasSavedOn) {
  ASSERT_TRUE(Document()->AddNewPage());
  Document()->RebuildPageTabs();
  int round = 0;
  CVGPAppDoc* document = Document();
  for (int shown : {1, 0, 1, 0}) {
    ++round;
    auto* tabs = frame_->Workspace()->activeSubWindow()->widget()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    // The page is chosen by its tab, as a user chooses it.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(shown).center());
    Settle();
    ASSERT_EQ(document->CurrentPageIndex(), shown);
    const QString saved = dir_.filePath(QStringLiteral("pages%1.vgp").arg(round));
    ASSERT_TRUE(frame_->DoSave(document, saved, true));
    // Another name, so that the open makes a window of its own.
    const QString copy = dir_.filePath(QStringLiteral("copy%1.vgp").arg(round));
    ASSERT_TRUE(QFile::copy(saved, copy));
    CVGPAppDoc* opened = Open(copy);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, Document());
    EXPECT_EQ(opened->PageCount(), 2);
    EXPECT_EQ(opened->CurrentPageIndex(), shown) << "round " << round;
    auto* window = qobject_cast<CChildFrame*>(frame_->Workspace()->activeSubWindow()->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Document(), opened);
    EXPECT_EQ(window->View()->ViewSketch(), opened->Page(shown)) << "the window shows that page";
    document = opened;
  }
}

TEST_F(ReopenedDocumentTest, AnOlderDocumentSavedAndOpenedKeepsItsLabelsWhereTheyWere) {
  const QString older = dir_.filePath(QStringLiteral("lesson.vg4"));
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(VGP_TESTS_SOURCE_DIR "/VGPCore/document/legacy/fixtures/native_kinds.bin"), older));
  CVGPAppDoc* first = Open(older);
  ASSERT_NE(first, nullptr);
  const std::map<std::u16string, Rect16> before = LabelRects(first);
  ASSERT_GE(before.size(), 2u);
  std::map<std::u16string, Rect16> shown = before;
  for (int round = 1; round <= 2; ++round) {
    const QString saved = dir_.filePath(QStringLiteral("round%1.vgp").arg(round));
    ASSERT_TRUE(frame_->DoSave(frame_->ActiveDocument(), saved, false));
    const QString copy = dir_.filePath(QStringLiteral("opened%1.vgp").arg(round));
    ASSERT_TRUE(QFile::copy(saved, copy));
    CVGPAppDoc* opened = Open(copy);
    ASSERT_NE(opened, nullptr);
    const std::map<std::u16string, Rect16> after = LabelRects(opened);
    ASSERT_EQ(after.size(), shown.size()) << "round " << round;
    for (const auto& [name, rect] : shown) {
      const auto found = after.find(name);
      ASSERT_NE(found, after.end());
      EXPECT_EQ(found->second.left, rect.left) << "round " << round;
      EXPECT_EQ(found->second.top, rect.top) << "round " << round;
    }
    shown = after;
  }
}

// A document holding a picture stored as a metafile, saved by the program and
// opened again, keeps the metafile's bytes and draws it: the rectangle the
// metafile holds is where and as large as the metafile drew it.
TEST_F(ReopenedDocumentTest, AMetafilePictureKeepsItsBytesAndIsDrawn) {
  // 160 x 120, the rectangle from (30, 40) to (90, 100).
  const std::vector<uint8_t> metafile = RectangleMetafile(QSize(160, 120), QRect(30, 40, 60, 60), kFill);
  ASSERT_NO_FATAL_FAILURE(InsertMetafilePicture(metafile));
  CVGPAppDoc* document = Document();
  for (int round = 1; round <= 2; ++round) {
    const QString saved = dir_.filePath(QStringLiteral("saved%1.vgp").arg(round));
    ASSERT_TRUE(frame_->DoSave(document, saved, false)) << round;
    const QString copy = dir_.filePath(QStringLiteral("opened%1.vgp").arg(round));
    ASSERT_TRUE(QFile::copy(saved, copy));
    document = Open(copy);
    ASSERT_NE(document, nullptr) << round;
    EXPECT_FALSE(document->IsModified()) << round << ": it opens whole, without a note";
    // The drawing comes from the converter after the open.
    ASSERT_TRUE(MetafilePictures::Instance().WaitUntilSettled(20000));
    SketchScope scope(document->CurrentPage());
    GObj* object = OnlyPicture(document);
    ASSERT_NE(object, nullptr) << round;
    const PictureData* data = PictureTable_Get(PictureOf(object)->pictureHandle);
    ASSERT_NE(data, nullptr) << round;
    ASSERT_TRUE(QtPictures().HasPixels(data->image)) << round << ": drawn, not a placeholder";
    std::vector<uint8_t> source;
    ASSERT_TRUE(QtPictures().SourceBytes(data->image, source));
    EXPECT_EQ(source, metafile) << round;
    ASSERT_EQ(QtPictures().Width(data->image), 160);
    ASSERT_EQ(QtPictures().Height(data->image), 120);
    PixelLock lock;
    ASSERT_TRUE(QtPictures().Lock(data->image, lock));
    for (const QPoint p : {QPoint(32, 42), QPoint(87, 97), QPoint(60, 70)}) {
      EXPECT_EQ(*PicturePixelAddress(lock, p.x(), p.y()), kFill) << round << " at " << p.x() << "," << p.y();
    }
    for (const QPoint p : {QPoint(27, 70), QPoint(93, 70), QPoint(60, 37), QPoint(60, 103)}) {
      EXPECT_EQ(*PicturePixelAddress(lock, p.x(), p.y()), 0xFFFFFFFFu) << round << " at " << p.x() << "," << p.y();
    }
    QtPictures().Unlock(lock);
  }
}

// A metafile the picture layer cannot read shows the placeholder, and its
// bytes are still the user's picture: the next save writes them, and so does
// the save after opening that file.
TEST_F(ReopenedDocumentTest, AMetafileThatCannotBeDrawnKeepsItsBytesThroughSaveAndOpen) {
  const std::vector<uint8_t> metafile = RectangleMetafile(QSize(160, 120), QRect(30, 40, 60, 60), kFill);
  ASSERT_NO_FATAL_FAILURE(InsertMetafilePicture(metafile));
  const QString whole = dir_.filePath(QStringLiteral("whole.vgp"));
  ASSERT_TRUE(frame_->DoSave(Document(), whole, false));
  // The section's metafile without its closing record: shorter than its
  // header says, so no reader of ours takes it.
  std::vector<uint8_t> damaged(metafile.begin(), metafile.end() - 20);
  std::vector<uint8_t> section = {160, 0, 0, 0, 120, 0, 0, 0};
  section.insert(section.end(), damaged.begin(), damaged.end());
  const QString path = dir_.filePath(QStringLiteral("damaged.vgp"));
  WriteBytes(path, WithImageRecords(FileBytes(whole), kPictureSectionRecord, kPictureSectionRecord, {section}));
  CVGPAppDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  {
    SketchScope scope(opened->CurrentPage());
    GObj* object = OnlyPicture(opened);
    ASSERT_NE(object, nullptr);
    const PictureData* data = PictureTable_Get(PictureOf(object)->pictureHandle);
    ASSERT_NE(data, nullptr) << "the object holds its picture";
    EXPECT_EQ(data->image, nullptr) << "it shows the placeholder";
    EXPECT_EQ(data->storedBytes, damaged);
  }
  ExpectPictureBytesKept(opened, damaged, false);
}

// Another program's metafile pasted into a document is saved as its bytes,
// and opens again drawn and holding them.
TEST_F(ReopenedDocumentTest, APastedMetafileKeepsItsBytesThroughSaveAndOpen) {
  const std::vector<uint8_t> metafile = RectangleMetafile(QSize(120, 90), QRect(10, 10, 50, 40), kFill);
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/emf"),
                QByteArray(reinterpret_cast<const char*>(metafile.data()), static_cast<qsizetype>(metafile.size())));
  QGuiApplication::clipboard()->setMimeData(data);
  Settle();
  {
    const ShownMessages messages;
    SketchScope scope(Page());
    Command_Paste(kPasteWithoutShiftBit);
    EXPECT_TRUE(messages.texts.empty()) << "nothing is said to be unreadable";
  }
  Settle();
  QGuiApplication::clipboard()->clear();
  ExpectPictureBytesKept(Document(), metafile, true);
}

}  // namespace
}  // namespace vgp::testing
