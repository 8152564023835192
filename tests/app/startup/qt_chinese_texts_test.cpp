// Qt's own dialog texts follow the program's language.

#include "app/startup/qt_chinese_texts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "support/qt_widget_application.h"

namespace vgp {
namespace {

TEST(QtChineseTexts, StandardButtonsSpeakChinese) {
  // The program's one application: a second one beside the shell tests' would
  // initialise Qt's globals twice.
  testing::EnsureWidgetApplication();
  {
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    ASSERT_EQ(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
  }
  ASSERT_TRUE(InstallQtChineseTexts());
  QDialogButtonBox after(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
  EXPECT_EQ(after.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
  EXPECT_NE(after.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Yes"));
  testing::ForgetProgramLook();
}

}  // namespace
}  // namespace vgp
