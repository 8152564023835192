// What a QPainter draws, as SVG elements.

#include "app/clipboard/svg_paint_engine.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <QTransform>

#include "app/clipboard/svg_text.h"

namespace vgp {

namespace {

// The features of Qt's own SVG writer: what it leaves out the painter turns
// into calls it has (a pattern brush's fill into an image).
QPaintEngine::PaintEngineFeatures SvgFeatures() {
  QPaintEngine::PaintEngineFeatures features(QPaintEngine::AllFeatures);
  features &= ~QPaintEngine::PaintEngineFeatures(QPaintEngine::PatternBrush | QPaintEngine::PerspectiveTransform |
                                                 QPaintEngine::ConicalGradientFill | QPaintEngine::PorterDuff);
  return features;
}

constexpr qreal kSvgDefaultMiterLimit = 4;
constexpr int kOpaque = 255;

// A paint is written as one flat colour: a gradient gives the colour of its first stop, so one
// from red to blue comes out red.
QColor BrushColour(const QBrush& brush) {
  if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty()) {
    return gradient->stops().front().second;
  }
  return brush.color();
}

// The most a point takes: a separator or command before it, its two
// numbers and the comma between.
constexpr size_t kMostPointChars = 2 * kSvgNumberMaxChars + 2;

// Writes "x,y" at the given place and returns the place after it. Nothing checks the room here;
// the caller reserves kMostPointChars a point through CoordinateRoom.
char* WritePoint(char* at, const QPointF& p) {
  at = WriteSvgNumber(at, p.x());
  *at++ = ',';
  return WriteSvgNumber(at, p.y());
}

void AppendPaint(QByteArray& out, std::string_view name, std::string_view opacityName, const QColor& colour) {
  out += ' ';
  out.append(name.data(), static_cast<qsizetype>(name.size()));
  out += "=\"";
  AppendSvgColour(out, colour);
  out += '"';
  // An opaque colour needs no opacity attribute, since SVG takes 1 when it is missing.
  if (colour.alpha() < kOpaque) AppendSvgAttribute(out, opacityName, colour.alphaF());
}

// The place and size of a rectangle or an image.
void AppendBox(QByteArray& out, const QRectF& r) {
  AppendSvgAttribute(out, "x", r.x());
  AppendSvgAttribute(out, "y", r.y());
  AppendSvgAttribute(out, "width", r.width());
  AppendSvgAttribute(out, "height", r.height());
}

}  // namespace

SvgPaintEngine::SvgPaintEngine(QByteArray& out) : QPaintEngine(SvgFeatures()), out_(out) {}

// Puts the state back to Qt's defaults (a black pen of width 1, no brush) and writes their
// attributes, because updateState rewrites only what is flagged as changed. The output is not
// cleared: elements follow whatever it already holds.
bool SvgPaintEngine::begin(QPaintDevice*) {
  pen_ = QPen();
  brush_ = QBrush();
  opacity_ = 1;
  scaled_ = false;
  transformAttribute_.clear();
  WriteFillAttributes();
  WriteStrokeAttributes();
  return true;
}

bool SvgPaintEngine::end() { return true; }

// Keeps the painter's state as ready attribute text that the draw calls copy. The transform and
// the pen are taken in before the stroke is written, as WriteStrokeAttributes reads both pen_ and
// scaled_.
void SvgPaintEngine::updateState(const QPaintEngineState& state) {
  const DirtyFlags flags = state.state();
  if (flags & DirtyTransform) {
    const QTransform transform = state.transform();
    scaled_ = transform.type() > QTransform::TxTranslate;
    transformAttribute_.clear();
    // An identity transform leaves the attribute empty; a move by 5,7 gives matrix(1,0,0,1,5,7).
    if (!transform.isIdentity()) {
      transformAttribute_ = " transform=\"matrix(";
      const qreal m[6] = {transform.m11(), transform.m12(), transform.m21(),
                          transform.m22(), transform.dx(),  transform.dy()};
      for (int i = 0; i < 6; ++i) {
        if (i) transformAttribute_ += ',';
        AppendSvgNumber(transformAttribute_, m[i]);
      }
      transformAttribute_ += ")\"";
    }
  }
  if (flags & DirtyBrush) {
    brush_ = state.brush();
    WriteFillAttributes();
  }
  if (flags & DirtyPen) pen_ = state.pen();
  // A new transform alone also rewrites the stroke, because whether a cosmetic pen needs its
  // vector-effect depends on scaled_.
  if (flags & (DirtyPen | DirtyTransform)) WriteStrokeAttributes();
  if (flags & DirtyOpacity) opacity_ = state.opacity();
}

void SvgPaintEngine::WriteFillAttributes() {
  fillAttributes_.clear();
  if (brush_.style() == Qt::NoBrush) {
    fillAttributes_ = " fill=\"none\"";
  } else {
    AppendPaint(fillAttributes_, "fill", "fill-opacity", BrushColour(brush_));
  }
}

// An empty result means no stroke: SVG strokes nothing by default, and drawLines tests for it to
// skip its work.
void SvgPaintEngine::WriteStrokeAttributes() {
  strokeAttributes_.clear();
  if (pen_.style() == Qt::NoPen || pen_.brush().style() == Qt::NoBrush) return;
  QByteArray& s = strokeAttributes_;
  AppendPaint(s, "stroke", "stroke-opacity", BrushColour(pen_.brush()));
  // Width 0 is Qt's thinnest pen, one pixel wide, while SVG would draw no stroke at all for 0.
  const qreal width = pen_.widthF() > 0 ? pen_.widthF() : 1;
  AppendSvgAttribute(s, "stroke-width", width);
  switch (pen_.capStyle()) {
    case Qt::SquareCap:
      s += " stroke-linecap=\"square\"";
      break;
    case Qt::RoundCap:
      s += " stroke-linecap=\"round\"";
      break;
    // Flat caps need no attribute, since SVG's default, butt, is the same shape.
    default:
      break;
  }
  switch (pen_.joinStyle()) {
    case Qt::BevelJoin:
      s += " stroke-linejoin=\"bevel\"";
      break;
    case Qt::RoundJoin:
      s += " stroke-linejoin=\"round\"";
      break;
    default:
      // Written only when it differs from SVG's default of 4; a pen with Qt's own default limit of
      // 2 gets the attribute.
      if (pen_.miterLimit() != kSvgDefaultMiterLimit) AppendSvgAttribute(s, "stroke-miterlimit", pen_.miterLimit());
      break;
  }
  if (pen_.style() != Qt::SolidLine) {
    // Qt measures dashes in pen widths, SVG in lengths.
    s += " stroke-dasharray=\"";
    bool first = true;
    for (const qreal dash : pen_.dashPattern()) {
      if (!first) s += ',';
      first = false;
      // A pattern of 4,2 with a pen 3 wide becomes 12,6. The width used is the one written above,
      // so a pen of width 0 counts as 1 here too.
      AppendSvgNumber(s, dash * width);
    }
    s += '"';
    if (pen_.dashOffset() != 0) AppendSvgAttribute(s, "stroke-dashoffset", pen_.dashOffset() * width);
  }
  // A cosmetic pen keeps its width whatever the transform. A mere move does not change widths, so
  // the attribute is left out then.
  if (pen_.isCosmetic() && scaled_) s += " vector-effect=\"non-scaling-stroke\"";
}

// Has to be called while the element's start tag is still open. Only the odd-even rule is written,
// since SVG fills by the nonzero (winding) rule by default.
void SvgPaintEngine::WriteShapeAttributes(bool filled, Qt::FillRule rule) {
  if (filled) {
    out_ += fillAttributes_;
    if (rule == Qt::OddEvenFill && brush_.style() != Qt::NoBrush) out_ += " fill-rule=\"evenodd\"";
  } else {
    out_ += " fill=\"none\"";
  }
  out_ += strokeAttributes_;
  WritePlacementAttributes();
}

void SvgPaintEngine::WritePlacementAttributes() {
  out_ += transformAttribute_;
  if (opacity_ < 1) AppendSvgAttribute(out_, "opacity", opacity_);
}

// The buffer only grows, and its old contents are overwritten. The pointer holds until the next
// call, which may move the storage.
char* SvgPaintEngine::CoordinateRoom(int points) {
  const size_t needed = static_cast<size_t>(points) * kMostPointChars;
  if (coordinates_.size() < needed) coordinates_.resize(needed);
  return coordinates_.data();
}

void SvgPaintEngine::WritePoints(const QPointF* points, int count) {
  out_ += " points=\"";
  char* const first = CoordinateRoom(count);
  char* at = first;
  for (int i = 0; i < count; ++i) {
    if (i) *at++ = ' ';
    at = WritePoint(at, points[i]);
  }
  out_.append(first, at - first);
  out_ += '"';
}

// Each element writes at most one command letter and one point, so room for as many points as
// there are elements is enough.
void SvgPaintEngine::drawPath(const QPainterPath& path) {
  const int count = path.elementCount();
  if (count == 0) return;
  out_ += "<path";
  WriteShapeAttributes(true, path.fillRule());
  out_ += " d=\"";
  char* const first = CoordinateRoom(count);
  char* at = first;
  QPointF start;
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        *at++ = 'M';
        // Every move begins a new figure, and the closing test below compares with this point.
        start = e;
        break;
      // A triangle 0,0 10,0 10,10 0,0 is written M0,0L10,0L10,10Z. A single line out from the
      // start and back does not count as closed: the previous element must not be the move.
      case QPainterPath::LineToElement:
        // A figure that ends where it began is closed, so that its stroke
        // turns the corner there as the painter's does.
        if (QPointF(e) == start && (i + 1 == count || path.elementAt(i + 1).type == QPainterPath::MoveToElement) &&
            i > 1 && path.elementAt(i - 1).type != QPainterPath::MoveToElement) {
          *at++ = 'Z';
          // Goes on to the next element past WritePoint, because Z takes no coordinates.
          continue;
        }
        *at++ = 'L';
        break;
      // Qt stores a curve as this element and two data elements after it. The data elements reach
      // the default case and get a space, which gives C1,2 3,4 5,6.
      case QPainterPath::CurveToElement:
        *at++ = 'C';
        break;
      default:
        *at++ = ' ';
        break;
    }
    at = WritePoint(at, e);
  }
  out_.append(first, at - first);
  out_ += "\"/>\n";
}

// A polyline stays open and unfilled; SVG closes a polygon by itself, so the first point is not
// repeated. Winding and convex modes share the nonzero rule.
void SvgPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
  if (!points || count < 1) return;
  const bool polyline = mode == PolylineMode;
  out_ += polyline ? "<polyline" : "<polygon";
  WriteShapeAttributes(!polyline, mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
  WritePoints(points, count);
  out_ += "/>\n";
}

void SvgPaintEngine::drawLines(const QLineF* lines, int count) {
  if (!lines || strokeAttributes_.isEmpty()) return;
  for (int i = 0; i < count; ++i) {
    out_ += "<line";
    AppendSvgAttribute(out_, "x1", lines[i].x1());
    AppendSvgAttribute(out_, "y1", lines[i].y1());
    AppendSvgAttribute(out_, "x2", lines[i].x2());
    AppendSvgAttribute(out_, "y2", lines[i].y2());
    WriteShapeAttributes(false, Qt::WindingFill);
    out_ += "/>\n";
  }
}

void SvgPaintEngine::drawRects(const QRectF* rects, int count) {
  if (!rects) return;
  for (int i = 0; i < count; ++i) {
    // SVG does not allow a negative width or height: x 10 with width -4 becomes x 6 with width 4.
    const QRectF r = rects[i].normalized();
    out_ += "<rect";
    AppendBox(out_, r);
    WriteShapeAttributes(true, Qt::WindingFill);
    out_ += "/>\n";
  }
}

void SvgPaintEngine::drawEllipse(const QRectF& rect) {
  const QRectF r = rect.normalized();
  const QPointF c = r.center();
  const bool circle = r.width() == r.height();
  out_ += circle ? "<circle" : "<ellipse";
  AppendSvgAttribute(out_, "cx", c.x());
  AppendSvgAttribute(out_, "cy", c.y());
  if (circle) {
    AppendSvgAttribute(out_, "r", r.width() / 2);
  } else {
    AppendSvgAttribute(out_, "rx", r.width() / 2);
    AppendSvgAttribute(out_, "ry", r.height() / 2);
  }
  WriteShapeAttributes(true, Qt::WindingFill);
  out_ += "/>\n";
}

void SvgPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) {
  drawImage(r, pixmap.toImage(), sr);
}

void SvgPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) {
  // The source is widened to whole pixels and cut to the image; when nothing is left, no element
  // is written.
  const QRect source = sr.toAlignedRect().intersected(image.rect());
  if (source.isEmpty() || r.isEmpty()) return;
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly)) return;
  // The PNG is made before anything goes to the output, so a failed encoding leaves no
  // half-written element behind.
  if (!(source == image.rect() ? image : image.copy(source)).save(&buffer, "PNG")) return;
  out_ += "<image";
  AppendBox(out_, r);
  // Stretches the image to the target rectangle, as the painter does; by default SVG would keep
  // its proportions and centre it.
  out_ += " preserveAspectRatio=\"none\"";
  WritePlacementAttributes();
  out_ += " xlink:href=\"data:image/png;base64,";
  out_ += png.toBase64();
  out_ += "\"/>\n";
}

// Text takes its colour from the pen, as with QPainter, but is written as a fill, because SVG
// fills its glyphs. The point is the start of the baseline in both.
void SvgPaintEngine::drawTextItem(const QPointF& p, const QTextItem& item) {
  if (pen_.style() == Qt::NoPen) return;
  const QString text = item.text();
  if (text.isEmpty()) return;
  const QFont font = item.font();
  out_ += "<text";
  AppendPaint(out_, "fill", "fill-opacity", BrushColour(pen_.brush()));
  out_ += " xml:space=\"preserve\"";
  AppendSvgAttribute(out_, "x", p.x());
  AppendSvgAttribute(out_, "y", p.y());
  out_ += " font-family=\"";
  AppendSvgEscaped(out_, font.family());
  out_ += '"';
  const QPaintDevice* device = paintDevice();
  const int dpi = device ? device->logicalDpiY() : 72;
  // The pixel size is -1 for a font set in points, which is then converted: 12 points at 96 dpi
  // make 12 * 96 / 72 = 16. Without a device the 72 leaves the points as they are.
  AppendSvgAttribute(out_, "font-size", font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72);
  AppendSvgAttribute(out_, "font-weight", font.weight());
  out_ += font.italic() ? " font-style=\"italic\"" : " font-style=\"normal\"";
  WritePlacementAttributes();
  out_ += '>';
  AppendSvgEscaped(out_, text);
  out_ += "</text>\n";
}

}  // namespace vgp
