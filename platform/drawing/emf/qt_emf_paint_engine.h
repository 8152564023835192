#pragma once
// The paint engine that turns what a QPainter draws into enhanced-metafile
// records: paths and polygons as polygon and polyline records with pens and
// brushes of the painter's colours (a colour below full opacity blended over
// white, as the picture is seen on paper), images as device-independent
// bitmaps, text as its outline, clips as clip regions. It is also the sink
// of the object comment records, which it writes as comment records in
// drawing order.

#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <memory>

#include "platform/drawing/emf/emf_record_list.h"
#include "platform/drawing/gdi_comment_sink.h"

namespace vgp {

class QtEmfPaintEngine : public QPaintEngine, public GdiCommentSink {
 public:
  QtEmfPaintEngine(EmfRecordList& records, QSize pixels);
  ~QtEmfPaintEngine() override;

  bool begin(QPaintDevice* device) override;
  bool end() override;
  void updateState(const QPaintEngineState& state) override;
  void drawPath(const QPainterPath& path) override;
  // An upright ellipse is one ellipse record, which a reader draws round at
  // any size; a turned or sheared one goes as its path.
  void drawEllipse(const QRectF& rect) override;
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
  void drawLines(const QLineF* lines, int count) override;
  void drawRects(const QRectF* rects, int count) override;
  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                 Qt::ImageConversionFlags flags = Qt::AutoColor) override;
  Type type() const override { return QPaintEngine::User; }

  void WriteGdiComment(std::span<const uint8_t> record) override;

 private:
  struct PenKey {
    uint32_t colour = 0;
    uint32_t width = 0;
    uint32_t style = 0;
    bool operator==(const PenKey&) const = default;
  };

  // Selects a pen of the painter's pen (false when it draws nothing).
  bool SelectPen();
  // Selects a brush of the painter's brush (false when it fills nothing).
  bool SelectBrush();
  void SelectNullPen();
  void SelectNullBrush();
  void SetFillMode(Qt::FillRule rule);
  // scale: how many of the polygons' units make a pixel.
  void FillPolygons(const QList<QPolygonF>& polygons, Qt::FillRule rule, double scale = 1);
  void StrokePolylines(const QList<QPolygonF>& polylines, double scale = 1);
  void StrokePath(const QPainterPath& path);
  void ApplyClip();

  EmfRecordList& records_;
  QSize pixels_;
  QPen pen_;
  QBrush brush_;
  QTransform transform_;  // to device pixels
  QTransform units_;      // to device pixels at the flattening scale
  bool clipEnabled_ = false;
  QPainterPath clip_;  // in device pixels
  // Two handle slots each for pens and brushes, so that the new object is
  // selected before the old one is deleted.
  uint32_t penSlot_ = 0;
  uint32_t brushSlot_ = 0;
  PenKey penKey_;
  bool penSelected_ = false;  // penKey_ is what is selected
  bool nullPen_ = false;
  uint32_t brushColour_ = 0;
  bool brushSelected_ = false;
  bool nullBrush_ = false;
  int fillMode_ = 0;
};

}  // namespace vgp
