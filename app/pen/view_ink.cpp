// Marker ink in the sketch view: pen points to samples, strokes into the
// annotation layer, the overlay that shows them, and the commit.

#include "app/pen/view_ink.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/ink/ink_layer_control.h"
#include "VGPCore/interaction/ink/ink_samples.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "app/document/sketch_document.h"
#include "app/pen/view_pen.h"
#include "app/view/sketch_view.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_ink_stroke.h"
#include "platform/drawing/qt_picture_layer.h"
#include "platform/drawing/qt_shape_conversion.h"

namespace vgp {

namespace {

// The marker-ink preference's automatic setting: pressure when the pen has it.
constexpr int32_t kInkStyleAutomatic = 2;
// The eraser's area is shown over a veil of the background this opaque.
constexpr int kEraseVeilAlpha = 229;

ViewInkState g_ink;
std::array<InkSample, kInkRecordCapacity> g_taken;

CVGPView* ActiveInkView() {
  CVGPAppDoc* document = DocumentOfSketch(CurrentSketch());
  return document ? document->GetActiveView() : nullptr;
}

// The layer covers the view's visible part of the sketch; what it holds
// stays where it lies on the sketch.
VGPPixelBuffer& AnnotationOf(CVGPView* view) {
  VGPPixelBuffer& layer = view->Pen().annotation;
  const Rect16 r = view->ClientSketchRect();
  PixelBufferResize(layer, r.left, r.top, r.right + 1, r.bottom + 1);
  return layer;
}

void AddSample(float x, float y, float pressure) { AddInkSample(InkSample{x, y, pressure}); }

void AppendPrecisePoint(CVGPView* view) {
  const ViewPen& pen = view->Pen();
  const QPointF s = view->ClientToSketchPrecise(pen.precisePoint);
  AddSample(static_cast<float>(s.x()), static_cast<float>(s.y()), pen.precisePressure);
}

// How far the drawn track reaches beyond the bounds of the samples.
int32_t TrackReach() {
  const float width = TheInkState().width * (g_ink.strokeStyle == kInkStrokeEraser ? kEraserWidthFactor : 1.0f);
  return static_cast<int32_t>(std::ceil(width / 2)) + 1;
}

PixelRect PixelRectOf(const Rect16& r) { return {r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1}; }

// The layer's pixels inside the rectangle, as a picture's image.
QImage DrawingIn(const VGPPixelBuffer& layer, const Rect16& r) {
  if (!layer.bitmap) return {};
  const QRect source(r.left - layer.position.x, r.top - layer.position.y, r.right - r.left + 1, r.bottom - r.top + 1);
  return layer.bitmap->image.copy(source);
}

void Commit(CVGPView* view) {
  DrawPenStroke(view, true);
  if (!RectIsEmpty(g_ink.stroke) && view) {
    VGPPixelBuffer& layer = view->Pen().annotation;
    const QImage drawing = DrawingIn(layer, g_ink.stroke);
    PixelBufferClear(layer);
    // The drawing becomes a picture with its top-left where the rectangle's
    // is, at the size it was drawn; the insertion takes the picture, and
    // refuses a drawing erased to nothing.
    PictureSource source{PictureFromImage(drawing, true, 0, false), kDrawingOriginCode};
    const SketchPoint at{g_ink.stroke.left, g_ink.stroke.top};
    if (source.image) Picture_Insert(false, &at, &source, kPlaceInkLayer);
  }
  InvalidateSketchRect(&g_ink.stroke);
  g_ink.stroke = kEmptyRect16;
  TheInkState().strokeSamples = 0;
  RemoveSketchOverlay(g_ink.overlay);
}

void BeginStroke(CVGPView* view, bool erasing) {
  g_ink.pressureStyle = TheInkState().mode == kInkDrawAlternative ? kInkStrokePressure : kInkStrokeSmooth;
  g_ink.strokeStyle = erasing ? kInkStrokeEraser : g_ink.pressureStyle;
  TheInkState().strokeSamples = 0;
  ClearInkSamples();
  if (!ConsumeInkPoints(view, -1) && view && view->Pen().hasPrecisePoint) AppendPrecisePoint(view);
  if (erasing) InvalidateSketchRect(&g_ink.stroke);
}

void EndStroke(CVGPView* view) {
  if (ConsumeInkPoints(view, 1) && TheInkState().strokeSamples == 0 && view && view->Pen().hasPrecisePoint) {
    AppendPrecisePoint(view);
  }
  DrawPenStroke(view, true);
  if (g_ink.strokeStyle == kInkStrokeEraser) {
    InvalidateSketchRect(&g_ink.stroke);
    g_ink.strokeStyle = g_ink.pressureStyle;
  }
}

bool ConsumeActive(int32_t mode) { return ConsumeInkPoints(ActiveInkView(), mode); }
void DrawActive(bool force) { DrawPenStroke(ActiveInkView(), force); }

}  // namespace

ViewInkState& TheViewInk() { return g_ink; }

bool ConsumeInkPoints(CVGPView* view, int32_t mode) {
  if (!view) return false;
  int32_t count = 0;
  bool pressureSeen = false;
  ViewPen& pen = view->Pen();
  pen.record.TakeInkPoints(g_taken.data(), &count, &pressureSeen, static_cast<InkTakeMode>(mode));
  if (count == 0) return false;
  if (GlobalPreferences().markerInk == kInkStyleAutomatic) {
    g_ink.pressureStyle = pressureSeen ? kInkStrokePressure : kInkStrokeSmooth;
    if (g_ink.strokeStyle != kInkStrokeEraser) g_ink.strokeStyle = g_ink.pressureStyle;
  }
  for (int32_t i = 0; i < count; ++i) {
    const InkSample& p = g_taken[static_cast<size_t>(i)];
    pen.SetPrecisePoint(QPointF(p.x, p.y), p.pressure);
    AppendPrecisePoint(view);
  }
  Rect16 bounds = kEmptyRect16;
  GetInkBounds(TheInkSamples(), bounds);
  InvalidateSketchRect(&bounds);
  return true;
}

void DrawPenStroke(CVGPView* view, bool force) {
  if (!force && g_ink.strokeStyle == kInkStrokeSmooth) return;
  // Only the sample carried over from the last draw: nothing new to draw, and
  // drawing it would make the repaint that called this dirty again.
  if (!force && TheInkSamples().count < 2) return;
  CVGPView* target = view ? view->Document()->GetActiveView() : nullptr;
  if (!target) return;
  VGPPixelBuffer& layer = AnnotationOf(target);
  std::unique_ptr<QPainter> painter = PixelBufferGraphics(layer);
  if (!painter) return;
  InkSampleBuffer& samples = TheInkSamples();
  const int32_t n = samples.count;
  Rect16 segment = kEmptyRect16;
  GetInkBounds(samples, segment);
  if (!RectIsEmpty(segment)) Rect16_InsetSaturating(segment, -TrackReach(), -TrackReach());
  if (n > 0) DrawInkStroke(*painter, TheInkState().color, samples, g_ink.strokeStyle, TheInkState().width, 1.0f);
  painter->end();
  RectUnion(g_ink.stroke, segment);
  if (!RectIsEmpty(g_ink.stroke)) PixelBufferAddDirty(layer, PixelRectOf(g_ink.stroke));
  const InkSample last = n > 0 ? samples.samples[n - 1] : InkSample{};
  ClearInkSamples();
  InvalidateSketchRect(&g_ink.stroke);
  // The next segment starts where this one ended.
  if (!force && n > 0) AddInkSample(last);
}

void DrawInkOverlay(const SketchOverlay&, GraphicsPort& port) {
  CVGPView* view = ActiveInkView();
  if (!view) return;
  DrawPenStroke(view, false);
  auto* qport = dynamic_cast<QtGraphicsPort*>(&port);
  QPainter* painter = qport ? qport->CurrentPainter() : nullptr;
  if (!painter) return;
  const Rect16& r = g_ink.stroke;
  if (g_ink.strokeStyle == kInkStrokeEraser && !RectIsEmpty(r)) {
    painter->save();
    QColor veil = QColorFromColorRef(port.ColorScheme().background);
    veil.setAlpha(kEraseVeilAlpha);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(QColorFromColorRef(port.ColorScheme().contrast), 1));
    painter->setBrush(veil);
    painter->drawRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    painter->restore();
  }
  const PixelRect view_area{port.viewRect.left, port.viewRect.top, port.viewRect.right - port.viewRect.left + 1,
                            port.viewRect.bottom - port.viewRect.top + 1};
  BlitPixelBuffer(view->Pen().annotation, *painter, view_area);
  if (g_ink.strokeStyle == kInkStrokeSmooth) {
    DrawInkStroke(*painter, TheInkState().color, TheInkSamples(), kInkStrokeSmooth, TheInkState().width, 1.0f);
  }
}

void InkLayerCommand(int32_t operation) {
  CVGPView* view = ActiveInkView();
  switch (operation) {
    case kInkReset:
      RemoveSketchOverlay(g_ink.overlay);
      AddSketchOverlay(g_ink.overlay, &DrawInkOverlay);
      break;
    case kInkCommit:
      Commit(view);
      break;
    case kInkBeginDrawing:
    case kInkBeginErasing:
      BeginStroke(view, operation == kInkBeginErasing);
      break;
    case kInkEnd:
      EndStroke(view);
      break;
    default:
      break;
  }
}

void InstallViewInk(bool install) {
  SetInkLayerCommand(install ? &InkLayerCommand : nullptr);
  SetInkPenRoutines(install ? InkPenRoutines{&ConsumeActive, &DrawActive} : InkPenRoutines{});
}

}  // namespace vgp
