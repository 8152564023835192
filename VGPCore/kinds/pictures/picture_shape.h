#pragma once
// Sampled copies of pictures, as a locus of a picture keeps one copy per
// place of its driver: each sample holds the transform that placed the
// picture, its screen bounds and whether it was defined. Drawing and hit
// testing lend each sample's transform to the traced picture in turn.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/shapes/shape_kind_slots.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

struct PictureSample {
  double transform[6];
  Rect16 bounds;  // the picture's screen bounds, without the object's margin
  int32_t defined;
  int32_t reserved;
};
static_assert(sizeof(PictureSample) == kPictureSampleBytes);

// The picture's defined flag into the sample and, when it is defined, its
// transform and bounds.
void PictureShape_CopySample(const GObj* picture, PictureSample& sample);
// A defined sample whose bounds hold the point, when the point lies inside
// the picture's pixel rectangle placed by the sample's transform.
bool PictureShape_HitSample(SketchPoint point, const GObj* picture, const PictureSample& sample);
// Record 6's hit test for a holder whose template is the picture.
bool PictureShape_HitTestSamples(SketchPoint point, const GObj* holder, const ShapeWorkArea& work,
                                 const SampleWalk& samples);
// Lends each defined sample's transform to the picture and calls `visit`
// with it (drawing does so); the picture's own transform and geometry come
// back afterwards.
void PictureShape_VisitSamples(GObj* picture, const SampleWalk& samples, void (*visit)(GObj* picture, void* data),
                               void* data);

}  // namespace vgp
