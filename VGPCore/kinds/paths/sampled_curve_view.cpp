// Walking the samples of sampled curves: their drawn pieces, parameters on them, and the crossings of two curves.

#include "VGPCore/kinds/paths/sampled_curve_view.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

namespace {

// Reads sampled curves through one installed reader and answers path questions from their samples:
// drawn pieces, points with directions, and crossings of two curves. The operations in
// kSampledCurveOps read a fresh view on each call, so they keep no curve data between calls. Piece
// visiting, interpolation and the two-curve walk share one rule: samples of state kSampleStraight
// are passed over, and a chord runs between the samples around them.
SampledCurveReader g_reader = nullptr;

bool IsClosed(const SampledCurveView& c) { return c.endType == kPathEndClosed; }

PointD PointOf(const PointLocusSample& s) { return {s.x, s.y}; }

// One curve's side of the walk over two curves: position i runs one sample
// past the end of a closed curve, whose first sample then lies one range
// further on.
struct Walker {
  // Held by reference, so the view must outlive the walker.
  const SampledCurveView& curve;
  int32_t i = 0;
  int32_t kept = -1;  // the kept previous sample, by position
  double span;

  explicit Walker(const SampledCurveView& c) : curve(c), span(c.end - c.start) {}

  // A closed curve with a single sample gets no extra position, since that sample would only join
  // itself.
  int32_t Length() const { return curve.count + (IsClosed(curve) && curve.count > 1 ? 1 : 0); }
  bool Done() const { return i >= Length(); }
  const PointLocusSample& At(int32_t position) const { return curve.samples[position % curve.count]; }
  // On a closed curve of 4 samples over the range 0 to 6 with the first at 0, position 4 reads
  // sample 0 again but gives 6, so parameters keep rising across the seam.
  double TAt(int32_t position) const { return At(position).t + (position >= curve.count ? span : 0.0); }
  bool Joined() const { return kept >= 0 && At(i).state == kSampleJoined; }
  void Advance() {
    // A passed-over sample does not become the chord's start, so the next joined sample connects
    // back across it.
    if (At(i).state != kSampleStraight) kept = i;
    ++i;
  }
  double NormalizedAlong(double s) const {
    // Needs a kept sample, so it is called only while Joined holds.
    const double t = TAt(kept) + s * (TAt(i) - TAt(kept));
    return SampledCurve_Normalize(curve, t);
  }
};

bool PointAtNormalized(const GObj* path, const SampledCurveView& view, double u, PointD& point) {
  if (!view.pointAt) return false;
  // On a closed curve 1.25 becomes 0.25 and -0.25 becomes 0.75; an open curve hands u on
  // unchanged.
  if (IsClosed(view)) u -= std::floor(u);
  return view.pointAt(path, view.start + u * (view.end - view.start), point);
}

bool Ops_PointAndDirection(const GObj* path, double u, PointD& point, PointD& direction) {
  SampledCurveView view;
  if (!ReadSampledCurve(path, view) || !PointAtNormalized(path, view, u, point)) return false;
  // The derivative step of the curve's parameter grows with the coordinates,
  // so that the difference of two points stays well above their rounding.
  static const double kEps = std::sqrt(DBL_EPSILON);
  // Adding u and taking it away again leaves the step that u + h really makes after rounding.
  double h = (u + kEps * std::max(std::fabs(point.x), std::fabs(point.y))) - u;
  // The step is 0 for a point at the origin, or when it is lost in rounding beside a large u; the
  // fixed step then avoids a division by zero.
  if (!(h > 0)) h = kEps;
  PointD other;
  if (!PointAtNormalized(path, view, u + h, other)) {
    // Where no point lies ahead, as at the end of an open curve, the step goes backwards. Dividing
    // by the negative h keeps the direction pointing toward rising u.
    h = -h;
    if (!PointAtNormalized(path, view, u + h, other)) {
      // The point itself is valid, so the call still succeeds, with a zero direction.
      direction = {};
      return true;
    }
  }
  direction = {(other.x - point.x) / h, (other.y - point.y) / h};
  return true;
}

void Ops_WalkSegments(const GObj* path, PolygonEdgeVisitor visitor, void* argument) {
  SampledCurveView view;
  if (ReadSampledCurve(path, view)) SampledCurve_VisitSegments(view, visitor, argument);
}

double Ops_PieceParameter(const GObj* path, int piece, double s) {
  SampledCurveView view;
  return ReadSampledCurve(path, view) ? SampledCurve_InterpolateParameter(view, piece, s) : 0.0;
}

void Ops_SaveDriver(const GObj* path, CurveDriverState& state) {
  SampledCurveView view;
  // Curves that move nothing when evaluated leave this slot null.
  if (ReadSampledCurve(path, view) && view.driver.save) view.driver.save(path, state);
}

void Ops_RestoreDriver(const GObj* path, const CurveDriverState& state) {
  SampledCurveView view;
  if (ReadSampledCurve(path, view) && view.driver.restore) view.driver.restore(path, state);
}

constexpr PathIntersectionOps kSampledCurveOps{
    {&Ops_SaveDriver, &Ops_RestoreDriver}, &Ops_PointAndDirection, nullptr, &Ops_WalkSegments, &Ops_PieceParameter};

}  // namespace

const PathIntersectionOps* SampledCurve_IntersectionOps() { return &kSampledCurveOps; }

void SetSampledCurveReader(SampledCurveReader reader) { g_reader = reader; }

bool ReadSampledCurve(const GObj* object, SampledCurveView& view) {
  // Demanding at least one sample lets later code take indices modulo the count. The view may
  // already be written to when this answers false.
  return object && g_reader && g_reader(object, view) && view.samples && view.count > 0;
}

double SampledCurve_Normalize(const SampledCurveView& curve, double t) {
  const double span = curve.end - curve.start;
  // An empty range gives 0 instead of dividing by zero.
  return span != 0 ? (t - curve.start) / span : 0.0;
}

void SampledCurve_VisitSegments(const SampledCurveView& curve, PolygonEdgeVisitor visitor, void* argument) {
  const PointLocusSample* s = curve.samples;
  int32_t kept = -1;
  for (int32_t i = 0; i < curve.count; ++i) {
    // If sample 0 is kept, sample 1 is kSampleStraight and sample 2 is joined, one piece runs from
    // 0 to 2 and carries index 0.
    if (s[i].state == kSampleJoined && kept >= 0) {
      visitor(argument, PointOf(s[kept]), SampledCurve_Normalize(curve, s[kept].t), PointOf(s[i]),
              SampledCurve_Normalize(curve, s[i].t), kept);
    }
    if (s[i].state != kSampleStraight) kept = i;
  }
  if (IsClosed(curve) && curve.count > 1 && s[0].state == kSampleJoined && kept >= 0) {
    visitor(argument, PointOf(s[kept]), SampledCurve_Normalize(curve, s[kept].t), PointOf(s[0]),
            SampledCurve_Normalize(curve, s[0].t + (curve.end - curve.start)), kept);
  }
}

double SampledCurve_InterpolateParameter(const SampledCurveView& curve, int32_t i, double s) {
  if (curve.count < 1) return 0;
  // The remainder of a negative index is negative, so the count is added before the second one: -1
  // with 5 samples gives 4.
  i = ((i % curve.count) + curve.count) % curve.count;
  int32_t next = i + 1;
  while (next < curve.count && curve.samples[next].state == kSampleStraight) ++next;
  double tNext;
  if (next < curve.count) {
    tNext = curve.samples[next].t;
  } else {
    // Past the last sample the piece runs to the first, one range further.
    tNext = curve.samples[0].t + (curve.end - curve.start);
  }
  const double ti = curve.samples[i].t;
  return SampledCurve_Normalize(curve, ti + s * (tNext - ti));
}

void SampledCurves_Intersect(const SampledCurveView& first, const SampledCurveView& second, IntersectionList& list) {
  if (!first.samples || !second.samples || first.count < 1 || second.count < 1) return;
  Walker a(first);
  Walker b(second);
  bool haveHit = false;
  PointD lastHit;
  while (!a.Done() && !b.Done()) {
    // A chord needs a joined sample on both sides. A side without one moves on while the other
    // waits with its chord, so each pass advances at least one walker.
    if (!a.Joined() || !b.Joined()) {
      const bool advanceA = !a.Joined();
      const bool advanceB = !b.Joined();
      if (advanceA) a.Advance();
      if (advanceB) b.Advance();
      continue;
    }
    const LineRecord chordA = MakeLineRecord(PointOf(a.At(a.kept)), PointOf(a.At(a.i)));
    const LineRecord chordB = MakeLineRecord(PointOf(b.At(b.kept)), PointOf(b.At(b.i)));
    PointD p;
    ParameterPair pair;
    // A crossing exactly at a shared sample is found by both chords that meet there; comparing
    // with the last hit drops the repeat.
    if (IntersectLines(chordA, kLineTypeSegment, chordB, kLineTypeSegment, &p, &pair) &&
        !(haveHit && p.x == lastHit.x && p.y == lastHit.y)) {
      // A full list takes no more entries, yet the walk goes on to its end.
      if (list.count < kIntersectionCapacity) {
        list.entries[list.count++] = {a.NormalizedAlong(pair.first), b.NormalizedAlong(pair.second), p.x, p.y};
      }
      haveHit = true;
      lastHit = p;
    }
    const double ta = a.TAt(a.i);
    const double tb = b.TAt(b.i);
    // The chord that ends first moves on, and both move on a tie. With ends at 0.4 and 0.5 only
    // the first curve advances, and its next chord meets the same chord of the second.
    if (ta <= tb) a.Advance();
    if (tb <= ta) b.Advance();
  }
}

}  // namespace vgp
