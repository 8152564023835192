#pragma once
// Pens and brushes of the shape drawing. Colours come from the core as
// 0x00BBGGRR with an opacity; the shape drawing takes 0xAARRGGBB, the alpha
// byte being the opacity times 255 truncated.

#include <array>
#include <cstdint>

namespace vgp {

// The program's dash: dash and gap, in pen widths.
inline constexpr std::array<float, 2> kProgramDashPattern{6.0f, 4.0f};

// Dash styles of CreateDrawPen; any other value draws solid.
inline constexpr int kShapeDashDotted = 0;  // dots with round caps
inline constexpr int kShapeDashProgram = 1;

enum class ShapeDash : int { kSolid, kDotted, kProgram };

// How a wide pen turns a corner. Outlines that follow sharp corners (the
// highlight of a polygon, an object's outline) are cut off square rather than
// run out into long points.
// A clipped miter turns into a bevel where the miter would reach beyond the
// pen's miter limit (in pen widths); a plain one is cut at the limit.
enum class ShapeJoin : int { kMiter, kBevel, kMiterClipped };

struct ShapePen {
  uint32_t argb = 0xFF000000;
  float width = 1.0f;
  ShapeDash dash = ShapeDash::kSolid;
  ShapeJoin join = ShapeJoin::kMiter;
  float miterLimit = 0;  // 0: the back-end's own
  friend bool operator==(const ShapePen&, const ShapePen&) = default;
};

// How a shape's pixels combine with those under them: blended by their alpha,
// or put in place of them.
enum class ShapeCompositing : int { kSourceOver, kSourceCopy };

// A brush fills solid, or with a pattern of lines in its colour over a
// transparent background (the only background hatches are given).
enum class ShapeHatch : int { kSolid, kDiagonalCross };

struct ShapeBrush {
  uint32_t argb = 0xFF000000;
  ShapeHatch hatch = ShapeHatch::kSolid;
  // Where the pattern's cells start, in device pixels. The port writes its
  // hatch origin here when the brush is used, so that a fill held back and
  // drawn later keeps the origin it was drawn with.
  int32_t originX = 0;
  int32_t originY = 0;
  friend bool operator==(const ShapeBrush&, const ShapeBrush&) = default;
};

// 0x00BBGGRR and an opacity (clamped to 0..1) as 0xAARRGGBB.
uint32_t ArgbFromColorRef(uint32_t colorRef, float opacity);
// A pen of the colour (already ARGB), width and dash style.
ShapePen CreateDrawPen(uint32_t argb, float width, int dashStyle);
// Gives the pen the program's dash.
void SetProgramDashPattern(ShapePen& pen);

}  // namespace vgp
