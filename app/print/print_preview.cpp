// The print preview window and its bar.

#include "app/print/print_preview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "VGPCore/interaction/printing/print_preview_rules.h"
#include "VGPCore/interaction/printing/print_scaling.h"
#include "app/print/preview_bar_pictures.h"
#include "app/print/preview_page_area.h"
#include "app/print/print_dialogs.h"
#include "app/print/sketch_view_printing.h"
#include "app/startup/idle_driver.h"
#include "dialogs/framework/template_builder.h"
#include "platform/services/dialog_templates.h"

namespace vgp {

namespace {

// Runs the print preview window: it builds the bar from a dialog template, lets the bar's controls
// change the view's print layout, and has the page area show the result. A change goes into the
// layout first, then Relayout, then SizePageArray, which drops the old pictures and brings the
// buttons up to date. The caller has to check IsCreated and SetPrintView before showing the
// window. OnEndPrintPreview undoes the printing state once, on closing or on destruction.
constexpr uint16_t kPreviewBarTemplate = 237;

struct ButtonPicture {
  int control;
  int picture;
};
constexpr ButtonPicture kButtonPictures[] = {
    {kPreviewNext, kPictureNextPage},
    {kPreviewPrevious, kPicturePreviousPage},
    {kPreviewShrink, kPictureShrink},
    {kPreviewEnlarge, kPictureEnlarge},
};

}  // namespace

// Every early return leaves created_ false, and the controls and the page area may then be null.
// The flag is set at the very end, so UpdateBar and OnActivateView do nothing before that.
CVgpPreview::CVgpPreview(Sketch* sketch, ViewPrintLayout& view, QPrinter& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), sketch_(sketch), view_(view), printer_(printer) {
  setObjectName(QStringLiteral("printPreview"));
  // The window deletes itself once closed, so it must live on the heap and pointers to it end with
  // the close.
  setAttribute(Qt::WA_DeleteOnClose);
  // The earlier state is kept rather than assumed to be false, so that a pause already in force
  // outlasts the preview.
  savedIdlePaused_ = IdleWorkPaused();
  IdleWorkPaused() = true;
  if (sketch_) {
    CurrentSketchScope current(sketch_);
    // Both extents are measured once here; later switches between them just pick one.
    extentsDiffer_ = !CompareSketchExtents(extent0_, extent1_);
  }
  const std::optional<DialogTemplate> dialog = LoadDialogTemplate(kPreviewBarTemplate);
  if (!dialog) return;
  bar_ = new QWidget(this);
  bar_->setObjectName(QStringLiteral("previewBar"));
  const BuiltControls built = BuildTemplateControls(*dialog, bar_);
  controls_ = built.byId;
  scale_ = qobject_cast<QLineEdit*>(controls_.value(kPreviewScaleField));
  largeChart_ = qobject_cast<QCheckBox*>(controls_.value(kPreviewLargeChart));
  if (!scale_ || !largeChart_) return;
  // One row that keeps the template's order; the pictures widen the buttons.
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(4, 2, 4, 2);
  for (QWidget* control : built.ordered) row->addWidget(control);
  row->addStretch(1);
  for (const ButtonPicture& entry : kButtonPictures) {
    if (auto* button = qobject_cast<QPushButton*>(controls_.value(entry.control))) {
      button->setIcon(PreviewBarPicture(entry.picture));
    }
  }
  scale_->setFixedWidth(scale_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  area_ = new PreviewPageArea(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar_);
  column->addWidget(area_, 1);

  // A button that the template lacks is passed over, so the preview still opens without it.
  const auto connectButton = [this](int id, void (CVgpPreview::*handler)()) {
    if (auto* button = qobject_cast<QPushButton*>(controls_.value(id))) {
      connect(button, &QPushButton::clicked, this, handler);
    }
  };
  // Each button does what its word says: "缩小" (58117) shows the page
  // smaller, "放大" (58118) larger.
  connectButton(kPreviewShrink, &CVgpPreview::OnZoomDown);
  connectButton(kPreviewEnlarge, &CVgpPreview::OnZoomUp);
  connectButton(kPreviewFit, &CVgpPreview::OnFitToPage);
  connectButton(kPreviewNext, &CVgpPreview::OnNextPage);
  connectButton(kPreviewPrevious, &CVgpPreview::OnPreviousPage);
  if (auto* close = qobject_cast<QPushButton*>(controls_.value(kPreviewClose))) {
    connect(close, &QPushButton::clicked, this, &QWidget::close);
  }
  if (auto* print = qobject_cast<QPushButton*>(controls_.value(kPreviewPrint))) {
    connect(print, &QPushButton::clicked, this, [this] {
      // Only notes the wish; closeEvent starts the printing after the preview's own job has ended.
      printAfterClose_ = true;
      close();
    });
  }
  // textChanged also fires for text set in code, which is why ShowScale blocks the field's
  // signals.
  connect(scale_, &QLineEdit::textChanged, this, &CVgpPreview::OnScaleChanged);
  // clicked, unlike toggled, stays quiet on setChecked, so UpdateBar can set the box without
  // starting a relayout.
  connect(largeChart_, &QCheckBox::clicked, this, &CVgpPreview::OnLargeChart);
  connect(area_, &PreviewPageArea::PageOrZoomChanged, this, &CVgpPreview::UpdateBar);
  // Called while the area paints. The image begins at the printable corner, so scaling is enough
  // and no margin is added.
  area_->SetRenderer([this](int32_t page, QImage& image, double scale) {
    DrawSketchPrintPage(sketch_, view_, page, &image, QTransform::fromScale(scale, scale));
  });
  resize(900, 700);
  created_ = true;
}

CVgpPreview::~CVgpPreview() {
  OnEndPrintPreview();
  IdleWorkPaused() = savedIdlePaused_;
}

QPushButton* CVgpPreview::Button(int id) const { return qobject_cast<QPushButton*>(controls_.value(id)); }

bool CVgpPreview::SetPrintView() {
  if (!created_ || !sketch_) return false;
  const PrintDeviceMetrics device = DeviceMetricsOf(printer_);
  const int dpi = printer_.resolution();
  const QPageLayout page = printer_.pageLayout();
  // Paper and printable part are both taken at the printer's resolution, the unit in which
  // PageScale expects them. The area gets them before OnActivateView, whose last step sizes the
  // pages and scroll bars.
  area_->SetPaper(page.fullRectPixels(dpi).size().toSizeF(), page.paintRectPixels(dpi).toRectF(), dpi);
  if (BeginSketchPrinting(view_, sketch_, device) < 0) return false;
  OnActivateView();
  return true;
}

void CVgpPreview::ShowScale(int32_t value) {
  // Otherwise setting the text would run OnScaleChanged, which turns fit to page off and lays out
  // a second time.
  const QSignalBlocker quiet(scale_);
  scale_->setText(QString::number(value));
}

void CVgpPreview::Relayout() {
  CurrentSketchScope current(sketch_);
  LayoutPrintPages(view_.layout, sketch_);
}

void CVgpPreview::SizePageArray(int32_t pages) {
  if (pages == 0) pages = TotalPrintPages(sketch_, view_.layout);
  area_->SetPageCount(pages);
  UpdateBar();
}

void CVgpPreview::OnActivateView() {
  // Once ended the preview lays nothing out again: a late activation while it
  // closes would leave the print scale in force, and every caption of the
  // run would then be laid out at the printer's size.
  if (!created_ || !sketch_ || ended_) return;
  // The cast drops the fraction: a scale of 87.6 shows as 87, while the layout keeps 87.6.
  ShowScale(static_cast<int32_t>(view_.layout.scale));
  sketch_->contentRect = view_.layout.extentOption == kExtentModeLargeChart ? extent0_ : extent1_;
  Relayout();
  SizePageArray(0);
}

// Runs at each edit of the field, not on Enter, so every keystroke lays the pages out anew. A
// typed scale ends fit to page.
void CVgpPreview::OnScaleChanged() {
  view_.layout.fitToPage = 0;
  view_.largeChartReset = 0;
  bool ok = false;
  const int64_t typed = scale_->text().trimmed().toLongLong(&ok);
  // Empty or unreadable text counts as 0 and goes through the same correction as a number out of
  // range.
  const PreviewScaleEntry entry = CorrectPreviewScale(ok ? typed : 0);
  if (entry.corrected) {
    ShowScale(entry.value);
    CurrentPrintDialogs().Beep();
  }
  view_.layout.scale = entry.value;
  Relayout();
  SizePageArray(0);
  sketch_->printSetup.fitToPage = 0;
  sketch_->printSetup.scalePercent = entry.value;
}

void CVgpPreview::OnFitToPage() {
  view_.layout.fitToPage = 1;
  view_.largeChartReset = 0;
  Relayout();
  // Read after the relayout, since the layout's scale may have changed with fit to page on. The
  // field and the sketch's setup both get the whole number.
  const auto fitted = static_cast<int32_t>(view_.layout.scale);
  ShowScale(fitted);
  sketch_->printSetup.fitToPage = 1;
  sketch_->printSetup.scalePercent = fitted;
  SizePageArray(0);
}

void CVgpPreview::OnLargeChart() {
  const int32_t mode = largeChart_->isChecked() ? kExtentModeLargeChart : kExtentModeSeen;
  view_.layout.extentOption = mode;
  sketch_->printSetup.extentOption = mode;
  // The sketch's content rectangle is switched before the relayout, so that the pages are laid out
  // for the chosen extent.
  sketch_->contentRect = mode == kExtentModeLargeChart ? extent0_ : extent1_;
  Relayout();
  sketch_->printSetup.scalePercent = std::floor(view_.layout.scale);
  SizePageArray(0);
}

void CVgpPreview::OnZoomUp() { area_->SetZoomState(ZoomIn(area_->ZoomState())); }
void CVgpPreview::OnZoomDown() { area_->SetZoomState(ZoomOut(area_->ZoomState())); }
// Neither page step checks for the ends, because SetCurrentPage clamps the number.
void CVgpPreview::OnNextPage() { area_->SetCurrentPage(area_->CurrentPage() + 1); }
void CVgpPreview::OnPreviousPage() { area_->SetCurrentPage(area_->CurrentPage() - 1); }

void CVgpPreview::UpdateBar() {
  if (!created_) return;
  const int32_t current = area_->CurrentPage();
  // The last page in sight decides about the next button: with pages 3 and 4 of 4 side by side it
  // is 3 + 2 - 1 = 4, so there is nothing further to go to.
  const int32_t lastShown = current + (area_->ZoomState() == kZoomWhole ? area_->PagesShown() : 1) - 1;
  if (QPushButton* next = Button(kPreviewNext)) next->setEnabled(lastShown < area_->MaxPage());
  if (QPushButton* previous = Button(kPreviewPrevious)) previous->setEnabled(current > 1);
  if (QPushButton* shrink = Button(kPreviewShrink)) shrink->setEnabled(area_->ZoomState() > kZoomWhole);
  if (QPushButton* enlarge = Button(kPreviewEnlarge)) enlarge->setEnabled(area_->ZoomState() < kZoomFull);
  largeChart_->setChecked(view_.layout.extentOption == kExtentModeLargeChart);
  largeChart_->setEnabled(extentsDiffer_);
}

void CVgpPreview::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes on losing activation as well, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) OnActivateView();
}

void CVgpPreview::closeEvent(QCloseEvent* event) {
  OnEndPrintPreview();
  QWidget::closeEvent(event);
  if (printAfterClose_ && printRequest_) {
    printAfterClose_ = false;
    // The print dialog comes after the preview is gone.
    QTimer::singleShot(0, qApp, printRequest_);
  }
}

// Reached from closeEvent and again from the destructor. ended_ is set before anything else, so
// the second call, or one made from within the callback, does nothing. The view's repaint comes
// last, when the printing state is already gone.
void CVgpPreview::OnEndPrintPreview() {
  if (ended_) return;
  ended_ = true;
  if (sketch_) EndSketchPrinting(sketch_);
  IdleWorkPaused() = savedIdlePaused_;
  if (endRequest_) endRequest_();
}

}  // namespace vgp
