#pragma once
// The print preview: a window over the main window with the bar of template
// 237 (next and previous page, the two zoom steps, fit to page, the scale
// field, the large-chart choice, print and close) above the page area. It
// works on the view's layout and the shared printer; while it is open the
// idle work (animations and the like) waits, and the sketch's last scale,
// fit and extent choices are written back as they change.

#include <QMap>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/printing/sketch_print_steps.h"

class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace vgp {

class PreviewPageArea;

inline constexpr int kPreviewClose = 58112;
inline constexpr int kPreviewNext = 58114;
inline constexpr int kPreviewPrevious = 58115;
inline constexpr int kPreviewPrint = 58116;
inline constexpr int kPreviewShrink = 58117;   // "缩小"
inline constexpr int kPreviewEnlarge = 58118;  // "放大"
inline constexpr int kPreviewFit = 58119;
inline constexpr int kPreviewScaleField = 1252;
inline constexpr int kPreviewLargeChart = 1261;

class CVgpPreview final : public QWidget {
  Q_OBJECT
 public:
  CVgpPreview(Sketch* sketch, ViewPrintLayout& view, QPrinter& printer, QWidget* parent = nullptr);
  ~CVgpPreview() override;

  // False when the bar could not be built: the preview must not open.
  bool IsCreated() const { return created_; }
  // Starts the job on the printer's page: layout, page array, scale field.
  bool SetPrintView();
  // What the print button does once the preview has closed.
  void SetPrintRequest(std::function<void()> request) { printRequest_ = std::move(request); }
  // What the end of the preview does for the view (repaint).
  void SetEndRequest(std::function<void()> request) { endRequest_ = std::move(request); }

  // The handlers of the bar, as its controls call them.
  void OnScaleChanged();
  void OnFitToPage();
  void OnLargeChart();
  void OnZoomUp();
  void OnZoomDown();
  void OnNextPage();
  void OnPreviousPage();
  // Shows the layout's scale, measures the chosen extent, lays out and sizes
  // the page array: on start and each time the window is activated.
  void OnActivateView();
  // Sizes the page array for n pages; 0 for the layout's columns x rows.
  void SizePageArray(int32_t pages);

  PreviewPageArea* Pages() const { return area_; }
  QLineEdit* ScaleField() const { return scale_; }
  QCheckBox* LargeChartBox() const { return largeChart_; }
  QPushButton* Button(int id) const;
  bool ExtentsDiffer() const { return extentsDiffer_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateBar();
  void ShowScale(int32_t value);
  void Relayout();
  void OnEndPrintPreview();

  Sketch* sketch_;
  ViewPrintLayout& view_;
  QPrinter& printer_;
  PreviewPageArea* area_ = nullptr;
  QWidget* bar_ = nullptr;
  QLineEdit* scale_ = nullptr;
  QCheckBox* largeChart_ = nullptr;
  QMap<int, QWidget*> controls_;
  std::function<void()> printRequest_;
  std::function<void()> endRequest_;
  Rect16 extent0_ = kEmptyRect16;
  Rect16 extent1_ = kEmptyRect16;
  bool extentsDiffer_ = false;
  bool savedIdlePaused_ = false;
  bool created_ = false;
  bool ended_ = false;
  bool printAfterClose_ = false;
};

}  // namespace vgp
