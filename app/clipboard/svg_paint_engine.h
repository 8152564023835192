#pragma once
// The paint engine that writes what a QPainter draws as SVG elements, each
// with its own fill, stroke and transform: paths, polygons, lines,
// rectangles and ellipses as shapes, images as embedded PNG, text as text in
// its own font. It takes the features Qt's own SVG writer takes, so the
// painter hands it the same calls (pattern brushes, for one, come as images)
// and the picture is the same; its text is formatted straight into one
// buffer, without a text stream.

#include <QBrush>
#include <QByteArray>
#include <QPaintEngine>
#include <QPen>
#include <vector>

namespace vgp {

class SvgPaintEngine : public QPaintEngine {
 public:
  // Elements go to the end of `out`, which the engine does not own.
  explicit SvgPaintEngine(QByteArray& out);

  bool begin(QPaintDevice* device) override;
  bool end() override;
  void updateState(const QPaintEngineState& state) override;
  void drawPath(const QPainterPath& path) override;
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
  void drawLines(const QLineF* lines, int count) override;
  void drawRects(const QRectF* rects, int count) override;
  void drawEllipse(const QRectF& rect) override;
  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                 Qt::ImageConversionFlags flags = Qt::AutoColor) override;
  void drawTextItem(const QPointF& p, const QTextItem& item) override;
  Type type() const override { return QPaintEngine::User; }

 private:
  // The attributes every shape carries: fill (none when `filled` is false),
  // stroke, transform and opacity.
  void WriteShapeAttributes(bool filled, Qt::FillRule rule);
  // The transform and opacity, which images and texts carry too.
  void WritePlacementAttributes();
  // The fill of the brush and the stroke of the pen under the transform,
  // kept for every shape until they change.
  void WriteFillAttributes();
  void WriteStrokeAttributes();
  void WritePoints(const QPointF* points, int count);
  // Room for the text of so many points, kept from one shape to the next.
  char* CoordinateRoom(int points);

  QByteArray& out_;
  // A shape's coordinates, gathered before they go to `out_` in one piece:
  // a point's outline has dozens, each appended alone cost more than the
  // rest of its writing.
  std::vector<char> coordinates_;
  QPen pen_;
  QBrush brush_;
  qreal opacity_ = 1;
  // The stroke and fill attributes, written once per change of pen or brush.
  QByteArray strokeAttributes_;
  QByteArray fillAttributes_;
  QByteArray transformAttribute_;
  bool scaled_ = false;  // the transform does more than move
};

}  // namespace vgp
