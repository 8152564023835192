#pragma once
// Turning the traced object's present state into one sample of a locus, by
// the shape record of its kind; and the joining of point samples into
// curves, which the plot analysis refines when it is installed.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/loci/point_array.h"

namespace vgp {

// Writes the template's present state into the sample at destination (and
// the colour word after it when the array carries colours); t is the
// parameter at which it was taken. The template is never changed.
void PackLocusSample(const PointArrayObject& array, const GObj* traced, double t, uint8_t* destination);

// Decides which point samples are joined to the previous one and where the
// free ends continue. The plot sampling installs the full analysis; without
// it, or when it declines an array (false), every defined sample that
// follows a defined sample is joined to it. `bounds` holds the bounds of the
// samples taken and grows to take in the samples the analysis moves and the
// marks of continuing ends.
using PointSampleAnalysis = bool (*)(GObj* pointArray, Rect16& bounds);
void SetPointSampleAnalysis(PointSampleAnalysis analysis);
void AnalysePointSamples(GObj* pointArray, Rect16& bounds);

}  // namespace vgp
