#pragma once
// The colour range of colouring by one value, as the dialog shows it under
// each cycle choice: the parameter from -0.9 to 1.9 drawn column by column
// through the core's spectrum, black columns where 0 and 1 fall, and a black
// frame. A click on the preview counts as a click on its button.

#include <QAbstractButton>
#include <cstdint>

class QPainter;

namespace vgp {

// The preview's first parameter and the span across its inner columns.
inline constexpr double kPreviewFirstValue = -0.9;
inline constexpr double kPreviewSpan = 2.8;
// Marker columns are kept within this distance of 0, however narrow the preview.
inline constexpr int kPreviewMarkerLimit = 30000;

struct PreviewMarkers {
  int atZero;
  int atOne;
};
// The columns of the 0 and 1 markers for a client width; only meaningful for
// widths above 2.
PreviewMarkers PreviewMarkerColumns(int width);

// Draws a preview of the size at the painter's origin: the cycle form
// (0 none, 1 one way, 2 both ways), grey instead of the spectrum when asked.
// A width of 2 or less has no inner columns and gets the frame alone.
void DrawColourPreview(QPainter& painter, int width, int height, int32_t cycle, bool grey);

class ColourPreview : public QAbstractButton {
  Q_OBJECT
 public:
  ColourPreview(int32_t cycle, QWidget* parent);

  void SetGrey(bool grey);
  bool Grey() const { return grey_; }
  int32_t Cycle() const { return cycle_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t cycle_;
  bool grey_ = false;
};

}  // namespace vgp
