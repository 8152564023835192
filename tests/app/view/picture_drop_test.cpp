// Pictures reaching a sketch through its view: image files dropped on it
// (the first centred at the drop point, the others beside the default place),
// a drop onto a picture replacing it, drags that carry no picture refused,
// and Paste of a picture from the clipboard.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_table.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/kinds/points/point_object.h"
#include "app/document/sketch_document.h"
#include "app/frame/commands/colour_menu.h"
#include "app/frame/menu_builder.h"
#include "app/shell_fixture.h"
#include "platform/drawing/emf/qt_metafile_pictures.h"
#include "platform/services/download_cache.h"
#include "platform/services/string_list_table.h"
#include "support/download_into_cache.h"
#include "support/loopback_http_server.h"
#include "support/rectangle_metafile.h"
#include "support/shown_messages.h"
#include "support/stand_in_converter.h"

namespace vgp::testing {
namespace {

class PictureDropTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    first_ = WriteImage("first.png", 40, 20, Qt::red);
    second_ = WriteImage("second.png", 16, 12, Qt::blue);
    text_ = dir_.filePath("notes.txt");
    QFile file(text_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
  }
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    Settle();
    ShellTest::TearDown();
  }
  QString WriteImage(const char* name, int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir_.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path));
    return path;
  }
  bool DropFiles(const QStringList& paths, QPoint at) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    return Drop(data, at);
  }
  bool Drop(const QMimeData& data, QPoint at) {
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &enter);
    const bool taken = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    if (taken) {
      QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view_, &move);
      QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view_, &drop);
    }
    Settle();
    return taken;
  }
  static PictureObject* Picture(GObj* object) { return PictureOf(object); }
  int UndoSteps() const {
    int n = 0;
    for (UndoRecord* r = Page()->undoHead; r; r = r->older) ++n;
    return n;
  }

  QTemporaryDir dir_;
  QString first_, second_, text_;
};

TEST_F(PictureDropTest, TwoImageFilesAndATextFileDropTwoPictures) {
  const QPoint at(200, 150);
  ASSERT_TRUE(DropFiles({first_, text_, second_}, at));
  const std::vector<GObj*> pictures = Objects(kPictureKind);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(Picture(pictures[0])->pixelWidth, 40);
  EXPECT_EQ(Picture(pictures[1])->pixelWidth, 16);
  // The first is centred on the drop point.
  const SketchPoint p = view_->ClientToSketch(at);
  EXPECT_EQ(Picture(pictures[0])->corners[0].x, p.x - 20);
  EXPECT_EQ(Picture(pictures[0])->corners[0].y, p.y - 10);
  EXPECT_EQ(pictures[1]->constraint, kPictureFreeRow);
  EXPECT_EQ(UndoSteps(), 2);
  EXPECT_EQ(Pointer().state, kPointerIdle) << "the drop tracking ended";
}

TEST_F(PictureDropTest, ADragWithoutPicturesIsNotTakenByTheView) {
  QMimeData data;
  data.setText(QStringLiteral("plain text"));
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view_, &enter);
  EXPECT_FALSE(enter.isAccepted() && enter.dropAction() == Qt::CopyAction);
  EXPECT_EQ(Pointer().state, kPointerIdle);
  EXPECT_FALSE(DropFiles({text_}, QPoint(100, 100)));
  EXPECT_TRUE(Objects(kPictureKind).empty());
}

// A file named as a picture that cannot be read (damaged, cut short, not a
// picture at all) adds nothing and changes nothing, and the user is told.
TEST_F(PictureDropTest, APictureThatCannotBeReadSaysSoAndMarksNothing) {
  const QString broken = dir_.filePath(QStringLiteral("broken.png"));
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n not really a picture");
  }
  ShownMessages messages;
  const std::vector<std::u16string>& shown = messages.texts;
  const int before = UndoSteps();
  ASSERT_FALSE(Document()->IsModified());
  const bool taken = DropFiles({broken}, QPoint(200, 150));
  EXPECT_TRUE(taken) << "its name is a picture's";
  EXPECT_TRUE(Objects(kPictureKind).empty());
  EXPECT_EQ(UndoSteps(), before);
  EXPECT_FALSE(Document()->IsModified());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(GetListString(kErrorMessageList, 135)), std::u16string::npos);
  EXPECT_NE(shown[0].find(u"broken.png"), std::u16string::npos);
  EXPECT_EQ(Pointer().state, kPointerIdle);
}

// The same damaged picture pasted from the clipboard, as PNG data or as a
// link to its file, says so as its drop does, and adds nothing.
TEST_F(PictureDropTest, APastedPictureThatCannotBeReadSaysSo) {
  const QByteArray damaged("\x89PNG\r\n\x1a\n not really a picture");
  const QString broken = dir_.filePath(QStringLiteral("broken.png"));
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
  }
  ShownMessages messages;
  std::vector<std::u16string>& shown = messages.texts;
  const struct {
    const char* what;
    std::function<void(QMimeData&)> fill;
    const char16_t* name;  // the file the message names, if any
  } cases[] = {
      {"PNG data", [&](QMimeData& data) { data.setData(QStringLiteral("image/png"), damaged); }, nullptr},
      {"a file link", [&](QMimeData& data) { data.setUrls({QUrl::fromLocalFile(broken)}); }, u"broken.png"},
      {"a metafile that cannot be read",
       [&](QMimeData& data) { data.setData(QStringLiteral("image/emf"), QByteArray(" EMF but no metafile")); },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    auto* data = new QMimeData;
    c.fill(*data);
    QGuiApplication::clipboard()->setMimeData(data);
    Settle();
    ASSERT_EQ(CurrentClipboardState().flags.picture, 1) << "offered as a picture";
    const int before = UndoSteps();
    {
      SketchScope scope(Page());
      Command_Paste(kPasteWithoutShiftBit);
    }
    Settle();
    EXPECT_TRUE(Objects(kPictureKind).empty());
    EXPECT_EQ(UndoSteps(), before);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(GetListString(kErrorMessageList, 135)), std::u16string::npos);
    if (c.name) {
      EXPECT_NE(shown[0].find(c.name), std::u16string::npos);
    }
  }
}

// An image dragged from a web browser comes as its address, mostly with its
// data beside it: the address loads what the program's own download of it
// kept (the drop itself never reaches the network), else the data is taken;
// an address never downloaded, with nothing beside it, adds nothing.
TEST_F(PictureDropTest, AnImageDraggedFromABrowserByItsAddressIsTaken) {
  const std::string previousCache = DownloadCacheFolder();
  SetDownloadCacheFolder(QFile::encodeName(dir_.filePath(QStringLiteral("cache"))).toStdString());
  QImage served(24, 18, QImage::Format_ARGB32);
  served.fill(Qt::darkCyan);
  QByteArray servedPng;
  {
    QBuffer buffer(&servedPng);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(served.save(&buffer, "PNG"));
  }
  QString downloaded;
  QString never;
  {
    LoopbackHttpServer server([&servedPng](const std::string& path) {
      return path == "/photo.png" ? LoopbackHttpServer::Response(200, servedPng.toStdString())
                                  : LoopbackHttpServer::Response(404, "missing");
    });
    downloaded = QString::fromStdString(server.Url("/photo.png"));
    never = QString::fromStdString(server.Url("/never.png"));
    ASSERT_TRUE(DownloadIntoCache(downloaded.toStdU16String()));
  }
  ShownMessages messages;

  QMimeData address;
  address.setUrls({QUrl(downloaded)});
  ASSERT_TRUE(Drop(address, QPoint(150, 120))) << "the address is refused";
  ASSERT_EQ(Objects(kPictureKind).size(), 1u);
  EXPECT_EQ(Picture(Objects(kPictureKind)[0])->pixelWidth, 24);
  EXPECT_EQ(Picture(Objects(kPictureKind)[0])->pixelHeight, 18);

  QMimeData withData;
  withData.setUrls({QUrl(never)});
  QImage beside(10, 7, QImage::Format_ARGB32);
  beside.fill(Qt::magenta);
  withData.setImageData(beside);
  ASSERT_TRUE(Drop(withData, QPoint(320, 200)));
  ASSERT_EQ(Objects(kPictureKind).size(), 2u);
  EXPECT_EQ(Picture(Objects(kPictureKind)[1])->pixelWidth, 10);

  const int before = UndoSteps();
  QMimeData alone;
  alone.setUrls({QUrl(never)});
  Drop(alone, QPoint(400, 250));
  EXPECT_EQ(Objects(kPictureKind).size(), 2u);
  EXPECT_EQ(UndoSteps(), before);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(Pointer().state, kPointerIdle);
  SetDownloadCacheFolder(previousCache);
}

TEST_F(PictureDropTest, OneImageDroppedOnAPictureReplacesItsPixels) {
  const QPoint at(200, 150);
  ASSERT_TRUE(DropFiles({first_}, at));
  ASSERT_EQ(Objects(kPictureKind).size(), 1u);
  GObj* picture = Objects(kPictureKind)[0];
  const int32_t before = Picture(picture)->pictureHandle;
  ASSERT_TRUE(DropFiles({second_}, at));
  ASSERT_EQ(Objects(kPictureKind).size(), 1u) << "replaced, not added";
  EXPECT_NE(Picture(picture)->pictureHandle, before);
  EXPECT_EQ(Picture(picture)->pixelWidth, 16);
  // Two files dropped on it land as new pictures instead.
  ASSERT_TRUE(DropFiles({first_, second_}, at));
  EXPECT_EQ(Objects(kPictureKind).size(), 3u);
}

TEST_F(PictureDropTest, PasteTakesTheClipboardsPngAndThenReplacesTheSelectedPicture) {
  QImage image(30, 20, QImage::Format_ARGB32);
  image.fill(Qt::green);
  auto* data = new QMimeData;
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
  Settle();
  ASSERT_EQ(CurrentClipboardState().flags.picture, 1);
  {
    SketchScope scope(Page());
    Command_Paste(kPasteWithoutShiftBit);
  }
  Settle();
  ASSERT_EQ(Objects(kPictureKind).size(), 1u);
  GObj* picture = Objects(kPictureKind)[0];
  EXPECT_EQ(Picture(picture)->pixelWidth, 30);
  EXPECT_EQ(Page()->selectionHead, picture);
  // With the picture selected Paste replaces it; the same pixels change nothing.
  QImage other(12, 8, QImage::Format_ARGB32);
  other.fill(Qt::yellow);
  auto* replacement = new QMimeData;
  replacement->setImageData(other);
  QGuiApplication::clipboard()->setMimeData(replacement);
  Settle();
  {
    SketchScope scope(Page());
    Command_Paste(1 | kPasteWithoutShiftBit);
  }
  ASSERT_EQ(Objects(kPictureKind).size(), 1u);
  EXPECT_EQ(Picture(picture)->pixelWidth, 12);
}

// Another program's enhanced metafile, pasted under any of the types it is
// offered under or dropped, is drawn by the picture layer as a document's
// metafile is, and the picture keeps the metafile's bytes for every save.
TEST_F(PictureDropTest, AnotherProgramsMetafileIsPastedOrDroppedAndKeepsItsBytes) {
  constexpr QRgb kFill = 0xFF3060C0;
  const std::vector<uint8_t> bytes = RectangleMetafile(QSize(80, 50), QRect(20, 10, 40, 30), kFill);
  const QByteArray metafile(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  const ShownMessages messages;
  auto expectMetafilePicture = [&](GObj* object) {
    ASSERT_NE(object, nullptr);
    const PictureData* data = PictureTable_Get(Picture(object)->pictureHandle);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->metafile);
    EXPECT_EQ(data->storedBytes, bytes);
    ASSERT_NE(data->image, nullptr);
    EXPECT_EQ(Picture(object)->pixelWidth, 80);
    EXPECT_EQ(Picture(object)->pixelHeight, 50);
  };
  for (const char* type : {"image/emf", "image/x-emf", "application/x-emf"}) {
    SCOPED_TRACE(type);
    {
      SketchScope scope(Page());
      Selection_Clear();
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(type), metafile);
    QGuiApplication::clipboard()->setMimeData(data);
    Settle();
    ASSERT_EQ(CurrentClipboardState().flags.picture, 1) << "offered as a picture";
    const size_t before = Objects(kPictureKind).size();
    {
      SketchScope scope(Page());
      Command_Paste(kPasteWithoutShiftBit);
    }
    Settle();
    ASSERT_EQ(Objects(kPictureKind).size(), before + 1);
    expectMetafilePicture(Objects(kPictureKind).back());
  }
  QMimeData dragged;
  dragged.setData(QStringLiteral("image/x-emf"), metafile);
  const size_t before = Objects(kPictureKind).size();
  ASSERT_TRUE(Drop(dragged, QPoint(500, 400)));  // away from the pasted ones
  ASSERT_EQ(Objects(kPictureKind).size(), before + 1);
  expectMetafilePicture(Objects(kPictureKind).back());
  EXPECT_TRUE(messages.texts.empty()) << "nothing is said to be unreadable";
}

// A metafile pasted or dropped that the converter cannot draw (here it
// crashes) shows its placeholder and says so once for each, naming the
// document it went into, as an opened document's pictures do.
TEST_F(PictureDropTest, AMetafilePastedOrDroppedThatCannotBeDrawnSaysSoNamingItsDocument) {
  QTemporaryDir folder;
  SetMetafileConverterPath(WriteStandInConverter(folder, "crashing", "kill -SEGV $$"));
  const ShownMessages messages;
  const QString title = view_->Document()->Title();
  auto metafileOf = [](QRgb fill) {
    const std::vector<uint8_t> bytes = RectangleMetafile(QSize(80, 50), QRect(20, 10, 40, 30), fill);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  };
  auto* pasted = new QMimeData;
  pasted->setData(QStringLiteral("image/emf"), metafileOf(0xFF102030));
  QGuiApplication::clipboard()->setMimeData(pasted);
  Settle();
  {
    SketchScope scope(Page());
    Command_Paste(kPasteWithoutShiftBit);
  }
  ASSERT_TRUE(MetafilePictures::Instance().WaitUntilSettled(20000));
  Settle();
  ASSERT_EQ(messages.texts.size(), 1u) << "the paste says so";
  EXPECT_TRUE(QString::fromStdU16String(messages.texts.back()).contains(title));
  QMimeData dragged;
  dragged.setData(QStringLiteral("image/x-emf"), metafileOf(0xFF102031));
  ASSERT_TRUE(Drop(dragged, QPoint(500, 400)));
  ASSERT_TRUE(MetafilePictures::Instance().WaitUntilSettled(20000));
  Settle();
  ASSERT_EQ(messages.texts.size(), 2u) << "the drop says so";
  EXPECT_TRUE(QString::fromStdU16String(messages.texts.back()).contains(title));
  for (GObj* object : Objects(kPictureKind)) {
    const PictureData* data = PictureTable_Get(Picture(object)->pictureHandle);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(PictureLayerInUse()->HasPixels(data->image)) << "the placeholder shows";
  }
  SetMetafileConverterPath({});
}

// A picture file copied in a file manager lies on the clipboard as a list of
// file URLs: Paste offers it and inserts it as a drop would; a list of files
// that are no pictures offers nothing.
TEST_F(PictureDropTest, PasteTakesAPictureFileCopiedAsAFileUrl) {
  struct Case {
    QStringList files;
    int offered;  // the clipboard's picture flag
    int width;    // of the pasted picture, 0 for none
  };
  const Case cases[] = {
      {{first_}, 1, 40},
      {{text_, second_}, 1, 16},
      {{text_}, 0, 0},
  };
  for (const Case& c : cases) {
    {
      SketchScope scope(Page());
      Selection_Clear();
    }
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : c.files) urls.push_back(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(data);
    Settle();
    ASSERT_EQ(CurrentClipboardState().flags.picture, c.offered) << c.files.join(u',').toStdString();
    const size_t before = Objects(kPictureKind).size();
    if (c.offered) {
      SketchScope scope(Page());
      Command_Paste(kPasteWithoutShiftBit);
    }
    Settle();
    const std::vector<GObj*> pictures = Objects(kPictureKind);
    ASSERT_EQ(pictures.size(), before + (c.width ? 1 : 0)) << c.files.join(u',').toStdString();
    if (c.width) {
      EXPECT_EQ(Picture(pictures.back())->pixelWidth, c.width);
    }
  }
}

// A photo takes no colour: with only a photo selected the colour items are
// greyed; with something that takes a colour beside it they are offered.
TEST_F(PictureDropTest, TheColourItemsAreOfferedOnlyForWhatAColourChanges) {
  QImage image(30, 20, QImage::Format_ARGB32);
  image.fill(Qt::green);
  auto* data = new QMimeData;
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
  Settle();
  {
    SketchScope scope(Page());
    Command_Paste(kPasteWithoutShiftBit);
  }
  Settle();
  ASSERT_EQ(Objects(kPictureKind).size(), 1u);
  GObj* photo = Objects(kPictureKind)[0];
  QMenu menu;
  for (int i = 0; i < kColorItemCount; ++i) menu.addAction(QString())->setData(kFirstColorCommand + i);
  auto offered = [&] {
    RefreshColourMenu(&menu);
    return menu.actions().first()->isEnabled();
  };
  {
    SketchScope scope(Page());
    Selection_Clear();
    Selection_Add(photo);
  }
  EXPECT_FALSE(offered());
  {
    SketchScope scope(Page());
    uint16_t flags = 0;
    GObj* point = CreateConstrainedObject(0, ConstraintRow{kFreeRow}, 0, nullptr, 0, true, false, &flags);
    ASSERT_NE(point, nullptr);
    Point_SetPosition(point, 40, 40, 1, nullptr, false);
    Selection_Add(point);
  }
  EXPECT_TRUE(offered());
}

}  // namespace
}  // namespace vgp::testing
