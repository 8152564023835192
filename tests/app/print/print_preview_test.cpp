// The print preview driven as a user would: it opens from the File menu over
// the main window with its bar, a typed scale outside 1..5000 is corrected
// with a beep, fit to page writes the fitted whole number, the zoom buttons
// and clicks step through the three states, the whole-page scroll bar
// follows the page count, the pages show the sketch, and closing it or its
// print button puts the screen back.

#include "app/print/print_preview.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <optional>

#include "VGPCore/construction/sketch/output_scale_state.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/printing/print_preview_rules.h"
#include "VGPCore/interaction/textedit/text_wrap_handle.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/values/objects/parameter_edit.h"
#include "app/document/document_file.h"
#include "app/print/pdf_print_dialogs.h"
#include "app/print/plotted_parabola.h"
#include "app/print/preview_page_area.h"
#include "app/print/print_commands.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

class PrintPreviewTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    savedPaused_ = IdleWorkPaused();
    dialogs_ = std::make_unique<PdfPrintDialogs>();
    dialogs_->path = dir_.filePath("preview.pdf");
    dialogs_->Configure();
    Use(kPointTool);
    Click({100, 100});
    Click({500, 300});
    Use(kMoveArrowTool);
  }
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<CVgpPreview*>(top)) delete top;
    }
    dialogs_.reset();
    IdleWorkPaused() = savedPaused_;
    ShellTest::TearDown();
  }
  CVgpPreview* Open() {
    frame_->OnCommand(kPrintPreviewCommand);
    Settle();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* preview = qobject_cast<CVgpPreview*>(top)) return preview;
    }
    return nullptr;
  }
  static void Type(CVgpPreview* preview, const QString& text) {
    QLineEdit* field = preview->ScaleField();
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  QTemporaryDir dir_;
  std::unique_ptr<PdfPrintDialogs> dialogs_;
  bool savedPaused_ = false;
};

TEST_F(PrintPreviewTest, ItOpensFromTheFileMenuWithTheBarOfItsTemplateAndPausesIdleWork) {
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_TRUE(IdleWorkPaused());
  const struct {
    int id;
    const char16_t* text;
    bool picture;
  } buttons[] = {
      {kPreviewNext, u"下一页(&N)", true},         {kPreviewPrevious, u"上一页(&V)", true},
      {kPreviewShrink, u"缩小(&I)", true},         {kPreviewEnlarge, u"放大(&O)", true},
      {kPreviewFit, u"调整到页面大小(&F)", false}, {kPreviewPrint, u"打印(&P)...", false},
      {kPreviewClose, u"关闭(&C)", false},
  };
  for (const auto& b : buttons) {
    QPushButton* button = preview->Button(b.id);
    ASSERT_NE(button, nullptr) << b.id;
    EXPECT_EQ(button->text(), QString::fromStdU16String(b.text)) << b.id;
    EXPECT_EQ(!button->icon().isNull(), b.picture) << b.id;
  }
  EXPECT_EQ(preview->LargeChartBox()->text(), QStringLiteral("打印大图表(&L)"));
  EXPECT_EQ(preview->ScaleField()->text(), QStringLiteral("100"));
  // Points alone measure the same either way: the large-chart choice has nothing to change.
  EXPECT_FALSE(preview->ExtentsDiffer());
  EXPECT_FALSE(preview->LargeChartBox()->isEnabled());
  EXPECT_TRUE(CurrentOutputScale().printing);

  QTest::mouseClick(preview->Button(kPreviewClose), Qt::LeftButton);
  Settle();
  EXPECT_EQ(IdleWorkPaused(), savedPaused_);
  EXPECT_FALSE(CurrentOutputScale().printing);
  EXPECT_DOUBLE_EQ(CurrentOutputScale().scale, 1.0);
}

// The zoom buttons' magnifiers agree with their words: "放大" shows a plus,
// "缩小" a minus (the plus's upright stroke is dark only on the first).
TEST_F(PrintPreviewTest, TheZoomButtonsPicturesAgreeWithTheirWords) {
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  QPushButton* enlarge = preview->Button(kPreviewEnlarge);
  QPushButton* shrink = preview->Button(kPreviewShrink);
  ASSERT_TRUE(enlarge->text().startsWith(QStringLiteral("放大")));
  ASSERT_TRUE(shrink->text().startsWith(QStringLiteral("缩小")));
  const auto upright = [](const QPushButton* button) {
    const QImage picture = button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    int dark = 0;
    for (int y = 4; y <= 5; ++y) dark += qAlpha(picture.pixel(6, y)) > 128 && qGray(picture.pixel(6, y)) < 100 ? 1 : 0;
    return dark;
  };
  EXPECT_GT(upright(enlarge), 0);
  EXPECT_EQ(upright(shrink), 0);
}

TEST_F(PrintPreviewTest, AScaleOutsideOneTo5000IsCorrectedInTheFieldWithABeep) {
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  // Pasted whole: each text is one change of the field.
  const struct {
    const char* pasted;
    const char* shown;
    bool beep;
  } cases[] = {{"0", "100", true},    {"-20", "100", true},    {"7000", "5000", true},
               {"250", "250", false}, {"5000", "5000", false}, {"", "100", true}};
  for (const auto& c : cases) {
    const int before = dialogs_->beeps;
    preview->ScaleField()->setText(QString::fromLatin1(c.pasted));
    EXPECT_EQ(preview->ScaleField()->text(), QString::fromLatin1(c.shown)) << c.pasted;
    EXPECT_EQ(dialogs_->beeps - before, c.beep ? 1 : 0) << c.pasted;
    EXPECT_DOUBLE_EQ(Page()->printSetup.scalePercent, QString::fromLatin1(c.shown).toDouble()) << c.pasted;
    EXPECT_EQ(Page()->printSetup.fitToPage, 0);
  }
  // Typed key by key the field is read at each key: 7, 70, 700, then 7000 is held to 5000.
  const int before = dialogs_->beeps;
  Type(preview, QStringLiteral("7000"));
  EXPECT_EQ(preview->ScaleField()->text(), QStringLiteral("5000"));
  EXPECT_EQ(dialogs_->beeps - before, 1);
}

TEST_F(PrintPreviewTest, ALargerScaleNeedsMorePagesAndTheWholePageBarStepsTwoAtATime) {
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  PreviewPageArea* pages = preview->Pages();
  EXPECT_EQ(pages->MaxPage(), 1);
  EXPECT_FALSE(pages->VerticalBar()->isVisible());
  Type(preview, QStringLiteral("600"));
  const int32_t many = pages->MaxPage();
  ASSERT_GT(many, 2);
  EXPECT_EQ(pages->PagesShown(), 2);
  EXPECT_TRUE(pages->VerticalBar()->isVisible());
  EXPECT_FALSE(pages->HorizontalBar()->isVisible());
  EXPECT_EQ(pages->VerticalBar()->minimum(), 1);
  EXPECT_EQ(pages->VerticalBar()->maximum(), many - 1);
  EXPECT_EQ(pages->VerticalBar()->pageStep(), 1);
  // Scrolled to the end the last two pages show; next is then unavailable.
  pages->VerticalBar()->setValue(many - 1);
  EXPECT_EQ(pages->CurrentPage(), many - 1);
  EXPECT_FALSE(preview->Button(kPreviewNext)->isEnabled());
  EXPECT_TRUE(preview->Button(kPreviewPrevious)->isEnabled());
}

TEST_F(PrintPreviewTest, FitToPageWritesTheFittedScaleAsAWholeNumberAndSavesIt) {
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  Type(preview, QStringLiteral("900"));
  ASSERT_GT(preview->Pages()->MaxPage(), 1);
  const int beeps = dialogs_->beeps;
  QTest::mouseClick(preview->Button(kPreviewFit), Qt::LeftButton);
  EXPECT_EQ(preview->Pages()->MaxPage(), 1);
  bool whole = false;
  const int shown = preview->ScaleField()->text().toInt(&whole);
  EXPECT_TRUE(whole) << preview->ScaleField()->text().toStdString();
  EXPECT_GT(shown, 100);  // two points 400 pixels apart fill an A4 page at more than 100 percent
  EXPECT_EQ(Page()->printSetup.fitToPage, 1);
  EXPECT_DOUBLE_EQ(Page()->printSetup.scalePercent, shown);
  EXPECT_EQ(dialogs_->beeps, beeps);
}

// Each button does what its word says: "放大" shows the page larger,
// "缩小" smaller, and each stops at its end.
TEST_F(PrintPreviewTest, TheZoomButtonsDoWhatTheirWordsSayAndAClickCyclesTheStates) {
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  preview->resize(900, 700);
  Settle();
  PreviewPageArea* pages = preview->Pages();
  QPushButton* enlarge = preview->Button(kPreviewEnlarge);
  QPushButton* shrink = preview->Button(kPreviewShrink);
  ASSERT_TRUE(enlarge->text().startsWith(QStringLiteral("放大")));
  ASSERT_TRUE(shrink->text().startsWith(QStringLiteral("缩小")));
  EXPECT_EQ(pages->ZoomState(), kZoomWhole);
  EXPECT_FALSE(shrink->isEnabled());
  EXPECT_TRUE(enlarge->isEnabled());
  const struct {
    QPushButton* button;
    int32_t state;
    bool larger;
  } steps[] = {
      {enlarge, kZoomMiddle, true},
      {enlarge, kZoomFull, true},
      {shrink, kZoomMiddle, false},
      {shrink, kZoomWhole, false},
  };
  for (const auto& step : steps) {
    const double before = pages->PageScale();
    QTest::mouseClick(step.button, Qt::LeftButton);
    EXPECT_EQ(pages->ZoomState(), step.state) << step.button->text().toStdString();
    if (step.larger) {
      EXPECT_GT(pages->PageScale(), before) << step.button->text().toStdString();
    } else {
      EXPECT_LT(pages->PageScale(), before) << step.button->text().toStdString();
    }
    if (step.state == kZoomFull) {
      EXPECT_FALSE(enlarge->isEnabled());
      // A page at full size is taller than the area: the bars scroll it.
      EXPECT_TRUE(pages->VerticalBar()->isVisible());
    }
  }
  EXPECT_FALSE(shrink->isEnabled());

  const QPoint onPage = pages->ShownPaperRect(0).center();
  for (int32_t expected : {kZoomMiddle, kZoomFull, kZoomWhole}) {
    QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, onPage);
    EXPECT_EQ(pages->ZoomState(), expected);
  }
}

TEST_F(PrintPreviewTest, ThePageShowsTheSketchsPointsOnWhitePaper) {
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  preview->resize(900, 700);
  Settle();
  PreviewPageArea* pages = preview->Pages();
  const QImage shot = pages->grab().toImage();
  const QRect paper = pages->ShownPaperRect(0).adjusted(2, 2, -2, -2);
  int ink = 0;
  int white = 0;
  for (int y = paper.top(); y <= paper.bottom(); ++y) {
    for (int x = paper.left(); x <= paper.right(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (p == qRgb(255, 255, 255)) {
        ++white;
      } else if (qGray(p) < 200) {
        ++ink;
      }
    }
  }
  EXPECT_GT(white, paper.width() * paper.height() / 2);
  EXPECT_GT(ink, 0);
  EXPECT_GE(pages->PagesDrawn(), 1);
  // A repaint with nothing changed takes the pictures already drawn.
  const int32_t drawn = pages->PagesDrawn();
  pages->repaint();
  EXPECT_EQ(pages->PagesDrawn(), drawn);
}

// The preview shows the minus signs of a number below zero, and the printed
// file keeps them as text that a reader takes out again.
TEST_F(PrintPreviewTest, ANumbersMinusSignIsPreviewedAndPrintedAsText) {
  if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  {
    SketchScope current(Page());
    // Captioned "−2.5 = −2.50" and "2.5 = 2.50": the same glyphs but the minus signs.
    ASSERT_NE(LoadLegacyParameter(-2.5), nullptr);
    ASSERT_NE(LoadLegacyParameter(2.5), nullptr);
  }
  Settle();
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  preview->resize(900, 700);
  Settle();
  PreviewPageArea* pages = preview->Pages();
  const QImage shot = pages->grab().toImage();
  const QRect paper = pages->ShownPaperRect(0).adjusted(2, 2, -2, -2);
  // The ink of each band of rows that holds dark pixels; the captions' bands
  // are wider than a point's mark.
  struct Band {
    int ink = 0;
    int left = INT_MAX;
    int right = INT_MIN;
  };
  std::vector<Band> found;
  bool inBand = false;
  for (int y = paper.top(); y <= paper.bottom(); ++y) {
    Band row;
    for (int x = paper.left(); x <= paper.right(); ++x) {
      if (qGray(shot.pixel(x, y)) >= 160) continue;
      ++row.ink;
      row.left = std::min(row.left, x);
      row.right = std::max(row.right, x);
    }
    if (row.ink > 0 && !inBand) found.emplace_back();
    if (row.ink > 0) {
      found.back().ink += row.ink;
      found.back().left = std::min(found.back().left, row.left);
      found.back().right = std::max(found.back().right, row.right);
    }
    inBand = row.ink > 0;
  }
  std::vector<int> bands;
  for (const Band& band : found) {
    if (band.right - band.left > 20) bands.push_back(band.ink);
  }
  ASSERT_EQ(bands.size(), 2u);
  const auto [fewer, more] = std::minmax(bands[0], bands[1]);
  EXPECT_GE(more - fewer, 2);

  QTest::mouseClick(preview->Button(kPreviewPrint), Qt::LeftButton);
  Settle();
  const QString text = RunPoppler("pdftotext", {dialogs_->path, "-"});
  // The name's minus is the drawn bar, the value's the number's dash: both stay text.
  EXPECT_TRUE(text.contains(QStringLiteral("\u22122.5 = \u20132.50"))) << text.toStdString();
}

TEST_F(PrintPreviewTest, ThePrintButtonClosesThePreviewAndPrintsAtItsScale) {
  if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  Type(preview, QStringLiteral("600"));
  const int32_t pages = preview->Pages()->MaxPage();
  QTest::mouseClick(preview->Button(kPreviewPrint), Qt::LeftButton);
  Settle();
  EXPECT_EQ(dialogs_->chosen, 1);
  EXPECT_EQ(dialogs_->offeredMax, pages);
  EXPECT_EQ(PdfPageCount(dialogs_->path), pages);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* open = qobject_cast<CVgpPreview*>(top)) {
      EXPECT_FALSE(open->isVisible());
    }
  }
  EXPECT_FALSE(CurrentOutputScale().printing);
}

struct TextShape {
  Rect16 bounds;
  int32_t wrapWidth;
  int lines;
};

TextShape ShapeOf(GObj* text) {
  TextShape shape{text->bounds, TextWrapWidthOf(text), 0};
  const TextObject* record = TextObjectOf(text);
  if (const MfsColumnNode* column = record ? FindColumnNode(record->caption) : nullptr) {
    for (const MfsNode* row = column->firstChild; row; row = row->next) ++shape.lines;
  }
  return shape;
}

// Preview, fit to page and printing draw the sketch at another scale; none
// of them may leave a text laid out at that scale, on screen or in the file.
TEST_F(PrintPreviewTest, PreviewFitToPageAndPrintingLeaveAWrappedTextAsItWas) {
  Use(kTextTool);
  Click({150, 400});
  QTest::keyClicks(view_, QStringLiteral("This is a long text that the teacher types into the sketch so that it "
                                         "wraps over several lines in the box and more words follow here"));
  Settle();
  Use(kMoveArrowTool);
  Click({700, 600});
  const std::vector<GObj*> texts = Objects(kTextKind);
  ASSERT_EQ(texts.size(), 1u);
  GObj* text = texts[0];
  const TextShape before = ShapeOf(text);
  ASSERT_GE(before.lines, 3);
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString original = files.filePath(QStringLiteral("before.vgp"));
  ASSERT_EQ(SaveDocumentFile(*Document(), original), 0);

  const auto same = [&](const char* step) {
    SCOPED_TRACE(step);
    const TextShape now = ShapeOf(text);
    EXPECT_EQ(now.lines, before.lines);
    EXPECT_EQ(now.wrapWidth, before.wrapWidth);
    EXPECT_EQ(now.bounds.left, before.bounds.left);
    EXPECT_EQ(now.bounds.right, before.bounds.right);
    EXPECT_EQ(now.bounds.bottom, before.bounds.bottom);
  };
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  QTest::mouseClick(preview->Button(kPreviewClose), Qt::LeftButton);
  Settle();
  same("preview closed");

  preview = Open();
  ASSERT_NE(preview, nullptr);
  QTest::mouseClick(preview->Button(kPreviewFit), Qt::LeftButton);
  QTest::mouseClick(preview->Button(kPreviewClose), Qt::LeftButton);
  Settle();
  same("fit to page");

  dialogs_->accept = true;
  frame_->OnCommand(kPrintCommand);
  Settle();
  same("printed");

  // The file saved afterwards holds the text as the one saved before.
  const QString after = files.filePath(QStringLiteral("after.vgp"));
  ASSERT_EQ(SaveDocumentFile(*Document(), after), 0);
  CVGPAppDoc reopened;
  ASSERT_LT(LoadDocumentFile(reopened, after), kFirstReadFailure);
  CVGPAppDoc first;
  ASSERT_LT(LoadDocumentFile(first, original), kFirstReadFailure);
  const auto textOf = [](CVGPAppDoc& doc) -> GObj* {
    for (GObj* o = doc.CurrentPage()->firstObject; o; o = o->nextInOrder)
      if (o->kind == kTextKind) return o;
    return nullptr;
  };
  GObj* saved = textOf(reopened);
  GObj* kept = textOf(first);
  ASSERT_TRUE(saved && kept);
  EXPECT_EQ(TextWrapWidthOf(saved), TextWrapWidthOf(kept));
  EXPECT_EQ(saved->bounds.right - saved->bounds.left, kept->bounds.right - kept->bounds.left);
}

// The File menu's three items reach page setup, the print dialog and the preview.
TEST_F(PrintPreviewTest, TheFileMenusItemsReachPageSetupPrintingAndThePreview) {
  const auto item = [this](const QString& prefix) -> QAction* {
    for (QAction* top : frame_->menuBar()->actions()) {
      if (!top->menu()) continue;
      for (QAction* action : top->menu()->actions()) {
        if (action->text().startsWith(prefix)) return action;
      }
    }
    return nullptr;
  };
  QAction* setup = item(QStringLiteral("页面设置"));
  QAction* print = item(QStringLiteral("打印(&P)"));
  QAction* preview = item(QStringLiteral("打印预览"));
  ASSERT_TRUE(setup && print && preview);
  for (QAction* action : {setup, print, preview}) EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  setup->trigger();
  Settle();
  EXPECT_EQ(dialogs_->setups, 1);
  dialogs_->accept = false;
  print->trigger();
  Settle();
  EXPECT_EQ(dialogs_->chosen, 1);
  // A print job leaves the front sketch as it found it: the items stay available.
  EXPECT_EQ(FrontSketch(), Page());
  EXPECT_TRUE(preview->isEnabled());
  preview->trigger();
  Settle();
  CVgpPreview* open = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<CVgpPreview*>(top)) open = found;
  }
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->isVisible());
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(PrintPreviewTest, AClosedPreviewLeavesTheScreenScaleEvenWhenActivatedOnItsWayOut) {
  CVgpPreview* preview = Open();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(GetMfsPrintScale().active);
  preview->close();
  // The window system may still hand the closing window an activation,
  // which brings the view's activation step.
  preview->OnActivateView();
  Settle();
  EXPECT_FALSE(GetMfsPrintScale().active) << "captions would be laid out at the printer's size";
}

// The large-chart box says what it does: unticked, the preview takes what
// the screen shows (a parabola on the grid by its part on the screen);
// ticked, it takes the plot's arms whole, which fit only at a smaller scale
// and need more pages at 100 percent.
TEST_F(PrintPreviewTest, TheLargeChartBoxAddsThePlotsArmsToWhatIsSeen) {
  ShowTheGrid();
  Settle();
  ASSERT_TRUE(PlotAParabola());
  Settle();
  const std::vector<GObj*> plots = Objects(kPointArrayKind);
  ASSERT_EQ(plots.size(), 1u);
  const Rect16 plot = plots[0]->bounds;
  const Rect16 visible = Page()->visibleRect;
  ASSERT_FALSE(Rect16_ContainsRect(visible, plot)) << "the plot lies on the screen: the case is not shown";
  struct Printed {
    Rect16 extent;
    int pagesAt100 = 0;
    int fitted = 0;
  };
  const auto preview = [this](bool large) {
    Printed printed;
    CVgpPreview* preview = Open();
    EXPECT_NE(preview, nullptr);
    if (!preview) return printed;
    QCheckBox* box = preview->LargeChartBox();
    EXPECT_TRUE(box->isEnabled());
    if (box->isChecked() != large) QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->isChecked(), large);
    Type(preview, QStringLiteral("100"));
    printed.extent = Page()->contentRect;
    printed.pagesAt100 = preview->Pages()->MaxPage();
    QTest::mouseClick(preview->Button(kPreviewFit), Qt::LeftButton);
    printed.fitted = preview->ScaleField()->text().toInt();
    QTest::mouseClick(preview->Button(kPreviewClose), Qt::LeftButton);
    Settle();
    return printed;
  };
  // The first preview starts unticked.
  const Printed seen = preview(false);
  EXPECT_EQ(Page()->printSetup.extentOption, kExtentModeSeen);
  EXPECT_TRUE(Rect16_ContainsRect(visible, seen.extent));
  EXPECT_EQ(seen.pagesAt100, 1);
  const Printed whole = preview(true);
  EXPECT_EQ(Page()->printSetup.extentOption, kExtentModeLargeChart);
  EXPECT_TRUE(Rect16_ContainsRect(whole.extent, plot));
  EXPECT_GT(whole.pagesAt100, seen.pagesAt100);
  EXPECT_GT(whole.fitted, 0);
  EXPECT_LT(whole.fitted, seen.fitted);
}

}  // namespace
}  // namespace vgp::testing
