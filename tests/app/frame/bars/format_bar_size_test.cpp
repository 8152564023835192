// The format bar's size box shows the size the selected texts draw at.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "app/frame/bars/format_bar.h"
#include "app/shell_fixture.h"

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

}  // namespace
}  // namespace vgp::testing
