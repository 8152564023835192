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

namespace vgp {

class RenderContext;

struct PointF {
  float x = 0;
  float y = 0;
};

struct RectF {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// COLORREF layout: 0x00BBGGRR.
using ColorRef = uint32_t;

// Dash styles of the current pen.
enum PenDash : int { kPenDashed = 0, kPenDotted = 1, kPenSolid = 2 };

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
  virtual ~GraphicsPort() = default;

  // Pen state used by the primitives below.
  virtual CurrentPenState GetPenState() const = 0;
  virtual void SetPenState(const CurrentPenState& pen) = 0;

  virtual void PortDrawLine(PointF from, PointF to) = 0;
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

  // Text in the selected font, drawn with its baseline at y.
  virtual void SelectTextFont(const PortFont& font, ColorRef color) = 0;
  virtual PortFontMetrics GetPortFontMetrics() const = 0;
  virtual int MeasureText(std::u16string_view text) const = 0;
  virtual void DrawText(int x, int y, std::u16string_view text) = 0;

  // Fills with the port's highlight colour (selected text).
  virtual void FillHighlightRect(const Rect16& rect) = 0;
  // Draws a one-unit line that a second identical call erases (the caret).
  virtual void DrawXorLine(PointF from, PointF to) = 0;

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

 private:
  SketchColorScheme colorScheme_;
  RenderContext* renderContext_ = nullptr;
};

}  // namespace vgp
