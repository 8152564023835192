// Blocks of the program's own data end in one zero byte on the clipboard;
// the styled text read back leaves that zero out, and the genus markers are
// the code and the zero.

#include "platform/bridge/qt_clipboard_block.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/bridge/clipboard_mime_types.h"
#include "platform/bridge/qt_host_bridge.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

TEST(QtClipboardBlockTest, TheBytesAreFollowedByOneZero) {
  QMimeData data;
  const uint8_t bytes[] = {'a', 0, 'b'};
  ASSERT_TRUE(SetClipboardBlock(data, kStyledTextMimeType, bytes));
  EXPECT_EQ(data.data(kStyledTextMimeType), QByteArray("a\0b\0", 4));
  ASSERT_TRUE(SetClipboardBlock(data, kPictureGenusMimeType, {}));
  EXPECT_EQ(data.data(kPictureGenusMimeType), QByteArray("\0", 1)) << "an empty block is the zero alone";
  EXPECT_FALSE(SetClipboardBlock(data, nullptr, bytes));
}

TEST(QtClipboardBlockTest, AGenusMarkerIsTheLittleEndianCodeAndTheZero) {
  QMimeData data;
  ASSERT_TRUE(SetGenusMarker(data, kDrawingGenusMimeType, 'b'));
  ASSERT_TRUE(SetGenusMarker(data, kPictureGenusMimeType, 0x1234));
  EXPECT_EQ(data.data(kDrawingGenusMimeType), QByteArray("b\0\0", 3));
  EXPECT_EQ(data.data(kPictureGenusMimeType), QByteArray("\x34\x12\0", 3));
}

TEST(QtClipboardBlockTest, StyledTextGoesOnWithItsZeroAndComesBackWithoutIt) {
  testing::EnsureGuiApplication();
  QGuiApplication::clipboard()->clear();
  QtHostBridge bridge;
  const ClipboardTextRecord text{"plain", "", "{\\b bold}"};
  ASSERT_TRUE(bridge.SetClipboardText(text));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(kStyledTextMimeType), QByteArray("{\\b bold}\0", 10));
  std::u16string unicode;
  std::string bytes;
  ASSERT_TRUE(bridge.ReadClipboardByKind(3, unicode, bytes));
  EXPECT_EQ(bytes, "{\\b bold}");
  QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace vgp
