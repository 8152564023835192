#pragma once
// Outlines drawn in round dots, filled as discs.
//
// A dotted pen is a near-zero dash with round caps, one every two pen widths.
// Stroked as a dash pattern, every dot is a dash of its own for the stroker:
// a short outline with two round caps, flattened and then filled, which makes
// a dotted outline a wide pen draws cost tens of times a solid one. The dots
// are discs the pen's width across on the places the dash pattern gives them,
// so they are filled here as discs, all of an outline in one fill; the dots
// outside the painter's clip are left out.

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace vgp {

// The centres of the dots of a pen of the width along the path: each figure
// starts with a dot, and one follows every two widths along its flattened
// outline, its corners included, short of its very end. Only those within reach of `within` (in the
// path's coordinates; an empty rectangle takes them all) are given.
void DottedOutlineCentres(const QPainterPath& path, qreal width, const QRectF& within, std::vector<QPointF>& out);

// Strokes the path in dots of the pen (its width and colour; its dash is not
// looked at) on the painter, as one fill. False, and nothing drawn, for a pen
// at most a pixel wide, which the painter's own dash serves as well.
bool StrokeDotted(QPainter& painter, const QPainterPath& path, const QPen& pen);

}  // namespace vgp
