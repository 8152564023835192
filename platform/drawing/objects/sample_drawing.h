#pragma once
// The drawing entries of the shape records whose samples are drawn in one
// pass: points (record 0), straight objects (1) and polygons (3). A holder
// of samples calls them with its SampleSource.

#include <cstdint>

#include "platform/drawing/graphics_port.h"
#include "platform/drawing/objects/sample_source.h"

namespace vgp {

// Separate samples (an iterated image, or a point array that draws its
// points) as discs; a point array's samples otherwise as one curve, broken
// at undefined samples, with its end markers. The selection pass draws a
// hollow outline along a curve.
void DrawPointSamples(const SampleSource& source, GraphicsPort& port, bool selectionPass);
void PointSamples_Draw(GraphicsPort* port, const SampleSource& source);
// A curve's hollow outline; separate samples get up to ten marks, fewer on
// a small owner.
void PointSamples_DrawSelected(GraphicsPort* port, const SampleSource& source);
// How many marks a selected owner of separate samples shows.
int32_t SampleMarkCount(const GObj& owner);

void StraightSamples_Draw(GraphicsPort* port, const SampleSource& source);
void StraightSamples_DrawSelected(GraphicsPort* port, const SampleSource& source);
// Whether a walk of straight samples draws them as aliased lines: opaque,
// solid, of an odd whole width, without per-sample colours, all horizontal or
// all vertical, and not printing.
bool StraightSamplesTakeAliasedPath(GraphicsPort& port, const SampleSource& source, const ShapePen& pen);

void PolygonSamples_Draw(GraphicsPort* port, const SampleSource& source);
void PolygonSamples_DrawSelected(GraphicsPort* port, const SampleSource& source);

// Circles and arcs, one copy at a time as the traced kind draws one: in the
// owner's pen or fill; selected, each copy between two outlines as the traced
// kind shows its own selection, only some copies of a locus (every copy of an
// arc interior).
void CircleSamples_Draw(GraphicsPort* port, const SampleSource& source);
void CircleSamples_DrawSelected(GraphicsPort* port, const SampleSource& source);
void ArcSamples_Draw(GraphicsPort* port, const SampleSource& source);
void ArcSamples_DrawSelected(GraphicsPort* port, const SampleSource& source);

// The samples of one of the five drawn shapes (points, straights, circles,
// polygons, arcs) through its routines above; false for any other shape,
// which its owner draws itself.
bool ShapeSamples_Draw(GraphicsPort* port, const SampleSource& source, int32_t shape, bool selected);

}  // namespace vgp
