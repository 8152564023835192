// The colour range previews.

#include "dialogs/colour/colour_preview.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "VGPCore/values/objects/value_colors.h"

namespace vgp {

namespace {

// Paints the colour range of one cycle form column by column and works out which columns mark the
// parameters 0 and 1. ColourPreview holds just the cycle and the grey flag and leaves the painting
// to DrawColourPreview, which takes the black columns from PreviewMarkerColumns.
int LimitedColumn(double column) {
  const double limited =
      std::clamp(column, -static_cast<double>(kPreviewMarkerLimit), static_cast<double>(kPreviewMarkerLimit));
  return static_cast<int>(std::floor(limited + 0.5));
}

QColor FromColorRef(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

// At width 282 the step is 2.8 / 280 = 0.01, which gives columns 90 and 191.
PreviewMarkers PreviewMarkerColumns(int width) {
  const double step = kPreviewSpan / (width - 2);
  return {LimitedColumn(-kPreviewFirstValue / step), LimitedColumn((1.0 - kPreviewFirstValue) / step + 1.0)};
}

void DrawColourPreview(QPainter& painter, int width, int height, int32_t cycle, bool grey) {
  if (width <= 0 || height <= 0) return;
  // A preview too narrow for an inner column would divide by zero for its
  // step; it shows its frame only.
  if (width > 2) {
    const double step = kPreviewSpan / (width - 2);
    const PreviewMarkers markers = PreviewMarkerColumns(width);
    double t = kPreviewFirstValue;
    // The first inner column shows -0.9 itself, so the last one ends a step short of 1.9: 1.89 at
    // width 282.
    for (int x = 1; x <= width - 2; ++x) {
      const bool marker = x == markers.atZero || x == markers.atOne;
      const QColor colour = marker ? QColor(Qt::black) : FromColorRef(SpectrumColor(t, cycle, 0.0, 1.0, grey));
      painter.fillRect(x, 1, 1, height - 1, colour);
      t += step;
    }
  }
  // Drawn last, since the columns reach down to row height - 1, where the frame's bottom line
  // belongs.
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(0, 0, width - 1, height - 1);
}

ColourPreview::ColourPreview(int32_t cycle, QWidget* parent) : QAbstractButton(parent), cycle_(cycle) {
  setFocusPolicy(Qt::NoFocus);
}

void ColourPreview::SetGrey(bool grey) {
  if (grey_ == grey) return;
  grey_ = grey;
  update();
}

void ColourPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawColourPreview(painter, width(), height(), cycle_, grey_);
}

}  // namespace vgp
