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

// Qt 6 asks for the kinds of the file dialog's entries under a context that
// its Chinese translation lacks; each kind it can ask for comes in Chinese.
TEST(QtChineseTexts, TheFileDialogsKindsSpeakChinese) {
  testing::EnsureWidgetApplication();
  ASSERT_TRUE(InstallQtChineseTexts());
  const struct {
    const char* source;
    const char* disambiguation;
    const char* chinese;
  } cases[] = {
      {"Folder", "All other platforms", "文件夹"},
      {"File Folder", "Match Windows Explorer", "文件夹"},
      {"Drive", nullptr, "驱动器"},
      {"Shortcut", "All other platforms", "快捷方式"},
      {"Alias", "macOS Finder", "快捷方式"},
      {"File", nullptr, "文件"},
      {"Unknown", nullptr, "未知"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", c.source, c.disambiguation).toStdString(),
              c.chinese)
        << c.source;
  }
  // Other contexts are left to Qt's translation.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Folder").toStdString(), "文件夹");
  EXPECT_EQ(QCoreApplication::translate("SomethingElse", "Folder").toStdString(), "Folder");
  testing::ForgetProgramLook();
}

}  // namespace
}  // namespace vgp
