// The hit, rectangle and scaling slots of the shape records, called with the sample holder.

#include "VGPCore/kinds/shapes/shape_kind_slots.h"

#include <cmath>
#include <cstring>

#include "VGPCore/construction/tables/construction_ids.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/picture_loci/mesh_hit_tests.h"
#include "VGPCore/kinds/pictures/picture_shape.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/kinds/shapes/line_widths.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "VGPCore/kinds/texts/text_shape.h"

namespace vgp {

namespace {

// Changes how point arrays are tested: with no reader they count as joined, and with one, those it
// reports as discrete are tested sample by sample.
DiscreteFlagReader g_discrete = nullptr;

bool IsPointArray(const GObj* holder) { return holder->kind == kPointArrayKind; }

bool JoinsSamples(const GObj* holder) { return IsPointArray(holder) && !(g_discrete && g_discrete(holder)); }

// Answers 0 for a row that has no record, so an unknown genus takes the default branch of the
// outline choice below and is handled as an arc.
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

// The shape number is the index, so a new row or a changed order must go together with the shape
// constants. Where the second entry is null, rectangles are tested against the holder's bounds.
constexpr ShapeKindSlots kSlots[] = {
    /* points   */ {&PointShape_HitTestSamples, &PointShape_SamplesIntersectRect},
    /* straight */ {&StraightShape_HitTestSamples, &StraightShape_SamplesIntersectRect},
    /* circles  */ {&CircleShape_HitTestSamples, nullptr},
    /* polygons */ {&PolygonShape_HitTestSamples, nullptr},
    /* arcs     */ {&ArcShape_HitTestSamples, nullptr},
};
constexpr ShapeKindSlots kPictureSlots = {&PictureShape_HitTestSamples, nullptr};

// Text samples are tested one by one, each a copy of the text in its box.
TextSample TextSampleAt(const uint8_t* bytes) {
  TextSample sample;
  // Copied out rather than cast, because the sample bytes need not be aligned for the struct.
  std::memcpy(&sample, bytes, sizeof sample);
  return sample;
}
// The text routine takes an array of samples, while the walk hands out one address at a time, so
// each call passes an array of length 1. The holder and the work area play no part.
bool TextHitTestSamples(SketchPoint q, const GObj*, const ShapeWorkArea&, const SampleWalk& samples) {
  return AnySample(samples, [&](const uint8_t* bytes) {
    const TextSample sample = TextSampleAt(bytes);
    return TextShape_HitTestSamples(q, &sample, 1);
  });
}
bool TextSamplesIntersectRect(const Rect16& rect, const GObj*, const ShapeWorkArea&, const SampleWalk& samples) {
  return AnySample(samples, [&](const uint8_t* bytes) {
    const TextSample sample = TextSampleAt(bytes);
    return TextShape_SamplesIntersectRect(rect, &sample, 1);
  });
}
constexpr ShapeKindSlots kTextSlots = {&TextHitTestSamples, &TextSamplesIntersectRect};
constexpr ShapeKindSlots kPictureMeshSlots = {&PictureMesh_HitTestSamples, &PictureMesh_SamplesIntersectRect};

}  // namespace

// Pictures, picture meshes and texts have rows of their own and must be matched before the range
// check, which guards the index into the table for the rest. Null means the shape has no slots.
const ShapeKindSlots* ShapeKindSlotsAt(int32_t shape) {
  if (shape == kShapePictures) return &kPictureSlots;
  if (shape == kShapePictureMeshes) return &kPictureMeshSlots;
  if (shape == kShapeTexts) return &kTextSlots;
  if (shape < kShapePoints || shape > kShapeArcs) return nullptr;
  return &kSlots[shape];
}

// A null holder or a shape without slots is a miss; testing both first lets the slot routines use
// the holder unchecked.
bool ShapeKind_HitTestHolder(int32_t shape, SketchPoint q, const GObj* holder, const ShapeWorkArea& work,
                             const SampleWalk& samples) {
  const ShapeKindSlots* slots = ShapeKindSlotsAt(shape);
  return holder && slots && slots->hitTestSamples(q, holder, work, samples);
}

bool ShapeKind_HolderIntersectsRect(int32_t shape, const Rect16& rect, const GObj* holder, const ShapeWorkArea& work,
                                    const SampleWalk& samples) {
  const ShapeKindSlots* slots = ShapeKindSlotsAt(shape);
  if (!holder || !slots) return false;
  // The bounds enclose the samples as a whole, so a rectangle lying in a gap between them can
  // still be reported as met.
  if (!slots->samplesIntersectRect) return RectsOverlap(rect, holder->bounds);
  return slots->samplesIntersectRect(rect, holder, work, samples);
}

void SetDiscreteFlagReader(DiscreteFlagReader reader) { g_discrete = reader; }

// Joined samples are tested as a connected line, with the pen width and end square taken from the
// thickness code in style[0]. Separate samples are tested as dots whose radius comes from
// style[2]. The last argument of the discrete test tells whether the holder is a point array,
// whose samples have a different layout from those of other point holders.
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

// The work area's interior flag is passed along, so disks and outlines share this one slot.
bool CircleShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea& work,
                                const SampleWalk& samples) {
  return CircleShape_HitTest(samples, q, ObjectLineWidth(holder), work.interior, GetHitTolerance());
}

bool PolygonShape_HitTestSamples(SketchPoint q, const GObj*, const ShapeWorkArea& work, const SampleWalk& samples) {
  // A count of zero or less is a miss, and stopping here keeps a negative one from becoming a huge
  // size_t.
  if (work.vertexCount <= 0) return false;
  return PolygonShape_HitTest(samples, q, static_cast<size_t>(work.vertexCount));
}

bool ArcShape_HitTestSamples(SketchPoint q, const GObj* holder, const ShapeWorkArea& work, const SampleWalk& samples) {
  const bool outline = !IsUnionGenus(GenusRow{work.genus}) && RepresentativeGenus(work.genus) == kArcGenus;
  // Rounded up because the arc test takes a whole width: thickness code 0 is 0.5 pixels and gives
  // 1, where truncation would give 0. Unions, sectors and circular segments use 1 whatever their
  // thickness.
  const int32_t width = outline ? static_cast<int32_t>(std::ceil(ObjectLineWidth(holder))) : 1;
  return ArcShape_HitTest(samples, q, width, OutlineKindOfGenus(work.genus), GetHitTolerance());
}

// Maps one sample in place to output coordinates. True means the sample is dealt with, including
// an undefined one that is left as it was; false means a null argument or a shape not scaled here.
// The mapping overwrites its input, so a second call on the same bytes would scale them twice.
bool ShapeKind_ScaleSample(int32_t shape, uint8_t* sample, const GObj* holder, const ShapeWorkArea& work,
                           const OutputTransform& output) {
  if (!sample || !holder) return false;
  switch (shape) {
    case kShapePoints:
      // Point arrays and other point holders store different structs, so the holder's kind must
      // pick the layout before any byte is read.
      if (IsPointArray(holder)) {
        PointLocusSample s;
        std::memcpy(&s, sample, sizeof s);
        if (s.state == kSampleUndefined) return true;
        const PointD p = OutputTransform_Apply(output, {s.x, s.y});
        s.x = p.x;
        s.y = p.y;
        std::memcpy(sample, &s, sizeof s);
      } else {
        PointIterationSample s;
        std::memcpy(&s, sample, sizeof s);
        // Only a flag of exactly 1 counts as defined here, unlike the straight and polygon
        // samples, where a nonzero flag is enough.
        if (s.defined != 1) return true;
        const PointD p = OutputTransform_Apply(output, {s.x, s.y});
        s.x = p.x;
        s.y = p.y;
        std::memcpy(sample, &s, sizeof s);
      }
      return true;
    case kShapeStraight: {
      StraightSample s;
      std::memcpy(&s, sample, sizeof s);
      if (!s.defined) return true;
      s.first = OutputTransform_Apply(output, s.first);
      s.second = OutputTransform_Apply(output, s.second);
      // The sample keeps its 16-bit screen ends beside the exact points, and both pairs must be
      // mapped or they would disagree.
      s.screenStart = OutputTransform_Apply16(output, s.screenStart);
      s.screenEnd = OutputTransform_Apply16(output, s.screenEnd);
      std::memcpy(sample, &s, sizeof s);
      return true;
    }
    case kShapePolygons: {
      // A polygon sample is a 32-bit flag followed directly by its 16-bit vertices. The buffer
      // must therefore hold 4 bytes plus work.vertexCount vertices, since the loop below trusts
      // that count; a count of zero or less leaves the sample unchanged.
      int32_t defined = 0;
      std::memcpy(&defined, sample, sizeof defined);
      if (!defined) return true;
      uint8_t* vertex = sample + sizeof defined;
      for (int32_t i = 0; i < work.vertexCount; ++i, vertex += sizeof(SketchPoint)) {
        SketchPoint v;
        std::memcpy(&v, vertex, sizeof v);
        v = OutputTransform_Apply16(output, v);
        std::memcpy(vertex, &v, sizeof v);
      }
      return true;
    }
    // Circles, arcs, pictures, picture meshes and texts end here with their bytes unchanged, so
    // the caller has to act on the false.
    default:
      return false;
  }
}

// Maps two opposite corners, which is enough because the transform only shifts and scales. With
// offset (10, 20) and scale 2, left 5 and right 15 become 30 and 50, top 0 and bottom 10 become 40
// and 60. The edges keep their order as long as the scale is positive.
Rect16 ShapeKind_ScaledBounds(const Rect16& bounds, const OutputTransform& output) {
  const SketchPoint topLeft = OutputTransform_Apply16(output, {bounds.left, bounds.top});
  const SketchPoint bottomRight = OutputTransform_Apply16(output, {bounds.right, bounds.bottom});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace vgp
