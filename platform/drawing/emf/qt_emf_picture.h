#pragma once
// A paint device that records an enhanced metafile: whatever a QPainter
// draws on it becomes records (see QtEmfPaintEngine), and Finish hands over
// the metafile's bytes. Its pixels are those of a screen of the given
// resolution, so the sketch is laid out as on the screen; the frame that
// readers size the picture by is that pixel size in 0.01 mm.

#include <QPaintDevice>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QPaintEngine;

namespace vgp {

class EmfRecordList;
class GdiCommentSink;
class QtEmfPaintEngine;

class QtEmfPicture : public QPaintDevice {
 public:
  // The description written into the header.
  static constexpr std::u16string_view kDescription = u"Quillory";

  QtEmfPicture(QSize pixels, double dotsPerInch);
  ~QtEmfPicture() override;

  QPaintEngine* paintEngine() const override;
  // Where the object comment records go, in drawing order with the shapes.
  GdiCommentSink* Comments() const;
  // The metafile's frame in 0.01 mm (width, height).
  QSize FrameHundredthsOfMillimetre() const;
  // Ends the metafile: its bytes, or empty when a record could not be made.
  // The painter must have ended.
  std::vector<uint8_t> Finish();

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize pixels_;
  double dpi_;
  std::unique_ptr<EmfRecordList> records_;
  std::unique_ptr<QtEmfPaintEngine> engine_;
};

}  // namespace vgp
