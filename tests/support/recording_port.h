#pragma once
// A drawing port that records every primitive as one line of text and measures
// text with fixed metrics: each character is `charWidth` wide (`wideCharWidth`
// for characters from U+2E80 up), whatever the font, so layout arithmetic can be
// checked to the unit.

#include <string>
#include <vector>

#include "platform/drawing/graphics_port.h"

namespace vgp::testing {

class RecordingPort : public GraphicsPort {
 public:
  // A recording can always draw: it starts in the shape mode.
  RecordingPort() : GraphicsPort(DrawingMode::kGdiPlus) {}

  int charWidth = 7;
  int wideCharWidth = 14;
  PortFontMetrics metrics{10, 3, 2};
  std::vector<std::string> calls;

  CurrentPenState GetPenState() const override { return pen_; }
  void SetPenState(const CurrentPenState& pen) override { pen_ = pen; }
  void PortDrawLine(PointF from, PointF to) override;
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
  void SelectTextFont(const PortFont& font, ColorRef color) override;
  PortFontMetrics GetPortFontMetrics() const override { return metrics; }
  int MeasureText(std::u16string_view text) const override;
  // Symbol codes are `symbolCharWidth` each and recorded as "symbol x,y" and
  // their codes in hexadecimal.
  int symbolCharWidth = 9;
  int MeasureSymbolText(std::string_view codes) const override;
  void DrawSymbolText(int x, int y, std::string_view codes) override;
  void DrawText(int x, int y, std::u16string_view text) override;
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

  int stateDepth = 0;
  // Every real change of the drawing mode, as "from>to" (0 none, 1 device,
  // 2 shapes), kept apart from the drawing log.
  std::vector<std::string> modeSwitches;

 protected:
  void OnDrawingModeChanged(DrawingMode from, DrawingMode to) override;

 private:
  CurrentPenState pen_;
  std::vector<CurrentPenState> saved_;
};

}  // namespace vgp::testing
