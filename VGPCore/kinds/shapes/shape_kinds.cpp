// The shape records, default sample counts, and allocating and walking sample arrays.

#include "VGPCore/kinds/shapes/shape_kinds.h"

#include <algorithm>
#include <limits>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/tables/construction_checks.h"

namespace vgp {

namespace {

// No drawable template descends from the approximate derivative: the records
// that name it never reduce their count.
constexpr GenusRow kGenusApproximateDerivative{59};
// ShapeSizeForGenus compares a template's genus with these rows: the two interiors and the text
// sit in the table as reducedGenus, while the function plot only decides which count a point
// template takes.
constexpr GenusRow kGenusCircleInterior{16};
constexpr GenusRow kGenusText{17};
constexpr GenusRow kGenusArcInterior{25};
constexpr GenusRow kGenusFunctionPlot{55};

// Indexed by ShapeKindIndex, so the rows must keep the order of that enum. The sizes 48, 40 and
// 112 must equal the sample structs asserted in shape_samples.h.
constexpr ShapeKindData kShapeKinds[kShapeKindCount] = {
    /* points        */ {0, 0, 16, kGenusApproximateDerivative, ShapeTraceRule::kAlways, true, true},
    /* straight      */ {4, 48, 8, kGenusApproximateDerivative, ShapeTraceRule::kAlways, true, true},
    /* circles       */ {8, 40, 8, kGenusCircleInterior, ShapeTraceRule::kAlways, true, false},
    /* polygons      */ {2, 0, 4, kGenusApproximateDerivative, ShapeTraceRule::kAlways, true, false},
    /* arcs          */ {8, 112, 8, kGenusArcInterior, ShapeTraceRule::kAlways, true, false},
    /* point arrays  */ {0, 0, 1, kGenusApproximateDerivative, ShapeTraceRule::kKindAbove4, false, false},
    /* pictures      */
    {8, kPictureSampleBytes, 1, kGenusApproximateDerivative, ShapeTraceRule::kKindAbove4, true, false},
    /* picture mesh  */ {2, 24, 4, kGenusApproximateDerivative, ShapeTraceRule::kKindAbove4, true, true},
    /* texts         */ {0, 0, 1, kGenusText, ShapeTraceRule::kKindAbove4, false, true},
};

// These two must equal the sizes of PointIterationSample and PointLocusSample, or walks over an
// array lose their stride.
constexpr uint16_t kIterationPointSample = 24;
constexpr uint16_t kLocusPointSample = 32;
constexpr int32_t kPolygonSampleHead = 4;
constexpr int32_t kPolygonSampleVertex = 4;

constexpr int32_t kFewestDefaultSamples = 5;
constexpr int32_t kWeightUnit = 16;
constexpr int32_t kReducedDivisor = 4;

}  // namespace

const ShapeKindData* ShapeKindAt(int32_t shape) {
  if (shape < 0 || shape >= kShapeKindCount) return nullptr;
  return &kShapeKinds[shape];
}

// Only points and polygons compute their size; a polygon of 5 vertices takes 4 + 4 x 5 = 24 bytes,
// and a negative vertex count is taken as 0.
SampleDescription ShapeKind_DescribeSample(int32_t shape, int32_t variant, int32_t vertexCount) {
  const ShapeKindData* record = ShapeKindAt(shape);
  if (!record || (shape > kShapeArcs && shape != kShapePictures && shape != kShapePictureMeshes)) return {};
  if (shape == kShapePoints) return {0, variant == 1 ? kIterationPointSample : kLocusPointSample};
  if (shape == kShapePolygons) {
    const int32_t size = kPolygonSampleHead + kPolygonSampleVertex * std::max(vertexCount, 0);
    return {record->alignment, static_cast<uint16_t>(std::min<int32_t>(size, UINT16_MAX))};
  }
  return {record->alignment, record->sampleBytes};
}

bool ShapeKind_CanBeTraced(int32_t shape, int32_t templateKind) {
  const ShapeKindData* record = ShapeKindAt(shape);
  if (!record) return false;
  return record->traceRule == ShapeTraceRule::kAlways || templateKind > 4;
}

// Points return the plot or locus count as it is, without weight or minimum. The others scale it
// in sixteenths: with 500 locus samples a circle gets 8 x 500 / 16 = 250, and a circle interior a
// quarter of that, 62. The result is never below 5.
int32_t ShapeSizeForGenus(int32_t shape, GenusRow genus, int32_t locusSamples, int32_t plotSamples) {
  const ShapeKindData* record = ShapeKindAt(shape);
  if (!record) return kFewestDefaultSamples;
  if (shape == kShapePoints) {
    return !IsUnionGenus(genus) && GenusIsA(genus, kGenusFunctionPlot) ? plotSamples : locusSamples;
  }
  // The product is formed in 64 bits, so a large sample count cannot overflow before the division.
  int32_t n = static_cast<int32_t>(int64_t{record->weight} * locusSamples / kWeightUnit);
  if (GenusIsA(genus, record->reducedGenus)) n /= kReducedDivisor;
  return std::max(n, kFewestDefaultSamples);
}

void* ShapeKind_Alloc(size_t size, size_t count) {
  // Dividing the limit by size detects an overflow without causing one; the test for 0 keeps that
  // division defined.
  if (size != 0 && count > std::numeric_limits<size_t>::max() / size) return nullptr;
  return CoreAlloc(size * count, kAllocNoReserves);
}

void ShapeKind_Free(void* samples) { CoreFree(samples); }

}  // namespace vgp
