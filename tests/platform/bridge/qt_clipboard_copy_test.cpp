// A copy on the system clipboard: the block of copied objects under the
// program's own type and a text beside it, each read back as it was put.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/bridge/clipboard_mime_types.h"
#include "platform/bridge/qt_host_bridge.h"
#include "support/qt_test_application.h"

namespace vgp {
namespace {

class QtClipboardCopyTest : public ::testing::Test {
 protected:
  // The clipboard outlives each test, so what an earlier one left there is removed first.
  void SetUp() override {
    testing::EnsureGuiApplication();
    QGuiApplication::clipboard()->clear();
  }
  QtHostBridge bridge_;
  // Zeros in the middle and a 0xFF show that the block travels by its length and not as text: all
  // 15 bytes must come back, without any terminator added for the clipboard.
  const std::vector<uint8_t> block_ = {8, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0xFF, 0x00, 0x7F};
};

TEST_F(QtClipboardCopyTest, TheBlockAndTheTextBesideItAreBothReadBack) {
  const ClipboardTextRecord text{"a\tb\r\n1.5\t表\r\n", "", ""};
  ClipboardCopy copy;
  copy.scriptBlock = block_;
  // The copy only points at the text record, which has to live until the call returns.
  copy.text = &text;
  ASSERT_TRUE(bridge_.CopySketchToClipboard(copy));
  std::vector<uint8_t> block;
  // Starts as the opposite of the expected answer, so that the false below proves the call wrote
  // it.
  bool older = true;
  ASSERT_TRUE(bridge_.ReadPrivateClipboardData(block, older));
  EXPECT_EQ(block, block_);
  EXPECT_FALSE(older);
  std::u16string unicode;
  std::string bytes;
  ASSERT_TRUE(bridge_.ReadClipboardByKind(1, unicode, bytes));
  EXPECT_EQ(unicode, u"a\tb\r\n1.5\t表\r\n");
}

// The earlier text is put there first to show that a copy replaces the whole clipboard: only the
// block's type is left, and reading text fails.
TEST_F(QtClipboardCopyTest, ACopyWithoutTextLeavesNoTextOnTheClipboard) {
  const ClipboardTextRecord earlier{"earlier", "", ""};
  ASSERT_TRUE(bridge_.SetClipboardText(earlier));
  ClipboardCopy copy;
  copy.scriptBlock = block_;
  ASSERT_TRUE(bridge_.CopySketchToClipboard(copy));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat(kScriptMimeType));
  EXPECT_FALSE(data->hasText());
  std::u16string unicode;
  std::string bytes;
  EXPECT_FALSE(bridge_.ReadClipboardByKind(1, unicode, bytes));
}

// The reverse case: with no script block set, reading the program's own data fails while the text
// is still found.
TEST_F(QtClipboardCopyTest, TextAloneCarriesNoBlock) {
  const ClipboardTextRecord text{"x", "", ""};
  ClipboardCopy copy;
  copy.text = &text;
  ASSERT_TRUE(bridge_.CopySketchToClipboard(copy));
  std::vector<uint8_t> block;
  bool older = false;
  EXPECT_FALSE(bridge_.ReadPrivateClipboardData(block, older));
  std::u16string unicode;
  std::string bytes;
  ASSERT_TRUE(bridge_.ReadClipboardByKind(1, unicode, bytes));
  EXPECT_EQ(unicode, u"x");
}

}  // namespace
}  // namespace vgp
