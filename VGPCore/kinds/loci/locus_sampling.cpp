// Packing the traced object into locus samples, and joining point samples into curves.

#include "VGPCore/kinds/loci/locus_sampling.h"

#include <cstring>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/loci/array_samples.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/pictures/picture_shape.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {

namespace {

// Writes a traced object's present state as one fixed-stride record, with the packer chosen by the
// array's shape, and later links neighbouring point records into curves. PackLocusSample runs for
// a single sampling step, while AnalysePointSamples works on the filled buffer because joining
// needs the neighbours' states. The installed analysis held here gets the first say on joining;
// JoinDefinedSamples is the fallback.
PointSampleAnalysis g_analysis = nullptr;

template <class Sample>
Sample* As(uint8_t* destination) {
  return reinterpret_cast<Sample*>(destination);
}

void JoinDefinedSamples(PointArrayObject& array) {
  const SampleArray samples = PointArray_Samples(array);
  // Starting from undefined keeps the loop from joining sample 0, which has no predecessor. With
  // defined, defined, undefined, defined, the second becomes joined and the fourth begins a new
  // piece.
  int32_t previous = kSampleUndefined;
  for (size_t i = 0; i < samples.count; ++i) {
    auto* sample = reinterpret_cast<PointLocusSample*>(array.samples + i * samples.stride);
    if (sample->state != kSampleUndefined && previous != kSampleUndefined) sample->state = kSampleJoined;
    previous = sample->state;
  }
  // A closed curve runs on from its last sample into its first.
  if (array.endType == kPathEndClosed && samples.count > 1) {
    // After the loop previous holds the last sample's state; the count test keeps a lone sample
    // from joining itself.
    auto* first = reinterpret_cast<PointLocusSample*>(array.samples);
    if (first->state != kSampleUndefined && previous != kSampleUndefined) first->state = kSampleJoined;
  }
}

}  // namespace

void PackLocusSample(const PointArrayObject& array, const GObj* traced, double t, uint8_t* destination) {
  switch (array.shape) {
    case kShapePoints:
      PointShape_PackLocus(PointPosition(traced), traced->defined != 0, t, *As<PointLocusSample>(destination));
      break;
    case kShapeStraight:
      Straight_PackSample(traced, *As<StraightSample>(destination));
      break;
    case kShapeCircles:
      Circle_PackSample(traced, *As<CircleSample>(destination));
      break;
    case kShapePolygons:
      Polygon_PackSample(traced, destination);
      break;
    case kShapeArcs:
      Arc_PackSample(traced, *As<ArcSample>(destination));
      break;
    case kShapePointArrays:
      PointArraySample_Take(traced, *As<PointArraySample>(destination));
      break;
    case kShapePictures:
      PictureShape_CopySample(traced, *As<PictureSample>(destination));
      break;
    default:
      // A record whose samples are not packed here stays undefined.
      std::memset(destination, 0, array.stride);
      // Returning here skips the colour step, so the colour word stays zero as well.
      return;
  }
  if (array.withColor) {
    const uint32_t color = traced->color;
    // The colour takes the last bytes of the stride: with a stride of 28 it starts at offset 24.
    std::memcpy(destination + array.stride - sizeof color, &color, sizeof color);
  }
}

void SetPointSampleAnalysis(PointSampleAnalysis analysis) { g_analysis = analysis; }

void AnalysePointSamples(GObj* pointArray, Rect16& bounds) {
  PointArrayObject* array = PointArrayOf(pointArray);
  // JoinDefinedSamples reads the buffer as PointLocusSample records, so arrays of other kinds must
  // stop here.
  if (!array || array->sampledKind != kPointKind || !array->samples) return;
  if (g_analysis && g_analysis(pointArray, bounds)) return;
  JoinDefinedSamples(*array);
}

}  // namespace vgp
