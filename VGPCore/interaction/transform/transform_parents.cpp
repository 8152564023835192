// Gathering a transformation's parents from the marks and its block from the settings.

#include "VGPCore/interaction/transform/transform_parents.h"

#include <cmath>
#include <iterator>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/transform/transform_rows.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/transforms/transform_solver.h"

namespace vgp {

namespace {

// Positive codes are message numbers, returned as well as shown.
constexpr int32_t kZeroRotation = 115;
constexpr int32_t kZeroRatio = 116;
constexpr int32_t kInfiniteRatio = 117;
constexpr int32_t kAngleMissing = 118;
constexpr int32_t kRatioMissing = 119;
constexpr int32_t kCentreMissing = 120;
constexpr int32_t kDistanceMissing = 121;
constexpr int32_t kVectorMissing = 122;
constexpr int32_t kMirrorMissing = 123;
// Negative, so that callers can tell it from a message code. It stands for a user who said no and
// also for a row, layout or settings that cannot be used.
constexpr int32_t kDeclined = -1;
// Two points closer than this (squared) give no direction.
constexpr double kCoincidentSquared = 0.0004;

// One parameter source taken from the marks: its flag, its slots in parent
// order, and the code that reports it missing or undefined.
struct MarkSource {
  uint32_t flag;
  // Only the first count entries are read; the zeros that fill up the rest are not slot numbers.
  int32_t slots[3];
  int32_t count;
  int32_t code;
  bool checkCoincident;  // the first two are points that must not coincide
};

// In the order in which the layouts' parents follow the object.
constexpr MarkSource kSources[] = {
    {kTransformCentrePoint, {kMarkCentre}, 1, kCentreMissing, false},
    {kTransformMirrorLine, {kMarkMirror}, 1, kMirrorMissing, false},
    {kTransformAngleValue, {kMarkAngleMeasurement}, 1, kAngleMissing, false},
    {kTransformAngleMark, {kMarkAngleMark}, 1, kAngleMissing, false},
    {kTransformAngleThreePoints, {6, kMarkAngleVertex, 8}, 3, kAngleMissing, true},
    {kTransformRatioValue, {kMarkRatioValue}, 1, kRatioMissing, false},
    {kTransformRatioThreePoints,
     {kMarkRatioFirstPoint, kMarkRatioSecondPoint, kMarkRatioThirdPoint},
     3,
     kRatioMissing,
     true},
    {kTransformRatioSegments, {kMarkRatioFirstLine, kMarkRatioSecondLine}, 2, kRatioMissing, false},
    {kTransformDxValue, {kMarkDistance}, 1, kDistanceMissing, false},
    {kTransformDyValue, {kMarkSecondDistance}, 1, kDistanceMissing, false},
    {kTransformVectorPoints, {kMarkVectorStart, kMarkVectorEnd}, 2, kVectorMissing, false},
};

// Null for an empty slot and also without a current sketch, since MarkSlotHolds checks for the
// sketch before it is dereferenced here.
GObj* MarkedIn(int32_t slot) { return MarkSlotHolds(slot) ? CurrentSketch()->marks[slot].object : nullptr; }

// Compares squared lengths, which saves the root: the limit 0.0004 is a distance of 0.02. Points
// 0.01 apart give 0.0001 and coincide; points 0.03 apart give 0.0009 and do not.
bool Coincide(GObj* a, GObj* b) {
  const PointD p = PointPosition(a);
  const PointD q = PointPosition(b);
  const double dx = q.x - p.x, dy = q.y - p.y;
  return dx * dx + dy * dy <= kCoincidentSquared;
}

// Shows a refusal unless quiet; answers the code.
int32_t Refuse(int32_t code, bool quiet) {
  if (!quiet) Error_Show(code, false);
  return code;
}

// The user is asked whether to go on; quiet goes on.
bool GoOnAnyway(int32_t code, bool quiet) { return quiet || Error_Confirm(0, code, false); }

// Keeps the value and unit as shown beside the pixel length, so the block holds both what was
// typed and what it measures.
TransformDistance DistanceBlock(double shown, const TransformUnits& units) {
  TransformDistance d;
  d.value = shown;
  d.unit = units.distanceUnit;
  d.pixels = DistanceValueToPixels(shown, units);
  return d;
}

}  // namespace

// Takes the marks first and the typed values after them. A refusal can leave out partly filled, so
// callers may use it only when the result is 0.
int32_t BuildTransformParents(const TransformSettings& settings, bool quiet, TransformParents& out) {
  out = TransformParents{};
  const int32_t row = settings.row;
  const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
  if (row < kFirstTransformRow || row > kLastTransformRow || !record) return kDeclined;
  // For a transformation row, the naming class is the index of its layout.
  const int32_t layoutIndex = RawValue(record->namingClass);
  const TransformLayout* layout = TransformLayoutAt(layoutIndex);
  if (!layout) return kDeclined;
  out.row = row;
  out.layout = layoutIndex;
  const uint32_t flags = layout->flags;
  constexpr uint32_t kTypedValues =
      kTransformBlockAngle | kTransformBlockRatio | kTransformBlockFirstDistance | kTransformBlockSecondDistance;
  // Words are needed only where the layout stores typed values; a layout fed by marks alone gets
  // by without them.
  if ((flags & kTypedValues) && !settings.words) return kDeclined;

  // The table's order becomes the parent order. A layout with a centre and a three-point angle
  // gets the centre, then slot 6, the vertex and slot 8: four parents, which is exactly the limit.
  for (const MarkSource& source : kSources) {
    if (!(flags & source.flag)) continue;
    GObj* taken[3] = {};
    bool undefined = false;
    for (int32_t i = 0; i < source.count; ++i) {
      taken[i] = MarkedIn(source.slots[i]);
      // Nothing can stand in for a missing mark: no image is made.
      if (!taken[i]) return Refuse(source.code, quiet);
      if (!taken[i]->defined) undefined = true;
    }
    // At most one question is asked per source: once a mark is undefined, the coincidence test is
    // skipped, as its position would mean nothing.
    if (undefined && !GoOnAnyway(source.code, quiet)) return kDeclined;
    if (source.checkCoincident && !undefined && Coincide(taken[0], taken[1]) && !GoOnAnyway(source.code, quiet)) {
      return kDeclined;
    }
    for (int32_t i = 0; i < source.count; ++i) {
      // Keeps a layout that names too many sources from writing past the array.
      if (out.count == std::size(out.parents)) return kDeclined;
      out.parents[out.count++] = taken[i];
    }
  }

  const TransformUnits units = CurrentTransformUnits();
  if (flags & kTransformBlockAngle) {
    const bool rotation = layout->type == kTransformRotate;
    // Rotation and translation keep separate angles. Zero is refused only for rotation, where each
    // image would fall on its object; for a translation it is still a valid direction.
    const double shown = rotation ? settings.words->angles[1] : settings.words->angles[0];
    if (rotation && shown == 0) return Refuse(kZeroRotation, quiet);
    const double radians = AngleToRadians(units.angleUnit, shown);
    // The sine is stored negated: a typed 90 degrees gives sin -1 and cos 0 up to rounding, while
    // the angle field keeps 90 in its display unit.
    out.block.angle.sin = -std::sin(radians);
    out.block.angle.cos = std::cos(radians);
    out.block.angle.angle = shown;
    out.block.angle.unit = units.angleUnit;
  }
  if (flags & kTransformBlockFirstDistance) out.block.first = DistanceBlock(settings.words->distances[0], units);
  if (flags & kTransformBlockSecondDistance) out.block.second = DistanceBlock(settings.words->distances[1], units);
  if (flags & kTransformBlockRatio) {
    // The numerator is tested first, so 0 over 0 is reported as a zero ratio. The denominator's
    // test has to precede the division; 1 and 2 then give 0.5.
    if (settings.words->scalars[0] == 0) return Refuse(kZeroRatio, quiet);
    if (settings.words->scalars[1] == 0) return Refuse(kInfiniteRatio, quiet);
    out.block.ratio = settings.words->scalars[0] / settings.words->scalars[1];
  }
  return 0;
}

}  // namespace vgp
