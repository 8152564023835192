#pragma once
// The port's pens, brushes, colours and shape paths as Qt draws them.

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include "platform/drawing/graphics_port.h"

namespace vgp {

// 0x00BBGGRR as an opaque colour.
QColor QColorFromColorRef(ColorRef color);
// 0xAARRGGBB (not premultiplied).
QColor QColorFromArgb(uint32_t argb);
// Flat caps; dotted pens draw round dots one pen width apart, the program's
// dash 6 widths on and 4 off.
QPen QPenFromShapePen(const ShapePen& pen);
// A hatch's origin is in device pixels; deviceToLogical is the inverse of the
// transform of the painter that fills with it.
QBrush QBrushFromShapeBrush(const ShapeBrush& brush, const QTransform& deviceToLogical = QTransform());
// The core's current pen: colour with opacity, width and dash.
QPen QPenFromPenState(const CurrentPenState& pen);
QRectF QRectFromRectF(const RectF& rect);
// Figures start at their first element; arcs go clockwise for a positive
// sweep, as y grows downwards.
QPainterPath QPathFromShapePath(const ShapePath& path);

}  // namespace vgp
