// Printing a custom tool's script page by page.

#include "app/print/script_print.h"

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/custom_tools/script_view_model.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "app/print/print_dialogs.h"
#include "app/script/script_line_drawing.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/system_font_list.h"
#include "platform/drawing/ui_font_faces.h"

namespace vgp {

namespace {

// Prints a script as pages with a heading, a comment and the script's lines. One renderer both
// measures and draws on the target device, so page breaks and drawing rest on the same fonts and
// layout. PrintJob resets the run and calls OnPrint for one page after another; OnPrint plans a
// page, draws it and remembers the line where the next one starts. OnFilePrint first counts the
// pages on a stand-by PDF device so that the print dialog can offer a range.
constexpr int kLineTextSize = 14;
constexpr int kFirstHeadingPoints = 12;
constexpr int kLaterHeadingPoints = 10;
constexpr int kCommentPoints = 10;

// Whole-number division drops the fraction: 12 points at 600 dpi are 100 pixels, 10 points at 96
// dpi are 13.
int PointsToPixels(int points, int dpi) { return points * dpi / 72; }

QFont HeadingFont(int page, int dpi) {
  QFont font(ScriptPrint::HeadingFace());
  font.setStyleHint(QFont::SansSerif);
  // The first page has the larger heading. At least 1, because Qt refuses a pixel size of 0.
  font.setPixelSize(std::max(1, PointsToPixels(page == 1 ? kFirstHeadingPoints : kLaterHeadingPoints, dpi)));
  font.setWeight(QFont::Bold);
  return font;
}

QFont CommentFont(int dpi) {
  QFont font(ScriptPrint::SerifFace());
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(std::max(1, PointsToPixels(kCommentPoints, dpi)));
  return font;
}

}  // namespace

// Measures and draws the pages of one job with one painter on the device.
class ScriptPageRenderer final : public ScriptPageMeasure {
 public:
  // Opens the device for painting for as long as the object lives, which on a printer starts the
  // job. Check Ready before using it.
  ScriptPageRenderer(QPaintDevice* device, const QString& title, const QString& comment)
      : device_(device), title_(title), comment_(comment) {
    dpi_ = device->logicalDpiX();
    width_ = device->width();
    height_ = device->height();
    ready_ = port_.BeginOnDevice(device);
    // state_ points into this very object, so a copy would draw through the other one's port; that
    // is why copying is deleted below.
    state_.port = &port_;
    SetScriptTextStyle(state_, kLineTextSize, false);
    const std::u16string serif = ScriptPrint::SerifFace().toStdU16String();
    // The style holds the font's list index plus one.
    state_.style[kStyleFont] = static_cast<int16_t>(FindFontIndexByName(serif) + 1);
  }
  ~ScriptPageRenderer() override {
    if (ready_) port_.EndOnDevice();
  }
  ScriptPageRenderer(const ScriptPageRenderer&) = delete;
  ScriptPageRenderer& operator=(const ScriptPageRenderer&) = delete;

  bool Ready() const { return ready_; }
  ScriptPageGeometry Geometry() const { return {dpi_, height_}; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Resolution() const { return dpi_; }

  // The height depends on the page because page 1 has a bigger font. Zero for an empty title makes
  // DrawPage leave the heading out.
  int32_t HeadingHeight(int32_t page) override {
    if (title_.isEmpty()) return 0;
    return QFontMetrics(HeadingFont(page, dpi_), device_).boundingRect(TextBox(0), 0, title_).height();
  }
  int32_t CommentHeight() override {
    if (comment_.isEmpty()) return 0;
    return QFontMetrics(CommentFont(dpi_), device_).boundingRect(TextBox(0), Qt::TextWordWrap, comment_).height();
  }
  // False means the line is not a text line; a text line without a tree gives true with zero
  // height. The tree belongs to the caller of GetScriptLineDisplay, so each way out has to free
  // it.
  bool LineExtent(int32_t line, int32_t& ascent, int32_t& descent) override {
    FrontSketchScope scope;
    ScriptLineDisplay display = GetScriptLineDisplay(line, true);
    if (display.lineType != kScriptLineText) {
      if (display.tree) FreeMfsNode(display.tree);
      return false;
    }
    ascent = descent = 0;
    if (!display.tree) return true;
    // Uses the same state_ as DrawLine, so the measured height is the height drawn.
    LayoutMfsTree(display.tree, state_);
    ascent = display.tree->ascent;
    descent = display.tree->descent;
    FreeMfsNode(display.tree);
    return true;
  }

  void DrawPage(int32_t page, const ScriptPagePlan& plan) {
    QPainter* painter = port_.CurrentPainter();
    if (!painter) return;
    // Heading and comment change pen and font on the port's painter; the restore below hands the
    // lines an unchanged one.
    painter->save();
    painter->setPen(Qt::black);
    if (plan.headingHeight > 0) {
      painter->setFont(HeadingFont(page, dpi_));
      painter->drawText(TextBox(plan.headingTop), 0, title_);
    }
    if (plan.commentHeight > 0) {
      painter->setFont(CommentFont(dpi_));
      // TextBox is one inch high, so the comment's height is added to keep a long comment from
      // being cut off.
      painter->drawText(TextBox(plan.commentTop).adjusted(0, 0, 0, plan.commentHeight), Qt::TextWordWrap, comment_);
    }
    painter->restore();
    for (const ScriptLinePlacement& placed : plan.lines) DrawLine(placed);
  }

 private:
  // Between the side margins, one inch high, from top.
  QRect TextBox(int top) const { return QRect(dpi_, top, std::max(1, width_ - 2 * dpi_), std::max(1, dpi_)); }

  // Fetches and lays out the line again, since LineExtent frees its tree after measuring.
  void DrawLine(const ScriptLinePlacement& placed) {
    FrontSketchScope scope;
    ScriptLineDisplay display = GetScriptLineDisplay(placed.line, true);
    if (!display.tree) return;
    QPainter* painter = port_.CurrentPainter();
    if (painter) {
      painter->save();
      // A line taller than the page is cut at the bottom margin.
      if (placed.clipped) painter->setClipRect(QRect(0, 0, width_, std::max(0, height_ - dpi_)));
      // The line's own origin keeps the pen's 16-bit coordinates small
      // however large the page.
      painter->translate(dpi_, placed.top);
    }
    LayoutMfsTree(display.tree, state_);
    // A copy, so that the pen set for this line does not stay in the state used for measuring.
    TextDrawState state = state_;
    state.penX = 0;
    // Relative to the translated origin: top 40000 and baseline 40040 give 40, whereas 40040
    // itself would not fit in 16 bits.
    state.penY = static_cast<int16_t>(placed.baseline - placed.top);
    DrawMfsTree(display.tree, state, nullptr);
    if (painter) painter->restore();
    FreeMfsNode(display.tree);
  }

  QPaintDevice* device_;
  QString title_;
  QString comment_;
  QtGraphicsPort port_;
  TextDrawState state_;
  int dpi_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool ready_ = false;
};

ScriptPrint::ScriptPrint(QObject* parent) : QObject(parent) {}

void ScriptPrint::SetContent(int32_t lineCount, const QString& comment, const QString& title) {
  lineCount_ = std::max(lineCount, 0);
  comment_ = comment;
  title_ = title;
}

QString ScriptPrint::SerifFace() {
  QFont font(QStringLiteral("serif"));
  font.setStyleHint(QFont::Serif);
  // QFontInfo gives the family actually chosen for the generic name, so that it can be looked up
  // in the font list.
  return QFontInfo(font).family();
}

QString ScriptPrint::HeadingFace() {
  const std::u16string themed = QApplication::font("QStatusBar").family().toStdU16String();
  return QString::fromStdU16String(GetStatusBarFontFace(themed));
}

// Has to run before each job; otherwise OnPrint could carry on from the line where the last job
// stopped. Pages and lines count from 1.
void ScriptPrint::OnPreparePrinting() {
  more_ = 1;
  firstPageOfRun_ = 1;
  nextLine_ = 1;
}

void ScriptPrint::OnPrint(ScriptPageRenderer& renderer, int32_t infoPage, bool draw) {
  PrintPageLayout layout;
  layout.scale = 100.0;
  layout.fitToPage = 0;
  layout.deviceResolution = renderer.Resolution();
  layout.pageWidth = renderer.Width();
  layout.pageHeight = renderer.Height();
  // Hands over the address of a local, so it has to be reset to null before this returns.
  SetOutputScale(&layout);
  currentPage_ = infoPage;
  if (currentPage_ != firstPageOfRun_) {
    firstPageOfRun_ = 1;
    nextLine_ = 1;
  }
  // The pages before the current one of this run are laid out, not drawn.
  for (int32_t page = firstPageOfRun_; page <= currentPage_; ++page) {
    const ScriptPagePlan plan = PlanScriptPage(page, nextLine_, lineCount_, renderer.Geometry(), renderer);
    if (page == currentPage_ && draw) renderer.DrawPage(page, plan);
    nextLine_ = plan.nextLine;
  }
  more_ = nextLine_ <= lineCount_ ? 1 : 0;
  if (more_) {
    ++currentPage_;
    firstPageOfRun_ = currentPage_;
  }
  SetOutputScale(nullptr);
}

ScriptJobResult ScriptPrint::PrintJob(QPrinter& printer) {
  ScriptJobResult result;
  OnPreparePrinting();
  int32_t first = 1;
  // Without an upper page the loop ends through OnPrepareDC or a failure.
  int32_t last = INT32_MAX;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage();
    if (printer.toPage() > 0) last = printer.toPage();
  }
  ScriptPageRenderer renderer(&printer, title_, comment_);
  if (!renderer.Ready()) {
    result.ok = false;
    return result;
  }
  for (int32_t page = first; page <= last && OnPrepareDC(); ++page) {
    // Opening the painter has already begun the first sheet, so a new page is asked for from the
    // second one on. On failure, printed still tells how many pages were drawn.
    if (page > first && !printer.newPage()) {
      result.ok = false;
      break;
    }
    OnPrint(renderer, page, true);
    ++result.printed;
  }
  return result;
}

// The first line of each page on the given device; empty when the device cannot be painted on.
std::vector<int32_t> ScriptPrint::PageStarts(QPaintDevice* device) {
  ScriptPageRenderer renderer(device, title_, comment_);
  std::vector<int32_t> starts;
  if (!renderer.Ready()) return starts;
  PrintPageLayout layout;
  layout.deviceResolution = renderer.Resolution();
  layout.pageWidth = renderer.Width();
  layout.pageHeight = renderer.Height();
  SetOutputScale(&layout);
  starts = PaginateScript(lineCount_, renderer.Geometry(), renderer);
  SetOutputScale(nullptr);
  return starts;
}

// False for a cancelled dialog as well as for a failed job.
bool ScriptPrint::OnFilePrint(QWidget* parent) {
  QPrinter& printer = SharedPrinter();
  // The pages on offer, measured on a page like the printer's that writes
  // nowhere: measuring on the printer itself would start a job.
  QBuffer sink;
  // The buffer is declared ahead of the writer, so it is destroyed after it and is still there
  // when the writer finishes.
  sink.open(QIODevice::WriteOnly);
  QPdfWriter measure(&sink);
  // Resolution and page layout both have to match the printer's, or the pages offered would break
  // at other lines than the printed ones.
  measure.setResolution(printer.resolution());
  measure.setPageLayout(printer.pageLayout());
  const auto pages = static_cast<int32_t>(PageStarts(&measure).size());
  if (!CurrentPrintDialogs().ChoosePrinter(printer, 1, pages, parent)) return false;
  return PrintJob(printer).ok;
}

}  // namespace vgp
