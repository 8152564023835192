#pragma once
// Painting a callout outline with Qt: a QPainterPath of lines and corner
// curves, a soft shadow outside the box, the light body and a thin outline.

#include <QPainter>
#include <QPainterPath>

#include "platform/drawing/callout/callout_shape.h"

namespace vgp {

// The outline as a closed path.
QPainterPath CalloutPath(const CalloutOutline& outline);
// Shadow, body and outline at alpha 0-255; the painter is left as it was.
void PaintCallout(QPainter& painter, const CalloutOutline& outline, int alpha);

}  // namespace vgp
