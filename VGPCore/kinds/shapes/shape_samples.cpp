// Packing shape samples from a template and the hit and rectangle tests over sample arrays.

#include "VGPCore/kinds/shapes/shape_samples.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VGPCore/kinds/shapes/hit_tests.h"

namespace vgp {

namespace {

// Stays below 32767, the largest 16-bit value, so that an accepted coordinate still fits a sketch
// coordinate after rounding.
constexpr double kSampleCoordinateLimit = 30000;
// An arc whose pseudo-angle sweep is at most this, with coinciding screen
// ends, is too short to draw.
constexpr double kShortestArcSweep = 0.1;
// The int32 flag in front of the vertices; the size computed by ShapeKind_DescribeSample counts on
// the same 4 bytes.
constexpr int32_t kPolygonSampleHead = 4;

// Copies the sample out instead of casting the pointer, because a sample may lie unaligned: with a
// colour word after each locus point the stride is 36, so every second one misses an 8-byte
// boundary.
template <class T>
T Load(const uint8_t* sample) {
  T value;
  std::memcpy(&value, sample, sizeof value);
  return value;
}

SketchPoint Rounded(double x, double y) { return {RoundToSketch(x), RoundToSketch(y)}; }
SketchPoint Rounded(PointD p) { return Rounded(p.x, p.y); }

int32_t CeilWidth(double width) { return static_cast<int32_t>(std::ceil(width)); }

bool InSquare(SketchPoint q, SketchPoint centre, int32_t half) {
  return std::abs(q.x - centre.x) <= half && std::abs(q.y - centre.y) <= half;
}

bool InGrownBox(SketchPoint q, const Rect16& box, int32_t grow) {
  return q.x >= box.left - grow && q.x <= box.right + grow && q.y >= box.top - grow && q.y <= box.bottom + grow;
}

// Differences of 16-bit coordinates reach 65535, whose square no longer fits 32 bits, hence the
// 64-bit sum.
int64_t SquaredDistance(SketchPoint a, SketchPoint b) {
  const int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Position and definedness of a point sample of either layout.
bool PointSampleAt(const uint8_t* sample, bool locus, SketchPoint& position) {
  // The layouts differ in their flag: any state but 0 counts as a position for a locus, only the
  // value 1 for an iterated image. Callers must look at the result before they use the position.
  if (locus) {
    const auto s = Load<PointLocusSample>(sample);
    position = Rounded(s.x, s.y);
    return s.state != kSampleUndefined;
  }
  const auto s = Load<PointIterationSample>(sample);
  position = Rounded(s.x, s.y);
  return s.defined == 1;
}

// Walks the states of locus samples: visit(segment start, segment end) for
// every joined piece that moves, visit(p, p) for a sample that starts a piece.
template <class Visit>
bool WalkConnected(const SampleWalk& samples, Visit&& visit) {
  // The point reached so far lives outside the step and carries over from sample to sample, so the
  // samples must come in curve order. The third argument of visit is true for a lone start and
  // false for a joined piece; a true answer ends the walk.
  bool hasPrevious = false;
  SketchPoint previous;
  // A closed walk comes back to its first sample at the end. On a straight
  // run there it would be skipped with nothing after it: the run goes on to
  // the first sample after it that is not on the run, where the curve began.
  const uint8_t* first = nullptr;
  bool hasOnward = false;
  PointLocusSample onward{};
  return AnySample(samples, [&](const uint8_t* sample) {
    auto s = Load<PointLocusSample>(sample);
    if (!first) {
      first = sample;
    } else if (sample == first) {
      if (s.state == kSampleStraight) {
        // With states 3, 3, 2 (B), 2 (C) and the first sample again, B at first only sets the
        // previous point, C draws B to C, and the return is replaced by B and draws C to B. If the
        // onward sample is not a joined one, the run ends at the first sample's own position.
        s = hasOnward && onward.state == kSampleJoined ? onward : PointLocusSample{s.x, s.y, s.t, kSampleJoined};
      }
    } else if (!hasOnward && s.state != kSampleStraight) {
      onward = s;
      hasOnward = true;
    }
    switch (s.state) {
      case kSampleDefined: {
        const SketchPoint p = Rounded(s.x, s.y);
        previous = p;
        hasPrevious = true;
        return visit(p, p, true);
      }
      case kSampleJoined: {
        const SketchPoint p = Rounded(s.x, s.y);
        // A joined sample that rounds to the same sketch point, or has no previous point after a
        // gap, draws nothing but still becomes the start of the next piece.
        const bool moved = hasPrevious && !(p == previous);
        const SketchPoint from = previous;
        previous = p;
        hasPrevious = true;
        return moved && visit(from, p, false);
      }
      // The previous point stays, so states 1 at (0,0), 3, 3 and 2 at (10,0) give a single segment
      // from (0,0) to (10,0).
      case kSampleStraight:
        return false;
      default:
        hasPrevious = false;
        return false;
    }
  });
}

}  // namespace

void PointShape_PackIteration(PointD p, bool defined, PointIterationSample& sample) {
  sample.defined = defined ? 1 : 0;
  if (!defined) return;
  sample.x = p.x;
  sample.y = p.y;
}

// Writes only states 0 and 1, never the joined or straight ones. The parameter t is stored before
// the checks, so an undefined sample has it too.
void PointShape_PackLocus(PointD p, bool defined, double t, PointLocusSample& sample) {
  sample.t = t;
  sample.state = defined ? kSampleDefined : kSampleUndefined;
  if (!defined) return;
  // A NaN passes no comparison, so finiteness is tested first, as for plots.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) >= kSampleCoordinateLimit ||
      std::fabs(p.y) >= kSampleCoordinateLimit) {
    sample.state = kSampleUndefined;
    return;
  }
  sample.x = p.x;
  sample.y = p.y;
}

// Both screen ends are stored for every line type, since the hit and rectangle tests read only
// those; the type decides just the double coordinates.
void StraightShape_Pack(const LineRecord& line, LineType type, const StraightScreen& screen, bool defined,
                        StraightSample& sample) {
  sample.defined = defined ? 1 : 0;
  if (!defined) return;
  sample.screenStart = screen.start;
  sample.screenEnd = screen.end;
  const PointD start{static_cast<double>(screen.start.x), static_cast<double>(screen.start.y)};
  const PointD end{static_cast<double>(screen.end.x), static_cast<double>(screen.end.y)};
  switch (type) {
    case kLineTypeSegment:
      sample.first = line.p0;
      sample.second = line.p1;
      break;
    case kLineTypeRay:
      sample.first = line.p0;
      sample.second = end;
      break;
    default:
      sample.first = start;
      sample.second = end;
      break;
  }
}

void CircleShape_Pack(PointD centre, double radius, const Rect16& bounds, bool defined, CircleSample& sample) {
  sample.centre = centre;
  sample.radius = radius;
  sample.bounds = bounds;
  sample.defined = defined ? 1 : 0;
}

// The sample must have room for the flag and all of the given vertices. An undefined polygon
// writes the flag alone, so its vertex bytes must not be read.
void PolygonShape_Pack(std::span<const SketchPoint> screen, bool defined, uint8_t* sample) {
  const int32_t flag = defined ? 1 : 0;
  std::memcpy(sample, &flag, sizeof flag);
  if (defined) std::memcpy(sample + kPolygonSampleHead, screen.data(), screen.size_bytes());
}

// Clears the sample first, so an arc stored undefined has zeros in all but its bounds and
// orientation.
void ArcShape_Pack(const ArcGeometry& arc, ArcSample& sample) {
  sample = ArcSample{};
  sample.bounds = arc.bounds;
  sample.orientation = static_cast<int8_t>(arc.orientation);
  bool visible = arc.defined;
  // Orientation 0 marks a straight arc, which has no sweep to judge: coinciding screen ends alone
  // hide it.
  if (arc.orientation == 0) {
    visible = visible && !(arc.screenStart == arc.screenEnd);
  } else {
    // Both conditions are needed: a nearly full arc also has coinciding ends, but its large sweep
    // keeps it visible.
    visible = visible &&
              !(arc.endPseudoAngle - arc.startPseudoAngle <= kShortestArcSweep && arc.screenStart == arc.screenEnd);
  }
  sample.defined = visible ? 1 : 0;
  if (!visible) return;
  sample.centre = arc.centre;
  sample.radius = arc.radius;
  sample.startAngle = arc.startAngle;
  sample.endAngle = arc.endAngle;
  // A straight arc is complete here, its two points being in centre and (radius, startAngle); the
  // circle fields stay zero.
  if (arc.orientation == 0) return;
  sample.screenCentre = arc.screenCentre;
  sample.screenRadius = arc.screenRadius;
  sample.startPseudoAngle = arc.startPseudoAngle;
  sample.endPseudoAngle = arc.endPseudoAngle;
  sample.startPoint = arc.startPoint;
  sample.endPoint = arc.endPoint;
}

// A radius of 1.5 gives a half size of 2 + 1 = 3, a square of 7 by 7 sketch units around the
// rounded point.
bool PointShape_HitTestDiscrete(const SampleWalk& samples, SketchPoint q, double pointRadius, bool locus) {
  const int32_t half = CeilWidth(pointRadius) + 1;
  return AnySample(samples, [&](const uint8_t* sample) {
    SketchPoint p;
    return PointSampleAt(sample, locus, p) && InSquare(q, p, half);
  });
}

// Only the rounded position counts; the size of the drawn point does not widen the test.
bool PointShape_IntersectsRectDiscrete(const SampleWalk& samples, const Rect16& rect, bool locus) {
  return AnySample(samples, [&](const uint8_t* sample) {
    SketchPoint p;
    return PointSampleAt(sample, locus, p) && Rect16_ContainsPoint(rect, p);
  });
}

// The tolerance applies to joined pieces only; the squares of lone samples have their margin in
// the added 1.
bool PointShape_HitConnected(const SampleWalk& samples, SketchPoint q, double halfSize, double lineWidth,
                             int32_t tolerance) {
  const int32_t half = CeilWidth(halfSize) + 1;
  const int32_t width = CeilWidth(lineWidth);
  return WalkConnected(samples, [&](SketchPoint from, SketchPoint to, bool single) {
    return single ? InSquare(q, to, half) : IsPointNearSegment16(width, from, to, q, tolerance);
  });
}

bool PointShape_RectConnected(const SampleWalk& samples, const Rect16& rect) {
  return WalkConnected(samples, [&](SketchPoint from, SketchPoint to, bool single) {
    return single ? Rect16_ContainsPoint(rect, to) : SegmentHitsRect(rect, from, to);
  });
}

bool StraightShape_HitTest(const SampleWalk& samples, SketchPoint q, double lineWidth, int32_t tolerance) {
  const int32_t width = CeilWidth(lineWidth);
  return AnySample(samples, [&](const uint8_t* sample) {
    const auto s = Load<StraightSample>(sample);
    return s.defined && IsPointNearSegment16(width, s.screenEnd, s.screenStart, q, tolerance);
  });
}

// Tests the bare segment, without line width or tolerance, unlike the hit test.
bool StraightShape_IntersectsRect(const SampleWalk& samples, const Rect16& rect) {
  return AnySample(samples, [&](const uint8_t* sample) {
    const auto s = Load<StraightSample>(sample);
    return s.defined && SegmentHitsRect(rect, s.screenStart, s.screenEnd);
  });
}

bool CircleShape_HitTest(const SampleWalk& samples, SketchPoint q, double lineWidth, bool interiors,
                         int32_t tolerance) {
  const int32_t width = interiors ? 1 : CeilWidth(lineWidth);
  // Half the width, rounded up, is added to the tolerance: width 3 and tolerance 2 give a = 2 + 2
  // = 4.
  const int32_t a = tolerance + (width + 1) / 2;
  return AnySample(samples, [&](const uint8_t* sample) {
    const auto s = Load<CircleSample>(sample);
    if (!s.defined || !InGrownBox(q, s.bounds, a)) return false;
    // Centre and radius come from the screen bounds, not from the double fields: left 10 and right
    // 30 give centre 20 and radius 10. With a = 4 an outline is then hit for squared distances
    // between 36 and 196, both excluded.
    const SketchPoint centre{static_cast<int16_t>((s.bounds.left + s.bounds.right) / 2),
                             static_cast<int16_t>((s.bounds.top + s.bounds.bottom) / 2)};
    const int64_t radius = s.bounds.right - centre.x;
    const int64_t d2 = SquaredDistance(q, centre);
    if (d2 >= (radius + a) * (radius + a)) return false;
    return interiors || d2 > (radius - a) * (radius - a);
  });
}

// The vertex count must be the one the samples were packed with, as the samples do not store it.
// One buffer is sized up front and reused for each sample.
bool PolygonShape_HitTest(const SampleWalk& samples, SketchPoint q, size_t vertexCount) {
  std::vector<SketchPoint> vertices(vertexCount);
  return AnySample(samples, [&](const uint8_t* sample) {
    if (Load<int32_t>(sample) == 0) return false;
    std::memcpy(vertices.data(), sample + kPolygonSampleHead, vertexCount * sizeof(SketchPoint));
    return PointInPolygon(q, vertices.data(), vertexCount);
  });
}

// The cheap box test comes first; then a straight arc is tested as a segment, and the others by
// distance from the screen centre and by chord or direction, depending on the kind.
bool ArcShape_HitTest(const SampleWalk& samples, SketchPoint q, int32_t width, ArcOutlineKind kind, int32_t tolerance) {
  const int32_t a = tolerance + (width + 1) / 2;
  const PointD click{static_cast<double>(q.x), static_cast<double>(q.y)};
  return AnySample(samples, [&](const uint8_t* sample) {
    const auto s = Load<ArcSample>(sample);
    if (!s.defined || !InGrownBox(q, s.bounds, a)) return false;
    if (s.orientation == 0) {
      // For a straight arc these fields are its two end points, not a centre, radius and angle.
      return IsPointNearSegment16(width, Rounded(s.centre), Rounded(s.radius, s.startAngle), q, tolerance);
    }
    const int64_t d2 = SquaredDistance(q, s.screenCentre);
    const int64_t r = s.screenRadius;
    if (d2 >= (r + a) * (r + a)) return false;
    // Only a plain arc has an inner limit; the filled kinds accept points right up to the centre
    // at this step.
    if (kind == ArcOutlineKind::kArc && d2 <= (r - a) * (r - a)) return false;
    if (kind == ArcOutlineKind::kCircularSegment) {
      const SketchPoint start = Rounded(s.startPoint), end = Rounded(s.endPoint);
      // The sign tells the side of the chord. With start (10,0) and end (0,10), the point (8,8)
      // gives 60 and is hit, (2,2) gives -60 and is not; a point on the chord gives 0 and is not
      // hit either. This replaces the direction test below.
      const int64_t cross = int64_t{start.x - end.x} * (q.y - end.y) - int64_t{start.y - end.y} * (q.x - end.x);
      return cross > 0;
    }
    const PointD centre{static_cast<double>(s.screenCentre.x), static_cast<double>(s.screenCentre.y)};
    // Within the distance limits, the direction from the screen centre to the click must still lie
    // in the sweep of the arc.
    return Arc_ContainsDirection(s.startPseudoAngle, s.endPseudoAngle, click, centre);
  });
}

}  // namespace vgp
