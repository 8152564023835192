#pragma once
// The draw slots of the thin, stroked kinds, as the kind table calls them.

#include <array>
#include <vector>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

void PointObject_Draw(GObj* object, GraphicsPort* port);
void PointObject_DrawSelected(GObj* object, GraphicsPort* port);
// Printing and export: the point at the output's offset and scale.
void PointObject_DrawScaled(GObj* object, GraphicsPort* port);

void StraightObject_Draw(GObj* object, GraphicsPort* port);
void StraightObject_DrawSelected(GObj* object, GraphicsPort* port);

void CircleObject_Draw(GObj* object, GraphicsPort* port);
void CircleObject_DrawSelected(GObj* object, GraphicsPort* port);

void ArcObject_Draw(GObj* object, GraphicsPort* port);
void ArcObject_DrawSelected(GObj* object, GraphicsPort* port);

// Arcs from the start angle, or squares for a right angle; the innermost
// filled with the mark's opacity and, with the arrow flag, a head on the
// outermost. Selected: in the highlight colour, the wedges outlined.
void AngleMarkObject_Draw(GObj* object, GraphicsPort* port);
void AngleMarkObject_DrawSelected(GObj* object, GraphicsPort* port);

// Each stroke of a tick mark as three points: an arrowhead's back corner, tip
// and other back corner, or a straight stroke's first end twice and its
// other end.
std::vector<std::array<PointD, 3>> TickMark_DrawnStrokes(const TickMarkObject& tick);
void TickMarkObject_Draw(GObj* object, GraphicsPort* port);
// The outline of the four corners the mark covers.
void TickMarkObject_DrawSelected(GObj* object, GraphicsPort* port);

}  // namespace vgp
