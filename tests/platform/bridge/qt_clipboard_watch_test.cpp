// The clipboard watch tells the core what each change of the clipboard
// brings: the program's objects, text, pictures under the program's own or
// the common PNG type, and which genus the genus markers name.

#include "platform/bridge/qt_clipboard_watch.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "platform/bridge/clipboard_mime_types.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

class QtClipboardWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiApplication();
    // The core's clipboard state is shared by the whole test program, so it is kept here and put
    // back at the end.
    saved_ = CurrentClipboardState();
    QGuiApplication::clipboard()->clear();
    WatchClipboardForCore();
  }
  void TearDown() override {
    // The watch stops before the clipboard is cleared, so that the clearing is not reported over
    // the state restored last.
    StopWatchingClipboard();
    QGuiApplication::clipboard()->clear();
    UpdateClipboardState(saved_.pictureGenus, saved_.flags);
  }
  ClipboardState saved_;
};

TEST_F(QtClipboardWatchTest, EachChangeIsReportedWithItsPicturesAndGenus) {
  // The flags stand in this order: objects, two for plain text, styled text, picture. A genus
  // marker alone sets no flag, and a picture type without a marker leaves the genus at 0.
  struct Case {
    const char* name;
    std::vector<const char*> types;
    bool image;
    ClipboardFlags flags;
    int32_t genus;
  } cases[] = {
      {"objects", {kScriptMimeType}, false, {1, 0, 0, 0, 0}, 0},
      {"older objects", {kOlderScriptMimeType}, false, {1, 0, 0, 0, 0}, 0},
      {"styled text", {kStyledTextMimeType}, false, {0, 0, 0, 1, 0}, 0},
      {"private PNG, picture", {kPicturePngMimeType, kPictureGenusMimeType}, false, {0, 0, 0, 0, 1}, 62},
      {"private PNG, drawing", {kPicturePngMimeType, kDrawingGenusMimeType}, false, {0, 0, 0, 0, 1}, 63},
      {"both markers: the drawing's wins", {kPictureGenusMimeType, kDrawingGenusMimeType}, false, {0, 0, 0, 0, 0}, 63},
      {"common PNG", {"image/png"}, false, {0, 0, 0, 0, 1}, 0},
      {"image data", {}, true, {0, 0, 0, 0, 1}, 0},
      {"SVG alone", {"image/svg+xml"}, false, {0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    auto* data = new QMimeData;
    // The payload is no real PNG or SVG, so these cases are told apart by the type names alone.
    for (const char* type : c.types) data->setData(type, QByteArray("x\0", 2));
    if (c.image) {
      QImage image(2, 2, QImage::Format_RGB32);
      image.fill(Qt::red);
      data->setImageData(image);
    }
    // The clipboard takes ownership of the data, so it is not deleted here. The state is read
    // straight afterwards without running an event loop, so the change must be reported within
    // this call.
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(CurrentClipboardState().flags, c.flags) << c.name;
    EXPECT_EQ(CurrentClipboardState().pictureGenus, c.genus) << c.name;
  }
  // Text goes as both kinds of text.
  QGuiApplication::clipboard()->setText(QStringLiteral("表"));
  EXPECT_EQ(CurrentClipboardState().flags, (ClipboardFlags{0, 1, 1, 0, 0}));
}

TEST(PrivateClipboardTypes, SixNamesEachWithItsOwnType) {
  struct Case {
    const char* name;
    const char* type;
  } cases[] = {
      {"VGP400ScriptFormat", kOlderScriptMimeType},
      {"VGP500ScriptFormat", kScriptMimeType},
      {"VGP400MfsFormat", kStyledTextMimeType},
      {"VGP500PNGImageFormat", kPicturePngMimeType},
      {"VGP500PictureGenusFormat", kPictureGenusMimeType},
      {"VGP500DrawingGenusFormat", kDrawingGenusMimeType},
      {"CF_DIB", nullptr},
      {"", nullptr},
  };
  // Two char pointers are compared by address, not by text, which also lets the unknown names and
  // the empty one be checked against null.
  for (const Case& c : cases) EXPECT_EQ(PrivateMimeTypeOf(c.name), c.type) << c.name;
  for (size_t i = 0; i < kPrivateClipboardTypes.size(); ++i) {
    // Starting at i + 1 compares each pair once and no entry with itself. Here the texts are
    // compared, since two types with equal text would overwrite each other in one set of clipboard
    // data.
    for (size_t j = i + 1; j < kPrivateClipboardTypes.size(); ++j) {
      EXPECT_STRNE(kPrivateClipboardTypes[i].mimeType, kPrivateClipboardTypes[j].mimeType);
    }
  }
}

}  // namespace
}  // namespace vgp
