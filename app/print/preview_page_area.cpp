// The print preview's pages, zoom and scroll bars.

#include "app/print/preview_page_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace vgp {

namespace {

// Shows the pages of a print job scaled down on a grey ground and lets the user page, zoom and
// scroll through them. The setters change paper, page count, current page or zoom state; PageScale
// and ShownPaperRect work the geometry out afresh from these, and painting and clicks both go by
// it. Page pictures come from the renderer callback and are cached by page number. SetPaper leaves
// the scroll bars as they are, so a call that refreshes them, such as SetPageCount, has to follow
// it.
constexpr int kGap = 12;  // around and between the pages
constexpr int kShadow = 3;

}  // namespace

PreviewPageArea::PreviewPageArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("previewPages"));
  vertical_ = new QScrollBar(Qt::Vertical, this);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  vertical_->setObjectName(QStringLiteral("previewVertical"));
  horizontal_->setObjectName(QStringLiteral("previewHorizontal"));
  connect(vertical_, &QScrollBar::valueChanged, this, [this](int value) {
    // Setting a range or value in code also emits valueChanged. Without this guard a half-finished
    // UpdateScrollBars would come back in here and change the current page.
    if (updatingBars_) return;
    if (zoom_ == kZoomWhole) {
      OnWholePageScroll(value);
    } else {
      update();
    }
  });
  connect(horizontal_, &QScrollBar::valueChanged, this, [this] {
    if (!updatingBars_) update();
  });
  // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  UpdateScrollBars();
}

void PreviewPageArea::SetPaper(QSizeF paper, QRectF printable, double printerDpi) {
  // PageScale divides by the paper's sides and by the resolution, so empty or non-positive input
  // is replaced with a usable default here.
  paper_ = paper.isEmpty() ? QSizeF(850, 1100) : paper;
  printable_ = printable.isEmpty() ? QRectF(QPointF(0, 0), paper_) : printable;
  printerDpi_ = printerDpi > 0 ? printerDpi : 100;
  InvalidatePages();
}

void PreviewPageArea::SetPageCount(int32_t pages) {
  counts_ = CountPreviewPages(pages, zoom_);
  InvalidatePages();
  // Runs the old current page through the clamp again: page 7 of a job that shrinks to 4 pages
  // becomes page 4. It also refreshes the scroll bars and emits the signal.
  SetCurrentPage(currentPage_);
}

void PreviewPageArea::InvalidatePages() {
  pictures_.clear();
  update();
}

void PreviewPageArea::SetCurrentPage(int32_t page) {
  currentPage_ = std::clamp(page, 1, counts_.maxPage);
  // In the whole-page state this may lower currentPage_ further, to the scroll range's maximum, so
  // the signal has to come after it.
  UpdateScrollBars();
  update();
  emit PageOrZoomChanged();
}

// Works like SetCurrentPage but leaves the bars alone, since the vertical bar already stands at
// the new value.
void PreviewPageArea::OnWholePageScroll(int value) {
  currentPage_ = std::clamp(value, 1, counts_.maxPage);
  currentPage_ = HoldPageInScrollRange(currentPage_, WholePageScrollRange(counts_.maxPage, counts_.pagesShown));
  update();
  emit PageOrZoomChanged();
}

// The area left beside the visible bars. It depends on their current visibility, so its result
// changes within UpdateScrollBars; at least 1 x 1.
QRect PreviewPageArea::Viewport() const {
  int w = width();
  int h = height();
  if (vertical_->isVisible()) w -= vertical_->sizeHint().width();
  if (horizontal_->isVisible()) h -= horizontal_->sizeHint().height();
  return QRect(0, 0, std::max(w, 1), std::max(h, 1));
}

double PreviewPageArea::PageScale() const {
  // Whole pages fit the area with the bar's room kept, so that a bar coming
  // and going does not change the scale.
  const int bar = vertical_->sizeHint().width();
  // The count for the whole-page state is used in the zoomed states too, because the middle scale
  // is derived from the whole-page one.
  const double n = counts_.pagesInWholeState;
  const double availableW = std::max(1.0, width() - bar - (n + 1) * kGap);
  const double availableH = std::max(1.0, height() - 2.0 * kGap);
  // The tighter direction wins. With paper 850 x 1100, two pages, an area of 1000 x 700 and a bar
  // 16 wide, the width leaves 948, so 474 / 850 = 0.558, and the height gives 676 / 1100 = 0.615;
  // the scale is 0.558.
  const double whole = std::min(availableW / n / paper_.width(), availableH / paper_.height());
  // Screen dots per printer dot: 96 / 100 = 0.96 shows the paper at its real size. With a
  // whole-page scale of 0.558 the middle state is then 0.759.
  const double full = logicalDpiX() / printerDpi_;
  switch (zoom_) {
    case kZoomFull:
      return full;
    case kZoomMiddle:
      return (whole + full) / 2;
    default:
      return whole;
  }
}

QRect PreviewPageArea::ShownPaperRect(int index) const {
  const double s = PageScale();
  const int w = static_cast<int>(std::lround(paper_.width() * s));
  const int h = static_cast<int>(std::lround(paper_.height() * s));
  const QRect view = Viewport();
  if (zoom_ == kZoomWhole) {
    const int shown = counts_.pagesShown;
    const int total = shown * w + (shown - 1) * kGap;
    // The row of pages is centred but keeps at least kGap at the left. Two pages 474 wide make 960
    // with the gap between them; in a view 1000 wide they start at 20 and 506.
    const int left = std::max(kGap, (view.width() - total) / 2);
    const int top = std::max(kGap, (view.height() - h) / 2);
    return QRect(left + index * (w + kGap), top, w, h);
  }
  // One page, scrolled; centred when it is smaller than the area.
  const int left = w + 2 * kGap <= view.width() ? (view.width() - w) / 2 : kGap - horizontal_->value();
  // The fit test counts a gap on both sides, as UpdateScrollBars does when it sizes the ranges. If
  // the two differed, a page could be centred while its bar still had somewhere to scroll.
  const int top = h + 2 * kGap <= view.height() ? (view.height() - h) / 2 : kGap - vertical_->value();
  return QRect(left, top, w, h);
}

// Sets visibility, range, steps and position of both bars from the current zoom, page count and
// widget size. Call it after any of these has changed. The current page may be lowered here
// without a signal.
void PreviewPageArea::UpdateScrollBars() {
  updatingBars_ = true;
  if (zoom_ == kZoomWhole) {
    horizontal_->hide();
    const PreviewScrollRange range = WholePageScrollRange(counts_.maxPage, counts_.pagesShown);
    // Done before setValue, so that the page shown and the bar's position agree; the bar would
    // limit its own value silently.
    currentPage_ = std::min(currentPage_, range.maximum);
    vertical_->setVisible(range.visible);
    vertical_->setRange(range.minimum, range.maximum);
    vertical_->setPageStep(1);
    vertical_->setSingleStep(1);
    vertical_->setValue(currentPage_);
  } else {
    const double s = PageScale();
    const int w = static_cast<int>(std::lround(paper_.width() * s)) + 2 * kGap;
    const int h = static_cast<int>(std::lround(paper_.height() * s)) + 2 * kGap;
    const int barW = vertical_->sizeHint().width();
    const int barH = horizontal_->sizeHint().height();
    bool needV = h > height();
    bool needH = w > width() - (needV ? barW : 0);
    // A horizontal bar takes height away, which can make the vertical one necessary: a page 495
    // high fits in 500, but not in the 484 left above a bar of 16. The horizontal test needs no
    // second round, since the vertical bar is added here only when the horizontal one is already
    // needed.
    needV = h > height() - (needH ? barH : 0);
    vertical_->setVisible(needV);
    horizontal_->setVisible(needH);
    // Viewport looks at the bars' visibility, so both have to be set before the ranges are
    // computed.
    const QRect view = Viewport();
    vertical_->setRange(0, std::max(0, h - view.height()));
    vertical_->setPageStep(view.height());
    vertical_->setSingleStep(std::max(1, view.height() / 10));
    horizontal_->setRange(0, std::max(0, w - view.width()));
    horizontal_->setPageStep(view.width());
    horizontal_->setSingleStep(std::max(1, view.width() / 10));
  }
  const int barW = vertical_->sizeHint().width();
  const int barH = horizontal_->sizeHint().height();
  // Each bar stops short of the other when both are visible, leaving the corner free.
  vertical_->setGeometry(width() - barW, 0, barW, height() - (horizontal_->isVisible() ? barH : 0));
  horizontal_->setGeometry(0, height() - barH, width() - (vertical_->isVisible() ? barW : 0), barH);
  updatingBars_ = false;
}

// Keeps the paper point under `at` in place across the change. Its position on the page is
// measured with the old zoom, before zoom_ is touched, and turned back into scroll values with the
// new scale.
void PreviewPageArea::SetZoomState(int32_t state, QPoint at) {
  const QRect before = ShownPaperRect(0);
  const QRect view = Viewport();
  if (at.x() < 0) at = view.center();
  // The paper point under `at`, as a fraction of the page.
  const double fx = before.width() > 0 ? std::clamp((at.x() - before.left()) / double(before.width()), 0.0, 1.0) : 0.5;
  const double fy = before.height() > 0 ? std::clamp((at.y() - before.top()) / double(before.height()), 0.0, 1.0) : 0.5;
  zoom_ = std::clamp(state, kZoomWhole, kZoomFull);
  counts_ = CountPreviewPages(counts_.maxPage, zoom_);
  pictures_.clear();
  // The bars need their new ranges first, because setValue cuts a value down to the range in
  // force.
  UpdateScrollBars();
  if (zoom_ != kZoomWhole) {
    const double s = PageScale();
    updatingBars_ = true;
    // Inverts ShownPaperRect, where the left edge is kGap minus the bar's value. For fx 0.5, a
    // page 816 wide and at.x 300 the value is 408 + 12 - 300 = 120; the page then starts at -108
    // and its middle falls on 300 again.
    horizontal_->setValue(static_cast<int>(fx * paper_.width() * s + kGap - (at.x() - view.left())));
    vertical_->setValue(static_cast<int>(fy * paper_.height() * s + kGap - (at.y() - view.top())));
    updatingBars_ = false;
  }
  update();
  emit PageOrZoomChanged();
}

void PreviewPageArea::ClickAt(QPoint at) {
  if (zoom_ == kZoomWhole) {
    for (int i = 0; i < counts_.pagesShown; ++i) {
      // The last slot may have no page behind it, so the page number is checked as well as the
      // rectangle.
      if (ShownPaperRect(i).contains(at) && currentPage_ + i <= counts_.maxPage) {
        const QRect r = ShownPaperRect(i);
        currentPage_ += i;
        // The same paper point on the single page that replaces the pair.
        const QRect first = ShownPaperRect(0);
        // SetZoomState measures from the first page's rectangle, so a click on the second page is
        // moved over: with pages starting at 20 and 506, x 520 becomes 34.
        at = QPoint(first.left() + (at.x() - r.left()), first.top() + (at.y() - r.top()));
        break;
      }
    }
  }
  SetZoomState(ZoomOnClick(zoom_), at);
}

// Returns a reference into the cache; use it before the next call, which may clear or regrow the
// table.
const QImage& PreviewPageArea::PagePicture(int32_t page, QSize size) {
  const double s = PageScale();
  // The scale is compared as well as the size, because rounding can give two slightly different
  // scales the same pixel size.
  if (s != picturesScale_) {
    pictures_.clear();
    picturesScale_ = s;
  }
  auto found = pictures_.find(page);
  if (found != pictures_.end() && found->size() == size) return *found;
  QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  // The image starts out white, so without a renderer the page simply stays blank.
  if (renderer_) renderer_(page, picture, s);
  ++pagesDrawn_;
  return *pictures_.insert(page, picture);
}

void PreviewPageArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(128, 128, 128));
  const double s = PageScale();
  const int shown = zoom_ == kZoomWhole ? counts_.pagesShown : 1;
  for (int i = 0; i < shown; ++i) {
    const int32_t page = currentPage_ + i;
    if (page > counts_.maxPage) break;
    const QRect paper = ShownPaperRect(i);
    painter.fillRect(paper.translated(kShadow, kShadow), Qt::black);
    painter.fillRect(paper, Qt::white);
    // The picture covers the printable part alone, so it is placed by the scaled margins inside
    // the paper.
    const QRect printable(paper.left() + static_cast<int>(std::lround(printable_.left() * s)),
                          paper.top() + static_cast<int>(std::lround(printable_.top() * s)),
                          static_cast<int>(std::lround(printable_.width() * s)),
                          static_cast<int>(std::lround(printable_.height() * s)));
    // Only the part in sight is worth a picture at full size.
    if (printable.intersects(rect())) painter.drawImage(printable.topLeft(), PagePicture(page, printable.size()));
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle; taking one
    // off keeps the frame on the paper.
    painter.drawRect(paper.adjusted(0, 0, -1, -1));
  }
}

void PreviewPageArea::resizeEvent(QResizeEvent*) {
  UpdateScrollBars();
  // The whole-page and middle scales depend on the widget's size, so the old pictures no longer
  // fit.
  pictures_.clear();
}

void PreviewPageArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ClickAt(event->position().toPoint());
}

}  // namespace vgp
