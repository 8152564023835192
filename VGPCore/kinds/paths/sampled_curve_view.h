#pragma once
// The samples of a sampled curve (a function plot, parametric curve or locus
// of a point) as the path code reads them: the curve's kind installs the
// reader, so that intersections and other path questions can walk the
// samples without knowing the kind's record.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/paths/path_intersections.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/polygons/polygon_path.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {

struct SampledCurveView {
  const PointLocusSample* samples = nullptr;
  int32_t count = 0;
  int32_t endType = kPathEndLine;  // kPathEndClosed joins the last sample to the first
  double start = 0;                // the sampled range
  double end = 1;
  int32_t plotForm = 4;  // a plot's form (0 y of x, 1 x of y, ...); 4 for other curves
  // The exact point at a sample parameter; null when the curve cannot be
  // evaluated between its samples.
  bool (*pointAt)(const GObj* object, double t, PointD& point) = nullptr;
  // Saving and restoring the driver of a locus around evaluations; null
  // slots for curves that move nothing when evaluated (plots).
  SampledCurveStateOps driver;
};

// Answers false for an object that is no curve of point samples.
using SampledCurveReader = bool (*)(const GObj* object, SampledCurveView& view);
// Null removes the reader.
void SetSampledCurveReader(SampledCurveReader reader);
bool ReadSampledCurve(const GObj* object, SampledCurveView& view);

// The curve's normalized parameter of a sample parameter, (t - start) / (end
// - start).
double SampledCurve_Normalize(const SampledCurveView& curve, double t);

// The drawn pieces: every sample of state 2 with the last sample before it
// that is not of state 3, and for a closed curve the piece from the last
// sample to the first when the first has state 2. The piece's index is that
// of its start sample; the fractions are the normalized parameters.
void SampledCurve_VisitSegments(const SampledCurveView& curve, PolygonEdgeVisitor visitor, void* argument);

// The normalized parameter at the local parameter s of the piece that starts
// at sample i, toward the next sample not of state 3 (wrapping after the
// last).
double SampledCurve_InterpolateParameter(const SampledCurveView& curve, int32_t i, double s);

// The intersection operations of a sampled curve read through the view:
// points and tangents at normalized parameters, the drawn pieces and the
// parameters on them. The path class of sampled curves answers these
// unless its kind brings its own.
const PathIntersectionOps* SampledCurve_IntersectionOps();

// The crossings of two sampled curves, walking both in parameter order and
// testing the chords of joined samples; t1 and t2 are normalized.
void SampledCurves_Intersect(const SampledCurveView& first, const SampledCurveView& second, IntersectionList& list);

}  // namespace vgp
