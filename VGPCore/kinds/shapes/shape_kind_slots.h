#pragma once
// The hit and rectangle slots of the shape records 0 to 4, as a holder (a
// locus or an iterated image) calls them on its samples: each slot takes the
// holder and draws the sizes it tests with from the holder's style, since the
// samples are drawn in the holder's style and not in the template's.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"
#include "VGPCore/kinds/transforms/kind_transforms.h"

namespace vgp {

// What the packer's work area tells the slots about the template.
struct ShapeWorkArea {
  const GObj* templateObject = nullptr;
  int32_t genus = 0;        // straight objects and arcs
  int32_t vertexCount = 0;  // polygons
  bool interior = false;    // circle interiors
};

using HitTestSamplesSlot = bool (*)(SketchPoint q, const GObj* holder, const ShapeWorkArea& work,
                                    const SampleWalk& samples);
using SamplesIntersectRectSlot = bool (*)(const Rect16& rect, const GObj* holder, const ShapeWorkArea& work,
                                          const SampleWalk& samples);

struct ShapeKindSlots {
  HitTestSamplesSlot hitTestSamples = nullptr;
  // Null: the holder's screen bounds decide.
  SamplesIntersectRectSlot samplesIntersectRect = nullptr;
};

// The slots of a record whose samples are packed (0 to 4, and 6 for
// pictures); null for the others.
const ShapeKindSlots* ShapeKindSlotsAt(int32_t shape);

// The visit a holder makes through its template's record: true when a sample
// is hit, or meets the rectangle. A record without a rectangle test lets the
// holder's bounds decide; a record without slots here is never hit.
bool ShapeKind_HitTestHolder(int32_t shape, SketchPoint q, const GObj* holder, const ShapeWorkArea& work,
                             const SampleWalk& samples);
bool ShapeKind_HolderIntersectsRect(int32_t shape, const Rect16& rect, const GObj* holder, const ShapeWorkArea& work,
                                    const SampleWalk& samples);

// Whether a point array shows its point samples as separate points instead
// of joining them. The point arrays install their reader; without one a
// point array joins its samples.
using DiscreteFlagReader = bool (*)(const GObj* pointArray);
void SetDiscreteFlagReader(DiscreteFlagReader reader);

// Record 0: point samples are separate squares of the holder's point size
// unless the holder is a point array that joins them, which is tested as
// polylines of its line width with squares of its line style's end size at
// the lone samples. A point array holds locus samples, any other holder the
// samples of an iterated image.
bool PointShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea& work, const SampleWalk& samples);
bool PointShape_SamplesIntersectRect(const Rect16& rect, const GObj* holder, const ShapeWorkArea& work,
                                     const SampleWalk& samples);
// Record 1: the holder's line width.
bool StraightShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea& work,
                                  const SampleWalk& samples);
bool StraightShape_SamplesIntersectRect(const Rect16& rect, const GObj* holder, const ShapeWorkArea& work,
                                        const SampleWalk& samples);
// Record 2: the holder's line width for circles, 1 for interiors.
bool CircleShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea& work,
                                const SampleWalk& samples);
// Record 3: inside a sample's screen polygon; no width.
bool PolygonShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea& work,
                                 const SampleWalk& samples);
// Record 4: the holder's line width for arcs, 1 for interiors and union genera.
bool ArcShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea& work, const SampleWalk& samples);

// The per-sample step of the scaled drawing of records 0, 1 and 3: maps one
// sample in place through the output transform of a printing or export pass,
// doubles as (v + offset) x scale and screen values rounded to sketch
// coordinates. Undefined samples are left as they are: their coordinates were
// never written. A point array holds locus samples, other holders those of
// an iterated image. False for a record without such a step.
bool ShapeKind_ScaleSample(int32_t shape, uint8_t* sample, const GObj* holder, const ShapeWorkArea& work,
                           const OutputTransform& output);
// The holder's screen bounds as the scaled pass draws them.
Rect16 ShapeKind_ScaledBounds(const Rect16& bounds, const OutputTransform& output);

}  // namespace vgp
