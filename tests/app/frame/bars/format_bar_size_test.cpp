// The format bar's size box shows the size the selected texts draw at.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "app/frame/bars/format_bar.h"
#include "app/shell_fixture.h"
#include "platform/drawing/system_font_list.h"

namespace vgp::testing {
namespace {

using FormatBarSizeTest = ShellTest;

TEST_F(FormatBarSizeTest, ASelectedCaptionOfUnsetSizeShowsTheTwelveItDrawsAt) {
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  {
    FrontSketchScope front;
    Command_NewParameter(0);
  }
  Settle();
  const std::vector<GObj*> values = Objects(kValueKind);
  ASSERT_FALSE(values.empty());
  values.back()->appearance.fields[kStyleSize] = 0;
  {
    FrontSketchScope front;
    Selection_Clear();
    Selection_Add(values.back());
  }
  auto* bar = frame_->findChild<CFormatBar*>();
  ASSERT_NE(bar, nullptr);
  bar->UpdateFromTextFormat(true);
  ASSERT_NE(bar->SizeBox(), nullptr);
  EXPECT_EQ(bar->SizeBox()->currentText(), QStringLiteral("12"));
  // Nothing selected: no size to show.
  {
    FrontSketchScope front;
    Selection_Clear();
  }
  bar->UpdateFromTextFormat(true);
  EXPECT_EQ(bar->SizeBox()->currentText(), QString());
}

// While text is typed the boxes show the font and size it draws in, also
// before any font or size was chosen for the typed letters.
TEST_F(FormatBarSizeTest, TheBoxesShowTheFontAndSizeOfTextBeingTyped) {
  auto* bar = frame_->findChild<CFormatBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->FontBox(), nullptr);
  ASSERT_NE(bar->SizeBox(), nullptr);
  Use(kTextTool);
  Click({200, 150});
  // Nothing was chosen for the letters about to be typed: they draw in their
  // text's style, shown from the box's opening on and while they are typed.
  const std::vector<GObj*> texts = Objects(kTextKind);
  ASSERT_EQ(texts.size(), 1u);
  const int16_t font = texts[0]->appearance.fields[kStyleFont];
  const int16_t size = texts[0]->appearance.fields[kStyleSize];
  ASSERT_GT(font, 0);
  ASSERT_GT(size, 0);
  for (const QString& typed : {QString(), QStringLiteral("abc")}) {
    SCOPED_TRACE(typed.toStdString());
    QTest::keyClicks(view_, typed);
    Settle();
    bar->UpdateFromTextFormat(true);
    EXPECT_EQ(bar->FontBox()->currentText(), QString::fromStdU16String(FontRecordAt(font).name));
    EXPECT_EQ(bar->SizeBox()->currentText(), QString::number(size));
  }
  Use(kMoveArrowTool);
}

}  // namespace
}  // namespace vgp::testing
