/*
 * Lets text and drawing code run with no window or real font behind it, and checks an MfsNode tree
 * afterwards. The port swallows the drawing calls, answers measurements with fixed arithmetic and
 * keeps just the pen and a push count. CheckTree walks a tree recursively and reports through
 * Require, so a broken link ends the process on the spot instead of coming back as a result.
 */
#pragma once
// What the fuzz targets share: a drawing port with fixed metrics that draws
// nothing, tree checks that trap on a broken invariant, and a leak check.

#include <cstdlib>
#include <span>
#include <string_view>

#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "platform/drawing/graphics_port.h"

namespace vgp::fuzz {

class FixedPort : public GraphicsPort {
 public:
  FixedPort() : GraphicsPort(DrawingMode::kGdiPlus) {}
  CurrentPenState GetPenState() const override { return pen_; }
  void SetPenState(const CurrentPenState& pen) override { pen_ = pen; }
  void PortDrawLine(PointF, PointF) override {}
  void PortDrawEllipse(const RectF&) override {}
  void PortFillEllipse(const RectF&) override {}
  void PortFillRect(const RectF&) override {}
  void PortDrawPolygon(std::span<const PointF>) override {}
  void PortDrawPolyline(std::span<const PointF>) override {}
  void PortFillPolygon(std::span<const PointF>) override {}
  void EraseRect(const Rect16&) override {}
  // Push and pop move a counter and leave pen_ alone; matched calls bring depth back to 0.
  void PushPortState() override { ++depth; }
  void PopPortState() override { --depth; }
  void SelectTextFont(const PortFont&, ColorRef) override {}
  PortFontMetrics GetPortFontMetrics() const override { return {10, 3, 2}; }
  int MeasureText(std::u16string_view text) const override {
    int w = 0;
    // Widths go by UTF-16 unit, so two Latin letters and U+4E00 give 7 + 7 + 14 = 28; a surrogate
    // pair counts as two wide units, also 28.
    for (char16_t c : text) w += c >= 0x2E80 ? 14 : 7;
    return w;
  }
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

  int depth = 0;

 private:
  CurrentPenState pen_;
};

// Unlike assert, this still fires when NDEBUG is defined.
inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Links agree both ways and the chains end where their kept ends say; answers
// the number of nodes.
inline long CheckTree(const MfsNode* node, const MfsNode* parent, int depth = 0) {
  Require(depth < 100000);
  Require(node->type >= 0 && node->type < kMfsClassCount);
  // The caller passes the parent it came from, so a node reached through the wrong chain traps
  // here; for the top call it must equal the root's own parent link.
  Require(node->parent == parent);
  long count = 1;
  const MfsNode* last = nullptr;
  for (const MfsNode* child = node->firstChild; child; child = child->next) {
    count += CheckTree(child, node, depth + 1);
    last = child;
  }
  // With no children last is still null, so lastChild must be null too.
  Require(node->lastChild == last);
  return count;
}

}  // namespace vgp::fuzz
