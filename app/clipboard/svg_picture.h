#pragma once
// A paint device whose drawing becomes an SVG document (see SvgPaintEngine):
// the size in millimetres at the given resolution, a view box of one unit a
// pixel and a title. Its pixels are those of a screen of that resolution, so
// a sketch is laid out on it as on the screen. Finish hands over the bytes.

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace vgp {

class SvgPaintEngine;

class SvgPicture : public QPaintDevice {
 public:
  SvgPicture(QSize pixels, int dotsPerInch, const QString& title);
  ~SvgPicture() override;

  QPaintEngine* paintEngine() const override;
  // The document: empty while a painter is still active; once only.
  QByteArray Finish();

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize pixels_;
  int dpi_;
  // The head, then what the engine writes.
  QByteArray bytes_;
  std::unique_ptr<SvgPaintEngine> engine_;
};

}  // namespace vgp
