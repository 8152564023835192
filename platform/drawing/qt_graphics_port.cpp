// The Qt drawing port: passes over the back buffer, the layers, device-mode
// drawing and the shapes.

#include "platform/drawing/qt_graphics_port.h"

#include <QFontMetrics>
#include <QPolygonF>
#include <QString>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/drawing/callout/qt_callout_painting.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/qt_clip_stable_lines.h"
#include "platform/drawing/qt_dotted_stroke.h"
#include "platform/drawing/qt_picture_layer.h"
#include "platform/drawing/qt_shape_conversion.h"
#include "platform/drawing/qt_system_fonts.h"
#include "platform/drawing/render_context.h"
#include "platform/drawing/symbol_code_table.h"

namespace vgp {

namespace {

// Copies the points into Qt's own type in the order given. No closing point is added, so the
// caller's choice of drawPolygon or drawPolyline decides whether the figure closes.
QPolygonF ToPolygon(std::span<const PointF> points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const PointF& p : points) polygon.append(QPointF(p.x, p.y));
  return polygon;
}

// A polyline of one line is drawn as that line, which the clip would cut.
void DrawPolylineClipStable(QPainter& painter, std::span<const PointF> points) {
  if (points.size() == 2) {
    const QLineF line(points[0].x, points[0].y, points[1].x, points[1].y);
    StrokeLinesClipStable(painter, &line, 1);
    return;
  }
  painter.drawPolyline(ToPolygon(points));
}

// The right and bottom edges lie just outside the rectangle, so {10, 20, 30, 50} becomes 20 wide
// and 30 high.
QRect ToQRect(const Rect16& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRect ToQRect(const PortRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would turn it negative.
int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

bool SameFont(const PortFont& a, const PortFont& b) {
  return a.fontIndex == b.fontIndex && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
         a.underline == b.underline && a.widthMode == b.widthMode;
}

// What a shape may cover beyond its geometry: half a stroke (a mitred
// corner up to a whole one) and the smoothing's edge pixels.
constexpr double kSmoothingEdge = 2.0;
// Compared with bounds already mapped to the device, so zooming in can push a shape over the limit
// that was held at a smaller scale.
constexpr double kLargestHeldShape = 2.0 * kShapeTileSize;
// Takes the whole width on each side, not half: a pen 3 wide reaches 5, and a pen of width 0 still
// reaches 2.
double PenReach(const ShapePen& pen) { return std::abs(static_cast<double>(pen.width)) + kSmoothingEdge; }

// Normalising comes first because a line drawn right to left gives a negative width, which padding
// would shrink. From x 10 to x 4 with a reach of 2, the result spans 2 to 12.
QRectF Padded(const QRectF& rect, double reach) { return rect.normalized().adjusted(-reach, -reach, reach, reach); }

// The smallest rectangle around the points, without any pen reach; callers add that through
// Padded. No points give a null rectangle.
QRectF BoundsOf(std::span<const PointF> points) {
  if (points.empty()) return {};
  float left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (const PointF& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace

QtGraphicsPort::QtGraphicsPort() = default;

// Painters are ended here, before the members are destroyed, because a QPainter must not outlive
// the image it is active on. Shapes still held at this point are dropped, not drawn.
QtGraphicsPort::~QtGraphicsPort() {
  for (Layer& layer : layers_) layer.painter.reset();
  if (memoryPainter_.isActive()) memoryPainter_.end();
}

// Pixels are not carried over: the new buffer starts transparent. The rectangle is kept in logical
// coordinates, so 800 by 600 at scroll (100, 50) gives {100, 50, 900, 650}. A width or height of
// zero or less removes the buffer, after which BeginPortFrame cannot open a pass.
void QtGraphicsPort::SetBackBufferSize(int32_t width, int32_t height) {
  DrawHeldShapes();
  if (width <= 0 || height <= 0) {
    backBuffer_ = QImage();
    backBufferRect = {};
    return;
  }
  backBuffer_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  backBuffer_.fill(Qt::transparent);
  backBufferRect = {scrollX, scrollY, scrollX + width, scrollY + height};
}

void QtGraphicsPort::PutBackBufferPixels(const QImage& pixels, QPoint at) {
  // An image takes one active painter at a time, so nothing is written while a pass has the buffer
  // open.
  if (backBuffer_.isNull() || memoryPainter_.isActive() || pixels.isNull()) return;
  QPainter painter(&backBuffer_);
  // Source mode copies the alpha too; blending would let old pixels show through transparent ones.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(at, pixels);
}

// Moves the pixels by (dx, dy), positive being right and down, and fills the strips laid bare with
// the background. It works on the image's memory directly and therefore does nothing during a
// pass. scrollX, scrollY and backBufferRect are left for the caller to update.
void QtGraphicsPort::ScrollBackBuffer(int32_t dx, int32_t dy) {
  DrawHeldShapes();
  if (backBuffer_.isNull() || memoryPainter_.isActive() || (dx == 0 && dy == 0)) return;
  const int32_t width = backBuffer_.width();
  const int32_t height = backBuffer_.height();
  const QColor background = QColorFromColorRef(ColorScheme().background);
  // Nothing of the old picture survives such a move. Returning here also keeps the row length
  // below from going negative before its cast to size_t.
  if (std::abs(dx) >= width || std::abs(dy) >= height) {
    backBuffer_.fill(background);
    return;
  }
  // Rows are walked against the move, so that no row is overwritten before
  // it has moved.
  const qsizetype stride = backBuffer_.bytesPerLine();
  // A non-const bits() detaches the image from any copy that shares its pixels, so such a copy is
  // not scrolled along.
  uchar* bits = backBuffer_.bits();
  const size_t rowBytes = static_cast<size_t>(width - std::abs(dx)) * 4;
  const int32_t first = dy > 0 ? height - 1 : 0;
  const int32_t step = dy > 0 ? -1 : 1;
  for (int32_t y = first; y >= 0 && y < height; y += step) {
    const int32_t from = y - dy;
    if (from < 0 || from >= height) continue;
    // With dx 3 a row is written from pixel 3 and read from pixel 0; with dx -3 it is the reverse.
    // When dy is 0 source and target overlap within one row, which memmove allows and memcpy would
    // not.
    std::memmove(bits + y * stride + std::max(dx, 0) * 4, bits + from * stride + std::max(-dx, 0) * 4, rowBytes);
  }
  QPainter painter(&backBuffer_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (dx > 0) painter.fillRect(QRect(0, 0, dx, height), background);
  if (dx < 0) painter.fillRect(QRect(width + dx, 0, -dx, height), background);
  if (dy > 0) painter.fillRect(QRect(0, 0, width, dy), background);
  if (dy < 0) painter.fillRect(QRect(0, height + dy, width, -dy), background);
}

// Stores the pointer without taking ownership. The layer's painter is opened by the next
// BeginPortFrame, and the buffer has to stay alive while the port refers to it. An index out of
// range is ignored.
void QtGraphicsPort::SetLayerBuffer(int32_t index, VGPPixelBuffer* buffer) {
  if (index < 0 || index >= kPortLayerCount) return;
  layers_[index].buffer = buffer;
}

const QImage& QtGraphicsPort::BackBuffer() const {
  // Reading the pixels is drawing's end for the reader; what is held back
  // belongs in them.
  const_cast<QtGraphicsPort*>(this)->DrawHeldShapes();
  return backBuffer_;
}

QPainter* QtGraphicsPort::CurrentPainter() const {
  const_cast<QtGraphicsPort*>(this)->DrawHeldShapes();
  return current_;
}

namespace {

// The number of the tool in the pass's list: the last one when it is the
// same, else a new one.
template <typename Tool>
uint32_t ToolNumber(std::vector<Tool>& tools, const Tool& tool) {
  // Looking at the last entry alone keeps this cheap for runs of one tool. Pens A, A, B, A get the
  // numbers 0, 0, 1, 2, so A is stored twice.
  if (tools.empty() || !(tools.back() == tool)) tools.push_back(tool);
  return static_cast<uint32_t>(tools.size() - 1);
}

}  // namespace

// Records a shape for later instead of drawing it. True means the caller is done; false means it
// must draw the shape itself now. Every Shape method that strokes or fills asks here first, having
// checked current_, which is used below without a test. Pens, brushes, points and paths go into
// shared lists, and the stored call refers to them by number, so those lists may not be cleared
// before the calls are replayed.
bool QtGraphicsPort::HoldShape(const QRectF& logicalBounds, const HeldCall& call, std::span<const PointF> points,
                               const ShapePath* path) {
  if (!HoldingShapes()) return false;
  const QRectF bounds = current_->transform().mapRect(logicalBounds);
  // A shape across many tiles would be drawn once in each of them: a line
  // across the view, a large circle. It is drawn at once, after what is held.
  if (bounds.width() > kLargestHeldShape || bounds.height() > kLargestHeldShape) {
    DrawHeldShapes();
    return false;
  }
  StoredCall stored;
  stored.kind = call.kind;
  stored.tool = call.stroke ? ToolNumber(heldPens_, call.pen) : ToolNumber(heldBrushes_, call.brush);
  stored.geometry = call.kind == HeldCall::kLine ? RectF{call.from.x, call.from.y, call.to.x, call.to.y} : call.rect;
  // The two extra words mean different things by kind: the bits of the start and sweep angles
  // here, an offset and count into heldPoints_ for points, or an index into heldPaths_ for a path.
  // A polygon of 4 points held after one of 3 gets 3 and 4.
  stored.extra[0] = std::bit_cast<uint32_t>(call.start);
  stored.extra[1] = std::bit_cast<uint32_t>(call.sweep);
  if (!points.empty()) {
    stored.extra[0] = static_cast<uint32_t>(heldPoints_.size());
    stored.extra[1] = static_cast<uint32_t>(points.size());
    heldPoints_.insert(heldPoints_.end(), points.begin(), points.end());
  }
  if (path) {
    stored.extra[0] = static_cast<uint32_t>(heldPaths_.size());
    stored.extra[1] = 0;
    heldPaths_.push_back(*path);
  }
  // Smoothing and composition mode are noted with each shape, since both may be changed before the
  // replay. This entry and the one appended to heldCalls_ must stay in step: the replay hands back
  // an index that is looked up there.
  held_.Add(bounds, current_->testRenderHint(QPainter::Antialiasing), current_->compositionMode());
  heldCalls_.Append(stored);
  return true;
}

// Sends a stored call back through the public Shape method it came from, so held and direct
// drawing share one path. A new kind needs a case here as well as a HoldShape call in its method,
// with the same choice of pen or brush list.
void QtGraphicsPort::DrawHeldCall(const StoredCall& call) {
  const RectF& rect = call.geometry;
  const auto angle = [&call](int i) { return std::bit_cast<float>(call.extra[i]); };
  // Only calls of points read the point store (which may be empty).
  const auto points = [this, &call] {
    return std::span<const PointF>(heldPoints_).subspan(call.extra[0], call.extra[1]);
  };
  switch (call.kind) {
    case HeldCall::kLine:
      ShapeDrawLine(heldPens_[call.tool], {rect.left, rect.top}, {rect.right, rect.bottom});
      break;
    case HeldCall::kPie:
      ShapeDrawPie(heldPens_[call.tool], rect, angle(0), angle(1));
      break;
    case HeldCall::kFillPie:
      ShapeFillPie(heldBrushes_[call.tool], rect, angle(0), angle(1));
      break;
    case HeldCall::kEllipse:
      ShapeDrawEllipse(heldPens_[call.tool], rect);
      break;
    case HeldCall::kFillEllipse:
      ShapeFillEllipse(heldBrushes_[call.tool], rect);
      break;
    case HeldCall::kRect:
      ShapeDrawRect(heldPens_[call.tool], rect);
      break;
    case HeldCall::kFillRect:
      ShapeFillRect(heldBrushes_[call.tool], rect);
      break;
    case HeldCall::kPolygon:
      ShapeDrawPolygon(heldPens_[call.tool], points());
      break;
    case HeldCall::kFillPolygon:
      ShapeFillPolygon(heldBrushes_[call.tool], points());
      break;
    case HeldCall::kPolyline:
      ShapeDrawPolyline(heldPens_[call.tool], points());
      break;
    case HeldCall::kPath:
      ShapeDrawPath(heldPens_[call.tool], heldPaths_[call.extra[0]]);
      break;
    case HeldCall::kFillPath:
      ShapeFillPath(heldBrushes_[call.tool], heldPaths_[call.extra[0]]);
      break;
  }
}

// Everything that draws outside the Shape methods, or changes where or how drawing lands, calls
// this first so that the order of drawing is kept. With nothing held it returns at once.
void QtGraphicsPort::DrawHeldShapes() {
  if (held_.Empty()) return;
  const bool holding = holding_;
  // Holding is switched off for the replay, or the Shape methods would put the same shapes back
  // into the lists being read. The old value returns at the end, so a pass goes on holding
  // afterwards.
  holding_ = false;
  replaying_ = true;
  held_.Replay(
      memoryPainter_, backBuffer_.width(), backBuffer_.height(),
      [this](size_t index) { DrawHeldCall(heldCalls_[index]); }, [this] { ForgetTools(); });
  // The stores go together: tool numbers, point offsets and path indexes in the calls have no
  // meaning once any one list is emptied.
  heldCalls_.Clear();
  heldPens_.clear();
  heldBrushes_.clear();
  heldPoints_.clear();
  heldPaths_.clear();
  replaying_ = false;
  holding_ = holding;
}

void QtGraphicsPort::MakeCurrent(QPainter* painter) {
  // Held shapes belong to the painter being left. The replay draws through current_, so it has to
  // run before current_ changes.
  DrawHeldShapes();
  // The kept pen and brush describe the old painter's state and say nothing about the new one's.
  ForgetTools();
  current_ = painter;
  if (current_) current_->setRenderHint(QPainter::Antialiasing, PortDrawingMode() == DrawingMode::kGdiPlus);
}

// False covers both a pen that is not dotted and a dotted one too thin for discs; either way
// nothing was drawn and the caller strokes the outline itself.
bool QtGraphicsPort::StrokeInDots(const ShapePen& pen, const QPainterPath& outline) {
  return pen.dash == ShapeDash::kDotted && StrokeDotted(*current_, outline, QPenFromShapePen(pen));
}

// Skips setPen when the painter already has this pen, which pays off in runs of like shapes. It
// relies on code that sets the painter's pen or brush by other means calling ForgetTools, or
// restoring the painter's state afterwards.
void QtGraphicsPort::UseShapePen(const ShapePen& pen) {
  if (penTool_ == Tool::kShape && penKey_ == pen) return;
  current_->setPen(QPenFromShapePen(pen));
  penTool_ = Tool::kShape;
  penKey_ = pen;
}

void QtGraphicsPort::UseNoPen() {
  if (penTool_ == Tool::kNone) return;
  current_->setPen(Qt::NoPen);
  penTool_ = Tool::kNone;
}

void QtGraphicsPort::UseShapeBrush(const ShapeBrush& brush) {
  if (brushTool_ == Tool::kShape && brushKey_ == brush) return;
  current_->setBrush(BrushFor(brush));
  brushTool_ = Tool::kShape;
  brushKey_ = brush;
}

// A hatch is built with the inverse of the painter's present transform, so its brush belongs to
// that transform; a solid brush is spared the inversion.
QBrush QtGraphicsPort::BrushFor(const ShapeBrush& brush) const {
  if (brush.hatch == ShapeHatch::kSolid) return QBrushFromShapeBrush(brush);
  return QBrushFromShapeBrush(brush, current_->transform().inverted());
}

// Writes the hatch origin of the moment into the brush. A held shape may be drawn after
// hatchOriginX and hatchOriginY have moved on, so a replayed brush keeps the origin it was stamped
// with.
ShapeBrush QtGraphicsPort::WithHatchOrigin(const ShapeBrush& brush) const {
  if (brush.hatch == ShapeHatch::kSolid || replaying_) return brush;
  ShapeBrush stamped = brush;
  stamped.originX = hatchOriginX;
  stamped.originY = hatchOriginY;
  return stamped;
}

void QtGraphicsPort::UseNoBrush() {
  if (brushTool_ == Tool::kNone) return;
  current_->setBrush(Qt::NoBrush);
  brushTool_ = Tool::kNone;
}

// Unknown matches neither a shape tool nor no tool, so the next Use call sets the painter afresh
// whatever it asks for.
void QtGraphicsPort::ForgetTools() {
  penTool_ = Tool::kUnknown;
  brushTool_ = Tool::kUnknown;
}

void QtGraphicsPort::OnDrawingModeChanged(DrawingMode, DrawingMode to) {
  if (current_) current_->setRenderHint(QPainter::Antialiasing, to == DrawingMode::kGdiPlus);
}

bool QtGraphicsPort::BeginMemoryPainter(const PortRect* clip) {
  if (backBuffer_.isNull() || memoryPainter_.isActive()) return false;
  // The clip is kept in members because RedirectPass opens the painter again on another image and
  // needs the same one.
  frameClipped_ = clip != nullptr;
  if (clip) frameClip_ = *clip;
  return StartMemoryPainter(&backBuffer_);
}

bool QtGraphicsPort::StartMemoryPainter(QPaintDevice* device) {
  if (!memoryPainter_.begin(device)) return false;
  // Set before the translation, so the frame's clip is in buffer pixels while drawing uses logical
  // coordinates. At scroll (100, 50) the logical point (110, 60) lands on pixel (10, 10).
  if (frameClipped_) memoryPainter_.setClipRect(ToQRect(frameClip_));
  memoryPainter_.translate(-scrollX, -scrollY);
  return true;
}

// Moves the running pass to another image of the back buffer's size, or back to the buffer when
// target is null. Saved port states rule this out, because ending a painter throws away its save
// stack.
bool QtGraphicsPort::RedirectPass(QImage* target) {
  QImage* device = target ? target : &backBuffer_;
  if (!memoryPainter_.isActive() || current_ != &memoryPainter_ || !saved_.empty() ||
      device->size() != backBuffer_.size()) {
    return false;
  }
  if (memoryPainter_.device() == device) return true;
  DrawHeldShapes();
  // A painter begun anew has lost its hints, and MakeCurrent sets smoothing from the mode; the
  // value noted here is put back last.
  const bool smooth = memoryPainter_.testRenderHint(QPainter::Antialiasing);
  memoryPainter_.end();
  if (!StartMemoryPainter(device)) {
    // The pass falls back to the back buffer. Clearing target makes the return value false, since
    // device still points at the refused image.
    StartMemoryPainter(&backBuffer_);
    target = nullptr;
  }
  MakeCurrent(&memoryPainter_);
  memoryPainter_.setRenderHint(QPainter::Antialiasing, smooth);
  return target != nullptr || device == &backBuffer_;
}

// The image matches the back buffer pixel for pixel, so one device rectangle serves as both source
// and destination. The transform is reset for that reason, while the pass's clip still applies.
// With replace, transparent pixels overwrite what is there instead of letting it show.
void QtGraphicsPort::LayImageOver(const QImage& image, const QRect& device, bool replace) {
  DrawHeldShapes();
  if (!memoryPainter_.isActive() || image.size() != backBuffer_.size()) return;
  memoryPainter_.save();
  memoryPainter_.resetTransform();
  memoryPainter_.setCompositionMode(replace ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver);
  memoryPainter_.drawImage(device.topLeft(), image, device);
  memoryPainter_.restore();
  ForgetTools();
}

// Fills a logical rectangle without blending and counts it in unblendedDraws_. It does not draw
// held shapes itself: callers do so beforehand, or the fill would end up beneath them. An empty
// rectangle is neither drawn nor counted.
void QtGraphicsPort::FillLogical(const QRect& rect, const QColor& color) {
  if (!current_ || rect.isEmpty()) return;
  ++unblendedDraws_;
  current_->save();
  current_->setCompositionMode(QPainter::CompositionMode_Source);
  current_->fillRect(rect, color);
  current_->restore();
}

// Opens a pass: the painter, the background, then the layers' painters and the smoothed mode. The
// area to fill is in logical coordinates and defaults to the whole buffer, while the clip is in
// buffer pixels. EndPortFrame closes what is opened here.
void QtGraphicsPort::BeginPortFrame(const Rect16* area, const PortRect* clip) {
  const Rect16 fill = area ? *area
                           : Rect16{Clamp16(backBufferRect.left), Clamp16(backBufferRect.top),
                                    Clamp16(backBufferRect.right), Clamp16(backBufferRect.bottom)};
  if (!BeginMemoryPainter(clip)) {
    // Without a painter the port is left with no mode and a null current_, which the drawing
    // methods test before they draw.
    SetPortDrawingMode(DrawingMode::kNone);
    MakeCurrent(nullptr);
    return;
  }
  memoryPainter_.fillRect(ToQRect(fill), QColorFromColorRef(ColorScheme().background));
  nextLayer_ = 0;
  for (Layer& layer : layers_) {
    if (layer.buffer) layer.painter = PixelBufferGraphics(*layer.buffer);
  }
  MakeCurrent(&memoryPainter_);
  SetPortDrawingMode(DrawingMode::kGdiPlus);
  MakeCurrent(&memoryPainter_);
  // Holding begins last, once the background is down and the painter and mode are in place.
  holding_ = tiledShapes_;
}

void QtGraphicsPort::EndPortFrame() {
  // Must come while the painter is still active and the mode still set, as the replay needs both.
  DrawHeldShapes();
  holding_ = false;
  SetPortDrawingMode(DrawingMode::kNone);
  // Lets go of the painter before it is ended, so current_ never points at one that has finished.
  MakeCurrent(nullptr);
  for (Layer& layer : layers_) layer.painter.reset();
  if (memoryPainter_.isActive()) memoryPainter_.end();
}

// Lays the layers up to and including last over the picture. nextLayer_ moves on even past a layer
// without a buffer, so each is laid at most once a pass: after CompositeLayers(1), a call with 0
// does nothing.
void QtGraphicsPort::CompositeLayers(int32_t last) {
  DrawHeldShapes();
  while (nextLayer_ <= last && nextLayer_ < kPortLayerCount) {
    const Layer& layer = layers_[nextLayer_];
    if (layer.buffer && current_) {
      PortModeScope shapes(*this, DrawingMode::kGdiPlus);
      const RenderContext* context = CurrentRenderContext();
      if (context && context->scaledOutput.active) {
        const ScaledOutputState& output = context->scaledOutput;
        current_->save();
        current_->scale(output.scale, output.scale);
        // The offset is added before scaling, as Qt applies the later call first: with scale 2 and
        // offset 10, x 5 lands at 30. The layer is then placed by its own position instead of the
        // view's rectangle.
        current_->translate(output.offsetX, output.offsetY);
        BlitPixelBuffer(*layer.buffer, *current_, layer.buffer->position);
        current_->restore();
      } else {
        const PixelRect view{viewRect.left, viewRect.top, viewRect.right - viewRect.left,
                             viewRect.bottom - viewRect.top};
        BlitPixelBuffer(*layer.buffer, *current_, view);
      }
    }
    ++nextLayer_;
  }
}

void QtGraphicsPort::CompositeLayersBeforeGroup(int32_t group, const Rect16& traceRect) {
  // An empty trace leaves nextLayer_ alone, so the layers are still there for a later group to
  // bring in.
  if (nextLayer_ >= kPortLayerCount || RectIsEmpty(traceRect)) return;
  CompositeLayers(group == 1 ? 0 : 1);
}

// Runs draw with the layer's painter as the current one, then returns to the former painter and
// mode. False means that no layer was open and draw was not called. bounds goes in as the area
// drawn and is afterwards cut against the area the layer holds.
bool QtGraphicsPort::DrawIntoLayer(int32_t group, Rect16& bounds, const std::function<void()>& draw) {
  DrawHeldShapes();
  int32_t index = group == 1 ? 0 : 1;
  while (index >= 0 && !layers_[index].painter) --index;
  if (index < 0) return false;
  Layer& layer = layers_[index];
  QPainter* previous = current_;
  const DrawingMode previousMode = SetPortDrawingMode(DrawingMode::kGdiPlus);
  MakeCurrent(layer.painter.get());
  draw();
  traceFadeCountdown = kTraceFadeSteps;
  PixelBufferAddDirty(*layer.buffer, {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top});
  const PixelRect& position = layer.buffer->position;
  const Rect16 held{Clamp16(position.x), Clamp16(position.y), Clamp16(position.x + position.width),
                    Clamp16(position.y + position.height)};
  RectIntersect(held, bounds);
  // The painter returns before the mode, so that the mode change reaches it through
  // OnDrawingModeChanged and sets its smoothing.
  MakeCurrent(previous);
  SetPortDrawingMode(previousMode);
  return true;
}

// The address serves as a key and is not followed, so the object may be gone. An object whose
// bounds have changed counts as not traced.
bool QtGraphicsPort::TracedAt(const void* object, const Rect16& bounds) const {
  const auto found = tracedAt_.find(object);
  return found != tracedAt_.end() && found->second == bounds;
}

void QtGraphicsPort::NoteTrace(const void* object, const Rect16& bounds) {
  // Objects that went away leave entries behind; past this many they are
  // forgotten at once, which costs at most one repeated trace each.
  constexpr size_t kTracedObjectsKept = 4096;
  // An object already listed is updated in place even when the table is full; a new one is what
  // empties it.
  if (tracedAt_.size() >= kTracedObjectsKept && !tracedAt_.contains(object)) tracedAt_.clear();
  tracedAt_[object] = bounds;
}

void QtGraphicsPort::ClearPortLayers() {
  for (int32_t i = 0; i < kAnnotationLayer; ++i) {
    if (layers_[i].buffer) PixelBufferClear(*layers_[i].buffer);
  }
  // These notes have to go with the pixels, or TracedAt would go on reporting traces that were
  // just wiped. Layers from kAnnotationLayer upwards keep their contents.
  tracedAt_.clear();
  traceFadeCountdown = 0;
}

bool QtGraphicsPort::IsPortDrawingIntoLayer() const {
  // Drawing into a layer shows as a pass in progress whose painter is not the current one, the
  // state DrawIntoLayer sets up while draw runs.
  return current_ && memoryPainter_.isActive() && current_ != &memoryPainter_;
}

void QtGraphicsPort::FillPortBackground() {
  DrawHeldShapes();
  const ColorRef background = ColorScheme().background;
  if (background == 0xFFFFFF) return;
  PortModeScope device(*this);
  FillLogical(ToQRect(viewRect), QColorFromColorRef(background));
}

// The clip can only shrink here. To widen it again, wrap the call in PushPortState and
// PopPortState, which save and restore it with the painter. Held shapes go first so that the new
// clip does not cut them.
void QtGraphicsPort::IntersectPortClip(const PortRect& rect) {
  DrawHeldShapes();
  // Logical coordinates, as the drawing uses; a painter without a clip takes
  // the rectangle as its clip.
  if (current_) current_->setClipRect(ToQRect(rect), Qt::IntersectClip);
}

// Gives text measuring a live painter outside a pass. It refuses when one is in use already. With
// no back buffer it opens on a single pixel, made once and kept.
bool QtGraphicsPort::BeginMeasuring() {
  if (current_ || memoryPainter_.isActive()) return false;
  QPaintDevice* device = &backBuffer_;
  if (backBuffer_.isNull()) {
    if (measuringPixel_.isNull()) measuringPixel_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    device = &measuringPixel_;
  }
  if (!memoryPainter_.begin(device)) return false;
  measuring_ = true;
  SetPortDrawingMode(DrawingMode::kGdiPlus);
  MakeCurrent(&memoryPainter_);
  return true;
}

void QtGraphicsPort::EndMeasuring() {
  if (!measuring_) return;
  measuring_ = false;
  SetPortDrawingMode(DrawingMode::kNone);
  MakeCurrent(nullptr);
  memoryPainter_.end();
}

// Draws straight on a device: no scroll offset, no background fill and no layer painters, and in
// device mode instead of the smoothed one. A null device or a painter already in use gives false
// and changes nothing.
bool QtGraphicsPort::BeginOnDevice(QPaintDevice* device) {
  if (!device || current_ || memoryPainter_.isActive()) return false;
  if (!memoryPainter_.begin(device)) return false;
  onDevice_ = true;
  nextLayer_ = 0;
  SetPortDrawingMode(DrawingMode::kGdi);
  MakeCurrent(&memoryPainter_);
  return true;
}

void QtGraphicsPort::EndOnDevice() {
  // The flag keeps a stray call from ending a painter that BeginPortFrame or BeginMeasuring
  // opened.
  if (!onDevice_) return;
  onDevice_ = false;
  SetPortDrawingMode(DrawingMode::kNone);
  MakeCurrent(nullptr);
  memoryPainter_.end();
}

// --- the core's primitives with the current pen -----------------------------------

void QtGraphicsPort::PortDrawLine(PointF from, PointF to) {
  DrawHeldShapes();
  if (!current_) return;
  // This pen comes from pen_, not from a ShapePen, so the kept shape tools no longer describe the
  // painter.
  ForgetTools();
  current_->setPen(QPenFromPenState(pen_));
  const QLineF line(from.x, from.y, to.x, to.y);
  StrokeLinesClipStable(*current_, &line, 1);
}

void QtGraphicsPort::PortDrawLines(std::span<const PointF> endpoints) {
  DrawHeldShapes();
  if (!current_ || endpoints.size() < 2) return;
  ForgetTools();
  current_->setPen(QPenFromPenState(pen_));
  QVarLengthArray<QLineF, 256> lines;
  // Points are taken in pairs, each pair a separate line; 5 points give 2 lines and the last point
  // is left out.
  for (size_t i = 0; i + 1 < endpoints.size(); i += 2) {
    lines.append(QLineF(endpoints[i].x, endpoints[i].y, endpoints[i + 1].x, endpoints[i + 1].y));
  }
  StrokeLinesClipStable(*current_, lines.constData(), static_cast<int>(lines.size()));
}

void QtGraphicsPort::PortDrawEllipse(const RectF& bounds) {
  DrawHeldShapes();
  if (!current_) return;
  ForgetTools();
  current_->setPen(QPenFromPenState(pen_));
  current_->setBrush(Qt::NoBrush);
  current_->drawEllipse(QRectFromRectF(bounds));
}

void QtGraphicsPort::PortFillEllipse(const RectF& bounds) {
  DrawHeldShapes();
  if (!current_) return;
  ForgetTools();
  current_->setPen(Qt::NoPen);
  current_->setBrush(QPenFromPenState(pen_).color());
  current_->drawEllipse(QRectFromRectF(bounds));
}

void QtGraphicsPort::PortFillRect(const RectF& rect) {
  DrawHeldShapes();
  if (!current_) return;
  // fillRect takes its colour as an argument and leaves the painter's pen and brush alone, so the
  // kept tools stay valid.
  current_->fillRect(QRectFromRectF(rect), QPenFromPenState(pen_).color());
}

void QtGraphicsPort::PortDrawPolygon(std::span<const PointF> points) {
  DrawHeldShapes();
  if (!current_) return;
  ForgetTools();
  current_->setPen(QPenFromPenState(pen_));
  current_->setBrush(Qt::NoBrush);
  current_->drawPolygon(ToPolygon(points));
}

void QtGraphicsPort::PortDrawPolyline(std::span<const PointF> points) {
  DrawHeldShapes();
  if (!current_) return;
  ForgetTools();
  current_->setPen(QPenFromPenState(pen_));
  DrawPolylineClipStable(*current_, points);
}

void QtGraphicsPort::PortFillPolygon(std::span<const PointF> points) {
  DrawHeldShapes();
  if (!current_) return;
  ForgetTools();
  current_->setPen(Qt::NoPen);
  current_->setBrush(QPenFromPenState(pen_).color());
  current_->drawPolygon(ToPolygon(points), Qt::OddEvenFill);
}

void QtGraphicsPort::EraseRect(const Rect16& rect) {
  DrawHeldShapes();
  PortModeScope device(*this);
  FillLogical(ToQRect(rect), QColorFromColorRef(ColorScheme().background));
}

void QtGraphicsPort::FillHighlightRect(const Rect16& rect) {
  DrawHeldShapes();
  PortModeScope device(*this);
  FillLogical(ToQRect(rect), QColorFromColorRef(ColorScheme().mean));
}

void QtGraphicsPort::DrawXorLine(PointF from, PointF to) {
  DrawHeldShapes();
  if (!current_) return;
  PortModeScope device(*this);
  current_->save();
  ++unblendedDraws_;
  // Inverts what is there whatever the pen's colour, so drawing the same line again over opaque
  // pixels brings them back. Width 0 is a cosmetic pen, one pixel wide at any zoom.
  current_->setCompositionMode(QPainter::RasterOp_NotDestination);
  current_->setPen(QPen(Qt::black, 0));
  current_->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
  current_->restore();
}

// --- state, fonts and text ---------------------------------------------------------

void QtGraphicsPort::PushPortState() {
  DrawHeldShapes();
  // Keeps the painter's address beside the port's own fields, so that PopPortState can tell
  // whether the saved painter state belongs to the painter then in use.
  SavedState state{pen_, font_, textColor_, fontKey_, hasFont_, current_};
  if (current_) current_->save();
  saved_.push_back(state);
}

// Both live in the painter's own state, which PushPortState saves with it.
void QtGraphicsPort::SetShapeSmoothing(bool on) {
  // Held shapes need not be drawn first, as HoldShape has noted the smoothing each one was asked
  // for with; the same goes for the composition mode below.
  if (current_) current_->setRenderHint(QPainter::Antialiasing, on);
}

void QtGraphicsPort::SetShapeCompositing(ShapeCompositing compositing) {
  if (compositing == ShapeCompositing::kSourceCopy) ++unblendedDraws_;
  if (current_) {
    current_->setCompositionMode(compositing == ShapeCompositing::kSourceCopy ? QPainter::CompositionMode_Source
                                                                              : QPainter::CompositionMode_SourceOver);
  }
}

void QtGraphicsPort::PopPortState() {
  DrawHeldShapes();
  if (saved_.empty()) return;
  const SavedState state = saved_.back();
  saved_.pop_back();
  // The painter may have ended with its pass; only a live one is restored.
  if (state.painter && state.painter == current_ && current_->isActive()) current_->restore();
  // Restoring brings back an older pen and brush behind the kept keys.
  ForgetTools();
  pen_ = state.pen;
  font_ = state.font;
  textColor_ = state.textColor;
  fontKey_ = state.fontKey;
  hasFont_ = state.hasFont;
}

void QtGraphicsPort::SelectTextFont(const PortFont& font, ColorRef color) {
  // The colour is taken before the early return, so a change of colour alone costs no new font.
  textColor_ = QColorFromColorRef(color);
  if (hasFont_ && SameFont(font, fontKey_)) return;
  font_ = QtFontForPortFont(font);
  fontKey_ = font;
  hasFont_ = true;
  ++fontsCreated_;
}

// Text drawn before any SelectTextFont gets the default PortFont in colour 0, which is black. The
// measuring methods are const and use the same default without selecting it.
void QtGraphicsPort::EnsureDefaultFont() {
  if (hasFont_) return;
  SelectTextFont(PortFont{}, 0);
}

PortFontMetrics QtGraphicsPort::GetPortFontMetrics() const {
  const QFontMetrics metrics(hasFont_ ? font_ : QtFontForPortFont(PortFont{}));
  const int pixelSize = (hasFont_ ? font_ : QtFontForPortFont(PortFont{})).pixelSize();
  // The third value is how far ascent and descent together exceed the pixel size, and is held at
  // zero or more: ascent 15, descent 4 and size 16 give 3.
  return {metrics.ascent(), metrics.descent(), std::max(0, metrics.ascent() + metrics.descent() - pixelSize)};
}

int QtGraphicsPort::MeasureText(std::u16string_view text) const {
  const QFontMetrics metrics(hasFont_ ? font_ : QtFontForPortFont(PortFont{}));
  // This is how far the pen moves on, not the extent of the ink, so slanted glyphs may reach
  // beyond it.
  return metrics.horizontalAdvance(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void QtGraphicsPort::DrawText(int x, int y, std::u16string_view text) {
  DrawHeldShapes();
  if (!current_) return;
  ForgetTools();
  EnsureDefaultFont();
  PortModeScope device(*this);
  current_->setFont(font_);
  current_->setPen(textColor_);
  // y is the baseline, not the top of the text; the ascent from GetPortFontMetrics gives the
  // distance between them.
  current_->drawText(QPointF(x, y), QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

int QtGraphicsPort::MeasureSymbolText(std::string_view codes) const {
  const QFontMetrics metrics(QtSymbolFontFor(hasFont_ ? font_ : QtFontForPortFont(PortFont{})));
  const std::u16string text = SymbolCodesAsText(codes);
  return metrics.horizontalAdvance(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void QtGraphicsPort::DrawSymbolText(int x, int y, std::string_view codes) {
  DrawHeldShapes();
  if (!current_) return;
  ForgetTools();
  EnsureDefaultFont();
  PortModeScope device(*this);
  const std::u16string text = SymbolCodesAsText(codes);
  current_->setFont(QtSymbolFontFor(font_));
  current_->setPen(textColor_);
  current_->drawText(QPointF(x, y), QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  // The symbol font is set for this call alone; font_ itself is unchanged, so measuring goes on
  // with the text font.
  current_->setFont(font_);
}

PortFontMetrics QtGraphicsPort::GetSymbolFontMetrics() const {
  const QFont symbol = QtSymbolFontFor(hasFont_ ? font_ : QtFontForPortFont(PortFont{}));
  const QFontMetrics metrics(symbol);
  return {metrics.ascent(), metrics.descent(), std::max(0, metrics.ascent() + metrics.descent() - symbol.pixelSize())};
}

// --- shapes ------------------------------------------------------------------------

void QtGraphicsPort::ShapeDrawLine(const ShapePen& pen, PointF from, PointF to) {
  if (!current_) return;
  if (HoldShape(Padded(QRectF(QPointF(from.x, from.y), QPointF(to.x, to.y)), PenReach(pen)),
                HeldCall::Stroke(HeldCall::kLine, pen).Between(from, to))) {
    return;
  }
  if (pen.dash == ShapeDash::kDotted) {
    QPainterPath line(QPointF(from.x, from.y));
    line.lineTo(QPointF(to.x, to.y));
    if (StrokeInDots(pen, line)) return;
  }
  UseShapePen(pen);
  const QLineF line(from.x, from.y, to.x, to.y);
  StrokeLinesClipStable(*current_, &line, 1);
}

// Builds a path with a single arc and hands it to ShapeDrawPath, which does the holding and the
// dots, so an arc has no held kind of its own.
void QtGraphicsPort::ShapeDrawArc(const ShapePen& pen, const RectF& bounds, float start, float sweep) {
  ShapeFigure figure;
  ShapePathElement arc;
  arc.kind = ShapePathElement::kArc;
  arc.arc = {bounds, start, sweep};
  figure.elements.push_back(arc);
  ShapeDrawPath(pen, {figure});
}

void QtGraphicsPort::ShapeDrawPie(const ShapePen& pen, const RectF& bounds, float start, float sweep) {
  if (!current_) return;
  if (HoldShape(Padded(QRectFromRectF(bounds), PenReach(pen)),
                HeldCall::Stroke(HeldCall::kPie, pen).In(bounds).Angles(start, sweep))) {
    return;
  }
  const QRectF rect = QRectFromRectF(bounds);
  QPainterPath path(rect.center());
  // Qt counts angles anticlockwise and the port clockwise, hence the signs: start 0 and sweep 90
  // run from three o'clock down to six. As the path begins at the centre, arcTo adds the first
  // straight side and closing adds the second.
  path.arcTo(rect, -start, -sweep);
  path.closeSubpath();
  if (StrokeInDots(pen, path)) return;
  current_->strokePath(path, QPenFromShapePen(pen));
}

void QtGraphicsPort::ShapeFillPie(const ShapeBrush& given, const RectF& bounds, float start, float sweep) {
  const ShapeBrush brush = WithHatchOrigin(given);
  if (!current_) return;
  if (HoldShape(Padded(QRectFromRectF(bounds), kSmoothingEdge),
                HeldCall::Fill(HeldCall::kFillPie, brush).In(bounds).Angles(start, sweep))) {
    return;
  }
  const QRectF rect = QRectFromRectF(bounds);
  QPainterPath path(rect.center());
  path.arcTo(rect, -start, -sweep);
  path.closeSubpath();
  current_->fillPath(path, BrushFor(brush));
}

void QtGraphicsPort::ShapeDrawEllipse(const ShapePen& pen, const RectF& bounds) {
  if (!current_) return;
  if (HoldShape(Padded(QRectFromRectF(bounds), PenReach(pen)), HeldCall::Stroke(HeldCall::kEllipse, pen).In(bounds)))
    return;
  const QRectF rect = QRectFromRectF(bounds);
  if (pen.dash == ShapeDash::kDotted) {
    QPainterPath ellipse;
    ellipse.addEllipse(rect);
    if (StrokeInDots(pen, ellipse)) return;
  }
  UseShapePen(pen);
  UseNoBrush();
  // True means the rim has been drawn; otherwise the general ellipse below does it. The pen is
  // read back from the painter, so UseShapePen has to come first.
  if (smallRims_.Stroke(*current_, rect, current_->pen())) return;
  current_->drawEllipse(rect);
}

void QtGraphicsPort::ShapeFillEllipse(const ShapeBrush& given, const RectF& bounds) {
  const ShapeBrush brush = WithHatchOrigin(given);
  if (!current_) return;
  if (HoldShape(Padded(QRectFromRectF(bounds), kSmoothingEdge),
                HeldCall::Fill(HeldCall::kFillEllipse, brush).In(bounds))) {
    return;
  }
  UseNoPen();
  UseShapeBrush(brush);
  const QRectF rect = QRectFromRectF(bounds);
  // Three ways are tried in turn: the disc filler when copiedPoints_ allows it, a polygon for
  // ellipses that SmallEllipsePolygon accepts, then Qt's own ellipse.
  if (copiedPoints_ && smallDiscs_.Fill(*current_, rect, current_->brush())) return;
  QPolygonF& polygon = ellipsePolygon_;
  if (SmallEllipsePolygon(rect, polygon)) {
    current_->drawPolygon(polygon);
    return;
  }
  current_->drawEllipse(rect);
}

void QtGraphicsPort::ShapeDrawRect(const ShapePen& pen, const RectF& rect) {
  if (!current_) return;
  if (HoldShape(Padded(QRectFromRectF(rect), PenReach(pen)), HeldCall::Stroke(HeldCall::kRect, pen).In(rect))) return;
  if (pen.dash == ShapeDash::kDotted) {
    QPainterPath outline;
    outline.addRect(QRectFromRectF(rect));
    if (StrokeInDots(pen, outline)) return;
  }
  UseShapePen(pen);
  UseNoBrush();
  current_->drawRect(QRectFromRectF(rect));
}

void QtGraphicsPort::ShapeFillRect(const ShapeBrush& given, const RectF& rect) {
  // Stamped before HoldShape, so that the held copy carries the origin as well.
  const ShapeBrush brush = WithHatchOrigin(given);
  if (!current_) return;
  if (HoldShape(Padded(QRectFromRectF(rect), kSmoothingEdge), HeldCall::Fill(HeldCall::kFillRect, brush).In(rect)))
    return;
  current_->fillRect(QRectFromRectF(rect), BrushFor(brush));
}

void QtGraphicsPort::ShapeDrawPolygon(const ShapePen& pen, std::span<const PointF> points) {
  if (!current_) return;
  if (HoldShape(Padded(BoundsOf(points), PenReach(pen)), HeldCall::Stroke(HeldCall::kPolygon, pen), points)) {
    return;
  }
  if (pen.dash == ShapeDash::kDotted) {
    QPainterPath outline;
    outline.addPolygon(ToPolygon(points));
    // Without this the side from the last point back to the first would get no dots; the polyline
    // below is left open on purpose.
    outline.closeSubpath();
    if (StrokeInDots(pen, outline)) return;
  }
  UseShapePen(pen);
  UseNoBrush();
  current_->drawPolygon(ToPolygon(points));
}

void QtGraphicsPort::ShapeFillPolygon(const ShapeBrush& given, std::span<const PointF> points) {
  const ShapeBrush brush = WithHatchOrigin(given);
  if (!current_) return;
  if (HoldShape(Padded(BoundsOf(points), kSmoothingEdge), HeldCall::Fill(HeldCall::kFillPolygon, brush), points)) {
    return;
  }
  UseNoPen();
  UseShapeBrush(brush);
  // Where the outline crosses itself, regions enclosed an even number of times stay empty.
  current_->drawPolygon(ToPolygon(points), Qt::OddEvenFill);
}

void QtGraphicsPort::ShapeDrawPolyline(const ShapePen& pen, std::span<const PointF> points) {
  if (!current_) return;
  if (HoldShape(Padded(BoundsOf(points), PenReach(pen)), HeldCall::Stroke(HeldCall::kPolyline, pen), points)) {
    return;
  }
  if (pen.dash == ShapeDash::kDotted) {
    QPainterPath outline;
    outline.addPolygon(ToPolygon(points));
    if (StrokeInDots(pen, outline)) return;
  }
  UseShapePen(pen);
  DrawPolylineClipStable(*current_, points);
}

void QtGraphicsPort::ShapeDrawPath(const ShapePen& pen, const ShapePath& path) {
  if (!current_) return;
  // HoldingShapes is asked first to save converting the path merely for its bounds. The control
  // points' rectangle encloses the curves, perhaps loosely, which is enough for choosing tiles.
  if (HoldingShapes() && HoldShape(Padded(QPathFromShapePath(path).controlPointRect(), PenReach(pen)),
                                   HeldCall::Stroke(HeldCall::kPath, pen), {}, &path)) {
    return;
  }
  const QPainterPath outline = QPathFromShapePath(path);
  if (StrokeInDots(pen, outline)) return;
  StrokePathClipStable(*current_, outline, QPenFromShapePen(pen));
}

void QtGraphicsPort::ShapeFillPath(const ShapeBrush& given, const ShapePath& path) {
  const ShapeBrush brush = WithHatchOrigin(given);
  if (!current_) return;
  if (HoldingShapes() && HoldShape(Padded(QPathFromShapePath(path).controlPointRect(), kSmoothingEdge),
                                   HeldCall::Fill(HeldCall::kFillPath, brush), {}, &path)) {
    return;
  }
  QPainterPath qpath = QPathFromShapePath(path);
  qpath.setFillRule(Qt::OddEvenFill);
  current_->fillPath(qpath, BrushFor(brush));
}

void QtGraphicsPort::PortDrawPicture(PictureImage* picture, const PictureTransform& transform, float opacity) {
  // What is held back lies under the picture.
  QPainter* painter = CurrentPainter();
  if (!painter || !picture) return;
  DrawPicture(*painter, transform, opacity, *picture);
}

void QtGraphicsPort::DrawCalloutOutline(const CalloutOutline& outline, int alpha) {
  // What is held back lies under the balloon.
  QPainter* painter = CurrentPainter();
  if (!painter) return;
  PaintCallout(*painter, outline, alpha);
}

}  // namespace vgp
