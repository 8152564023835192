/*
 * Routes hit and rectangle tests on an object made of many samples to the routine for its shape.
 * The two ShapeKind functions look up a row of function pointers by shape number, and the row's
 * wrapper draws widths, tolerance, vertex count or outline form from the holder and the work area
 * before handing over the sample walk. A row without a rectangle routine falls back to the
 * holder's bounds. Point arrays also depend on a discrete-flag reader kept in a file-wide pointer,
 * which decides whether their samples count as joined.
 */
#include "VGPCore/kinds/shape_kind_slots.h"

#include <cmath>

#include "VGPCore/construction/construction_ids.h"
#include "VGPCore/construction/genus_table.h"
#include "VGPCore/kinds/hit_tests.h"
#include "VGPCore/kinds/line_widths.h"
#include "VGPCore/kinds/point_object.h"
#include "VGPCore/kinds/shape_samples.h"

namespace vgp {

namespace {

constexpr int32_t kPointArrayKind = 6;
constexpr int32_t kArcGenus = 24;
constexpr int32_t kSectorGenus = 26;
constexpr int32_t kCircularSegmentGenus = 27;

// While this is null, every point array is treated as joined.
DiscreteFlagReader g_discrete = nullptr;

bool IsPointArray(const GObj* holder) { return holder->kind == kPointArrayKind; }

// Holders of another kind are never joined, and the reader is asked about point arrays alone.
bool JoinsSamples(const GObj* holder) { return IsPointArray(holder) && !(g_discrete && g_discrete(holder)); }

// Genera are compared through their table record's representative, so several rows can share one
// outline form. A row without a record gives 0, which matches none of the genus constants above
// and ends up as a plain arc.
int32_t RepresentativeGenus(int32_t genus) {
  const GenusRecord* record = GenusRecordAt(GenusRow{genus});
  return record ? RawValue(record->representative) : 0;
}

ArcOutlineKind OutlineKindOfGenus(int32_t genus) {
  switch (RepresentativeGenus(genus)) {
    case kSectorGenus:
      return ArcOutlineKind::kSector;
    case kCircularSegmentGenus:
      return ArcOutlineKind::kCircularSegment;
    default:
      return ArcOutlineKind::kArc;
  }
}

// Indexed directly by shape number, so the rows must stay in the order of the shape constants. A
// null second entry selects the bounds test.
constexpr ShapeKindSlots kSlots[] = {
    /* points   */ {&PointShape_HitTestSamples, &PointShape_SamplesIntersectRect},
    /* straight */ {&StraightShape_HitTestSamples, &StraightShape_SamplesIntersectRect},
    /* circles  */ {&CircleShape_HitTestSamples, nullptr},
    /* polygons */ {&PolygonShape_HitTestSamples, nullptr},
    /* arcs     */ {&ArcShape_HitTestSamples, nullptr},
};

}  // namespace

// The range check is what keeps the index inside the table; callers must expect null for other
// shapes.
const ShapeKindSlots* ShapeKindSlotsAt(int32_t shape) {
  if (shape < kShapePoints || shape > kShapeArcs) return nullptr;
  return &kSlots[shape];
}

bool ShapeKind_HitTestHolder(int32_t shape, SketchPoint q, const GObj* holder, const ShapeWorkArea& work,
                             const SampleWalk& samples) {
  const ShapeKindSlots* slots = ShapeKindSlotsAt(shape);
  return holder && slots && slots->hitTestSamples(q, holder, work, samples);
}

bool ShapeKind_HolderIntersectsRect(int32_t shape, const Rect16& rect, const GObj* holder, const ShapeWorkArea& work,
                                    const SampleWalk& samples) {
  const ShapeKindSlots* slots = ShapeKindSlotsAt(shape);
  if (!holder || !slots) return false;
  // Coarser than a sample test: a rectangle that meets an empty corner of the bounds still counts
  // as a hit.
  if (!slots->samplesIntersectRect) return RectsOverlap(rect, holder->bounds);
  return slots->samplesIntersectRect(rect, holder, work, samples);
}

void SetDiscreteFlagReader(DiscreteFlagReader reader) { g_discrete = reader; }

bool PointShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea&, const SampleWalk& samples) {
  if (JoinsSamples(holder)) {
    return PointShape_HitConnected(samples, q, LineEndSquareHalfSizeForCode(holder->style[0]), ObjectLineWidth(holder),
                                   GetHitTolerance());
  }
  return PointShape_HitTestDiscrete(samples, q, PointStyleSizeOf(holder->style[2]).radius, IsPointArray(holder));
}

bool PointShape_SamplesIntersectRect(const Rect16& rect, const GObj* holder, const ShapeWorkArea&,
                                     const SampleWalk& samples) {
  if (JoinsSamples(holder)) return PointShape_RectConnected(samples, rect);
  return PointShape_IntersectsRectDiscrete(samples, rect, IsPointArray(holder));
}

bool StraightShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea&, const SampleWalk& samples) {
  return StraightShape_HitTest(samples, q, ObjectLineWidth(holder), GetHitTolerance());
}

bool StraightShape_SamplesIntersectRect(const Rect16& rect, const GObj*, const ShapeWorkArea&,
                                        const SampleWalk& samples) {
  return StraightShape_IntersectsRect(samples, rect);
}

bool CircleShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea& work,
                                const SampleWalk& samples) {
  return CircleShape_HitTest(samples, q, ObjectLineWidth(holder), work.interior, GetHitTolerance());
}

bool PolygonShape_HitTestSamples(SketchPoint q, const GObj*, const ShapeWorkArea& work, const SampleWalk& samples) {
  // The check has to precede the cast, since a negative count would turn into a huge unsigned one.
  if (work.vertexCount <= 0) return false;
  return PolygonShape_HitTest(samples, q, static_cast<size_t>(work.vertexCount));
}

bool ArcShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea& work, const SampleWalk& samples) {
  // The line thickness counts only for a plain arc that is not a union genus; the others are
  // tested with width 1.
  const bool outline = !IsUnionGenus(GenusRow{work.genus}) && RepresentativeGenus(work.genus) == kArcGenus;
  const int32_t width = outline ? static_cast<int32_t>(std::ceil(ObjectLineWidth(holder))) : 1;
  return ArcShape_HitTest(samples, q, width, OutlineKindOfGenus(work.genus), GetHitTolerance());
}

}  // namespace vgp
