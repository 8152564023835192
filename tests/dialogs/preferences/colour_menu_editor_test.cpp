// The colour-menu editor offers the menu's first sixteen colours and writes
// back only those, and only on OK; the chooser's shared custom colours are
// left as they were.

#include "dialogs/preferences/colour_menu_editor.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>

#include "support/qt_widget_application.h"

namespace vgp {
namespace {

// Entry i is 0x010203 times i + 1, so no two entries are alike and the three bytes of each differ,
// which shows up a swapped red and blue. At 20 entries no byte carries into the next: the last is
// 0x14283C.
std::vector<uint32_t> Colours(size_t count) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < count; ++i) out.push_back(static_cast<uint32_t>(0x010203 * (i + 1)));
  return out;
}

// QColorDialog keeps its custom colours in static storage shared by the whole process, so each
// test saves them all first and puts them back after.
class ColourMenuEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    for (int i = 0; i < QColorDialog::customCount(); ++i) saved_.push_back(QColorDialog::customColor(i));
  }
  void TearDown() override {
    for (int i = 0; i < static_cast<int>(saved_.size()); ++i) QColorDialog::setCustomColor(i, saved_[size_t(i)]);
  }
  std::vector<QColor> saved_;
};

TEST_F(ColourMenuEditorTest, OnlyTheFirstSixteenAreOfferedAndWrittenBack) {
  const std::vector<uint32_t> before = Colours(20);
  std::vector<uint32_t> colours = before;
  // A marker set before the editor is made. The editor lays the menu's colours over it, and the
  // last check expects it back once the editor is finished.
  QColorDialog::setCustomColor(0, QColor(1, 1, 1));
  QColorDialog* editor = MakeColourMenuEditor(nullptr, colours);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("编辑颜色菜单"));
  EXPECT_EQ(QColorDialog::customColor(15), QColor(16 * 3, 16 * 2, 16 * 1));  // 0x302010, red low
  // Stands for the user changing the fourth colour while the editor is open.
  QColorDialog::setCustomColor(3, QColor(10, 20, 30));
  FinishColourMenuEditor(editor, true, colours);
  delete editor;
  ASSERT_EQ(colours.size(), 20u);
  // Red is the low byte: 10, 20, 30 are 0x0A, 0x14, 0x1E, which gives 0x1E140A.
  EXPECT_EQ(colours[3], 0x1E140Au);
  // Covers the other fifteen colours offered as well as the four past the sixteenth, which the
  // editor must carry through unchanged.
  for (size_t i = 0; i < 20; ++i) {
    if (i != 3) {
      EXPECT_EQ(colours[i], before[i]) << i;
    }
  }
  EXPECT_EQ(QColorDialog::customColor(0), QColor(1, 1, 1));
}

TEST_F(ColourMenuEditorTest, CancelLeavesTheMenuAsItWas) {
  std::vector<uint32_t> colours = Colours(5);
  QColorDialog* editor = MakeColourMenuEditor(nullptr, colours);
  QColorDialog::setCustomColor(0, QColor(200, 100, 50));
  // Slot 6 lies past this five-colour menu. The comparison of whole vectors also shows that the
  // menu did not grow.
  QColorDialog::setCustomColor(6, QColor(200, 100, 50));
  FinishColourMenuEditor(editor, false, colours);
  delete editor;
  EXPECT_EQ(colours, Colours(5));
}

TEST_F(ColourMenuEditorTest, TheEditorOffersHelp) {
  std::vector<uint32_t> colours = Colours(2);
  QColorDialog* editor = MakeColourMenuEditor(nullptr, colours);
  auto* buttons = editor->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_NE(buttons->button(QDialogButtonBox::Help), nullptr);
  // The editor is finished before it is deleted even when nothing was edited, since finishing
  // takes the live editor.
  FinishColourMenuEditor(editor, false, colours);
  delete editor;
}

}  // namespace
}  // namespace vgp
