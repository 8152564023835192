// The list of the open and save dialog in Chinese: the kinds of its entries,
// their sizes and dates, and columns wide enough to read them whole.

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "app/document/file_dialog.h"
#include "app/startup/qt_chinese_texts.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {
namespace {

constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kKindColumn = 2;
constexpr int kDateColumn = 3;

const QLocale kChinese(QLocale::Chinese, QLocale::China);

bool HasLatinLetter(const QString& text) { return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))); }

void WriteBytes(const QString& path, qsizetype count) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(QByteArray(count, 'x')), count);
}

// The program's start installs Qt's Chinese texts; the tests after these see
// the application without them.
class FileDialogList : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetApplication();
    InstallQtChineseTexts();
  }
  void TearDown() override { ForgetProgramLook(); }
};

TEST(FileDialogSizes, WholeKilobytesRoundedUpAndGrouped) {
  const struct {
    qint64 bytes;
    const char* text;
  } cases[] = {
      {0, "0 KB"},
      {1, "1 KB"},
      {1024, "1 KB"},
      {1025, "2 KB"},
      {12 * 1024, "12 KB"},
      {1'500'000, "1,465 KB"},
      {5'000'000'000, "4,882,813 KB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileSizeText(c.bytes, kChinese).toStdString(), c.text) << c.bytes;
  }
}

TEST_F(FileDialogList, KindsAreTheProgramsOwnOrTheExtensionsInChinese) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("子文件夹")));
  const struct {
    const char* name;  // UTF-8
    const char* kind;  // UTF-8
  } cases[] = {
      {"图形.vgp", "Quillory文档"}, {"旧图.VG4", "Quillory文档"}, {"图.emf", "增强型图元文件"},
      {"截图.png", "PNG图像"},      {"a.svg", "SVG图像"},         {"a.pdf", "PDF文档"},
      {"page.htm", "HTM 文件"},     {"data.xyz", "XYZ 文件"},     {"笔记", "文件"},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    WriteBytes(path, 1);
    EXPECT_EQ(FileKindText(QFileInfo(path)).toStdString(), c.kind) << c.name;
  }
  // Qt's own kinds, which its translation carries under another context.
  EXPECT_EQ(FileKindText(QFileInfo(dir.filePath(QStringLiteral("子文件夹")))).toStdString(), "文件夹");
  EXPECT_EQ(FileKindText(QFileInfo(QDir::rootPath())).toStdString(), "驱动器");
}

TEST_F(FileDialogList, TheDetailedListSpeaksChineseInColumnsWideEnoughToRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("子文件夹")));
  const QString file = dir.filePath(QStringLiteral("图形.emf"));
  WriteBytes(file, 2500);

  CVgpFileDialog dialog(nullptr, true, QStringLiteral("打开"), OpenFileFilters(), 2, dir.path(), QString());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* details = dialog.findChild<QToolButton*>(QStringLiteral("detailModeButton"));
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(details, nullptr);
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(details, Qt::LeftButton);
  ASSERT_TRUE(view->isVisible());

  const QAbstractItemModel* model = view->model();
  auto text = [&](int row, int column) { return model->index(row, column, view->rootIndex()).data().toString(); };
  auto shown = [&](int row, int column) { return text(row, column).toStdString(); };
  // The folder is read on the model's own thread; its details follow the names.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        if (model->rowCount(view->rootIndex()) != 2) return false;
        for (int row = 0; row < 2; ++row) {
          if (text(row, kKindColumn).isEmpty() || text(row, kDateColumn).isEmpty()) return false;
        }
        return true;
      },
      5000));
  QTest::qWait(50);  // the columns are fitted once the changes settle

  int fileRow = -1;
  for (int row = 0; row < 2; ++row) {
    if (text(row, kNameColumn) == QStringLiteral("图形.emf")) fileRow = row;
  }
  ASSERT_GE(fileRow, 0);
  const int folderRow = 1 - fileRow;
  EXPECT_EQ(shown(folderRow, kNameColumn), "子文件夹");
  EXPECT_EQ(shown(folderRow, kKindColumn), "文件夹");
  EXPECT_EQ(shown(folderRow, kSizeColumn), "");
  EXPECT_EQ(shown(fileRow, kKindColumn), "增强型图元文件");
  EXPECT_EQ(shown(fileRow, kSizeColumn), "3 KB");
  EXPECT_EQ(shown(fileRow, kDateColumn),
            kChinese.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat).toStdString());
  // The Chinese form: year first, slashes, a 24-hour clock.
  EXPECT_TRUE(text(fileRow, kDateColumn)
                  .contains(QRegularExpression(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}$"))))
      << shown(fileRow, kDateColumn);

  // The headings are Chinese file managers' words, not Qt's "体积".
  EXPECT_EQ(model->headerData(kSizeColumn, Qt::Horizontal).toString().toStdString(), "大小");
  for (int column : {kNameColumn, kSizeColumn, kKindColumn, kDateColumn}) {
    EXPECT_FALSE(HasLatinLetter(model->headerData(column, Qt::Horizontal).toString())) << "column " << column;
  }

  const QHeaderView* header = view->header();
  const QFontMetrics metrics(view->font());
  // The list leaves this much room on each side of a text before it elides.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  for (int row = 0; row < 2; ++row) {
    EXPECT_FALSE(HasLatinLetter(text(row, kKindColumn))) << shown(row, kKindColumn);
    // A size is its number and the unit that Chinese file dialogs show.
    QString number = text(row, kSizeColumn);
    number.remove(QStringLiteral(" KB"));
    EXPECT_FALSE(HasLatinLetter(number)) << shown(row, kSizeColumn);
  }
  for (int column : {kSizeColumn, kKindColumn, kDateColumn}) {
    int longest = metrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < 2; ++row) longest = std::max(longest, metrics.horizontalAdvance(text(row, column)));
    EXPECT_GE(header->sectionSize(column), longest + 2 * margin) << "column " << column;
    // Readable without scrolling: the column ends inside the list.
    EXPECT_GE(header->sectionViewportPosition(column), 0) << "column " << column;
    EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), view->viewport()->width())
        << "column " << column;
  }
  EXPECT_GT(header->sectionSize(kNameColumn), metrics.horizontalAdvance(QStringLiteral("图形.emf")));
}

}  // namespace
}  // namespace vgp::testing
