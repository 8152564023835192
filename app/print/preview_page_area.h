#pragma once
// The page area of the print preview: the pages of a job drawn smaller on a
// grey ground, two side by side in the whole-page state when there is more
// than one page, one page in the two zoomed states (between, and full size at
// the screen's resolution). Its scroll bars follow the zoomed page; in the
// whole-page state only the vertical one shows, stepping a page at a time,
// and only when there are more pages than show at once.

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "VGPCore/interaction/printing/print_preview_rules.h"

class QScrollBar;

namespace vgp {

class PreviewPageArea final : public QWidget {
  Q_OBJECT
 public:
  // Draws page n of the job into an image of the printable area at a scale
  // (image pixels per device pixel).
  using PageRenderer = std::function<void(int32_t page, QImage& image, double scale)>;

  explicit PreviewPageArea(QWidget* parent = nullptr);

  // The paper and its printable part in the printer's device pixels.
  void SetPaper(QSizeF paper, QRectF printable, double printerDpi);
  void SetRenderer(PageRenderer renderer) { renderer_ = std::move(renderer); }

  // Sizes the page array for n pages (old pictures dropped as not yet laid
  // out), sets the current page again and updates the scroll bars.
  void SetPageCount(int32_t pages);
  // Every page is drawn anew at the next paint.
  void InvalidatePages();

  int32_t MaxPage() const { return counts_.maxPage; }
  int32_t PagesShown() const { return counts_.pagesShown; }
  int32_t CurrentPage() const { return currentPage_; }
  int32_t ZoomState() const { return zoom_; }
  void SetCurrentPage(int32_t page);
  // A new zoom state around a point of the area (the centre when none).
  void SetZoomState(int32_t state, QPoint at = QPoint(-1, -1));
  // The state after a click, and the page made current by it.
  void ClickAt(QPoint at);
  // What one page is shown at (area pixels per device pixel).
  double PageScale() const;
  // The paper of the i-th page shown (0 or 1), in area coordinates.
  QRect ShownPaperRect(int index) const;
  QScrollBar* VerticalBar() const { return vertical_; }
  QScrollBar* HorizontalBar() const { return horizontal_; }
  // The scroll bar's change in the whole-page state.
  void OnWholePageScroll(int value);
  // Pages drawn since the area was made (pictures not taken from the cache).
  int32_t PagesDrawn() const { return pagesDrawn_; }

 signals:
  void PageOrZoomChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void UpdateScrollBars();
  QRect Viewport() const;
  const QImage& PagePicture(int32_t page, QSize size);

  QSizeF paper_{850, 1100};
  QRectF printable_{0, 0, 850, 1100};
  double printerDpi_ = 100;
  PageRenderer renderer_;
  PreviewPageCounts counts_;
  int32_t currentPage_ = 1;
  int32_t zoom_ = kZoomWhole;
  QScrollBar* vertical_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  QHash<int32_t, QImage> pictures_;
  double picturesScale_ = 0;
  int32_t pagesDrawn_ = 0;
  bool updatingBars_ = false;
};

}  // namespace vgp
