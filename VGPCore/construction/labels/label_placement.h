#pragma once
// Where a shown label sits. A label is tied to an anchor on its object (a
// point itself, the path point at the label's own parameter, a point on an
// angle mark's bisector, the middle of other objects' bounds) and keeps a
// small pixel offset from it, so it follows the object when the object moves.
// The first placement looks for the widest free direction around the anchor;
// afterwards the offset is clamped so that the label stays within 8 pixels
// across and 5 down of its anchor.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

class RenderContext;

inline constexpr SketchPoint kDefaultLabelOffset{8, 5};
inline constexpr double kLabelCollectorRadius = 2.0;

// Measures the label of a visible, defined object with a shown label and
// clamps its offset; otherwise marks it not measured (width -1).
void LayoutLabel(GObj* object);
// Measures the label whatever its state (a label about to be shown) and
// clamps its offset.
void MeasureLabel(GObj* object);
// Places the label again after the object changed (placing it first when it
// is not placed yet).
void RepositionLabel(GObj* object);
// After the object was read from a file: the label of a point or an axis
// goes to its stored offset from the object, or is placed when the file kept
// no place for it; without this it would stand on the object until the
// object next moved.
void PlaceLabelAfterRead(GObj* object);
// The free-direction placement around the anchor; true when the offset changed.
bool PlacePointLabel(GObj* object, SketchPoint anchor);
// The offset of a label of half width a and half height b around an anchor
// that lines leave in the directions given (radians, sorted in place; the
// array needs room for one more).
PointD Label_Place(double* directions, size_t count, double halfWidth, double halfHeight);
void ClampLabelOffset(GObj* object);
// Moves the label's top-left corner (an angle mark's centre) to the point,
// the anchor following along the object.
void SetLabelFromPoint(GObj* object, SketchPoint topLeft);
// False when the label is hidden, else true with its rectangle.
bool GetLabelRect(GObj* object, Rect16& rect);
// The area the label's drawing may cover, which a repaint of the label must
// take in: its rectangle widened on every side by half its height. The ink of
// a glyph reaches past its advance and its line (the hook of an italic f, the
// tail of a j, by up to a fifth of the line at large sizes), and the drawing
// is held to this area. False when the label is hidden.
bool GetLabelPaintRect(GObj* object, Rect16& rect);
bool HitTestLabel(GObj* object, SketchPoint point);
void InvalidateLabel(GObj* object);
// The label step of a drawing pass, inside the label's paint area; while
// printing or exporting the origin is mapped to the output scale.
void DrawLabelInSketch(GObj* object, RenderContext& context);

// A coordinate rounded to the 16-bit sketch range: 30000 and beyond to 30000,
// -30000 and below to -30000, others floor(x + 0.5).
int16_t RoundSketchCoordinate(double value);
// The label's origin in sketch coordinates: its top-left corner, an angle
// mark's label centre.
SketchPoint LabelOrigin(const GObj* object);

}  // namespace vgp
