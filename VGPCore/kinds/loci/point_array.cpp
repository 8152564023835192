// The point-array record: creation defaults, the sample walk, the sample-count rules and the kind's answers.

#include "VGPCore/kinds/loci/point_array.h"

#include <algorithm>
#include <cstring>
#include <numbers>

#include "VGPCore/base/colour_utils.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/record_write_format.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/loci/array_samples.h"
#include "VGPCore/kinds/loci/point_array_record.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"

namespace vgp {

namespace {

// Builds, resizes and walks a buffer of equally spaced samples copied from another object, and
// answers the sketch's questions about the object that owns it. PointArray_Init fills the
// defaults, lets the constraint row pick the plot, tracing or picture setup, and from that derives
// the stride, the drawing category and the buffer. Stride, shape and sample count together
// describe the buffer, so they must match whenever it is walked, cleared or freed. Count changes
// go through PointArray_SetSampleCount, which swaps the buffer and recomputes. Hit and rectangle
// tests hand PointArray_VisitSamples to the shape code, except for arrays of point arrays, which
// have branches of their own. The parameter ranges are shared by the whole process and seed new
// parameter loci.
constexpr int32_t kReadingContext = 1;
constexpr int32_t kStreamContext = 2;
// With a copy at hand, this context takes the sample count from the preferences instead of the
// copy, and reads the driver path again.
constexpr int32_t kToolContext = 5;
constexpr int32_t kBlendClass = 7;
constexpr int32_t kPlotColorClass = 4;
constexpr double kBlendSketch = 0.4;
constexpr double kMoreSamples = 1.33;
constexpr double kFewerSamples = 0.75;
// Categories of the drawing order that a point array borrows.
constexpr int32_t kPointCategory = 11;
constexpr int32_t kDiscretePointsCategory = 10;
constexpr int32_t kConnectedPointsCategory = 5;
// This is a category read from the sampled kind, while kConnectedPointsCategory above is a result.
// They share the value 5 but are not interchangeable.
constexpr int32_t kStrokedCategory = 5;
constexpr int32_t kSampledStrokesCategory = 2;
constexpr int32_t kPictureImageCategory = 1;
// Style traits a point array drops or replaces.
constexpr uint32_t kPolygonTraitsDropped = 0x28;
constexpr uint32_t kImageTraitsDropped = 0x60;
constexpr uint32_t kPointTraitsMask = 0x1c;
constexpr uint32_t kSecondStyleWordTrait = 0x4;
constexpr uint32_t kFirstStyleWordTrait = 0x8;
constexpr uint32_t kDiscreteTraits = 0x10;
constexpr uint32_t kConnectedTraits = 0x0c;
constexpr uint32_t kDiscretePlotTraits = 19;
constexpr uint32_t kConnectedPlotTraits = 15;

bool IsPlotRow(int32_t row) { return row == kFunctionPlotRow || row == kParametricCurveRow || row == kPolarCurveRow; }

// Locus rows whose objects follow a driver along a path or a parameter.
bool IsTracingRow(int32_t row) { return row == kPathLocusRow || row == kParameterLocusRow || row == kPathImageRow; }

GObj* ParentAt(const GObj* object, size_t index) { return static_cast<GObj*>(PointerList_At(object->parents, index)); }

// Falls back to the global sketch defaults when there are no current preferences, so callers get a
// valid reference either way.
const SketchDefaults& CurrentDefaults() {
  const SketchDefaults* prefs = GetCurrentPreferences();
  return prefs ? *prefs : GlobalPreferences().sketch;
}

int32_t CreationContext() {
  const Sketch* sketch = CurrentSketch();
  return sketch ? sketch->creationContext : 0;
}

// The default range of a parameter locus of each parameter type; the distance
// range {-1, -1} stands for one unit of the sketch's distance unit.
struct ParameterRange {
  double start;
  double end;
};
// Indexed by parameter type: 0 scalar, 1 angle, 2 distance. ParameterLocus_RememberRange
// overwrites the entries, so they are mutable state and not constants.
ParameterRange g_parameterRanges[3] = {{0, 1}, {0, 2 * std::numbers::pi}, {-1, -1}};

// Turns the {-1, -1} marker into real numbers at the moment of use, so a changed distance unit
// takes effect without touching the table. Units 1 and 2 look up their pixel count; another unit
// gives {0, 100}. Other ranges pass through unchanged.
ParameterRange ResolvedParameterRange(int32_t type) {
  ParameterRange range = g_parameterRanges[type];
  if (type == kParameterTypeDistance && range.start == -1 && range.end == -1) {
    const int32_t unit = CurrentDefaults().distanceUnit;
    const double pixels = unit > 0 && unit < 3 ? GlobalPreferences().pixelsPerUnit[unit] : 100.0;
    range = {0, pixels};
  }
  return range;
}

// Overwrites the end type and range with what the path reports. A path without methods, or without
// one of the two, leaves the matching fields as they were, so the caller's earlier values survive.
void TakeDriverPath(PointArrayObject& array, const GObj* path) {
  const PathMethods* methods = PathMethodsOf(path);
  if (!methods) return;
  if (methods->endType) array.endType = methods->endType(path);
  if (methods->parameterRange) {
    const Sketch* sketch = CurrentSketch();
    // The visible rectangle is offered only when the sketch has a view; otherwise the path method
    // gets null and must manage without it.
    const Rect16* visible = sketch && sketch->view ? &sketch->visibleRect : nullptr;
    const PathInterval range = methods->parameterRange(path, visible);
    array.rangeStart = range.low;
    array.rangeEnd = range.high;
  }
}

// A path's image under a custom transformation looks like the path: its
// colour, the line and point style words the path has, and its end handles.
void TakeSourceLook(PointArrayObject& array, const GObj* source) {
  if (!source) return;
  GObj& object = array.header;
  object.color = source->color;
  const uint32_t traits = ObjectStyleTraits(source);
  if (traits & kSecondStyleWordTrait) object.style[1] = source->style[1];
  if (traits & kFirstStyleWordTrait) object.style[0] = source->style[0];
  // A source that is itself a point array already carries its own handle setting, so that is taken
  // over instead of being derived from the end type below.
  if (const PointArrayObject* sourceArray = PointArrayOf(source)) {
    array.endHandles = sourceArray->endHandles;
    return;
  }
  const PathMethods* methods = PathMethodsOf(source);
  const int32_t endType = methods && methods->endType ? methods->endType(source) : 0;
  array.endHandles = endType == 2 || endType == 3 ? 1 : 0;
}

// Needs sampledKind and discrete to be set already. A traced point array passes on the category it
// worked out for itself, so an array of arrays is ordered like its innermost template. Otherwise
// the sampled kind's category is translated: 11 becomes 10 when discrete and 5 when connected, 5
// becomes 2, and other values stay.
int32_t DrawingCategoryOf(const PointArrayObject& array, const GObj* traced) {
  if (array.header.constraint == kPictureImageRow) return kPictureImageCategory;
  if (traced && traced->kind == kPointArrayKind) return PointArrayOf(traced)->drawingCategory;
  const ClassDescriptor* kind = KindDescriptor(KindId{array.sampledKind});
  const int32_t category = kind ? kind->category : 0;
  if (category == kPointCategory) return array.discrete ? kDiscretePointsCategory : kConnectedPointsCategory;
  if (category == kStrokedCategory) return kSampledStrokesCategory;
  return category;
}

// The bytes of one sample: the shape record's layout, or a slot holding a
// copy of a traced point array.
uint16_t SampleSize(const PointArrayObject& array) {
  if (array.shape == kShapePointArrays) return sizeof(PointArraySample);
  return ShapeKind_DescribeSample(array.shape, 0, array.work.vertexCount).size;
}

// Frees the array, with the copies its slots own.
void FreeSamples(PointArrayObject& array, uint8_t* samples, int32_t count) {
  if (array.shape == kShapePointArrays) {
    PointArraySample_Clear(samples, array.stride, static_cast<size_t>(std::max(count, 0)));
  }
  ShapeKind_Free(samples);
}

bool AllocateSamples(PointArrayObject& array) {
  array.samples =
      static_cast<uint8_t*>(ShapeKind_Alloc(array.stride, static_cast<size_t>(std::max(array.sampleCount, 0))));
  // Zeroed slots are the same state PointArray_ClearSamples leaves behind, so a new buffer starts
  // with samples that hold nothing yet.
  if (array.samples) std::memset(array.samples, 0, size_t{array.stride} * static_cast<size_t>(array.sampleCount));
  return array.samples != nullptr;
}

// Parent 0 is the traced object and parent 1 is the driver: a parameter, a path, or the source of
// a path image. The shape, work area and sampled kind come from parent 0 even when there is a
// copy, since the record does not hold them. Returning false makes PointArray_Init fail.
bool InitTracing(PointArrayObject& array, const PointArrayClassData* copy) {
  GObj& object = array.header;
  const int32_t row = object.constraint;
  GObj* traced = ParentAt(&object, 0);
  if (!traced) return false;
  const ClassDescriptor* tracedKind = KindDescriptorOf(traced);
  if (!tracedKind) return false;
  array.withColor = traced->constraint == kColorByValueRow ? 1 : 0;
  array.sampledKind = traced->kind;
  array.shape = static_cast<int32_t>(tracedKind->shape);
  array.work = ShapeWorkArea{traced, traced->genus, 0, tracedKind->kind == KindId{kCircleInteriorKind}};
  // The vertex count must be in the work area before SampleSize runs, as it is passed on when the
  // sample layout is described.
  if (traced->kind == kPolygonKind) array.work.vertexCount = PolygonOf(traced)->vertexCount;
  // Without a copy, the range, end type and look are derived from the parents. With one,
  // PointArray_Init has already put the copied values in place, and this block would overwrite
  // them.
  if (!copy) {
    if (row == kParameterLocusRow) {
      const GObj* parameter = ParentAt(&object, 1);
      const int32_t genus = parameter ? parameter->genus : 0;
      array.angleParameter = GenusIsA(GenusRow{genus}, GenusRow{kAngleParameterGenus}) ? 1 : 0;
      array.distanceParameter = GenusIsA(GenusRow{genus}, GenusRow{kDistanceParameterGenus}) ? 1 : 0;
      const ParameterRange range = ResolvedParameterRange(
          array.angleParameter ? kParameterTypeAngle
                               : (array.distanceParameter ? kParameterTypeDistance : kParameterTypeScalar));
      array.rangeStart = range.start;
      array.rangeEnd = range.end;
      array.endType = kPathEndLine;
    } else {
      TakeDriverPath(array, ParentAt(&object, 1));
    }
    array.plotForm = kPlotFormNone;
    const bool points = array.sampledKind == kPointKind;
    // A path image takes its look from the source path, parent 1. Other loci of non-points get the
    // blended colour, unless the traced object is coloured by value; then, as for points, the
    // object's colour is left alone.
    if (row == kPathImageRow) {
      TakeSourceLook(array, ParentAt(&object, 1));
    } else if (!points && !array.withColor) {
      // A faded copy of the traced object's colour, 0.4 of the way to the sketch's.
      ColorRef faded = 0;
      BlendColor(faded, CurrentDefaults().colorScheme[kBlendClass], traced->color, kBlendSketch);
      object.color = faded;
    }
    if (!points && row != kPathImageRow) {
      for (int i = 0; i < 3; ++i) object.style[i] = traced->style[i];
      array.endHandles = 0;
    }
    // A locus of a plot starts out discrete or connected as the plot itself is, so a family looks
    // like its template.
    if (traced->kind == kPointArrayKind && IsPlotRow(traced->constraint)) {
      array.discrete = PointArrayOf(traced)->discrete;
    }
  }
  // A copied count is still clamped, because the maximum in the preferences may be lower than when
  // the copy was made.
  if (copy && CreationContext() != kToolContext) {
    array.sampleCount = PointArray_ClampedCount(array, copy->sampleCount);
  } else {
    const PreferencesRecord& prefs = GlobalPreferences();
    // Settings that were never read count as the fewest samples.
    array.sampleCount =
        std::max(ShapeSizeForGenus(array.shape, GenusRow{traced->genus}, prefs.locusSamples, prefs.plotSamples),
                 PointArray_MinimumSampleCount(array));
  }
  // The path may differ from the one the copy was made with, so its range and end type replace the
  // copied ones. Parameter loci are left out because their parent 1 is a parameter, and their
  // range belongs to the locus.
  if (copy && row != kParameterLocusRow &&
      (CreationContext() == kReadingContext || CreationContext() == kToolContext)) {
    TakeDriverPath(array, ParentAt(&object, 1));
  }
  // A template whose sample has no size, or whose kind the shape cannot trace, is refused here,
  // before anything is allocated.
  return SampleSize(array) != 0 && ShapeKind_CanBeTraced(array.shape, traced->kind);
}

// Plots sample bare points, so there is no traced object in the work area and no colour per
// sample. The end type is set to a line even when a copy brought another value.
void InitPlot(PointArrayObject& array, const PointArrayClassData* copy) {
  GObj& object = array.header;
  array.plotForm = copy ? copy->plotForm : kPlotFormYOfX;
  // The row decides the form for parametric and polar curves, whatever the copy says; a function
  // plot keeps the copied form. This has to come before the domain is chosen, which depends on the
  // form.
  if (object.constraint == kParametricCurveRow) array.plotForm = kPlotFormYOfX;
  if (object.constraint == kPolarCurveRow) array.plotForm = kPlotFormPolarRadius;
  object.color = CurrentDefaults().colorScheme[kPlotColorClass];
  // A copy made in the tool context gets a fresh domain, except for polar plots, which keep the
  // copied one.
  if (!copy || (CreationContext() == kToolContext && array.plotForm != kPlotFormPolarRadius)) {
    DefaultPlotDomain(&object, array.plotForm);
  }
  array.endType = kPathEndLine;
  array.sampledKind = kPointKind;
  array.shape = kShapePoints;
  array.withColor = 0;
  array.work = ShapeWorkArea{nullptr, 0, 0, false};
  const PreferencesRecord& prefs = GlobalPreferences();
  array.sampleCount = copy && CreationContext() != kToolContext ? PointArray_ClampedCount(array, copy->sampleCount)
                                                                : std::max(prefs.plotSamples, kFewestPointSamples);
}

}  // namespace

PointArrayObject* PointArrayOf(GObj* object) {
  // The cast relies on the header being the first member of PointArrayObject, and on kind 6 being
  // used just for objects allocated with that layout. The kind test must therefore come before any
  // field is read.
  return object && object->kind == kPointArrayKind ? reinterpret_cast<PointArrayObject*>(object) : nullptr;
}

const PointArrayObject* PointArrayOf(const GObj* object) {
  return object && object->kind == kPointArrayKind ? reinterpret_cast<const PointArrayObject*>(object) : nullptr;
}

// Accepts the same rows that PointArray_Init can set up; a row added to one has to be added to the
// other.
bool IsSampledPointArrayRow(int32_t row) { return IsTracingRow(row) || IsPlotRow(row) || row == kPictureImageRow; }

bool IsLocusRow(int32_t row) {
  // The range test depends on the numbering of the rows from kPictureImageRow to kPathImageRow: a
  // row numbered between them counts as a locus row too.
  return row == kPathLocusRow || row == kParameterLocusRow || (row >= kPictureImageRow && row <= kPathImageRow);
}

SampleArray PointArray_Samples(const PointArrayObject& array) {
  if (!array.samples) return {};
  return {array.samples, array.stride, static_cast<size_t>(std::max(array.sampleCount, 0))};
}

// Returns 1 when the walk ran to its end and 0 when a step stopped it. An array without samples
// counts as a finished walk. The closing visit repeats index 0, so three samples of a closed array
// arrive as 0, 1, 2, 0, and a step must not take the index as a running count.
int PointArray_VisitSamples(void* object, SampleStep step, void* argument) {
  const PointArrayObject* array = PointArrayOf(static_cast<const GObj*>(object));
  if (!array || !array->samples) return 1;
  const SampleArray samples = PointArray_Samples(*array);
  for (size_t i = 0; i < samples.count; ++i) {
    if (!step(argument, samples.data + i * samples.stride, i)) return 0;
  }
  if (array->endType == kPathEndClosed && samples.count > 0) return step(argument, samples.data, 0) ? 1 : 0;
  return 1;
}

bool PointArray_EnsureSamples(PointArrayObject& array) { return array.samples || AllocateSamples(array); }

int32_t PointArray_MinimumSampleCount(const PointArrayObject& array) {
  return array.sampledKind == kPointKind ? kFewestPointSamples : kFewestObjectSamples;
}

// The minimum is applied last, so it wins if the maximum in the preferences is smaller. For an
// array of points, 3 becomes 20; for other templates it becomes 5.
int32_t PointArray_ClampedCount(const PointArrayObject& array, int32_t n) {
  n = std::min(n, GlobalPreferences().maximumSamples);
  return std::max(n, PointArray_MinimumSampleCount(array));
}

bool PointArray_SetSampleCount(GObj* object, int32_t n) {
  PointArrayObject* array = PointArrayOf(object);
  if (!array) return false;
  // An unchanged count returns at once, with no recompute. Callers that changed other fields
  // cannot rely on this call to refresh the object.
  if (n == array->sampleCount) return true;
  auto* fresh = static_cast<uint8_t*>(ShapeKind_Alloc(array->stride, static_cast<size_t>(std::max(n, 0))));
  if (!fresh) return false;
  std::memset(fresh, 0, size_t{array->stride} * static_cast<size_t>(std::max(n, 0)));
  // The old slots are released while sampleCount still holds the old count; storing n first would
  // make the release cover the wrong number of slots.
  FreeSamples(*array, array->samples, array->sampleCount);
  array->samples = fresh;
  array->sampleCount = n;
  // Marks the object before the recompute and again after it, so that both its old and its new
  // extent are redrawn.
  if (object->defined) InvalidateObject(object);
  bool readers = false;
  size_t count = 0;
  GObj* const* children = ChildrenOf(object, &count);
  for (size_t i = 0; i < count && !readers; ++i) {
    const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{children[i]->constraint});
    // One child whose row carries the locus flag is enough to recompute the dependents as well, so
    // the search stops at the first.
    readers = row && (row->flags & constraint_flag::kLocus);
  }
  if (readers) {
    RecomputeDependents(object);
  } else {
    RecomputeObject(object, nullptr, true);
  }
  InvalidateObject(object);
  return true;
}

// The range is filed under the locus's own parameter type. Scalars and angles are stored as they
// are.
void ParameterLocus_RememberRange(const GObj* locus) {
  const PointArrayObject* array = PointArrayOf(locus);
  if (!array || locus->constraint != kParameterLocusRow) return;
  const int32_t type = array->angleParameter
                           ? kParameterTypeAngle
                           : (array->distanceParameter ? kParameterTypeDistance : kParameterTypeScalar);
  g_parameterRanges[type] = {array->rangeStart, array->rangeEnd};
  if (type != kParameterTypeDistance) return;
  // The marker is stored first so that ResolvedParameterRange yields the current one-unit range
  // for comparison. If that gives 0 to 100, a locus over 0 to 100 leaves the marker in place,
  // while one over 0 to 250 replaces it with {0, 250}.
  g_parameterRanges[type] = {-1, -1};
  const ParameterRange unit = ResolvedParameterRange(type);
  if (array->rangeStart != unit.start || array->rangeEnd != unit.end) {
    g_parameterRanges[type] = {array->rangeStart, array->rangeEnd};
  }
}

void ParameterLocus_ResetRanges() {
  g_parameterRanges[kParameterTypeScalar] = {0, 1};
  g_parameterRanges[kParameterTypeAngle] = {0, 2 * std::numbers::pi};
  g_parameterRanges[kParameterTypeDistance] = {-1, -1};
}

bool PointArray_ClampSampleCount(GObj* object, int32_t n) {
  const PointArrayObject* array = PointArrayOf(object);
  return array && PointArray_SetSampleCount(object, PointArray_ClampedCount(*array, n));
}

// From 50 samples the result is 66 or 37 before clamping, as the fraction is cut off. An array of
// points at 20 would fall to 15 and is raised to 20 again, so the step changes nothing.
bool PointArray_StepSampleCount(GObj* object, bool more) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array) return false;
  const double factor = more ? kMoreSamples : kFewerSamples;
  return PointArray_ClampSampleCount(object, static_cast<int32_t>(array->sampleCount * factor));
}

// Returns 1 on success and for a null object, and 0 for another kind, an unknown row, a refused
// template or a failed allocation. The creation data, when present, is a PointArrayClassData. The
// order matters: row setup gives shape, work area and count, these give the stride, and the stride
// gives the buffer size.
int PointArray_Init(GObj* object, void* creationData) {
  if (!object) return 1;
  PointArrayObject* array = PointArrayOf(object);
  if (!array) return 0;
  const auto* copy = static_cast<const PointArrayClassData*>(creationData);
  // Cleared before any early return, so a failed setup leaves null here and not an arbitrary
  // pointer.
  array->samples = nullptr;
  array->discrete = 0;
  array->angleParameter = 0;
  array->distanceParameter = 0;
  array->endHandles = 1;
  array->startEndState = kEndStateNone;
  array->endEndState = kEndStateNone;
  if (copy) {
    array->rangeStart = copy->rangeStart;
    array->rangeEnd = copy->rangeEnd;
    array->plotForm = copy->plotForm;
    array->endType = copy->endType;
    array->discrete = copy->discrete;
    array->endHandles = copy->endHandles;
    // The record's single parameter type becomes two flags, of which at most one is set; both
    // clear means a scalar.
    array->angleParameter = copy->parameterType == kParameterTypeAngle ? 1 : 0;
    array->distanceParameter = copy->parameterType == kParameterTypeDistance ? 1 : 0;
  }
  const int32_t row = object->constraint;
  if (IsPlotRow(row)) {
    InitPlot(*array, copy);
  } else if (IsTracingRow(row)) {
    if (!InitTracing(*array, copy)) return 0;
  } else if (row == kPictureImageRow) {
    if (!PictureLocus_InitArray(*array, copy)) return 0;
  } else {
    return 0;
  }
  // An array coloured by value needs 4 more bytes per sample than its shape's layout.
  array->stride = static_cast<uint16_t>(SampleSize(*array) + (array->withColor ? 4 : 0));
  array->drawingCategory = DrawingCategoryOf(*array, ParentAt(object, 0));
  // A stream being read builds the array on the first recompute.
  if (copy && CreationContext() == kStreamContext) return 1;
  return AllocateSamples(*array) ? 1 : 0;
}

void PointArray_Destroy(GObj* object) {
  PointArrayObject* array = PointArrayOf(object);
  if (!array) return;
  FreeSamples(*array, array->samples, array->sampleCount);
  array->samples = nullptr;
}

// Clears from the given index to the end: with 20 samples and from at 15, the last 5 slots. The
// early return for from at or past the count also keeps the unsigned subtraction below from
// wrapping around.
void PointArray_ClearSamples(PointArrayObject& array, size_t from) {
  const size_t count = static_cast<size_t>(std::max(array.sampleCount, 0));
  if (!array.samples || from >= count) return;
  uint8_t* first = array.samples + from * array.stride;
  // Owned copies are released before the bytes are zeroed; the other way round, the slots'
  // references to them would be lost.
  if (array.shape == kShapePointArrays) PointArraySample_Clear(first, array.stride, count - from);
  std::memset(first, 0, (count - from) * array.stride);
}

int PointArray_HitTest(SketchPoint point, const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array || !array->samples) return 0;
  if (array->shape == kShapePointArrays) {
    // Each copy is hit as the traced array itself would be.
    const bool missed = PointArraySample_Lend(object, [&](GObj* lent) {
      const ClassDescriptor* kind = KindDescriptorOf(lent);
      return !(kind && kind->hitTest && kind->hitTest(point, lent));
    });
    return missed ? 0 : 1;
  }
  const SampleWalk walk(&PointArray_VisitSamples, const_cast<GObj*>(object));
  return ShapeKind_HitTestHolder(array->shape, point, object, array->work, walk) ? 1 : 0;
}

int PointArray_IntersectsRect(const Rect16& rect, const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array) return 0;
  if (array->shape == kShapePointArrays) {
    // Without a rectangle test of its own a family must lie inside.
    const Rect16& b = object->bounds;
    // Shared edges count as inside: for a rectangle from 0 to 100, bounds ending at 100 pass and
    // bounds ending at 101 fail.
    return b.left >= rect.left && b.top >= rect.top && b.right <= rect.right && b.bottom <= rect.bottom ? 1 : 0;
  }
  const SampleWalk walk(&PointArray_VisitSamples, const_cast<GObj*>(object));
  return ShapeKind_HolderIntersectsRect(array->shape, rect, object, array->work, walk) ? 1 : 0;
}

int PointArray_HasLabel(const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  return array && array->sampledKind == kPointKind ? 1 : 0;
}

// Other phases, other rows and a missing write format are all answered with kResultOk; the version
// is checked just for path loci.
int32_t PointArray_CheckSavable(GObj* object, int32_t phase) {
  const PointArrayObject* array = PointArrayOf(object);
  const FormatDescriptor* format = RecordWriteFormat();
  if (phase != 0 || !array || !format || object->constraint != kPathLocusRow) return kResultOk;
  return ShapeTraceableInFileVersion(array->shape, format->fileVersion) ? kResultOk : kResultNotSaveable;
}

// Tracing rows take the default of the traced object, parent 0. Plots, picture images and
// templates without an opacity method are opaque.
double PointArray_DefaultOpacity(const GObj* object) {
  if (!object || !IsTracingRow(object->constraint)) return 1.0;
  const GObj* first = ParentAt(object, 0);
  const ClassDescriptor* kind = first ? KindDescriptorOf(first) : nullptr;
  return kind && kind->defaultOpacity ? kind->defaultOpacity(first) : 1.0;
}

// Plots have fixed traits and picture images have none. A path image starts from the traits of
// parent 1, other loci from those of parent 0, and each drops the bits that do not carry over.
uint32_t PointArray_StyleTraits(const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array) return 0;
  const int32_t row = object->constraint;
  if (IsPlotRow(row)) return array->discrete ? kDiscretePlotTraits : kConnectedPlotTraits;
  if (!IsTracingRow(row)) return 0;
  uint32_t traits = 0;
  if (row == kPathImageRow) {
    traits = ObjectStyleTraits(ParentAt(object, 1)) & ~kImageTraitsDropped;
  } else {
    const GObj* traced = ParentAt(object, 0);
    traits = ObjectStyleTraits(traced);
    if (traced && GenusIsA(GenusRow{traced->genus}, GenusRow{kPolygonGenus})) traits &= ~kPolygonTraitsDropped;
  }
  if (GenusIsA(GenusRow{object->genus}, GenusRow{kPointLocusGenus})) {
    // The three bits of 0x1c are replaced as a group. Traits of 0x1f shrink to 0x03, then become
    // 0x13 when discrete or 0x0f when connected, the same values as the two plot constants 19 and
    // 15.
    traits = (traits & ~kPointTraitsMask) | (array->discrete ? kDiscreteTraits : kConnectedTraits);
  }
  return traits;
}

int32_t PointArray_ColorClass(const GObj* object) {
  if (!object) return 4;
  const GenusRow genus{object->genus};
  if (GenusIsA(genus, GenusRow{kFunctionPlotGenus}) || GenusIsA(genus, GenusRow{kParametricCurveGenus})) return 4;
  if (GenusIsA(genus, GenusRow{kPointLocusGenus})) return 5;
  return kNoColorClass;
}

int32_t PointArray_Category(const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  return array ? array->drawingCategory : 0;
}

}  // namespace vgp
