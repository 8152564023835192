#pragma once
// The iterated image (kind 15): every image of one object under an iteration
// rule, kept as packed samples in the format of the object's own shape
// record. The rule's walk fills the samples; drawing, hit tests and rectangle
// tests lend them to the shape record through IteratedImage_VisitSamples, in
// the order the walk wrote them (only the last level's when the rule shows
// its final images only).

#include <cstddef>
#include <cstdint>
#include <functional>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/shapes/shape_kind_slots.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

struct IteratedImageObject {
  GObj header;
  int32_t carriesColours;    // the iterated object is coloured by a value: a colour word follows each sample
  int32_t hasDefinedSample;  // the walk found the iterated object defined at some step
  Rect16 sampleBounds;       // united over all steps
  int32_t pending;           // the walk refilled the samples; the object's recompute has not taken them yet
  int32_t lastDefined;       // the iterated point after the walk (one map)
  PointD lastPoint;
  int32_t shape;      // ShapeKindIndex of the iterated object
  uint32_t capacity;  // samples (the rule's generated count)
  uint8_t* samples;   // owned
  uint16_t stride;
  ShapeWorkArea work;
  uint8_t* writePosition;  // next sample the walk writes; null when none
};

IteratedImageObject* IteratedImageOf(GObj* object);
const IteratedImageObject* IteratedImageOf(const GObj* object);
// The iterated object (parent 0) and the rule (parent 1).
GObj* IteratedImage_Object(const GObj* image);
GObj* IteratedImage_Rule(const GObj* image);

// Whether the shape record's samples are packed for iterations.
bool IteratedImage_CanIterate(const GObj* object);

// A new array of count samples; false (nothing changed) when it cannot be
// allocated. 0 frees the array.
bool IteratedImage_Resize(GObj* image, uint32_t count);

// The walk's side: prepare before it runs, take one sample at each step.
void IteratedImage_BeginWalk(GObj* image);
void IteratedImage_TakeSample(GObj* image);

// An image of a point array lends each defined copy back to the array
// (dressed in the image's look) and runs `use` on it, as a family of curves
// does; false when `use` stopped the walk.
bool IteratedImage_LendArrays(const GObj* image, const std::function<bool(GObj* lent)>& use);

// Visits the samples the image shows, in the walk's order: all of them, or,
// with the rule's final-only flag, the last one (one map) or the m^d samples
// of the last level (m maps, depth d). step's 0 ends the visit with 0.
int IteratedImage_VisitSamples(void* image, SampleStep step, void* argument);

// The kind's slots.
void IteratedImage_Solve(GObj* object, GObj* const* parents, size_t count);
int IteratedImage_Init(GObj* object, void* creationData);
void IteratedImage_Destroy(GObj* object);
int IteratedImage_HitTest(SketchPoint point, const GObj* object);
int IteratedImage_IntersectsRect(const Rect16& rect, const GObj* object);
int32_t IteratedImage_CheckSavable(GObj* object, int32_t phase);
double IteratedImage_DefaultOpacity(const GObj* object);
uint32_t IteratedImage_StyleTraits(const GObj* object);
int32_t IteratedImage_ColorClass(const GObj* object);
int32_t IteratedImage_Category(const GObj* object);

}  // namespace vgp
