// Sampling a locus by moving its driver along its path, and evaluating a locus at one parameter.

#include "VGPCore/kinds/loci/locus_solver.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_sampling.h"
#include "VGPCore/kinds/loci/parameter_driver.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {

namespace {

// Computes a locus by moving its driver through a range, recomputing the parents behind it and
// copying the last parent, the traced object, after each step. Locus_Solve picks the path or the
// parameter variant; both gather samples in a SamplingRun through Record, run the point analysis,
// put the driver back and then store bounds, extent and the defined flag. For a locus,
// PointArray_EvaluateAt does a single such step but leaves the chain moved, so it is paired with a
// saved driver state and Locus_RestoreChain. The order of the parent list matters: path and driver
// at fixed indices, then the chain.
constexpr size_t kPathIndex = 1;
constexpr size_t kFirstRecomputedIndex = kPathLocusDriverIndex + 1;
constexpr size_t kParameterChainStart = kParameterLocusDriverIndex + 1;

PlotPointEvaluator g_plotEvaluator = nullptr;

// Carries the state of one sampling pass, for path loci through the untyped user pointer of the
// callback. last is the index of the traced object in parents, written is both the next free slot
// and the number of samples taken, and extent is gathered only when unbounded is set.
struct SamplingRun {
  PointArrayObject* array;
  GObj* const* parents;
  size_t last;
  GObj* driver;
  GObj* traced;
  bool unbounded;
  size_t written = 0;
  Rect16 bounds = kEmptyRect16;
  Rect16 extent = kEmptyRect16;
};

void UniteInto(Rect16& into, const Rect16& r) {
  // An inverted rectangle counts as empty; without this test its edges would distort the union.
  if (r.right < r.left || r.bottom < r.top) return;
  into.left = std::min(into.left, r.left);
  into.top = std::min(into.top, r.top);
  into.right = std::max(into.right, r.right);
  into.bottom = std::max(into.bottom, r.bottom);
}

// Copies the traced object's present state into the next sample.
void Record(SamplingRun& run, double t) {
  PointArrayObject& array = *run.array;
  PackLocusSample(array, run.traced, t, array.samples + run.written * array.stride);
  ++run.written;
  // An undefined sample still uses up its slot, which keeps the gap in the curve, but its
  // rectangle must not enter the bounds.
  if (!run.traced->defined) return;
  UniteInto(run.bounds, run.traced->bounds);
  if (run.unbounded) UniteInto(run.extent, run.traced->extent);
}

void TakeSample(void* user, double t, PointD point, int valid) {
  auto& run = *static_cast<SamplingRun*>(user);
  // Writing stops at sampleCount records, however often the path calls back.
  if (run.written >= static_cast<size_t>(run.array->sampleCount)) return;
  Locus_PlaceDriver(run.driver, point, valid != 0);
  Locus_RecomputeChain(run.parents, run.last, kFirstRecomputedIndex);
  Record(run, t);
}

// The factor from the locus's range to the numbers its parameter shows.
double DisplayFactorOf(const PointArrayObject& array) {
  return ParameterDisplayFactor(array.angleParameter != 0, array.distanceParameter != 0);
}

bool IsPointOn(const GObj* driver, const GObj* path) {
  if (driver->constraint != kPointOnPathRow) return false;
  size_t count = 0;
  GObj* const* parents = ParentsOf(driver, &count);
  return count >= 1 && parents[0] == path;
}

// A driver dragged past the end of a free path end widens the range, so that
// the locus always passes through the driver's own place.
void WidenToDriver(PointArrayObject& array, const GObj* path, const GObj* driver, const PathMethods& methods) {
  if (array.endType != kPathEndRay && array.endType != kPathEndLine) return;
  if (!driver->defined || !IsPointOn(driver, path) || !methods.nearestParameter) return;
  const double t = methods.nearestParameter(path, PointPosition(driver)).t;
  // The references let a descending range widen too: with 5 down to 1 and the driver at 7, high is
  // rangeStart and becomes 7, so the direction stays. The change is written into the array and
  // outlasts the sampling pass.
  const bool ascending = array.rangeStart <= array.rangeEnd;
  double& low = ascending ? array.rangeStart : array.rangeEnd;
  double& high = ascending ? array.rangeEnd : array.rangeStart;
  low = std::min(low, t);
  high = std::max(high, t);
}

void SolvePathLocus(GObj* object, GObj* const* parents, size_t count) {
  PointArrayObject& array = *PointArrayOf(object);
  GObj* path = parents[kPathIndex];
  const PathMethods* methods = PathMethodsOf(path);
  if (!path->defined || !methods || !methods->sample || !PointArray_EnsureSamples(array)) {
    object->defined = 0;
    return;
  }
  GObj* driver = parents[kPathLocusDriverIndex];
  const DriverState saved = Locus_SaveDriver(driver);
  WidenToDriver(array, path, driver, *methods);
  const ClassDescriptor* tracedKind = KindDescriptorOf(parents[0]);
  SamplingRun run{&array, parents, count - 1, driver, parents[count - 1], tracedKind && tracedKind->isUnbounded};
  {
    SamplingScope sampling;
    const PathInterval range{array.rangeStart, array.rangeEnd};
    methods->sample(path, array.sampleCount, &range, &TakeSample, &run);
    // A path that hands out fewer samples than asked leaves the rest undefined.
    PointArray_ClearSamples(array, run.written);
    // The analysis widens the bounds for moved samples and end marks, so it
    // works on the bounds that are stored.
    AnalysePointSamples(object, run.bounds);
    // Comes after the analysis, so a driver moved during it is put back too. The recompute then
    // brings the chain back to the restored place while the sampling scope is still open.
    Locus_RestoreDriver(driver, saved);
    Locus_RecomputeChain(parents, count - 1, kFirstRecomputedIndex);
  }
  // For a bounded kind Record gathered no extent, so the bounds stand in for it.
  if (!tracedKind || !tracedKind->isUnbounded) run.extent = run.bounds;
  object->bounds = run.bounds;
  object->extent = run.extent;
  // Bounds that are still empty here mean that no sample contributed a place, so the locus itself
  // becomes undefined.
  object->defined = RectIsEmpty(run.bounds) ? 0 : 1;
}

// Gives the parameter count evenly spaced values over the range (the last
// exactly the end) and keeps a copy of the traced object after each. The
// parameter is pinned valid and defined while it drives, and gets back its
// number, validity and defined flag afterwards.
void SolveParameterLocus(GObj* object, GObj* const* parents, size_t count) {
  PointArrayObject& array = *PointArrayOf(object);
  GObj* parameter = parents[kParameterLocusDriverIndex];
  // At least two samples are needed because the step divides by total - 1.
  if (!ParameterDriverRoutinesInstalled() || !PointArray_EnsureSamples(array) || array.sampleCount < 2) {
    object->defined = 0;
    return;
  }
  const DriverState saved = Locus_SaveDriver(parameter);
  const ClassDescriptor* tracedKind = KindDescriptorOf(parents[0]);
  SamplingRun run{&array, parents, count - 1, parameter, parents[count - 1], tracedKind && tracedKind->isUnbounded};
  {
    SamplingScope sampling;
    const double factor = DisplayFactorOf(array);
    const size_t total = static_cast<size_t>(array.sampleCount);
    const double step = (array.rangeEnd - array.rangeStart) / static_cast<double>(total - 1);
    for (size_t i = 0; i < total; ++i) {
      // With a range of 0 to 1 and 5 samples the step is 0.25 and t runs 0, 0.25, 0.5, 0.75, 1.
      // Taking the last value from rangeEnd keeps rounding in the product from missing it.
      const double t = i + 1 == total ? array.rangeEnd : array.rangeStart + static_cast<double>(i) * step;
      // The parameter receives its display number while Record gets t in the range's own unit: for
      // an angle shown in degrees, pi is written as 180 but recorded as pi.
      SetParameterDriver(parameter, t * factor);
      Locus_RecomputeChain(parents, count - 1, kParameterChainStart);
      Record(run, t);
    }
    AnalysePointSamples(object, run.bounds);
    Locus_RestoreDriver(parameter, saved);
    Locus_RecomputeChain(parents, count - 1, kParameterChainStart);
  }
  if (!tracedKind || !tracedKind->isUnbounded) run.extent = run.bounds;
  object->bounds = run.bounds;
  object->extent = run.extent;
  object->defined = RectIsEmpty(run.bounds) ? 0 : 1;
}

}  // namespace

void Locus_Solve(GObj* object, GObj* const* parents, size_t count) {
  const PointArrayObject* array = PointArrayOf(object);
  // More than kParameterChainStart parents means that at least one object follows the driver, so
  // the last parent is a chain member and not the driver itself.
  if (array && object->constraint == kParameterLocusRow && count > kParameterChainStart) {
    SolveParameterLocus(object, parents, count);
    return;
  }
  // A parameter row that failed the count test above must stop here, otherwise its parents would
  // be read as a path and a point.
  if (!array || object->constraint == kParameterLocusRow || count <= kFirstRecomputedIndex) {
    object->defined = 0;
    return;
  }
  SolvePathLocus(object, parents, count);
}

GObj* Locus_Driver(const GObj* object) {
  if (!object || object->kind != kPointArrayKind) return nullptr;
  if (object->constraint == kParameterLocusRow) {
    return static_cast<GObj*>(PointerList_At(object->parents, kParameterLocusDriverIndex));
  }
  if (object->constraint != kPathLocusRow && object->constraint != kPathImageRow) return nullptr;
  return static_cast<GObj*>(PointerList_At(object->parents, kPathLocusDriverIndex));
}

// A false result does not mean that the chain is unmoved: the driver may have been placed and the
// traced object come out undefined. Callers need to restore after either result.
bool PointArray_EvaluateAt(GObj* object, double t, PointD& point, bool& defined) {
  defined = false;
  if (!object || object->kind != kPointArrayKind) return false;
  const int32_t row = object->constraint;
  if (row == kFunctionPlotRow || row == kParametricCurveRow || row == kPolarCurveRow) {
    defined = g_plotEvaluator && g_plotEvaluator(object, t, point);
    return defined;
  }
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  if (row == kParameterLocusRow) {
    const PointArrayObject* array = PointArrayOf(object);
    if (count <= kParameterChainStart || !ParameterDriverRoutinesInstalled()) return false;
    SamplingScope sampling;
    SetParameterDriver(parents[kParameterLocusDriverIndex], t * DisplayFactorOf(*array));
    Locus_RecomputeChain(parents, count - 1, kParameterChainStart);
    const GObj* traced = parents[count - 1];
    defined = traced->defined != 0;
    point = PointPosition(traced);
    return defined;
  }
  if ((row != kPathLocusRow && row != kPathImageRow) || count <= kFirstRecomputedIndex) return false;
  GObj* path = parents[kPathIndex];
  const PathMethods* methods = PathMethodsOf(path);
  PointD at;
  if (!methods || !methods->pointAt || !methods->pointAt(path, t, at)) return false;
  SamplingScope sampling;
  Locus_PlaceDriver(parents[kPathLocusDriverIndex], at, true);
  Locus_RecomputeChain(parents, count - 1, kFirstRecomputedIndex);
  const GObj* traced = parents[count - 1];
  defined = traced->defined != 0;
  point = PointPosition(traced);
  return defined;
}

void Locus_RestoreChain(GObj* object, const DriverState& state) {
  GObj* driver = Locus_Driver(object);
  if (!driver) return;
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  SamplingScope sampling;
  Locus_RestoreDriver(driver, state);
  const bool parameter = object->constraint == kParameterLocusRow;
  Locus_RecomputeChain(parents, count - 1, parameter ? kParameterChainStart : kFirstRecomputedIndex);
}

// words[2] holds the defined flag in both layouts. A parameter uses values[0] and words[0]; a
// point uses both values and packs its bounds into words[0] and words[1].
void Locus_SaveCurveDriver(const GObj* object, CurveDriverState& state) {
  state = CurveDriverState{};
  const GObj* driver = Locus_Driver(object);
  if (!driver) return;
  const DriverState saved = Locus_SaveDriver(driver);
  if (Locus_IsParameterDriver(driver)) {
    state.values[0] = saved.value;
    state.words[0] = saved.valueValid;
    state.words[2] = saved.defined;
    return;
  }
  state.values[0] = saved.position.x;
  state.values[1] = saved.position.y;
  // The cast to uint16_t stops a negative left from sign-extending over the upper half. With left
  // -1 and top 3 the word becomes 0x0003FFFF.
  state.words[0] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(saved.bounds.left)) |
                                        (static_cast<uint32_t>(static_cast<uint16_t>(saved.bounds.top)) << 16));
  state.words[1] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(saved.bounds.right)) |
                                        (static_cast<uint32_t>(static_cast<uint16_t>(saved.bounds.bottom)) << 16));
  state.words[2] = saved.defined;
}

// The layout is chosen again from the driver's type, so the state must have been saved from the
// same object's driver.
void Locus_RestoreCurveDriver(const GObj* object, const CurveDriverState& state) {
  const GObj* driver = Locus_Driver(object);
  if (!driver) return;
  DriverState saved;
  if (Locus_IsParameterDriver(driver)) {
    saved.value = state.values[0];
    saved.valueValid = state.words[0];
    saved.defined = static_cast<int16_t>(state.words[2]);
    Locus_RestoreChain(const_cast<GObj*>(object), saved);
    return;
  }
  saved.position = {state.values[0], state.values[1]};
  // Narrowing to int16_t brings the signs back: 0x0003FFFF gives -1 from the low half and 3 from
  // the high half.
  const auto low = [](int32_t w) { return static_cast<int16_t>(static_cast<uint32_t>(w) & 0xffffu); };
  const auto high = [](int32_t w) { return static_cast<int16_t>(static_cast<uint32_t>(w) >> 16); };
  saved.bounds = {low(state.words[0]), high(state.words[0]), low(state.words[1]), high(state.words[1])};
  saved.defined = static_cast<int16_t>(state.words[2]);
  Locus_RestoreChain(const_cast<GObj*>(object), saved);
}

void SetPlotPointEvaluator(PlotPointEvaluator evaluator) { g_plotEvaluator = evaluator; }

}  // namespace vgp
