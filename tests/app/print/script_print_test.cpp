// Printing a custom tool's script into a PDF file: the heading tops every
// page at 12 points on page 1 and 10 after, the comment follows it on page 1
// only, everything keeps a one-inch margin, a page range lays the pages
// before it out without printing them, a page too small for any line still
// ends the job, and the step list's menu prints through the print dialog.

#include "app/print/script_print.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include "../script/segment_tool_fixture.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/interaction/custom_tools/script_view_services.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "app/print/pdf_print_dialogs.h"
#include "app/script/script_step_list.h"
#include "app/script/script_view.h"
#include "app/script/step_context_menu.h"
#include "dialogs/names/name_dialogs.h"

namespace vgp::testing {
namespace {

// One word of pdftotext -bbox, in points from the page's top-left corner.
struct Word {
  int page = 0;
  QString text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<Word> ReadWords(const QString& pdf) {
  std::vector<Word> words;
  QXmlStreamReader xml(RunPoppler("pdftotext", {"-bbox", pdf, "-"}));
  int page = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("page")) ++page;
    if (xml.name() != QLatin1String("word")) continue;
    Word word;
    word.page = page;
    const QXmlStreamAttributes a = xml.attributes();
    word.xMin = a.value("xMin").toDouble();
    word.yMin = a.value("yMin").toDouble();
    word.xMax = a.value("xMax").toDouble();
    word.yMax = a.value("yMax").toDouble();
    word.text = xml.readElementText();
    words.push_back(word);
  }
  return words;
}

const Word* Find(const std::vector<Word>& words, int page, const QString& text) {
  for (const Word& w : words) {
    if (w.page == page && w.text == text) return &w;
  }
  return nullptr;
}

class ScriptPrintTest : public SegmentToolShellTest {
 protected:
  void SetUp() override {
    SegmentToolShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    dialogs_ = std::make_unique<PdfPrintDialogs>();
    dialogs_->path = dir_.filePath("script.pdf");
    dialogs_->resolution = 144;
    MakeSegmentTool(QStringLiteral("SegmentTool"));
    ASSERT_NE(CurrentScript(), nullptr);
    lines_ = Script().lineCount;
    ASSERT_GE(lines_, 5);
  }
  void TearDown() override {
    SetScriptViewShown(false);
    dialogs_.reset();
    SegmentToolShellTest::TearDown();
  }
  // A square page of `inches`, printed through the dialogs' settings.
  ScriptJobResult Print(ScriptPrint& print, double inches) {
    dialogs_->pageSize = QPageSize(QSizeF(inches, inches), QPageSize::Inch, QString(), QPageSize::ExactMatch);
    dialogs_->Configure();
    return print.PrintJob(SharedPrinter());
  }

  QTemporaryDir dir_;
  std::unique_ptr<PdfPrintDialogs> dialogs_;
  int32_t lines_ = 0;
};

TEST_F(ScriptPrintTest, TheHeadingTopsEveryPageTheCommentOnlyPage1WithinOneInchMargins) {
  if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  ScriptPrint print;
  print.SetContent(lines_, QStringLiteral("Remark"), QStringLiteral("Heading"));
  // Three inches square: one inch between the margins, a few lines a page.
  const ScriptJobResult job = Print(print, 3.0);
  ASSERT_TRUE(job.ok);
  ASSERT_GE(job.printed, 2);
  EXPECT_EQ(PdfPageCount(dialogs_->path), job.printed);
  const std::vector<Word> words = ReadWords(dialogs_->path);
  for (int page = 1; page <= job.printed; ++page) {
    const Word* heading = Find(words, page, QStringLiteral("Heading"));
    ASSERT_NE(heading, nullptr) << "page " << page;
    EXPECT_NEAR(heading->xMin, 72, 3) << "page " << page;
    EXPECT_GE(heading->yMin, 70) << "page " << page;
    EXPECT_EQ(Find(words, page, QStringLiteral("Remark")) != nullptr, page == 1) << "page " << page;
    for (const Word& w : words) {
      if (w.page != page) continue;
      EXPECT_GE(w.xMin, 72 - 1) << w.text.toStdString();
      EXPECT_LE(w.yMax, 216 + 1) << w.text.toStdString();
    }
  }
  const Word* first = Find(words, 1, QStringLiteral("Heading"));
  const Word* second = Find(words, 2, QStringLiteral("Heading"));
  // 12 points against 10.
  EXPECT_NEAR((first->yMax - first->yMin) / (second->yMax - second->yMin), 1.2, 0.08);
  const Word* remark = Find(words, 1, QStringLiteral("Remark"));
  EXPECT_GT(remark->yMin, first->yMax);
  // Starting again gives the same job.
  EXPECT_EQ(Print(print, 3.0).printed, job.printed);
}

TEST_F(ScriptPrintTest, PagesAreWhereThePageFlowPutsThemAndARangeSkipsTheEarlierPages) {
  if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  ScriptPrint print;
  print.SetContent(lines_, QString(), QStringLiteral("Heading"));
  const ScriptJobResult whole = Print(print, 3.0);
  ASSERT_GE(whole.printed, 3);
  const QString all = RunPoppler("pdftotext", {"-f", "2", "-l", "3", "-layout", dialogs_->path, "-"});
  // Measured on a scratch device of the same page, the flow gives as many pages.
  QPdfWriter scratch(dir_.filePath("scratch.pdf"));
  scratch.setResolution(dialogs_->resolution);
  scratch.setPageLayout(SharedPrinter().pageLayout());
  const std::vector<int32_t> starts = print.PageStarts(&scratch);
  EXPECT_EQ(static_cast<int>(starts.size()), whole.printed);

  dialogs_->fromPage = 2;
  dialogs_->toPage = 3;
  dialogs_->path = dir_.filePath("range.pdf");
  const ScriptJobResult range = Print(print, 3.0);
  EXPECT_EQ(range.printed, 2);
  EXPECT_EQ(PdfPageCount(dialogs_->path), 2);
  // Pages 2 and 3 alone carry what they carried in the whole job.
  EXPECT_EQ(RunPoppler("pdftotext", {"-layout", dialogs_->path, "-"}), all);
  EXPECT_FALSE(all.trimmed().isEmpty());
}

TEST_F(ScriptPrintTest, APageWithNoRoomForAnyLineStillEndsTheJob) {
  ScriptPrint print;
  print.SetContent(lines_, QString(), QString());
  // 2.1 inches: a tenth of an inch between the margins, less than any line.
  const ScriptJobResult job = Print(print, 2.1);
  EXPECT_TRUE(job.ok);
  EXPECT_GE(job.printed, 1);
  EXPECT_LE(job.printed, lines_);
  if (PopplerInstalled()) {
    EXPECT_EQ(PdfPageCount(dialogs_->path), job.printed);
  }
}

TEST_F(ScriptPrintTest, TheStepMenusPrintItemPrintsTheScriptWithItsCaption) {
  if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  CScriptView* view = frame_->ScriptView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->PrintAvailable());
  // The printer already set up for small pages, as a page setup would leave it.
  dialogs_->pageSize = QPageSize(QSizeF(3, 3), QPageSize::Inch, QString(), QPageSize::ExactMatch);
  dialogs_->Configure();
  CScriptStepListBox* list = view->StepList();
  ASSERT_GE(list->count(), 3);
  bool enabled = false;
  list->menuChooser = [&enabled](QMenu* menu) -> QAction* {
    for (QAction* action : menu->actions()) {
      if (action->data().toInt() == kStepMenuPrint) {
        enabled = action->isEnabled();
        return action;
      }
    }
    return nullptr;
  };
  // A step's line: its object carries the menu.
  const QPoint at = list->visualItemRect(list->item(list->count() - 1)).center();
  list->ShowContextMenu(at, list->viewport()->mapToGlobal(at));
  Settle();
  EXPECT_TRUE(enabled);
  EXPECT_EQ(dialogs_->chosen, 1);
  // The dialog offered the pages the script then took.
  EXPECT_EQ(dialogs_->offeredMin, 1);
  EXPECT_GE(dialogs_->offeredMax, 2);
  EXPECT_EQ(PdfPageCount(dialogs_->path), dialogs_->offeredMax);
  const QString text = RunPoppler("pdftotext", {dialogs_->path, "-"});
  EXPECT_TRUE(text.contains(QStringLiteral("SegmentTool"))) << text.toStdString();
}

}  // namespace
}  // namespace vgp::testing
