// Qt's own dialog texts follow the program's language.

#include "app/startup/qt_chinese_texts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

namespace vgp {
namespace {

TEST(QtChineseTexts, StandardButtonsSpeakChinese) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  {
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    ASSERT_EQ(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
  }
  ASSERT_TRUE(InstallQtChineseTexts());
  QDialogButtonBox after(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
  EXPECT_EQ(after.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
  EXPECT_NE(after.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Yes"));
}

}  // namespace
}  // namespace vgp
