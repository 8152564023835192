// Pictures read out of dragged or pasted data: the descriptor block and the
// shortcut reader over bytes, the order of preference among the sources, the
// URL rule that loads only regular local image files, whole long paths, and
// the scaling of a picture to the screen's resolution.

#include "app/clipboard/dropped_pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <cstring>

#include "VGPCore/document/links/http_download.h"
#include "platform/bridge/clipboard_mime_types.h"
#include "platform/drawing/emf/qt_metafile_pictures.h"
#include "platform/drawing/qt_picture_layer.h"
#include "platform/services/download_cache.h"
#include "support/download_into_cache.h"
#include "support/loopback_http_server.h"
#include "support/qt_widget_application.h"
#include "support/rectangle_metafile.h"

namespace vgp {
namespace {

// Feeds hand-made drag data to the readers and checks which pictures come out. The helpers make
// the inputs: descriptor blocks, one-colour images told apart by their sizes, and PNG bytes. The
// fixture writes files under its own temporary folder and gathers what ForEachDroppedPicture hands
// to its callback, so a test can set the number CountDroppablePictures announces against what
// really loads. The download cache folder and the installed picture layer are shared by the whole
// process, so the tests that change them set them again at their end.
QByteArray Descriptors(const std::vector<std::u16string>& names, uint32_t count) {
  // The block is a 4-byte count and then 592-byte records. A name starts 72 bytes into its record
  // and has room for 260 two-byte units, which is exactly the rest of it: 72 + 520 = 592.
  QByteArray block(4 + static_cast<qsizetype>(names.size()) * 592, '\0');
  // The count is written as passed, not taken from names.size(), so a test can claim more records
  // than the block holds.
  std::memcpy(block.data(), &count, 4);
  for (size_t i = 0; i < names.size(); ++i) {
    char* name = block.data() + 4 + i * 592 + 72;
    // A shorter name is ended by the zeros the block was filled with; one of 260 units or more
    // fills the field and has no terminator.
    for (size_t u = 0; u < names[i].size() && u < 260; ++u) {
      // Each unit goes low byte first: 图 is U+56FE and becomes FE 56.
      name[u * 2] = static_cast<char>(names[i][u] & 0xFF);
      name[u * 2 + 1] = static_cast<char>(names[i][u] >> 8);
    }
  }
  return block;
}

// The resolution is stored in whole dots per metre, rounded by the added 0.5: 96 dpi gives 3780
// and 300 dpi gives 11811.
QImage Solid(int w, int h, QColor colour, int dpi = 96) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(colour);
  image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  return image;
}

// Encodes in memory, so a test can offer a picture as clipboard bytes without a file. PNG is
// lossless, so both size and colour can be checked after decoding.
QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class DroppedPicturesTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the tests can rely on the folder
  // being there.
  void SetUp() override {
    testing::EnsureWidgetApplication();
    ASSERT_TRUE(dir_.isValid());
  }
  // The name may contain folders, which are made first. The file is closed when the function
  // returns, so its bytes are written out before a reader opens the path.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // The image format is chosen from the name's suffix, so the name must end in one Qt can write.
  QString WriteImage(const QString& name, const QImage& image) {
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
  }
  // Keeps whole entries, metafile or image, and answers true each time so that the walk runs to
  // its end.
  static std::vector<DroppedPicture> CollectAll(const QMimeData& data) {
    std::vector<DroppedPicture> out;
    ForEachDroppedPicture(data, [&](DroppedPicture picture) {
      out.push_back(std::move(picture));
      return true;
    });
    return out;
  }
  // For data that should give images only: a metafile fails the test. The picture is stored before
  // the limit is checked, so stopAfter = 1 yields one picture and then ends the walk.
  static std::vector<QImage> Collect(const QMimeData& data, int stopAfter = 1000) {
    std::vector<QImage> out;
    ForEachDroppedPicture(data, [&](DroppedPicture picture) {
      EXPECT_TRUE(picture.metafile.isEmpty());
      out.push_back(std::move(picture.image));
      return static_cast<int>(out.size()) < stopAfter;
    });
    return out;
  }
  QTemporaryDir dir_;
};

TEST(FileGroupDescriptor, NamesAreReadAndTheCountIsCheckedAgainstTheSize) {
  const std::u16string long260(260, u'a');
  const auto names = ReadFileGroupDescriptor(Descriptors({u"图.png", u"b.jpg.url", long260}, 3));
  ASSERT_TRUE(names.has_value());
  ASSERT_EQ(names->size(), 3u);
  EXPECT_EQ((*names)[0], QStringLiteral("图.png"));
  EXPECT_EQ((*names)[1], QStringLiteral("b.jpg.url"));
  // A name that fills its field ends with the field.
  EXPECT_EQ((*names)[2].size(), 260);

  // One record is 596 bytes, but a count of 2 needs 4 + 2 * 592 = 1188.
  EXPECT_FALSE(ReadFileGroupDescriptor(Descriptors({u"a.png"}, 2)).has_value());
  // The largest count would need about 2.5 terabytes, a size that does not fit in 32 bits; it must
  // be refused against the 596 bytes present.
  EXPECT_FALSE(ReadFileGroupDescriptor(Descriptors({u"a.png"}, 0xFFFFFFFFu)).has_value());
  // Two bytes cannot even hold the count.
  EXPECT_FALSE(ReadFileGroupDescriptor(QByteArray("\1\0", 2)).has_value());
  QByteArray cut = Descriptors({u"a.png"}, 1);
  // At 595 bytes the only record lacks its last byte, and the whole block is refused although the
  // name itself is intact.
  cut.chop(1);
  EXPECT_FALSE(ReadFileGroupDescriptor(cut).has_value());
  // A count of zero is a valid block: the result is an empty list, not the missing value that
  // marks a malformed one.
  const auto none = ReadFileGroupDescriptor(Descriptors({}, 0));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

// The URL ends at a carriage return, at a line feed or with the bytes. The header is stricter: it
// must be followed by a carriage return and a line feed, so the case with a bare line feed gives
// nothing.
TEST(InternetShortcut, OnlyBytesWithTheHeaderGiveTheirUrl) {
  struct Case {
    QByteArray bytes;
    std::optional<QString> url;
  } cases[] = {
      {"[InternetShortcut]\r\nURL=file:///tmp/a.png\r\nIconIndex=0\r\n", QStringLiteral("file:///tmp/a.png")},
      {"[InternetShortcut]\r\nURL=http://x/y.jpg", QStringLiteral("http://x/y.jpg")},
      {"[InternetShortcut]\r\nURL=file:///a.png\nmore", QStringLiteral("file:///a.png")},
      {"[InternetShortcut]\nURL=file:///a.png", std::nullopt},
      {"URL=file:///a.png", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadInternetShortcutUrl(c.bytes), c.url) << c.bytes.toStdString();
}

// Kind 1 is an image name, 2 a shortcut whose name without ".url" is an image name, 0 neither;
// case does not matter. So "photo.jpg.url" gives 2, "page.htm.url" gives 0, and "a.png.txt" gives
// 0 because only its last suffix counts.
TEST(VirtualPictureKind, ImagesAndShortcutsToImages) {
  testing::EnsureWidgetApplication();
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"a.png", 1},         {"A.JPG", 1},        {"photo.jpg.url", 2},
               {"photo.jpg.URL", 2}, {"page.htm.url", 0}, {"notes.txt", 0},
               {"a.png.txt", 0},     {".url", 0},         {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(VirtualPictureKind(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST_F(DroppedPicturesTest, TwoImageFilesAndATextFileGiveTwoPicturesInOrder) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(WriteImage("one.png", Solid(3, 4, Qt::red))),
                QUrl::fromLocalFile(Write("notes.txt", "text")),
                QUrl::fromLocalFile(WriteImage("two.png", Solid(5, 6, Qt::blue)))});
  // The image data beside the files is not reached.
  data.setImageData(Solid(9, 9, Qt::green));
  // Neither the text file nor the image data set beside the files adds to the count.
  EXPECT_EQ(CountDroppablePictures(data), 2);
  // The three images differ in size, so the sizes show both which sources were read and in which
  // order.
  const std::vector<QImage> pictures = Collect(data);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].size(), QSize(3, 4));
  EXPECT_EQ(pictures[1].size(), QSize(5, 6));
  // A callback that answers false stops the walk.
  EXPECT_EQ(Collect(data, 1).size(), 1u);
}

TEST_F(DroppedPicturesTest, ThePrivatePngComesBeforeImageDataAndPlainTextIsNoPicture) {
  QMimeData data;
  data.setData(kPicturePngMimeType, PngBytes(Solid(7, 2, Qt::red)));
  data.setImageData(Solid(9, 9, Qt::green));
  // Two forms are offered but they count as one picture, and the 7 x 2 size below shows that the
  // private PNG was the one taken.
  EXPECT_EQ(CountDroppablePictures(data), 1);
  std::vector<QImage> pictures = Collect(data);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].size(), QSize(7, 2));

  QMimeData other;
  other.setData("image/png", PngBytes(Solid(4, 1, Qt::blue)));
  EXPECT_EQ(CountDroppablePictures(other), 1);
  pictures = Collect(other);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].size(), QSize(4, 1));

  QMimeData text;
  // Text that names an image is not followed as a path, and SVG markup is not taken as a picture
  // either.
  text.setText("a.png");
  text.setData("image/svg+xml", "<svg/>");
  EXPECT_EQ(CountDroppablePictures(text), 0);
  EXPECT_TRUE(Collect(text).empty());
}

// Another program's enhanced metafile is taken under each type it is offered
// under, after any image beside it (as a bitmap goes before a metafile); a
// Windows metafile is no enhanced metafile.
TEST_F(DroppedPicturesTest, AnotherProgramsMetafileComesAfterItsImageUnderEachOfItsTypes) {
  // These bytes are no real metafile. Collecting must pass them through unparsed; only
  // MakeDroppedPicture has them drawn.
  const QByteArray metafile("metafile bytes, handed on unread");
  for (const char* type : {"image/emf", "image/x-emf", "application/x-emf"}) {
    SCOPED_TRACE(type);
    QMimeData data;
    data.setData(QString::fromLatin1(type), metafile);
    EXPECT_EQ(CountDroppablePictures(data), 1);
    std::vector<DroppedPicture> pictures = CollectAll(data);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].metafile, metafile);
    EXPECT_TRUE(pictures[0].image.isNull());
    // The metafile stays in the same data, so the single result below shows that the image
    // replaces it and is not delivered in addition to it.
    data.setData(QStringLiteral("image/png"), PngBytes(Solid(4, 1, Qt::blue)));
    pictures = CollectAll(data);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0].metafile.isEmpty());
    EXPECT_EQ(pictures[0].image.size(), QSize(4, 1));
  }
  for (const char* type : {"image/wmf", "image/x-wmf"}) {
    QMimeData data;
    data.setData(QString::fromLatin1(type), metafile);
    EXPECT_TRUE(CollectAll(data).empty()) << type;
  }
}

// A dropped or pasted metafile is drawn by the picture layer as a document's
// is, and so keeps its bytes; one the layer cannot read makes no picture.
TEST(MakeDroppedPicture, AMetafileIsDrawnByThePictureLayerAndKeepsItsBytes) {
  testing::EnsureWidgetApplication();
  // The layer is global to the process, so the one in use is remembered and put back at the end
  // for the tests that follow.
  PictureLayer* const before = PictureLayerInUse();
  InstallPictureLayer(&QtPictures());
  const std::vector<uint8_t> bytes = testing::RectangleMetafile(QSize(60, 40), QRect(10, 10, 20, 20), 0xFF2040A0);
  DroppedPicture dropped;
  dropped.metafile = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  PictureImage* picture = MakeDroppedPicture(dropped, false, 96, QString());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 60);
  EXPECT_EQ(picture->height, 40);
  // The drawing arrives from the converter.
  ASSERT_TRUE(MetafilePictures::Instance().WaitUntilSettled(30000));
  ASSERT_TRUE(QtPictures().HasPixels(picture));
  // The rectangle starts at 10 and is 20 wide and high, so (21, 21) lies well inside it and a
  // drawing shifted by a pixel still passes. The comparison includes the opaque alpha.
  EXPECT_EQ(picture->bitmap.pixel(1 + 20, 1 + 20), 0xFF2040A0u);
  std::vector<uint8_t> kept;
  EXPECT_TRUE(QtPictures().MetafileSource(picture, kept));
  EXPECT_EQ(kept, bytes);
  // The caller owns what MakeDroppedPicture returns and gives it back through the layer.
  QtPictures().Free(picture);
  dropped.metafile.chop(20);  // its closing record: shorter than its header says
  EXPECT_EQ(MakeDroppedPicture(dropped, false, 96, QString()), nullptr);
  InstallPictureLayer(before);
}

TEST_F(DroppedPicturesTest, ALongPathIsReadWhole) {
  // Past 260 characters: a cut name would name another file or none.
  QString folder;
  // Six folders of 50 letters with their slashes make 306 characters, and the file name adds 44.
  // No single name comes near the usual 255 limit of file systems; only the path as a whole is
  // long.
  for (int i = 0; i < 6; ++i) folder += QString(50, QChar(u'd' + i)) + u'/';
  const QString path = WriteImage(folder + QString(40, u'p') + ".png", Solid(2, 3, Qt::black));
  ASSERT_GT(path.size(), 300);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  EXPECT_EQ(CountDroppablePictures(data), 1);
  const std::vector<QImage> pictures = Collect(data);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].size(), QSize(2, 3));
}

TEST_F(DroppedPicturesTest, AShortcutLoadsOnlyARegularLocalImageFile) {
  const QString image = WriteImage("target.png", Solid(6, 5, Qt::red));
  // The suffix promises an image but the bytes do not decode, so the name alone must not be
  // enough.
  const QString named = Write("disguised.png", "not an image at all");
  QDir().mkpath(dir_.filePath("folder.png"));
  // The folder and the device exist but are not regular files. Reading /dev/zero would never reach
  // an end, so it has to be turned away before any read.
  struct Case {
    QString url;
    bool loads;
  } cases[] = {
      {QUrl::fromLocalFile(image).toString(), true},
      {QUrl::fromLocalFile(dir_.filePath("missing.png")).toString(), false},
      {QUrl::fromLocalFile(dir_.filePath("folder.png")).toString(), false},
      {QUrl::fromLocalFile(named).toString(), false},
      {QStringLiteral("file:///dev/zero"), false},
      {QStringLiteral("http://127.0.0.1:1/a.png"), false},
      {QStringLiteral("ftp://example.invalid/a.png"), false},
      {QStringLiteral("not a url"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(!LoadPictureFromUrl(c.url).isNull(), c.loads) << c.url.toStdString();

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Write(
                    "photo.png.url", "[InternetShortcut]\r\nURL=" + QUrl::fromLocalFile(image).toEncoded() + "\r\n")),
                QUrl::fromLocalFile(Write("web.png.url", "[InternetShortcut]\r\nURL=http://127.0.0.1:1/a.png\r\n")),
                QUrl::fromLocalFile(Write("bad.png.url", "URL=" + QUrl::fromLocalFile(image).toEncoded()))});
  // All three shortcuts count, because the count goes by their names. Only the first loads: the
  // second points to an address never downloaded, and the third lacks the header.
  EXPECT_EQ(CountDroppablePictures(data), 3);
  const std::vector<QImage> pictures = Collect(data);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].size(), QSize(6, 5));
}

// A picture dropped by its web address loads from what the program's own
// download of that address kept, with the server gone: the drop never asks
// the network, and an address never downloaded loads nothing.
TEST_F(DroppedPicturesTest, AWebAddressLoadsFromTheDownloadCacheWithoutTheNetwork) {
  SetDownloadCacheFolder(QFile::encodeName(dir_.filePath(QStringLiteral("cache"))).toStdString());
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(Solid(7, 3, Qt::blue, 96).save(&buffer, "PNG"));
  QString url;
  QString never;
  {
    // The handler holds png by reference, so png is declared outside this block and outlives the
    // server.
    testing::LoopbackHttpServer server([&png](const std::string& path) {
      return path == "/a.png" ? testing::LoopbackHttpServer::Response(200, png.toStdString())
                              : testing::LoopbackHttpServer::Response(404, "missing");
    });
    url = QString::fromStdString(server.Url("/a.png"));
    never = QString::fromStdString(server.Url("/b.png"));
    // The server is up and would answer, yet nothing loads, since the address is not in the cache
    // yet.
    EXPECT_TRUE(LoadPictureFromUrl(url).isNull()) << "not downloaded yet";
    EXPECT_TRUE(testing::DownloadIntoCache(url.toStdU16String()));
    // The single request is the download's own; the load tried before it sent none.
    EXPECT_EQ(server.Requests().size(), 1u);
  }
  // The server ended with the block above, so these pixels can only come from the cache.
  const QImage picture = LoadPictureFromUrl(url);
  EXPECT_EQ(picture.size(), QSize(7, 3));
  EXPECT_EQ(picture.pixelColor(3, 1), QColor(Qt::blue));
  EXPECT_TRUE(LoadPictureFromUrl(never).isNull());
  SetDownloadCacheFolder({});
  EXPECT_TRUE(LoadPictureFromUrl(url).isNull()) << "no cache, no picture";
}

// A browser drags an image as its web address in the list of dragged
// entries, mostly with the image's data beside it. The address counts as a
// picture, as a shortcut to one does, and loads from what the program's own
// download of it kept; where it loads nothing, the data beside it is taken.
TEST_F(DroppedPicturesTest, AWebAddressInTheDraggedListLoadsFromTheCacheOrElseTheDataBesideIt) {
  // The folder in use is kept and set again at the end, as it applies to the whole process.
  const std::string previousCache = DownloadCacheFolder();
  SetDownloadCacheFolder(QFile::encodeName(dir_.filePath(QStringLiteral("cache"))).toStdString());
  const QByteArray cachedPng = PngBytes(Solid(7, 3, Qt::blue));
  QString downloaded;
  QString never;
  {
    testing::LoopbackHttpServer server([&cachedPng](const std::string& path) {
      return path == "/photo.png" ? testing::LoopbackHttpServer::Response(200, cachedPng.toStdString())
                                  : testing::LoopbackHttpServer::Response(404, "missing");
    });
    downloaded = QString::fromStdString(server.Url("/photo.png"));
    never = QString::fromStdString(server.Url("/never.png"));
    ASSERT_TRUE(testing::DownloadIntoCache(downloaded.toStdU16String()));
  }
  // At 5 x 9 against the cached 7 x 3, the size of the result tells which source was used.
  const QImage beside = Solid(5, 9, Qt::green);
  enum Data { kNone, kQtImage, kQtImageBytes, kPngBytes };
  // The count and the result may differ: an address that looks like an image counts as 1 before
  // anything is loaded, so "address never downloaded alone" counts 1 and yields no picture.
  struct Case {
    const char* what;
    QString address;
    Data data;
    int count;
    QSize picture;  // empty: none
  } cases[] = {
      {"downloaded address alone", downloaded, kNone, 1, QSize(7, 3)},
      {"downloaded address, data beside it", downloaded, kPngBytes, 1, QSize(7, 3)},
      {"address never downloaded alone", never, kNone, 1, QSize()},
      {"address never downloaded, an image beside it", never, kQtImage, 1, QSize(5, 9)},
      {"address never downloaded, encoded image bytes as Qt's image", never, kQtImageBytes, 1, QSize(5, 9)},
      {"address never downloaded, PNG beside it", never, kPngBytes, 1, QSize(5, 9)},
      {"a page's address is no picture", QStringLiteral("http://127.0.0.1:1/page.html"), kNone, 0, QSize()},
      {"a page's address with data beside it", QStringLiteral("http://127.0.0.1:1/page.html"), kPngBytes, 1,
       QSize(5, 9)},
      {"another scheme is no web address", QStringLiteral("ftp://127.0.0.1:1/photo.png"), kNone, 0, QSize()},
  };
  for (const Case& c : cases) {
    QMimeData data;
    data.setUrls({QUrl(c.address)});
    switch (c.data) {
      case kNone:
        break;
      case kQtImage:
        data.setImageData(beside);
        break;
      case kQtImageBytes:
        // Here Qt's image type carries encoded PNG bytes instead of a QImage, so the reader has to
        // decode them itself.
        data.setData(QStringLiteral("application/x-qt-image"), PngBytes(beside));
        break;
      case kPngBytes:
        data.setData(QStringLiteral("image/png"), PngBytes(beside));
        break;
    }
    EXPECT_EQ(CountDroppablePictures(data), c.count) << c.what;
    const std::vector<QImage> pictures = Collect(data);
    // A default QSize is -1 x -1, which isEmpty() reports as empty, so it can stand for no
    // picture.
    if (c.picture.isEmpty()) {
      EXPECT_TRUE(pictures.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(pictures.size(), 1u) << c.what;
    EXPECT_EQ(pictures[0].size(), c.picture) << c.what;
  }
  SetDownloadCacheFolder(previousCache);
}

// A dropped image lands kept at its pixel size, or scaled from its stored
// resolution to the screen's; one without a resolution keeps its pixels.
TEST(MakeDroppedPicture, AnImageIsScaledFromItsStoredResolutionUnlessThePixelSizeIsKept) {
  testing::EnsureWidgetApplication();
  QImage unknown(8, 8, QImage::Format_ARGB32);
  unknown.fill(Qt::red);
  // A new QImage already carries a default resolution, so it must be cleared explicitly to test an
  // image without one.
  unknown.setDotsPerMeterX(0);
  unknown.setDotsPerMeterY(0);
  // At 300 dpi, 300 x 150 pixels measure 1 x 0.5 inch, which is 96 x 48 on a 96 dpi screen. With
  // keepPixelSize the stored resolution is ignored, and an image already at 96 dpi comes out
  // unchanged.
  const struct {
    QImage image;
    bool keepPixelSize;
    QSize landed;
  } cases[] = {
      {Solid(300, 150, Qt::red, 300), false, QSize(96, 48)},
      {Solid(300, 150, Qt::red, 300), true, QSize(300, 150)},
      {Solid(10, 10, Qt::red, 96), false, QSize(10, 10)},
      {unknown, false, QSize(8, 8)},
  };
  for (const auto& c : cases) {
    DroppedPicture dropped;
    dropped.image = c.image;
    PictureImage* picture = MakeDroppedPicture(dropped, c.keepPixelSize, 96, QString());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(QSize(picture->width, picture->height), c.landed);
    QtPictures().Free(picture);
  }
  EXPECT_EQ(MakeDroppedPicture(DroppedPicture{}, false, 96, QString()), nullptr) << "nothing dropped";
}

}  // namespace
}  // namespace vgp
