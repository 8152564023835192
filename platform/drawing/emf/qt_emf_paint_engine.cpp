// What a QPainter draws, as enhanced-metafile records.

#include "platform/drawing/emf/qt_emf_paint_engine.h"

#include <uemf.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/drawing/packed_dib.h"

namespace vgp {

namespace {

// Translates QPainter calls into metafile records appended to a shared list. State updates store
// the pen, brush and transform and write only clip changes; pens and brushes become records when a
// shape first needs them. Shapes are mapped to whole device pixels, filled first and stroked
// second, while images are flattened over white and written as bitmaps. The engine remembers which
// objects the metafile has selected, so each selection must go through its select methods or the
// remembered state stops matching the records.
constexpr uint32_t kPenSlots[2] = {1, 2};
constexpr uint32_t kBrushSlots[2] = {3, 4};
constexpr uint32_t kHandleCount = 4;
// A clip of more rectangles than this is taken by its bounding rectangle.
constexpr int kMaxClipRects = 512;
// Curves are flattened at four times the pixel size, so that their pieces
// stay short; the points are written in whole pixels (readers differ on pen
// widths under a scaled mapping, so the picture keeps the plain one).
constexpr double kFlatteningScale = 4;
// Applied after the painter's transform, so paths are flattened in quarter pixels. Whoever takes
// such points must divide by the same scale: 10.3 pixels arrive as 41.2 and are written as 10.
const QTransform kFlattening = QTransform::fromScale(kFlatteningScale, kFlatteningScale);

uint32_t ColourRef(const QColor& colour) {
  // Below full opacity the colour is seen over white paper.
  const QColor rgb = colour.toRgb();
  const auto a = static_cast<uint32_t>(rgb.alpha());
  auto channel = [a](int value) { return uint32_t{BlendOverBackground(static_cast<uint32_t>(value), a, 255)}; };
  // Red sits in the lowest byte, the order in which ToColorRef takes the value apart.
  return channel(rgb.red()) | channel(rgb.green()) << 8 | channel(rgb.blue()) << 16;
}

U_COLORREF ToColorRef(uint32_t colour) {
  return colorref3_set(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                       static_cast<uint8_t>(colour >> 16));
}

// A gradient is reduced to the colour of its first stop, since the pens and brushes written here
// are solid.
QColor BrushColour(const QBrush& brush) {
  if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty()) {
    return gradient->stops().front().second;
  }
  return brush.color();
}

// Geometric pens carry width, caps and joins. A custom dash pattern becomes the plain dash style;
// its own lengths are not passed on.
uint32_t PenStyleBits(const QPen& pen) {
  uint32_t style = U_PS_GEOMETRIC;
  switch (pen.style()) {
    case Qt::DashLine:
    case Qt::CustomDashLine:
      style |= U_PS_DASH;
      break;
    case Qt::DotLine:
      style |= U_PS_DOT;
      break;
    case Qt::DashDotLine:
      style |= U_PS_DASHDOT;
      break;
    case Qt::DashDotDotLine:
      style |= U_PS_DASHDOTDOT;
      break;
    default:
      style |= U_PS_SOLID;
      break;
  }
  switch (pen.capStyle()) {
    case Qt::FlatCap:
      style |= U_PS_ENDCAP_FLAT;
      break;
    case Qt::SquareCap:
      style |= U_PS_ENDCAP_SQUARE;
      break;
    default:
      style |= U_PS_ENDCAP_ROUND;
      break;
  }
  switch (pen.joinStyle()) {
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin:
      style |= U_PS_JOIN_MITER;
      break;
    case Qt::BevelJoin:
      style |= U_PS_JOIN_BEVEL;
      break;
    default:
      style |= U_PS_JOIN_ROUND;
      break;
  }
  return style;
}

int32_t Rounded(double v) {
  // Clamping to 2^30 either way keeps the cast within 32 bits, however far off the picture a point
  // lies.
  constexpr double kLimit = 1 << 30;
  return static_cast<int32_t>(std::lround(std::clamp(v, -kLimit, kLimit)));
}

// The rounded points of some polygons, with their counts and bounds.
struct PointRuns {
  // The points of all polygons lie end to end; counts tells how many belong to each in turn, so
  // its sum must equal the number of points.
  std::vector<U_POINTL> points;
  std::vector<uint32_t> counts;
  // Starts inside out, so that the first point added sets all four edges.
  U_RECTL bounds{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                 std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};

  // scale: how many times the polygon's units a pixel holds.
  void Add(const QPolygonF& polygon, size_t fewest, double scale = 1) {
    if (static_cast<size_t>(polygon.size()) < fewest) return;
    const size_t first = points.size();
    for (const QPointF& p : polygon) {
      const U_POINTL q{Rounded(p.x() / scale), Rounded(p.y() / scale)};
      // Points that round to the one before add nothing.
      if (points.size() > first && points.back().x == q.x && points.back().y == q.y) continue;
      points.push_back(q);
      bounds.left = std::min(bounds.left, q.x);
      bounds.top = std::min(bounds.top, q.y);
      bounds.right = std::max(bounds.right, q.x);
      bounds.bottom = std::max(bounds.bottom, q.y);
    }
    const size_t added = points.size() - first;
    // The minimum applies to the points given; after rounding two are enough. A triangle that
    // collapses to two pixels is kept, while a shape that falls on a single pixel is taken out
    // again, leaving no count behind.
    if (added < std::min<size_t>(fewest, 2)) {
      points.resize(first);
      return;
    }
    counts.push_back(static_cast<uint32_t>(added));
  }
  // One coordinate outside -32768 to 32767 sends the whole set to the 32-bit records, since a
  // record has one point format.
  bool FitsSixteenBits() const {
    return bounds.left >= std::numeric_limits<int16_t>::min() && bounds.top >= std::numeric_limits<int16_t>::min() &&
           bounds.right <= std::numeric_limits<int16_t>::max() && bounds.bottom <= std::numeric_limits<int16_t>::max();
  }
  std::vector<U_POINT16> Short() const {
    std::vector<U_POINT16> shorts(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      shorts[i] = U_POINT16{static_cast<int16_t>(points[i].x), static_cast<int16_t>(points[i].y)};
    }
    return shorts;
  }
};

// Picks one of eight record kinds by point width, number of runs and whether the shape is closed.
// There must be at least one run. The record returned is passed to Append, which frees it.
char* PolygonRecord(const PointRuns& runs, bool closed) {
  const auto total = static_cast<uint32_t>(runs.points.size());
  const auto polys = static_cast<uint32_t>(runs.counts.size());
  if (runs.FitsSixteenBits()) {
    const std::vector<U_POINT16> shorts = runs.Short();
    if (polys == 1) {
      return closed ? U_EMRPOLYGON16_set(runs.bounds, total, shorts.data())
                    : U_EMRPOLYLINE16_set(runs.bounds, total, shorts.data());
    }
    return closed ? U_EMRPOLYPOLYGON16_set(runs.bounds, polys, runs.counts.data(), total, shorts.data())
                  : U_EMRPOLYPOLYLINE16_set(runs.bounds, polys, runs.counts.data(), total, shorts.data());
  }
  if (polys == 1) {
    return closed ? U_EMRPOLYGON_set(runs.bounds, total, runs.points.data())
                  : U_EMRPOLYLINE_set(runs.bounds, total, runs.points.data());
  }
  return closed ? U_EMRPOLYPOLYGON_set(runs.bounds, polys, runs.counts.data(), total, runs.points.data())
                : U_EMRPOLYPOLYLINE_set(runs.bounds, polys, runs.counts.data(), total, runs.points.data());
}

// Rows bottom-up, as a device-independent bitmap keeps them, over white.
QImage BitmapRowsOverWhite(const QImage& image) {
  // Four bytes a pixel leave no padding at the row ends, so the image's byte count is also the
  // bitmap's.
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is mirrored, so the drawing is finished by
    // then.
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
  }
  return flat.mirrored(false, true);
}

}  // namespace

// The record list cannot be copied, so the engine refers to the caller's list, which must outlive
// it.
QtEmfPaintEngine::QtEmfPaintEngine(EmfRecordList& records, QSize pixels)
    : QPaintEngine(QPaintEngine::AllFeatures), records_(records), pixels_(pixels) {}

QtEmfPaintEngine::~QtEmfPaintEngine() = default;

// Forgets everything known from an earlier picture, since a new one has no objects or selections
// of its own yet. Only the handle count and the transparent background mode are written here.
bool QtEmfPaintEngine::begin(QPaintDevice*) {
  transform_ = QTransform();
  units_ = kFlattening;
  records_.UseHandles(kHandleCount);
  records_.Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
  // Slot 0 means no object made yet; handle 0 belongs to the metafile itself.
  penSlot_ = brushSlot_ = 0;
  penSelected_ = brushSelected_ = nullPen_ = nullBrush_ = false;
  // Neither fill mode has the value 0, so the first fill writes its mode.
  fillMode_ = 0;
  clipEnabled_ = false;
  clip_ = QPainterPath();
  return true;
}

bool QtEmfPaintEngine::end() {
  // The objects are deselected before they go, as a reader may expect.
  SelectNullPen();
  SelectNullBrush();
  // Only the latest pen and brush can still exist here, as each replacement deletes the one before
  // it.
  if (penSlot_) records_.Append(U_EMRDELETEOBJECT_set(penSlot_));
  if (brushSlot_) records_.Append(U_EMRDELETEOBJECT_set(brushSlot_));
  penSlot_ = brushSlot_ = 0;
  return !records_.Failed();
}

void QtEmfPaintEngine::updateState(const QPaintEngineState& state) {
  const DirtyFlags flags = state.state();
  if (flags & DirtyPen) pen_ = state.pen();
  if (flags & DirtyBrush) brush_ = state.brush();
  if (flags & DirtyTransform) {
    transform_ = state.transform();
    // Must be renewed with the transform, or paths would go on being flattened through the old
    // one. It is done before the clip below, which needs the new transform as well.
    units_ = transform_ * kFlattening;
  }
  bool clipChanged = false;
  if (flags & (DirtyClipRegion | DirtyClipPath)) {
    QPainterPath path;
    if (flags & DirtyClipPath) {
      path = state.clipPath();
    } else {
      path.addRegion(state.clipRegion());
    }
    // The clip is kept in device pixels, so later changes of the transform do not move it.
    const QPainterPath mapped = transform_.map(path);
    switch (state.clipOperation()) {
      case Qt::NoClip:
        clipEnabled_ = false;
        clip_ = QPainterPath();
        break;
      case Qt::IntersectClip:
        // With no clip in force there is nothing to intersect with, so the new path becomes the
        // clip.
        clip_ = clipEnabled_ ? clip_.intersected(mapped) : mapped;
        clipEnabled_ = true;
        break;
      default:
        clip_ = mapped;
        clipEnabled_ = true;
        break;
    }
    clipChanged = true;
  }
  if (flags & DirtyClipEnabled) {
    clipEnabled_ = state.isClipEnabled() && !clip_.isEmpty();
    clipChanged = true;
  }
  // Written once after both blocks, so an update that changes the path and the enabled flag makes
  // one clip record.
  if (clipChanged) ApplyClip();
}

void QtEmfPaintEngine::ApplyClip() {
  // With clipping off, the clip written is the whole picture, which undoes an earlier one.
  QRegion region(QRect(QPoint(0, 0), pixels_));
  if (clipEnabled_) {
    region = QRegion(clip_.toFillPolygon().toPolygon(), clip_.fillRule());
    if (region.rectCount() > kMaxClipRects) region = QRegion(region.boundingRect());
  }
  std::vector<U_RECTL> rects;
  // QRect's right and bottom are the last pixels inside, while the record's edges lie one past
  // them: ten pixels from 0 have right() 9 and are written as 0 to 10.
  for (const QRect& r : region) rects.push_back(U_RECTL{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  if (rects.empty()) rects.push_back(U_RECTL{0, 0, 0, 0});  // nothing shows
  const QRect box = region.boundingRect();
  const U_RECTL bound{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
  PU_RGNDATA data = rgndata_set(rgndataheader_set(static_cast<U_NUM_RECTL>(rects.size()), bound), rects.data());
  if (!data) {
    // A null record marks the whole metafile failed, so Finish hands back nothing rather than a
    // picture with a wrong clip.
    records_.Append(nullptr);
    return;
  }
  // Copy mode replaces the metafile's clip; the intersecting has already been done on clip_.
  records_.Append(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, data));
  std::free(data);
}

// Makes the current pen the selected one, writing as little as possible. False means there is
// nothing to stroke with, and the selection is then left as it was.
bool QtEmfPaintEngine::SelectPen() {
  if (pen_.style() == Qt::NoPen || pen_.brush().style() == Qt::NoBrush) return false;
  const QColor colour = BrushColour(pen_.brush());
  if (colour.alpha() == 0) return false;
  double width = pen_.widthF();
  // The root of the determinant is the mean scale: scaling by 2 and 3 gives about 2.45, so a pen 2
  // wide becomes 4.9 and is written as 5. Cosmetic pens keep their width under any transform.
  if (!pen_.isCosmetic()) width *= std::sqrt(std::abs(transform_.determinant()));
  const PenKey key{ColourRef(colour), static_cast<uint32_t>(std::max(1L, std::lround(width))), PenStyleBits(pen_)};
  // Compared after conversion, so pens that differ only in what the record cannot hold share one
  // object.
  if (penSlot_ && key == penKey_) {
    if (!penSelected_) {
      records_.Append(U_EMRSELECTOBJECT_set(penSlot_));
      penSelected_ = true;
      nullPen_ = false;
    }
    return true;
  }
  // The two slots take turns, 1, 2, 1 and so on, so the new pen can be made and selected while the
  // old one still exists. Only then is the old one deleted, never while it is selected.
  const uint32_t slot = penSlot_ == kPenSlots[0] ? kPenSlots[1] : kPenSlots[0];
  PU_EXTLOGPEN pen = extlogpen_set(key.style, key.width, U_BS_SOLID, ToColorRef(key.colour), 0, 0, nullptr);
  if (!pen) {
    records_.Append(nullptr);
    return false;
  }
  records_.Append(U_EMREXTCREATEPEN_set(slot, nullptr, 0, nullptr, pen));
  std::free(pen);
  records_.Append(U_EMRSELECTOBJECT_set(slot));
  if (penSlot_) records_.Append(U_EMRDELETEOBJECT_set(penSlot_));
  penSlot_ = slot;
  penKey_ = key;
  penSelected_ = true;
  nullPen_ = false;
  return true;
}

// Works as SelectPen does, with its own pair of slots. Any visible brush is written as solid, so a
// pattern or texture keeps only its colour.
bool QtEmfPaintEngine::SelectBrush() {
  if (brush_.style() == Qt::NoBrush) return false;
  const QColor colour = BrushColour(brush_);
  if (colour.alpha() == 0) return false;
  const uint32_t ref = ColourRef(colour);
  if (brushSlot_ && ref == brushColour_) {
    if (!brushSelected_) {
      records_.Append(U_EMRSELECTOBJECT_set(brushSlot_));
      brushSelected_ = true;
      nullBrush_ = false;
    }
    return true;
  }
  const uint32_t slot = brushSlot_ == kBrushSlots[0] ? kBrushSlots[1] : kBrushSlots[0];
  records_.Append(U_EMRCREATEBRUSHINDIRECT_set(slot, logbrush_set(U_BS_SOLID, ToColorRef(ref), 0)));
  records_.Append(U_EMRSELECTOBJECT_set(slot));
  if (brushSlot_) records_.Append(U_EMRDELETEOBJECT_set(brushSlot_));
  brushSlot_ = slot;
  brushColour_ = ref;
  brushSelected_ = true;
  nullBrush_ = false;
  return true;
}

// The null pen is a stock object and takes no slot. The engine's own pen stays alive, so SelectPen
// can select it again without making it anew.
void QtEmfPaintEngine::SelectNullPen() {
  if (nullPen_) return;
  records_.Append(U_EMRSELECTOBJECT_set(U_NULL_PEN));
  nullPen_ = true;
  penSelected_ = false;
}

void QtEmfPaintEngine::SelectNullBrush() {
  if (nullBrush_) return;
  records_.Append(U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
  nullBrush_ = true;
  brushSelected_ = false;
}

void QtEmfPaintEngine::SetFillMode(Qt::FillRule rule) {
  const int mode = rule == Qt::WindingFill ? U_WINDING : U_ALTERNATE;
  // The mode stays in force in the metafile, so it is written only when it changes.
  if (mode == fillMode_) return;
  records_.Append(U_EMRSETPOLYFILLMODE_set(static_cast<uint32_t>(mode)));
  fillMode_ = mode;
}

void QtEmfPaintEngine::FillPolygons(const QList<QPolygonF>& polygons, Qt::FillRule rule, double scale) {
  PointRuns runs;
  for (const QPolygonF& polygon : polygons) runs.Add(polygon, 3, scale);
  // Shapes are checked before the brush, so a fill that rounds away writes no object records.
  if (runs.counts.empty() || !SelectBrush()) return;
  // A polygon record also outlines with the selected pen; the stroke is written separately, so no
  // pen may show here.
  SelectNullPen();
  SetFillMode(rule);
  records_.Append(PolygonRecord(runs, true));
}

void QtEmfPaintEngine::StrokePolylines(const QList<QPolygonF>& polylines, double scale) {
  PointRuns runs;
  for (const QPolygonF& polyline : polylines) runs.Add(polyline, 2, scale);
  if (runs.counts.empty() || !SelectPen()) return;
  SelectNullBrush();
  records_.Append(PolygonRecord(runs, false));
}

void QtEmfPaintEngine::StrokePath(const QPainterPath& path) {
  if (pen_.style() == Qt::NoPen) return;
  // The subpaths come back in quarter pixels, hence the scale passed along.
  StrokePolylines(path.toSubpathPolygons(units_), kFlatteningScale);
}

void QtEmfPaintEngine::drawPath(const QPainterPath& path) {
  if (path.isEmpty()) return;
  // The fill goes first, so that the outline lies over its edge.
  if (brush_.style() != Qt::NoBrush) FillPolygons(path.toFillPolygons(units_), path.fillRule(), kFlatteningScale);
  StrokePath(path);
}

void QtEmfPaintEngine::drawEllipse(const QRectF& rect) {
  // The ellipse record holds only an upright box. Under rotation or shear the base class draws the
  // ellipse as a path instead, which comes back through drawPath.
  if (transform_.type() > QTransform::TxScale) {
    QPaintEngine::drawEllipse(rect);
    return;
  }
  const QRectF box = transform_.mapRect(rect).normalized();
  if (box.isEmpty()) return;
  const bool filled = SelectBrush();
  // One record both fills and outlines with whatever is selected, so a missing brush or pen must
  // be replaced by the null one, or the previous shape's would show.
  if (!filled) SelectNullBrush();
  const bool outlined = SelectPen();
  if (!outlined) SelectNullPen();
  if (!filled && !outlined) return;
  U_RECTL bounds;
  bounds.left = static_cast<int32_t>(std::lround(box.left()));
  bounds.top = static_cast<int32_t>(std::lround(box.top()));
  bounds.right = static_cast<int32_t>(std::lround(box.right()));
  bounds.bottom = static_cast<int32_t>(std::lround(box.bottom()));
  records_.Append(U_EMRELLIPSE_set(bounds));
}

void QtEmfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
  if (!points || count < 2) return;
  QPolygonF polygon(count);
  for (int i = 0; i < count; ++i) polygon[i] = transform_.map(points[i]);
  if (mode != PolylineMode) {
    // The points are already in pixels, so the default scale of 1 applies. Two points make no fill
    // but can still be stroked.
    FillPolygons({polygon}, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    // The polygon record closes itself, but a polyline does not, so the first corner is repeated
    // for the outline.
    polygon.append(polygon.front());
  }
  if (pen_.style() != Qt::NoPen) StrokePolylines({polygon});
}

void QtEmfPaintEngine::drawLines(const QLineF* lines, int count) {
  if (!lines || pen_.style() == Qt::NoPen) return;
  QList<QPolygonF> polylines;
  polylines.reserve(count);
  for (int i = 0; i < count; ++i) {
    // Each line is a run of its own, so all of them go into one record without being joined to
    // each other.
    polylines.append(QPolygonF({transform_.map(lines[i].p1()), transform_.map(lines[i].p2())}));
  }
  StrokePolylines(polylines);
}

void QtEmfPaintEngine::drawRects(const QRectF* rects, int count) {
  if (!rects) return;
  for (int i = 0; i < count; ++i) {
    const QPolygonF polygon(rects[i]);  // closed: five corners
    // The fifth corner is left off because drawPolygon adds the closing point itself.
    drawPolygon(polygon.constData(), static_cast<int>(polygon.size()) - 1, OddEvenMode);
  }
}

void QtEmfPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) {
  drawImage(r, pixmap.toImage(), sr);
}

void QtEmfPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) {
  // The source is widened to whole pixels and then kept within the image.
  const QRect source = sr.toAlignedRect().intersected(image.rect());
  if (source.isEmpty() || r.isEmpty()) return;
  const QImage part = source == image.rect() ? image : image.copy(source);
  const QPolygonF corners = transform_.map(QPolygonF(r));
  const QRect box = corners.boundingRect().toAlignedRect();
  if (box.isEmpty()) return;
  const bool upright = transform_.type() <= QTransform::TxScale;
  QImage rows;
  const U_POINTL dest{box.left(), box.top()};
  const U_POINTL destSize{box.width(), box.height()};
  if (upright) {
    rows = BitmapRowsOverWhite(part);
  } else {
    // A turned picture is drawn turned into its bounding box; the clip to
    // its outline keeps the box's corners off the sketch.
    QImage turned(box.size(), QImage::Format_ARGB32_Premultiplied);
    // Whatever the turned picture does not cover stays transparent, and turns white when flattened
    // below.
    turned.fill(Qt::transparent);
    {
      QPainter painter(&turned);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      // Qt applies the left factor first: the picture is turned as on the page, then moved so that
      // its box starts at 0, 0.
      painter.setTransform(transform_ * QTransform::fromTranslate(-box.left(), -box.top()));
      painter.drawImage(r, part);
    }
    rows = BitmapRowsOverWhite(turned);
    // Saves the clip in force, as the outline set below must hold for this picture only.
    records_.Append(U_EMRSAVEDC_set());
    PointRuns outline;
    outline.Add(corners, 3);
    records_.Append(U_EMRBEGINPATH_set());
    records_.Append(PolygonRecord(outline, true));
    records_.Append(U_EMRENDPATH_set());
    // Intersects with the clip already there, so the picture still stays inside the painter's own
    // clip.
    records_.Append(U_EMRSELECTCLIPPATH_set(U_RGN_AND));
  }
  // A positive height means rows from the bottom up, the order BitmapRowsOverWhite made.
  const U_BITMAPINFOHEADER header =
      bitmapinfoheader_set(rows.width(), rows.height(), 1, U_BCBM_COLOR32, U_BI_RGB, 0, 0, 0, 0, 0);
  PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
  if (!info) {
    records_.Append(nullptr);
    return;
  }
  const U_RECTL bounds{box.left(), box.top(), box.right(), box.bottom()};
  const auto byteCount = static_cast<uint32_t>(rows.sizeInBytes());
  records_.Append(U_EMRSTRETCHDIBITS_set(bounds, dest, destSize, U_POINTL{0, 0}, U_POINTL{rows.width(), rows.height()},
                                         U_DIB_RGB_COLORS, U_SRCCOPY, info, byteCount,
                                         reinterpret_cast<char*>(rows.bits())));
  std::free(info);
  if (!upright) {
    // Returns to the state saved last, which lifts the outline clip. No pen, brush or fill mode is
    // selected in between, so the engine's record of what is selected still holds.
    records_.Append(U_EMRRESTOREDC_set(-1));
  }
}

// The comment enters the same list as the drawing, so it keeps its place between the shapes drawn
// before and after it.
void QtEmfPaintEngine::WriteGdiComment(std::span<const uint8_t> record) { records_.AppendComment(record); }

}  // namespace vgp
