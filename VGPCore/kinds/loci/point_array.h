#pragma once
// The point-array object (kind 6): the record of every sampled curve, its
// sample array, the sample-count rules and the kind's slots.
//
// A point array keeps many packed copies (samples) of another object, the
// template, in one array that its solver rebuilds on every recompute. The
// layout of a sample belongs to the template's shape record; this record only
// knows the stride and the count, so one walk serves every shape.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/shapes/shape_kind_slots.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

// Plot forms; loci and transformed objects use kPlotFormNone.
inline constexpr int32_t kPlotFormYOfX = 0;
inline constexpr int32_t kPlotFormPolarRadius = 2;
inline constexpr int32_t kPlotFormNone = 4;

// End states of a free end.
inline constexpr int32_t kEndStateFixed = 0;
inline constexpr int32_t kEndStateNone = 1;
inline constexpr int32_t kEndStateContinues = 2;

// Parameter types of a parameter locus, as the file stores them.
inline constexpr int32_t kParameterTypeScalar = 0;
inline constexpr int32_t kParameterTypeAngle = 1;
inline constexpr int32_t kParameterTypeDistance = 2;

// The smallest counts a point array keeps: curves of points need more
// samples to look like curves than copies of other objects do.
inline constexpr int32_t kFewestPointSamples = 20;
inline constexpr int32_t kFewestObjectSamples = 5;

struct PointArrayObject {
  GObj header;
  double rangeStart;
  double rangeEnd;
  int32_t plotForm;
  int32_t sampleCount;
  int32_t endType;  // PathEndType: 0 closed .. 3 two free ends
  int32_t discrete;
  int32_t endHandles;
  int32_t angleParameter;
  int32_t distanceParameter;
  uint8_t* samples;  // owned; null until built
  double startDirection;
  double endDirection;
  int32_t startEndState;
  int32_t endEndState;
  int32_t drawingCategory;
  uint16_t stride;
  int32_t sampledKind;
  int32_t shape;  // ShapeKindIndex of the sampled kind
  int32_t withColor;
  ShapeWorkArea work;
};

// The record of an object of kind 6; null for any other object.
PointArrayObject* PointArrayOf(GObj* object);
const PointArrayObject* PointArrayOf(const GObj* object);

// The samples as the shape records walk them: a closed array visits its
// first sample again at the end.
SampleArray PointArray_Samples(const PointArrayObject& array);
// The holder's visitor (user data: the point array's object).
int PointArray_VisitSamples(void* object, SampleStep step, void* argument);

// Allocates the sample array of an object read from a stream, which is
// built on its first recompute; true when the array exists.
bool PointArray_EnsureSamples(PointArrayObject& array);
// Makes the samples from index `from` on undefined (freeing what they own).
void PointArray_ClearSamples(PointArrayObject& array, size_t from);

// Sample counts.
int32_t PointArray_MinimumSampleCount(const PointArrayObject& array);
// n limited to the maximum sample count, then raised to the minimum.
int32_t PointArray_ClampedCount(const PointArrayObject& array, int32_t n);
// Replaces the array by one of n samples and recomputes the object (with its
// dependents when one of its children reads samples); false when the new
// array cannot be allocated (nothing changes then).
bool PointArray_SetSampleCount(GObj* object, int32_t n);
bool PointArray_ClampSampleCount(GObj* object, int32_t n);
// 1.33 times more, or 0.75 times as many, truncated, then clamped.
bool PointArray_StepSampleCount(GObj* object, bool more);

// A new parameter locus takes the range a user last gave one of its
// parameter type; a distance range of exactly one distance unit is kept as
// "one unit", so that it follows a later change of the unit.
void ParameterLocus_RememberRange(const GObj* locus);
// Back to 0..1, 0..2 pi and one distance unit (tests, a new session).
void ParameterLocus_ResetRanges();

// The slots of kind 6.
int PointArray_Init(GObj* object, void* creationData);
void PointArray_Destroy(GObj* object);
int PointArray_HitTest(SketchPoint point, const GObj* object);
int PointArray_IntersectsRect(const Rect16& rect, const GObj* object);
int PointArray_HasLabel(const GObj* object);
// Before the object is written (phase 0): a path locus of a point array,
// picture or text cannot go into a file older than version 5 (13).
int32_t PointArray_CheckSavable(GObj* object, int32_t phase);
double PointArray_DefaultOpacity(const GObj* object);
uint32_t PointArray_StyleTraits(const GObj* object);
int32_t PointArray_ColorClass(const GObj* object);
int32_t PointArray_Category(const GObj* object);

// Whether the rows is one of the sampled rows of kind 6.
bool IsSampledPointArrayRow(int32_t row);
// Rows whose solver is the locus solver.
bool IsLocusRow(int32_t row);

}  // namespace vgp
