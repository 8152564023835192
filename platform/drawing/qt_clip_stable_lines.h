#pragma once
// Wide smoothed lines stroked so that their pixels do not depend on the clip.
//
// Qt's rasteriser cuts a straight line of a wide pen against the bounds of
// the painter's clip, in fixed point, before it smooths it: the same line
// then comes out with its edge pixels a few levels apart depending on where
// the clip lies, and a repaint of part of a view no longer matches a paint
// of all of it. Its outline filled instead is smoothed from the whole shape,
// and the clip only chooses which of those pixels are written.

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

namespace vgp {

// The lines in the painter's pen, as drawLines would draw them.
void StrokeLinesClipStable(QPainter& painter, const QLineF* lines, int count);
// The path in the pen, as strokePath would draw it; a path that is one
// straight line is stroked as that line.
void StrokePathClipStable(QPainter& painter, const QPainterPath& path, const QPen& pen);

}  // namespace vgp
