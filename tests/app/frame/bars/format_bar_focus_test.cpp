// Leaving the format bar's boxes with Tab, Enter or Escape hands the keyboard
// back to the sketch: the letters typed next go on into the text being edited.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "app/frame/bars/format_bar.h"
#include "app/frame/frame_bars.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

using FormatBarFocusTest = ShellTest;

std::string Plain(const GObj* text) {
  const TextObject* record = TextObjectOf(text);
  return record && record->caption ? PrintMfsPlainText(record->caption, 0) : std::string();
}

// The text as the open edit holds it (the object takes it when the edit ends).
std::string Edited() {
  FrontSketchScope scope;
  const MfsEditSession* editor = CurrentTextEditor();
  return editor && editor->root ? PrintMfsPlainText(editor->root, 0) : std::string();
}

TEST_F(FormatBarFocusTest, LeavingABoxByKeyLetsTheNextLettersReachTheText) {
  struct Case {
    const char* name;
    bool sizeBox;
    Qt::Key key;
  };
  const Case cases[] = {
      {"size box, Tab", true, Qt::Key_Tab},       {"size box, Enter", true, Qt::Key_Return},
      {"size box, Escape", true, Qt::Key_Escape}, {"font box, Tab", false, Qt::Key_Tab},
      {"font box, Enter", false, Qt::Key_Return},
  };
  auto* bar = frame_->findChild<CFormatBar*>();
  ASSERT_NE(bar, nullptr);
  Use(kTextTool);
  Click({200, 150});
  QTest::keyClicks(view_, QStringLiteral("a"));
  Settle();
  const std::vector<GObj*> texts = Objects(kTextKind);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(Edited(), "a");
  bar->UpdateFromTextFormat(true);
  std::string expected = "a";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QComboBox* box = c.sizeBox ? bar->SizeBox() : bar->FontBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    QWidget* field = box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box;
    QTest::mouseClick(field, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(box->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == box);
    QTest::keyClick(QApplication::focusWidget(), c.key);
    Settle();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, view_) << focus->metaObject()->className() << " " << focus->objectName().toStdString();
    // Typed where the keyboard now is, as a user's keys go.
    QTest::keyClicks(focus, QStringLiteral("b"));
    Settle();
    expected += "b";
    EXPECT_EQ(Edited(), expected);
    expected = Edited();
  }
  {
    FrontSketchScope scope;
    EndTextEdit(true);
  }
  EXPECT_EQ(Plain(texts[0]), expected);
  Use(kMoveArrowTool);
}

}  // namespace
}  // namespace vgp::testing
