#pragma once
// The drawing port on Qt: a premultiplied ARGB back buffer drawn with a
// QPainter, three optional pixel layers over it (two trace layers and the
// pen annotations), and the passes that paint them. Device mode draws
// aliased and can invert pixels; shape mode draws anti-aliased.
//
// Logical coordinates are the view's scrolled pixel space: the back buffer's
// pixel (0, 0) shows the logical point (scrollX, scrollY), and the layers
// take the same coordinates.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/drawing/chunked_store.h"
#include "platform/drawing/graphics_port.h"
#include "platform/drawing/qt_pixel_buffer.h"
#include "platform/drawing/qt_small_disc_fill.h"
#include "platform/drawing/qt_small_ellipse_stroke.h"
#include "platform/drawing/qt_tiled_shapes.h"

namespace vgp {

inline constexpr int32_t kPortLayerCount = 3;
inline constexpr int32_t kAnnotationLayer = 2;

class QtGraphicsPort : public GraphicsPort {
 public:
  QtGraphicsPort();
  ~QtGraphicsPort() override;

  // --- the back buffer and the layers, given by the view ----------------------------
  // A back buffer of the client size; the back-buffer rectangle becomes that
  // size at the current scroll position. A size of 0 removes it.
  void SetBackBufferSize(int32_t width, int32_t height);
  bool HasBackBuffer() const { return !backBuffer_.isNull(); }
  // Shapes still held back are drawn first.
  const QImage& BackBuffer() const;
  // Moves the back buffer's pixels by (dx, dy), as the view's contents move
  // when it scrolls; what comes into view is filled with the background
  // colour until it is painted. Not during a pass.
  void ScrollBackBuffer(int32_t dx, int32_t dy);
  // Puts back pixels copied from the back buffer, at their place: what a
  // pass drew over them only for the screen goes. Not during a pass.
  void PutBackBufferPixels(const QImage& pixels, QPoint at);
  // The layer stays the caller's; null removes it. Not during a pass.
  void SetLayerBuffer(int32_t index, VGPPixelBuffer* buffer);

  // --- a drawing pass ---------------------------------------------------------------
  // Starts a pass: area (logical; the back-buffer rectangle when null) filled
  // with the background colour inside the clip (device; none when null).
  // Without a back buffer nothing is filled and the port stays without mode.
  void BeginPortFrame(const Rect16* area, const PortRect* clip);
  void EndPortFrame();
  // Composites the layers from the next one not yet composited up to last.
  void CompositeLayers(int32_t last);
  // What must lie under the objects of the sketch's layer group (1 to 11):
  // trace layer 0 under group 1, trace layer 1 under the others; nothing while
  // the sketch's trace rectangle is empty.
  void CompositeLayersBeforeGroup(int32_t group, const Rect16& traceRect);
  // Runs draw with a trace layer current (layer 0 for group 1, else layer 1,
  // or the nearest layer below that has a painter this pass); marks bounds
  // dirty in the layer, restarts the fade countdown and cuts bounds to the
  // layer. False, without drawing, when no layer can take it.
  bool DrawIntoLayer(int32_t group, Rect16& bounds, const std::function<void()>& draw);
  // Whether a traced object whose drawing covers bounds has left its trace
  // there already: the last trace it left in these layers had these bounds.
  // A trace is drawn dimmed and blends over what lies under it, so a place
  // repainted while the object stays (a pause in a drag, a second paint of
  // the same step) must not take it again.
  bool TracedAt(const void* object, const Rect16& bounds) const;
  void NoteTrace(const void* object, const Rect16& bounds);
  // Empties both trace layers and stops their fading.
  void ClearPortLayers();
  bool IsPortDrawingIntoLayer() const override;
  int32_t NextLayerToComposite() const { return nextLayer_; }

  // --- measuring outside a pass -----------------------------------------------------
  // Gives the port a painter on its back buffer (or on a pixel of its own
  // when it has none) for text measuring; false when a pass is running.
  bool BeginMeasuring();
  void EndMeasuring();

  // --- a port for one paint of a control, menu item or list row ---------------------
  // Draws straight onto the device (no back buffer, no layers) in device
  // mode; false when the port is busy or the device cannot be painted.
  bool BeginOnDevice(QPaintDevice* device);
  void EndOnDevice();

  // --- a pass drawn into images of the back buffer's size -----------------------------
  // During a pass, between two objects (no port state pushed): what is drawn
  // from now on goes to the image, with the pass's clip and coordinates; null
  // goes back to the back buffer. False when it cannot: nothing changes when
  // the pass cannot be redirected at all, and the pass goes on in the back
  // buffer when the image cannot be drawn into.
  bool RedirectPass(QImage* target);
  // During a pass: the image's pixels in the device rectangle go over the
  // back buffer's (replacing them with replace).
  void LayImageOver(const QImage& image, const QRect& device, bool replace);
  // Drawing that does not blend over what lies under it (source copies,
  // inverted pixels) counts here: drawn into an image laid over later, it
  // would not give what it gives drawn in place.
  int32_t UnblendedDrawCount() const { return unblendedDraws_; }

  // Fonts made since the port was created; the selection cache keeps this
  // at one per style run.
  int32_t FontsCreated() const { return fontsCreated_; }
  // Shapes still held back are drawn first, so that whoever paints with it
  // paints over them.
  QPainter* CurrentPainter() const;
  // Whether the shapes of a paint of the back buffer are held back and drawn
  // tile by tile (on by default); the pixels are the same either way.
  void SetTiledShapes(bool on) { tiledShapes_ = on; }
  // Whether rims and discs of points met again are copied from kept images
  // (on by default); the pixels are the same either way.
  void SetCopiedPoints(bool on) {
    copiedPoints_ = on;
    smallRims_.SetCopies(on);
  }
  int64_t PointsCopied() const { return smallRims_.Copies() + smallDiscs_.Copies(); }

  // --- GraphicsPort -----------------------------------------------------------------
  CurrentPenState GetPenState() const override { return pen_; }
  void SetPenState(const CurrentPenState& pen) override { pen_ = pen; }
  void PortDrawLine(PointF from, PointF to) override;
  void PortDrawLines(std::span<const PointF> endpoints) override;
  void PortDrawEllipse(const RectF& bounds) override;
  void PortFillEllipse(const RectF& bounds) override;
  void PortFillRect(const RectF& rect) override;
  void PortDrawPolygon(std::span<const PointF> points) override;
  void PortDrawPolyline(std::span<const PointF> points) override;
  void PortFillPolygon(std::span<const PointF> points) override;
  void EraseRect(const Rect16& rect) override;
  void PushPortState() override;
  void PopPortState() override;
  void SetShapeSmoothing(bool on) override;
  void SetShapeCompositing(ShapeCompositing compositing) override;
  void IntersectPortClip(const PortRect& rect) override;
  void FillPortBackground() override;
  void SelectTextFont(const PortFont& font, ColorRef color) override;
  PortFontMetrics GetPortFontMetrics() const override;
  int MeasureText(std::u16string_view text) const override;
  void DrawText(int x, int y, std::u16string_view text) override;
  int MeasureSymbolText(std::string_view codes) const override;
  void DrawSymbolText(int x, int y, std::string_view codes) override;
  PortFontMetrics GetSymbolFontMetrics() const override;
  void FillHighlightRect(const Rect16& rect) override;
  void DrawXorLine(PointF from, PointF to) override;
  void ShapeDrawLine(const ShapePen& pen, PointF from, PointF to) override;
  void ShapeDrawArc(const ShapePen& pen, const RectF& bounds, float startDegrees, float sweepDegrees) override;
  void ShapeDrawPie(const ShapePen& pen, const RectF& bounds, float startDegrees, float sweepDegrees) override;
  void ShapeFillPie(const ShapeBrush& brush, const RectF& bounds, float startDegrees, float sweepDegrees) override;
  void ShapeDrawEllipse(const ShapePen& pen, const RectF& bounds) override;
  void ShapeFillEllipse(const ShapeBrush& brush, const RectF& bounds) override;
  void ShapeDrawRect(const ShapePen& pen, const RectF& rect) override;
  void ShapeFillRect(const ShapeBrush& brush, const RectF& rect) override;
  void ShapeDrawPolygon(const ShapePen& pen, std::span<const PointF> points) override;
  void ShapeFillPolygon(const ShapeBrush& brush, std::span<const PointF> points) override;
  void ShapeDrawPolyline(const ShapePen& pen, std::span<const PointF> points) override;
  void ShapeDrawPath(const ShapePen& pen, const ShapePath& path) override;
  void ShapeFillPath(const ShapeBrush& brush, const ShapePath& path) override;
  void PortDrawPicture(PictureImage* picture, const PictureTransform& transform, float opacity) override;
  void DrawCalloutOutline(const CalloutOutline& outline, int alpha) override;

 protected:
  void OnDrawingModeChanged(DrawingMode from, DrawingMode to) override;

 private:
  struct Layer {
    VGPPixelBuffer* buffer = nullptr;
    std::unique_ptr<QPainter> painter;  // during a pass only
  };
  // What a pop of the port state puts back.
  struct SavedState {
    CurrentPenState pen;
    QFont font;
    QColor textColor;
    PortFont fontKey;
    bool hasFont = false;
    QPainter* painter = nullptr;  // the painter saved with it, if any
  };

  void MakeCurrent(QPainter* painter);
  // Shapes drawn on the back buffer during a pass are held back in tiles.
  bool HoldingShapes() const { return holding_ && current_ == &memoryPainter_; }
  // A shape call held back, with what it was given.
  struct HeldCall {
    enum Kind : uint8_t {
      kLine,
      kPie,
      kFillPie,
      kEllipse,
      kFillEllipse,
      kRect,
      kFillRect,
      kPolygon,
      kFillPolygon,
      kPolyline,
      kPath,
      kFillPath,
    };
    static HeldCall Stroke(Kind kind, const ShapePen& pen) {
      HeldCall call;
      call.kind = kind;
      call.stroke = true;
      call.pen = pen;
      return call;
    }
    static HeldCall Fill(Kind kind, const ShapeBrush& brush) {
      HeldCall call;
      call.kind = kind;
      call.stroke = false;
      call.brush = brush;
      return call;
    }
    HeldCall& In(const RectF& r) {
      rect = r;
      return *this;
    }
    HeldCall& Between(PointF a, PointF b) {
      from = a;
      to = b;
      return *this;
    }
    HeldCall& Angles(float s, float w) {
      start = s;
      sweep = w;
      return *this;
    }

    Kind kind = kLine;
    bool stroke = true;  // drawn with the pen, else filled with the brush
    ShapePen pen;
    ShapeBrush brush;
    RectF rect;
    PointF from, to;
    float start = 0, sweep = 0;
  };
  // A held call as it is kept: its pen or brush a number in the pass's list
  // of them (a run of shapes with one pen adds it once), its rectangle or its
  // line's two ends in one place, its angles or its points' place in the
  // other. A large sketch holds millions of these.
  struct StoredCall {
    HeldCall::Kind kind = HeldCall::kLine;
    uint32_t tool = 0;
    RectF geometry;          // a line: from in left and top, to in right and bottom
    uint32_t extra[2] = {};  // the angles' bits, or the first point (or path) and the count
  };
  // Holds the call back when shapes are held (points and paths are copied);
  // false: draw now.
  bool HoldShape(const QRectF& logicalBounds, const HeldCall& call, std::span<const PointF> points = {},
                 const ShapePath* path = nullptr);
  void DrawHeldCall(const StoredCall& call);
  // Draws the held shapes; everything that is not a shape call, or that
  // changes the painter's clip or state, calls it first.
  void DrawHeldShapes();
  // The pen and brush last given to the current painter by the shape calls,
  // so that a run of shapes with one pen sets it once. Anything else that
  // sets them, or a restore of the painter, forgets them.
  void UseShapePen(const ShapePen& pen);
  // A dotted pen's outline is drawn as its dots; false for any other pen.
  bool StrokeInDots(const ShapePen& pen, const QPainterPath& outline);
  void UseNoPen();
  void UseShapeBrush(const ShapeBrush& brush);
  void UseNoBrush();
  void ForgetTools();
  QBrush BrushFor(const ShapeBrush& brush) const;
  // A hatch takes the port's hatch origin when it is drawn, not when a held
  // fill is replayed.
  ShapeBrush WithHatchOrigin(const ShapeBrush& brush) const;
  // Starts the memory painter on the back buffer in logical coordinates.
  bool BeginMemoryPainter(const PortRect* clip);
  // Starts the memory painter on the device with the pass's clip and coordinates.
  bool StartMemoryPainter(QPaintDevice* device);
  void FillLogical(const QRect& rect, const QColor& color);
  void EnsureDefaultFont();

  enum class Tool { kUnknown, kNone, kShape };
  Tool penTool_ = Tool::kUnknown;
  ShapePen penKey_;
  Tool brushTool_ = Tool::kUnknown;
  ShapeBrush brushKey_;

  QPolygonF ellipsePolygon_;  // reused by the small ellipses
  QtSmallEllipseStroke smallRims_;
  QtSmallDiscFill smallDiscs_;
  QtTiledShapes held_;
  ChunkedStore<StoredCall> heldCalls_;
  std::vector<ShapePen> heldPens_;
  std::vector<ShapeBrush> heldBrushes_;
  std::vector<PointF> heldPoints_;
  std::vector<ShapePath> heldPaths_;
  bool holding_ = false;
  bool replaying_ = false;
  bool tiledShapes_ = true;
  bool copiedPoints_ = true;
  QImage backBuffer_;
  QImage measuringPixel_;
  QPainter memoryPainter_;
  QPainter* current_ = nullptr;
  std::array<Layer, kPortLayerCount> layers_;
  // Where each traced object last left its trace in the layers.
  std::unordered_map<const void*, Rect16> tracedAt_;
  int32_t nextLayer_ = 0;
  bool measuring_ = false;
  PortRect frameClip_{};
  bool frameClipped_ = false;
  int32_t unblendedDraws_ = 0;
  bool onDevice_ = false;

  CurrentPenState pen_;
  QFont font_;
  QColor textColor_;
  PortFont fontKey_;
  bool hasFont_ = false;
  int32_t fontsCreated_ = 0;
  std::vector<SavedState> saved_;
};

}  // namespace vgp
