/*
 * Implements the drawing port interface with empty bodies, so code under measurement runs its
 * whole drawing or layout path while the port adds next to nothing. Only two things give answers:
 * text measuring, which works from constants, and the pen, which is remembered between calls.
 * Timings therefore do not depend on a display or on installed fonts.
 */
#pragma once
// A drawing port that draws nothing and measures every character 7 units wide,
// so that benchmarks time the engine, not a window system.

#include <string_view>

#include "platform/drawing/graphics_port.h"

namespace vgp::bench {

class FixedMetricsPort : public GraphicsPort {
 public:
  FixedMetricsPort() : GraphicsPort(DrawingMode::kGdiPlus) {}
  CurrentPenState GetPenState() const override { return pen_; }
  // The pen is really stored, so callers that read it, change it and put it back get the value
  // they saved.
  void SetPenState(const CurrentPenState& pen) override { pen_ = pen; }
  void PortDrawLine(PointF, PointF) override {}
  void PortDrawEllipse(const RectF&) override {}
  void PortFillEllipse(const RectF&) override {}
  void PortFillRect(const RectF&) override {}
  void PortDrawPolygon(std::span<const PointF>) override {}
  void PortDrawPolyline(std::span<const PointF>) override {}
  void PortFillPolygon(std::span<const PointF>) override {}
  void EraseRect(const Rect16&) override {}
  // Push and pop keep nothing: a pen set between them is still set after the pop.
  void PushPortState() override {}
  void PopPortState() override {}
  void SelectTextFont(const PortFont&, ColorRef) override {}
  PortFontMetrics GetPortFontMetrics() const override { return {10, 3, 2}; }
  // Counts UTF-16 code units, not characters: "abc" gives 21, an empty text 0, and a character
  // stored as a surrogate pair 14. The selected font has no influence.
  int MeasureText(std::u16string_view text) const override { return 7 * static_cast<int>(text.size()); }
  void DrawText(int, int, std::u16string_view) override {}
  void FillHighlightRect(const Rect16&) override {}
  void DrawXorLine(PointF, PointF) override {}
  void ShapeDrawLine(const ShapePen&, PointF, PointF) override {}
  void ShapeDrawArc(const ShapePen&, const RectF&, float, float) override {}
  void ShapeDrawPie(const ShapePen&, const RectF&, float, float) override {}
  void ShapeFillPie(const ShapeBrush&, const RectF&, float, float) override {}
  void ShapeDrawEllipse(const ShapePen&, const RectF&) override {}
  void ShapeFillEllipse(const ShapeBrush&, const RectF&) override {}
  void ShapeDrawRect(const ShapePen&, const RectF&) override {}
  void ShapeFillRect(const ShapeBrush&, const RectF&) override {}
  void ShapeDrawPolygon(const ShapePen&, std::span<const PointF>) override {}
  void ShapeFillPolygon(const ShapeBrush&, std::span<const PointF>) override {}
  void ShapeDrawPolyline(const ShapePen&, std::span<const PointF>) override {}
  void ShapeDrawPath(const ShapePen&, const ShapePath&) override {}
  void ShapeFillPath(const ShapeBrush&, const ShapePath&) override {}

 private:
  CurrentPenState pen_;
};

}  // namespace vgp::bench
