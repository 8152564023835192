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
  void SelectTextFont(const PortFont& font, ColorRef color) override;
  PortFontMetrics GetPortFontMetrics() const override { return metrics; }
  int MeasureText(std::u16string_view text) const override;
  void DrawText(int x, int y, std::u16string_view text) override;
  void FillHighlightRect(const Rect16& rect) override;
  void DrawXorLine(PointF from, PointF to) override;

  int stateDepth = 0;

 private:
  CurrentPenState pen_;
  std::vector<CurrentPenState> saved_;
};

}  // namespace vgp::testing
