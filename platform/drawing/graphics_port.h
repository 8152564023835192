#pragma once
// The drawing port of a view as the core sees it: the primitives the core's
// draw operations and the styled-text engine call, and text measuring. The Qt
// port draws on a QPainter; tests use a recording port with fixed text metrics,
// so layout arithmetic is checked exactly.

#include <cstdint>
#include <span>
#include <string_view>

#include "VGPCore/base/colour_scheme.h"
#include "VGPCore/base/rect16.h"
#include "platform/drawing/drawing_mode.h"
#include "platform/drawing/picture_layer.h"
#include "platform/drawing/port_geometry.h"
#include "platform/drawing/shape_path.h"
#include "platform/drawing/shape_pen.h"

namespace vgp {

class RenderContext;
struct CalloutOutline;

// COLORREF layout: 0x00BBGGRR.
using ColorRef = uint32_t;

// Dash styles of the current pen: the numbers objects store, drawn as the
// shape pens draw them.
enum PenDash : int { kPenDotted = kShapeDashDotted, kPenDashed = kShapeDashProgram, kPenSolid = 2 };

struct CurrentPenState {
  ColorRef color = 0;
  float alpha = 1.0f;
  float width = 1.0f;
  int dash = kPenSolid;
};

// The font of a run of text, as the styled-text engine selects it.
struct PortFont {
  int fontIndex = 1;  // 1-based entry of the system font list
  int size = 9;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // Character width: 1 normal, 2 condensed (the average width times 0.8), 3 wide
  // (times 1.25).
  int widthMode = 1;
};

struct PortFontMetrics {
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
};

class GraphicsPort {
 public:
  GraphicsPort() = default;
  virtual ~GraphicsPort() = default;
  GraphicsPort(const GraphicsPort&) = delete;
  GraphicsPort& operator=(const GraphicsPort&) = delete;

  // --- drawing mode --------------------------------------------------------------
  DrawingMode PortDrawingMode() const { return mode_; }
  // Answers the mode the port had, which the caller puts back when done.
  // Asking for the current mode changes nothing.
  DrawingMode SetPortDrawingMode(DrawingMode mode);
  // Whether the drawing goes into one of the port's layers over the back
  // buffer (a trace layer) rather than into the back buffer itself.
  virtual bool IsPortDrawingIntoLayer() const { return false; }

  // Pen state used by the primitives below.
  virtual CurrentPenState GetPenState() const = 0;
  virtual void SetPenState(const CurrentPenState& pen) = 0;

  virtual void PortDrawLine(PointF from, PointF to) = 0;
  // Lines from endpoints[2i] to endpoints[2i + 1] in the present pen: one
  // call for a grid's many lines.
  virtual void PortDrawLines(std::span<const PointF> endpoints) {
    for (size_t i = 0; i + 1 < endpoints.size(); i += 2) PortDrawLine(endpoints[i], endpoints[i + 1]);
  }
  virtual void PortDrawEllipse(const RectF& bounds) = 0;
  virtual void PortFillEllipse(const RectF& bounds) = 0;
  virtual void PortFillRect(const RectF& rect) = 0;
  virtual void PortDrawPolygon(std::span<const PointF> points) = 0;
  virtual void PortDrawPolyline(std::span<const PointF> points) = 0;
  // Fills the polygon with the current pen colour.
  virtual void PortFillPolygon(std::span<const PointF> points) = 0;
  // Fills with the port's background colour.
  virtual void EraseRect(const Rect16& rect) = 0;

  virtual void PushPortState() = 0;
  virtual void PopPortState() = 0;
  // Smoothing of the shape drawing (on in shape mode) and how it combines with
  // what is already drawn; both belong to the state that PushPortState saves.
  virtual void SetShapeSmoothing(bool on) { (void)on; }
  virtual void SetShapeCompositing(ShapeCompositing compositing) { (void)compositing; }

  // Narrows the clip of the current drawing to a logical rectangle, within
  // whatever clip it has already; a pop of the port state widens it again.
  // Ports without a clip of their own ignore it.
  virtual void IntersectPortClip(const PortRect& rect) { (void)rect; }
  // Fills the view rectangle with the sketch's background colour, unless that
  // is white (a pass has filled white already). Ports without pixels ignore it.
  virtual void FillPortBackground() {}

  // Text in the selected font, drawn with its baseline at y.
  virtual void SelectTextFont(const PortFont& font, ColorRef color) = 0;
  virtual PortFontMetrics GetPortFontMetrics() const = 0;
  virtual int MeasureText(std::u16string_view text) const = 0;
  virtual void DrawText(int x, int y, std::u16string_view text) = 0;
  // Symbol codes (one byte each) in the Symbol font at the selected size.
  // Ports without a font of their own for them show the codes' characters in
  // the selected font.
  virtual int MeasureSymbolText(std::string_view codes) const;
  virtual void DrawSymbolText(int x, int y, std::string_view codes);
  virtual PortFontMetrics GetSymbolFontMetrics() const { return GetPortFontMetrics(); }

  // Fills with the port's highlight colour (selected text).
  virtual void FillHighlightRect(const Rect16& rect) = 0;
  // Draws a one-unit line that a second identical call erases (the caret).
  virtual void DrawXorLine(PointF from, PointF to) = 0;

  // --- shapes, drawn anti-aliased with the given pen or brush -----------------------
  // Angles in degrees, clockwise from the x axis as y grows downwards.
  virtual void ShapeDrawLine(const ShapePen& pen, PointF from, PointF to) = 0;
  virtual void ShapeDrawArc(const ShapePen& pen, const RectF& bounds, float startDegrees, float sweepDegrees) = 0;
  virtual void ShapeDrawPie(const ShapePen& pen, const RectF& bounds, float startDegrees, float sweepDegrees) = 0;
  virtual void ShapeFillPie(const ShapeBrush& brush, const RectF& bounds, float startDegrees, float sweepDegrees) = 0;
  virtual void ShapeDrawEllipse(const ShapePen& pen, const RectF& bounds) = 0;
  virtual void ShapeFillEllipse(const ShapeBrush& brush, const RectF& bounds) = 0;
  virtual void ShapeDrawRect(const ShapePen& pen, const RectF& rect) = 0;
  virtual void ShapeFillRect(const ShapeBrush& brush, const RectF& rect) = 0;
  virtual void ShapeDrawPolygon(const ShapePen& pen, std::span<const PointF> points) = 0;
  // Alternate fill rule.
  virtual void ShapeFillPolygon(const ShapeBrush& brush, std::span<const PointF> points) = 0;
  virtual void ShapeDrawPolyline(const ShapePen& pen, std::span<const PointF> points) = 0;
  virtual void ShapeDrawPath(const ShapePen& pen, const ShapePath& path) = 0;
  // An open figure is filled as if closed by a straight line.
  virtual void ShapeFillPath(const ShapeBrush& brush, const ShapePath& path) = 0;

  // A picture under a transform from its pixels to logical coordinates,
  // clipped to the picture, at the opacity. Ports without pixels ignore it.
  virtual void PortDrawPicture(PictureImage* picture, const PictureTransform& transform, float opacity) {
    (void)picture;
    (void)transform;
    (void)opacity;
  }

  // An information balloon's callout: its shadow outside the outline, then
  // the body filled and outlined, at alpha 0-255. Ports without painting
  // ignore it.
  virtual void DrawCalloutOutline(const CalloutOutline& outline, int alpha) {
    (void)outline;
    (void)alpha;
  }

  // The colours of the sketch shown through this port. The core writes them
  // when a view gets its port and when the sketch's colours change; the port
  // draws its background, text and highlights with them.
  const SketchColorScheme& ColorScheme() const { return colorScheme_; }
  void SetColorScheme(const SketchColorScheme& scheme) { colorScheme_ = scheme; }

  // The context of the drawing pass in progress on this port, null between
  // passes. The kinds' draw slots are handed the port; the scaled ones read
  // the output scale of printing and export from here.
  RenderContext* CurrentRenderContext() const { return renderContext_; }
  void SetCurrentRenderContext(RenderContext* context) { renderContext_ = context; }

  // --- plain state the drawing code reads and the view keeps ------------------------
  int16_t scrollX = 0;  // the view's scroll position in device pixels
  int16_t scrollY = 0;
  PortRect clipRect;        // segments are clipped to it
  PortRect backBufferRect;  // what the back buffer was made for; a pass's default area
  PortRect viewRect;        // what the current pass paints
  // Fade steps left for the trace layers: 40 after drawing into one, 0 once cleared.
  int32_t traceFadeCountdown = 0;
  // The device pixel where the cells of a hatched fill start; the selection
  // hatch of an object is anchored to the object so that it moves with it.
  int32_t hatchOriginX = 0;
  int32_t hatchOriginY = 0;
  // Dashing of selected drawing: steps per phase (0 none), steps left, phase.
  int32_t dashPeriod = 0;
  int32_t dashCountdown = 0;
  int32_t dashPhase = 0;
  // Pages and vector pictures keep text as text, so that a reader can take
  // it out again: symbols the screen draws as shapes (the minus bar) go as
  // their characters there.
  bool symbolsAsText = false;

 protected:
  // Ports that can always draw (recordings, measuring stand-ins) start in a mode.
  explicit GraphicsPort(DrawingMode initial) : mode_(initial) {}
  // Called by SetPortDrawingMode when the mode really changes, before the
  // new mode is stored: the back-end switches its anti-aliasing here.
  virtual void OnDrawingModeChanged(DrawingMode from, DrawingMode to) {
    (void)from;
    (void)to;
  }

 private:
  SketchColorScheme colorScheme_;
  RenderContext* renderContext_ = nullptr;
  DrawingMode mode_ = DrawingMode::kNone;
};

// A scoped switch of drawing mode: every device-mode drawing (styled text,
// tables, grids, plain sample passes) runs inside one, so the mode the port
// was in comes back however the drawing is left, an exception included.
class PortModeScope {
 public:
  // Switches to `mode` (plain device drawing unless told otherwise).
  PortModeScope(GraphicsPort& port, DrawingMode mode = DrawingMode::kGdi)
      : port_(port), previous_(port.SetPortDrawingMode(mode)) {}
  ~PortModeScope() { port_.SetPortDrawingMode(previous_); }
  PortModeScope(const PortModeScope&) = delete;
  PortModeScope& operator=(const PortModeScope&) = delete;
  DrawingMode Previous() const { return previous_; }

 private:
  GraphicsPort& port_;
  DrawingMode previous_;
};

// Saves (save) or restores the port's drawing state in plain device mode,
// leaving the port in the mode it was in.
void SavePortDc(GraphicsPort& port, bool save);

}  // namespace vgp
