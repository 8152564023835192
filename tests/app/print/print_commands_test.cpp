// The File menu's printing in the running shell: nothing to print stops
// before any dialog, a sketch two pages wide prints two pages into a PDF file
// with its point on each, the page range and the stop rule, a cancelled
// dialog prints nothing, and print setup reaches the shared printer.

#include "app/print/print_commands.h"

#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "VGPCore/construction/sketch/output_scale_state.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/printing/sketch_print_steps.h"
#include "app/print/pdf_print_dialogs.h"
#include "app/print/plotted_parabola.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

class PrintCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    dialogs_ = std::make_unique<PdfPrintDialogs>();
    dialogs_->path = dir_.filePath("sketch.pdf");
  }
  void TearDown() override {
    dialogs_.reset();
    ShellTest::TearDown();
  }
  // Two points 500 pixels apart; at 200 percent on A4 at 150 dots per inch a
  // page is 397 units wide, so they need two pages side by side.
  void TwoPagesWide() {
    Use(kPointTool);
    Click({100, 200});
    Click({600, 200});
    Use(kMoveArrowTool);
    ASSERT_EQ(Objects(kPointKind).size(), 2u);
    Page()->printSetup.scalePercent = 200;
  }
  // Runs the command; the message it shows, if any, is read and closed.
  QString RunAndReadMessage(uint32_t command) {
    QString text;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&text, &poll] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      text = dialog->windowTitle();
      for (const QLabel* label : dialog->findChildren<QLabel*>()) text += QLatin1Char('|') + label->text();
      poll.stop();
      dialog->reject();
    });
    poll.start();
    frame_->OnCommand(command);
    poll.stop();
    Settle();
    return text;
  }
  static int InkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 200) ++ink;
      }
    }
    return ink;
  }

  QTemporaryDir dir_;
  std::unique_ptr<PdfPrintDialogs> dialogs_;
};

TEST_F(PrintCommandsTest, AnEmptySketchShowsNothingToPrintBeforeAnyDialog) {
  for (uint32_t command : {kPrintCommand, kPrintPreviewCommand}) {
    const QString message = RunAndReadMessage(command);
    EXPECT_TRUE(message.contains(QStringLiteral("没有什么要打印。"))) << message.toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("打印问题"))) << message.toStdString();
  }
  EXPECT_EQ(dialogs_->chosen, 0);
  EXPECT_FALSE(QFileInfo::exists(dialogs_->path));
  for (QWidget* top : QApplication::topLevelWidgets()) {
    EXPECT_NE(top->objectName(), QStringLiteral("printPreview"));
  }
}

TEST_F(PrintCommandsTest, ASketchTwoPagesWidePrintsTwoPagesEachWithItsPoint) {
  if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  TwoPagesWide();
  EXPECT_TRUE(RunAndReadMessage(kPrintCommand).isEmpty());
  EXPECT_EQ(dialogs_->chosen, 1);
  EXPECT_EQ(dialogs_->offeredMin, 1);
  EXPECT_EQ(dialogs_->offeredMax, 2);
  ASSERT_EQ(PdfPageCount(dialogs_->path), 2);
  RunPoppler("pdftoppm", {"-r", "40", "-png", dialogs_->path, dir_.filePath("page")});
  const QImage first(dir_.filePath("page-1.png"));
  const QImage second(dir_.filePath("page-2.png"));
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_GT(InkPixels(first), 0);
  EXPECT_GT(InkPixels(second), 0);
  // The left point lies in page 1's left half, the right one in page 2's right half.
  EXPECT_EQ(InkPixels(first.copy(first.width() / 2, 0, first.width() / 2, first.height())), 0);
  EXPECT_EQ(InkPixels(second.copy(0, 0, second.width() / 2, second.height())), 0);
  // The screen is back at its own scale.
  EXPECT_DOUBLE_EQ(CurrentOutputScale().scale, 1.0);
  EXPECT_FALSE(CurrentOutputScale().printing);
}

TEST_F(PrintCommandsTest, APageRangePrintsItsPagesAndPagesPastTheLastEndTheJob) {
  if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  TwoPagesWide();
  const struct { int from, to, pages; } cases[] = {{2, 2, 1}, {1, 5, 2}, {2, 9, 1}};
  for (const auto& c : cases) {
    dialogs_->fromPage = c.from;
    dialogs_->toPage = c.to;
    dialogs_->path = dir_.filePath(QStringLiteral("range-%1-%2.pdf").arg(c.from).arg(c.to));
    frame_->OnCommand(kPrintCommand);
    Settle();
    EXPECT_EQ(PdfPageCount(dialogs_->path), c.pages) << c.from << ".." << c.to;
  }
}

TEST_F(PrintCommandsTest, ACancelledPrintDialogPrintsNothing) {
  TwoPagesWide();
  dialogs_->accept = false;
  frame_->OnCommand(kPrintCommand);
  Settle();
  EXPECT_EQ(dialogs_->chosen, 1);
  EXPECT_FALSE(QFileInfo::exists(dialogs_->path));
  EXPECT_DOUBLE_EQ(CurrentOutputScale().scale, 1.0);
}

TEST_F(PrintCommandsTest, PrintSetupSetsUpTheSharedPrinter) {
  frame_->OnCommand(kPrintSetupCommand);
  EXPECT_EQ(dialogs_->setups, 1);
}

// A parabola plotted on the grid: what the screen shows prints on the pages
// the grid alone needs, not on pages of the plot's arms; the large chart
// prints the arms whole, on more pages.
TEST_F(PrintCommandsTest, APlotsArmsPrintOnlyWithTheLargeChart) {
  ShowTheGrid();
  Settle();
  const auto pages = [this](const char* name) {
    dialogs_->path = dir_.filePath(QString::fromLatin1(name));
    dialogs_->offeredMax = -1;
    frame_->OnCommand(kPrintCommand);
    Settle();
    if (PopplerInstalled()) {
      EXPECT_EQ(PdfPageCount(dialogs_->path), dialogs_->offeredMax) << name;
    }
    return dialogs_->offeredMax;
  };
  const int grid = pages("grid.pdf");
  ASSERT_GE(grid, 1);
  ASSERT_TRUE(PlotAParabola());
  Settle();
  ASSERT_FALSE(Objects(kPointArrayKind).empty());
  EXPECT_EQ(pages("seen.pdf"), grid);
  Page()->printSetup.extentOption = kExtentModeLargeChart;
  EXPECT_GT(pages("whole.pdf"), grid);
  // The screen is back at its own scale.
  EXPECT_DOUBLE_EQ(CurrentOutputScale().scale, 1.0);
}

}  // namespace
}  // namespace vgp::testing
