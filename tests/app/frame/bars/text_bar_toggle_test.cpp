// The text bar's item and key: Shift+Ctrl+T shows the bar, the item then
// offers to hide it, and the key or the item hides it again.

#include <QAction>
#include <QTest>

#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/bars/format_bar.h"
#include "app/frame/frame_bars.h"
#include "app/frame/frame_menus.h"
#include "app/frame/menu_builder.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kTextToolbarCommandRow = 99;

class TextBarToggleTest : public ShellTest {
 protected:
  CFormatBar* Bar() const { return FrameBarsOf(frame_.get())->FormatBar(); }
  QAction* Item() {
    uint16_t slot = 0;
    if (!FindBoundMenuItem(kTextToolbarCommandRow, slot)) return nullptr;
    return frame_->Menus()->Builder()->BoundAction(slot);
  }
  // The item as the open Display menu words it.
  QString ItemText() {
    frame_->Menus()->OnInitMenu();
    QAction* item = Item();
    return item ? item->text() : QString();
  }
  void PressKey() {
    QTest::keyClick(view_, Qt::Key_T, Qt::ShiftModifier | Qt::ControlModifier);
    // QTest leaves the application's modifiers at Shift after the click;
    // a hand lets the key go, and the menus read Shift as released.
    QTest::keyRelease(view_, Qt::Key_Shift);
    Settle();
  }
};

TEST_F(TextBarToggleTest, TheKeyAndTheItemHideTheBarTheyShowed) {
  ASSERT_NE(Bar(), nullptr);
  ASSERT_TRUE(Bar()->isHidden());
  ASSERT_NE(Item(), nullptr);
  EXPECT_TRUE(ItemText().startsWith(QStringLiteral("显示文本工具栏")));

  PressKey();
  ASSERT_FALSE(Bar()->isHidden());
  EXPECT_TRUE(ItemText().startsWith(QStringLiteral("隐藏文本工具栏"))) << ItemText().toStdString();
  PressKey();
  EXPECT_TRUE(Bar()->isHidden());
  EXPECT_TRUE(ItemText().startsWith(QStringLiteral("显示文本工具栏"))) << ItemText().toStdString();

  // The same through the item.
  ItemText();
  Item()->trigger();
  Settle();
  ASSERT_FALSE(Bar()->isHidden());
  ItemText();
  Item()->trigger();
  Settle();
  EXPECT_TRUE(Bar()->isHidden());
}

}  // namespace
}  // namespace vgp::testing
