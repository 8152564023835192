// The path class of sampled curves: points on loci and plots, their nearest parameters, lengths and samples.
//
// The stored samples only say where to look; every point handed out is
// evaluated exactly at its parameter, and a locus's driver is put back (with
// its chain) after each question, so that asking a locus anything never
// moves an object of the sketch.

#include "VGPCore/kinds/loci/locus_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_solver.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/sampled_curve_view.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_parameter_stream.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp {

namespace {

// Points evaluated under one guard before the driver is put back and the callbacks run.
constexpr int kSampleBlock = 64;
// Bounds both the recursion and the halving steps of the nearest search, and so the number of
// exact evaluations.
constexpr int kRefineDepth = 17;
// Counts the first draw too, so at most 30 further draws follow it.
constexpr int kRandomTries = 31;
// Lies inside the int16_t range, so a clamped coordinate can be rounded and narrowed without
// overflow.
constexpr double kSketchLimit = 30000.0;

// Keeps the driver of a locus where it was for as long as it lives.
class DriverGuard {
 public:
  // An object without a driver gives a null here, and the guard then does nothing.
  explicit DriverGuard(const GObj* object) : object_(const_cast<GObj*>(object)), driver_(Locus_Driver(object)) {
    if (driver_) saved_ = Locus_SaveDriver(driver_);
  }
  ~DriverGuard() {
    // Restores the chain and not just the driver, because evaluations moved the dependents as
    // well.
    if (driver_) Locus_RestoreChain(object_, saved_);
  }
  DriverGuard(const DriverGuard&) = delete;
  DriverGuard& operator=(const DriverGuard&) = delete;

 private:
  GObj* object_;
  GObj* driver_;
  DriverState saved_;
};

const PointArrayObject* Array(const GObj* path) { return PointArrayOf(path); }

bool IsClosed(const PointArrayObject& array) { return array.endType == kPathEndClosed; }

double ToT(const PointArrayObject& array, double u) {
  return array.rangeStart + u * (array.rangeEnd - array.rangeStart);
}

double ToU(const PointArrayObject& array, double t) {
  const double span = array.rangeEnd - array.rangeStart;
  // An empty range maps every t to 0 rather than dividing by zero.
  return span == 0 ? 0 : (t - array.rangeStart) / span;
}

// Takes 1.25 to 0.25 and -0.25 to 0.75; 1 becomes 0, the same place on a closed curve.
double Wrap(double u) { return u - std::floor(u); }

// The point at t without putting anything back: callers hold a DriverGuard.
bool EvaluateAt(const GObj* path, double t, PointD& point) {
  bool defined = false;
  PointArray_EvaluateAt(const_cast<GObj*>(path), t, point, defined);
  return defined;
}

const PointLocusSample* SampleAt(const PointArrayObject& array, size_t i) {
  // Steps by the array's own stride, not by the size of the sample type.
  return reinterpret_cast<const PointLocusSample*>(array.samples + i * array.stride);
}

// Arrays whose samples are not points count as empty, so nearest and length questions find nothing
// in them.
size_t SampleCount(const PointArrayObject& array) {
  return array.samples && array.sampledKind == kPointKind ? static_cast<size_t>(array.sampleCount) : 0;
}

// The state describes the link from the preceding sample to this one, so a segment is judged by
// its later end.
bool Joined(const PointLocusSample& s) { return s.state == kSampleJoined || s.state == kSampleStraight; }

struct NearestSearch {
  const GObj* path;
  const PointArrayObject* array;
  PointD query;
  PointD best;
  double bestT = 0;
  // Infinity lets the first candidate win whatever its distance.
  double bestDistance2 = std::numeric_limits<double>::infinity();

  bool KeepNearer(PointD p, double t) {
    const double d = SquaredDistance(p, query);
    // Written as a negation so that a NaN distance is refused too; a tie keeps the earlier
    // candidate.
    if (!(d < bestDistance2)) return false;
    best = p;
    bestT = t;
    bestDistance2 = d;
    return true;
  }
  double Normalize(double t) const {
    // Brings a parameter past the seam back by one turn: on a range of 0 to 10, 10.5 becomes 0.5.
    if (IsClosed(*array) && t >= array->rangeEnd) t -= array->rangeEnd - array->rangeStart;
    return t;
  }
};

// Tells the caller where the query's foot on the chord fell: before its start, beyond its end,
// nowhere useful, or inside with a nearer point found.
enum class Refined { kBefore, kAfter, kStop, kRefined };

// Projects the query onto the chord from a to b, evaluates the curve at the matching share of the
// span and repeats on both parts. For a = (0, 0), b = (4, 0) and query (1, 3), f is 0.25; with tA
// = 5 and span 2 the curve is evaluated at 5.5. The best point gathers in the search state, while
// the return value only steers the caller.
Refined Refine(NearestSearch& s, int depth, PointD a, double tA, PointD b, double span) {
  // Equal ends would make the division below 0 / 0.
  if (!(span > 0) || (a.x == b.x && a.y == b.y)) return Refined::kStop;
  const PointD ab{b.x - a.x, b.y - a.y};
  const double f = ((s.query.x - a.x) * ab.x + (s.query.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y);
  if (f < 0) return Refined::kBefore;
  if (f > 1) return Refined::kAfter;
  if (f == 0 || f == 1) return Refined::kStop;
  const double tM = s.Normalize(tA + f * span);
  PointD m;
  // A branch ends as soon as the curve is undefined there or brings no gain.
  if (!EvaluateAt(s.path, tM, m) || !s.KeepNearer(m, tM)) return Refined::kStop;
  if (depth >= kRefineDepth) return Refined::kRefined;
  double d1 = f * span;
  double d2 = span - d1;
  const Refined left = Refine(s, depth + 1, a, tA, m, d1);
  const Refined right = Refine(s, depth + 1, m, tM, b, d2);
  // The left part points beyond M and the right part before it, so neither chord leads away from
  // M.
  if (left != Refined::kAfter || right != Refined::kBefore) return Refined::kRefined;
  // The nearest place is at M itself: close in on it from both sides.
  for (int step = depth; step < kRefineDepth; ++step) {
    d1 /= 2;
    d2 /= 2;
    const double tL = tM - d1;
    const double tR = tM + d2;
    // Once halving no longer changes the parameter in double precision, further steps would repeat
    // M.
    if (!(tL < tM) || !(tR > tM)) return Refined::kStop;
    PointD l;
    PointD r;
    if (!EvaluateAt(s.path, s.Normalize(tL), l) || !EvaluateAt(s.path, s.Normalize(tR), r)) return Refined::kStop;
    s.KeepNearer(l, s.Normalize(tL));
    s.KeepNearer(r, s.Normalize(tR));
  }
  return Refined::kRefined;
}

// Picks the nearest stored sample, then refines by exact evaluation only in the segments on either
// side of it. The parameter is kept as t during the search and turned into u at the end.
PathNearest Nearest(const GObj* path, PointD query) {
  PathNearest out;
  const PointArrayObject* array = Array(path);
  if (!array) return out;
  const size_t count = SampleCount(*array);
  NearestSearch s{path, array, query, {}};
  size_t nearest = count;
  double nearestDistance2 = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < count; ++i) {
    const PointLocusSample& sample = *SampleAt(*array, i);
    if (sample.state == kSampleUndefined) continue;
    const double d = SquaredDistance({sample.x, sample.y}, query);
    if (d < nearestDistance2) {
      nearestDistance2 = d;
      nearest = i;
    }
  }
  // No defined sample: the default result goes back and the driver is not touched.
  if (nearest == count) return out;
  const PointLocusSample& at = *SampleAt(*array, nearest);
  // Seeds the search, so the answer is no farther away than the nearest stored sample.
  s.KeepNearer({at.x, at.y}, at.t);
  {
    // Declared before the sampling scope, so it is destroyed after it: the chain is restored once
    // the depth has dropped again.
    DriverGuard guard(path);
    SamplingScope sampling;
    auto refineBetween = [&](const PointLocusSample& from, double fromT, const PointLocusSample& to, double toT) {
      const double span = toT - fromT;
      PointD middle;
      const double tMiddle = s.Normalize(fromT + span / 2);
      // An undefined middle gives up this segment; the best point found so far stays.
      if (!EvaluateAt(path, tMiddle, middle)) return;
      s.KeepNearer(middle, tMiddle);
      Refine(s, 0, {from.x, from.y}, fromT, middle, span / 2);
      Refine(s, 0, middle, tMiddle, {to.x, to.y}, span / 2);
    };
    if (Joined(at) && (nearest > 0 || IsClosed(*array))) {
      const PointLocusSample& before = *SampleAt(*array, nearest > 0 ? nearest - 1 : count - 1);
      // Across the seam the last sample is moved back one turn so the span stays positive: on 0 to
      // 10, a last sample at 9.5 counts as -0.5 before a first one at 0.
      const double beforeT = nearest > 0 ? before.t : before.t - (array->rangeEnd - array->rangeStart);
      refineBetween(before, beforeT, at, at.t);
    }
    const bool hasNext = nearest + 1 < count || IsClosed(*array);
    if (hasNext && count > 1) {
      const PointLocusSample& after = *SampleAt(*array, nearest + 1 < count ? nearest + 1 : 0);
      // The mirror case: after the last sample, the first one counts one turn later, 0 as 10.
      const double afterT = nearest + 1 < count ? after.t : after.t + (array->rangeEnd - array->rangeStart);
      // Here the later sample holds the link, so its state is asked and not that of the nearest
      // one.
      if (Joined(after)) refineBetween(at, at.t, after, afterT);
    }
  }
  out.point = s.best;
  out.t = ToU(*array, s.bestT);
  out.block = MakeSingleParameterBlock(out.t);
  return out;
}

bool PointAtU(const GObj* path, double u, PointD& point) {
  const PointArrayObject* array = Array(path);
  if (!array) return false;
  // Only closed curves wrap; on an open one a u outside 0 to 1 is evaluated beyond the stored
  // range.
  if (IsClosed(*array)) u = Wrap(u);
  DriverGuard guard(path);
  return EvaluateAt(path, ToT(*array, u), point);
}

void PlacePoint(const GObj* path, GObj* point) {
  ParameterBlock block;
  ReadParameterBlock(point, block);
  // Starts from the present position, which remains when the path is no point array.
  PointD p = PointPosition(point);
  const bool valid = PointAtU(path, ParameterBlock_Double(block, 0), p);
  if (PointObject* record = AsPoint(point)) {
    record->x = p.x;
    record->y = p.y;
  }
  point->defined = valid ? 1 : 0;
}

RandomPathPoint RandomPoint(const GObj* path, bool constrained, const Rect16* rect, bool) {
  RandomPathPoint out;
  out.t = Random_NextFraction();
  if (path->defined) {
    // Without an overlap of bounds and rectangle no redraw could land inside, so the first draw
    // stands.
    const bool search = constrained && rect && !RectIsEmpty(*rect) && RectsOverlap(*rect, path->bounds);
    PointD p;
    bool defined = PointAtU(path, out.t, p);
    // Ends with the latest draw even when none fell in the rectangle; the caller gets a usable
    // parameter, not a failure.
    for (int tries = 1; search && tries < kRandomTries; ++tries) {
      if (defined) {
        const SketchPoint at{static_cast<int16_t>(std::lround(std::clamp(p.x, -kSketchLimit, kSketchLimit))),
                             static_cast<int16_t>(std::lround(std::clamp(p.y, -kSketchLimit, kSketchLimit)))};
        if (Rect16_ContainsPoint(*rect, at)) break;
      }
      out.t = Random_NextFraction();
      defined = PointAtU(path, out.t, p);
    }
    out.point = p;
  }
  // Filled for an undefined path too, so the parameter is there once the path becomes defined.
  out.block = MakeSingleParameterBlock(out.t);
  return out;
}

PathInterval UnitRange(const GObj*, const Rect16*) { return {0, 1}; }

void RangeOrRandom(const GObj* path, double* t, PathInterval* range) {
  // The visible rectangle serves as the constraint, so a replacement parameter tends to fall on
  // screen.
  const Rect16 visible = CurrentVisibleRect();
  PathDefault_RangeOrRandom(PathInterval{0, 1}, t, range, [&] { return RandomPoint(path, true, &visible, false).t; });
}

// Ignores the interval argument and spreads the samples over the whole curve.
void Sample(const GObj* path, int count, const PathInterval*, PathSampleCallback callback, void* user) {
  const PointArrayObject* array = Array(path);
  if (!array || count <= 0) return;
  const bool closed = IsClosed(*array);
  // A closed curve leaves out u = 1, which repeats u = 0: four samples lie at 0, 0.25, 0.5 and
  // 0.75. An open one includes both ends, five samples giving 0 to 1 in quarters. The maximum
  // avoids dividing by zero for a single sample.
  const double divisor = closed ? count : std::max(count - 1, 1);
  PointD points[kSampleBlock];
  bool defined[kSampleBlock];
  double us[kSampleBlock];
  for (int first = 0; first < count; first += kSampleBlock) {
    const int n = std::min(kSampleBlock, count - first);
    {
      // Ends before the callbacks, which therefore find the driver and its chain in their own
      // places.
      DriverGuard guard(path);
      SamplingScope sampling;
      for (int k = 0; k < n; ++k) {
        const int index = first + k;
        // Sets the end to exactly 1 instead of trusting the division; a single open sample also
        // lands there.
        us[k] = !closed && index == count - 1 ? 1.0 : index / divisor;
        defined[k] = EvaluateAt(path, ToT(*array, us[k]), points[k]);
      }
    }
    for (int k = 0; k < n; ++k) callback(user, us[k], points[k], defined[k] ? 1 : 0);
  }
}

int32_t EndType(const GObj* path) {
  const PointArrayObject* array = Array(path);
  return array && IsClosed(*array) ? kPathEndClosed : kPathEndSegment;
}

struct Measured {
  // Together the two fields make up the length of all joined segments, so either stretch of a
  // closed curve comes from one pass.
  double inside = 0;
  double outside = 0;
};

Measured MeasureBetween(const PointArrayObject& array, double u1, double u2) {
  Measured m;
  const bool descending = u1 > u2;
  const double t1 = ToT(array, descending ? u2 : u1);
  const double t2 = ToT(array, descending ? u1 : u2);
  // Sorted again after the mapping, since a range that runs downwards reverses the order.
  const double low = std::min(t1, t2);
  const double high = std::max(t1, t2);
  const size_t count = SampleCount(array);
  for (size_t i = 0; i < count; ++i) {
    const PointLocusSample& s = *SampleAt(array, i);
    // Each segment belongs to its later sample. Sample 0 has one only on a closed curve, the link
    // from the last sample.
    if (!Joined(s) || (i == 0 && !IsClosed(array))) continue;
    const PointLocusSample& p = *SampleAt(array, i == 0 ? count - 1 : i - 1);
    const double length = std::sqrt(SquaredDistance({p.x, p.y}, {s.x, s.y}));
    const double segmentLow = std::min(p.t, s.t);
    const double segmentHigh = std::max(p.t, s.t);
    // Splits a segment holding the whole range by parameter: length 10 over t = 2 to 4 with a
    // range of 2.5 to 3 gives 2.5 inside and 7.5 outside. The seam segment is left out because its
    // end parameters span almost the full turn.
    if (low >= segmentLow && high <= segmentHigh && segmentHigh > segmentLow && i != 0) {
      // The whole range lies within this one segment.
      m.inside += length * (high - low) / (segmentHigh - segmentLow);
      m.outside += length - length * (high - low) / (segmentHigh - segmentLow);
      continue;
    }
    // Other segments count whole, by their later end. With samples at 0, 1, 2 and 3 and a range of
    // 0.5 to 2.5, the segments ending at 1 and 2 are inside and the one ending at 3 is outside.
    if (s.t >= low && s.t <= high) {
      m.inside += length;
    } else {
      m.outside += length;
    }
  }
  // For descending parameters the wanted stretch is the rest: from 0.8 to 0.2 means through the
  // seam, the part outside 0.2 to 0.8.
  if (descending) std::swap(m.inside, m.outside);
  return m;
}

double LengthBetween(const GObj* path, double u1, double u2) {
  const PointArrayObject* array = Array(path);
  return array ? MeasureBetween(*array, u1, u2).inside : 0;
}

PathDistance IntervalBetween(const GObj* path, double a, double b) {
  PathDistance out;
  out.domain = {0, 1};
  const PointArrayObject* array = Array(path);
  if (!array) return out;
  if (IsClosed(*array)) {
    // Measures both ways round and keeps the shorter. From 0.9 up to 0.1 the way crosses the seam,
    // which is the part outside 0.1 to 0.9.
    const double forward = a <= b ? MeasureBetween(*array, a, b).inside : MeasureBetween(*array, b, a).outside;
    const double backward = a <= b ? MeasureBetween(*array, a, b).outside : MeasureBetween(*array, b, a).inside;
    out.length = std::min(forward, backward);
    // Two equally long ways count as descending.
    out.ascending = forward < backward;
    return out;
  }
  out.ascending = b > a;
  out.length = MeasureBetween(*array, std::min(a, b), std::max(a, b)).inside;
  return out;
}

ParameterBlock Encode(const GObj*, double u) { return MakeSingleParameterBlock(u); }

double NearestNormalized(const GObj* path, PointD p, PointD& onPath) {
  const PathNearest nearest = Nearest(path, p);
  onPath = nearest.point;
  return nearest.t;
}

NormalizedPoint PointAtNormalized(const GObj* path, const double* u) {
  NormalizedPoint out;
  // A null parameter asks for no place on the curve and gets the fixed pair (0, 1).
  if (!u) {
    out.point = {0, 1};
    return out;
  }
  const PointArrayObject* array = Array(path);
  if (!array) {
    out.status = kNormalizedInvalid;
    return out;
  }
  double at = *u;
  // Wrapped before the domain test, so finite values on a closed curve are not turned away as out
  // of domain.
  if (IsClosed(*array)) at = Wrap(at);
  if (at < 0 || at > 1) {
    out.status = kNormalizedOutOfDomain;
    return out;
  }
  out.status = PointAtU(path, at, out.point) ? kNormalizedDone : kNormalizedInvalid;
  return out;
}

// The crossings walk the samples through the sampled-curve view, whose
// reader also brings the saving of a locus's driver around evaluations.
const PathIntersectionOps* Ops(const GObj*) { return SampledCurve_IntersectionOps(); }

// clang-format off
constexpr PathMethods kLocusPathMethods{
    2, &PointAtU, &PlacePoint, &RandomPoint, &Nearest,
    &UnitRange, &RangeOrRandom, &Sample,
    &PathParameter_TransferDoubles, &EndType, &LengthBetween, &Encode,
    &IntervalBetween, &NearestNormalized,
    &PointAtNormalized, &Ops};
// clang-format on

}  // namespace

// Hands out one constant table shared by all sampled curves; the caller has nothing to free.
const PathMethods* LocusPathMethods() { return &kLocusPathMethods; }

}  // namespace vgp
