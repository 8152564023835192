// Intersection points are recomputed for every intersection object on every
// drag step, and once per sample of every locus that passes through one, so
// their throughput bounds how smoothly such constructions follow the mouse.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "VGPCore/kinds/points/intersection_geometry.h"

namespace {

using vgp::CircleLike;
using vgp::LineRecord;
using vgp::PointD;

// Lines and circles spread over a sketch, most of them meeting.
std::vector<LineRecord> Lines(int n) {
  std::vector<LineRecord> lines;
  for (int i = 0; i < n; ++i) {
    const double a = i * 0.731;
    // The first point lies 40 from the origin and the second swings out to about 300. The angles
    // come from fixed steps, not random numbers, so every run measures the same lines.
    lines.push_back(vgp::MakeLineRecord({std::cos(a) * 40, std::sin(a) * 40},
                                        {std::cos(a + 2.1) * 300 + 7, std::sin(a * 1.3) * 300}));
  }
  return lines;
}

std::vector<CircleLike> Circles(int n) {
  std::vector<CircleLike> circles;
  for (int i = 0; i < n; ++i) {
    const double a = i * 0.417;
    // The radius stays between 20 and 140, so it is never zero or negative, and the centres stay
    // within 120 by 90 of the origin, which makes the circles overlap often.
    circles.push_back({{std::cos(a) * 120, std::sin(a) * 90}, 80 + 60 * std::sin(a * 2.3)});
  }
  return circles;
}

void BM_IntersectLineCircle(benchmark::State& state) {
  const std::vector<LineRecord> lines = Lines(256);
  const std::vector<CircleLike> circles = Circles(256);
  size_t i = 0;
  int found = 0;
  for (auto _ : state) {
    PointD p;
    // Masking with 255 works as a modulo only because both tables hold 256 entries, a power of
    // two. As 7 is odd, i * 7 still reaches every circle: i = 37 gives 259, so circle 3. The sign
    // follows the parity of i, so a given pair meets the same sign each time round.
    found += vgp::IntersectLineCircle(lines[i & 255], circles[(i * 7) & 255], vgp::kLineTypeLine, (i & 1) ? 1 : -1, &p,
                                      nullptr);
    benchmark::DoNotOptimize(p);
    ++i;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IntersectLineCircle);

void BM_IntersectLineArc(benchmark::State& state) {
  const std::vector<LineRecord> lines = Lines(256);
  std::vector<CircleLike> arcs = Circles(256);
  // Centres and radii are those of the whole-circle benchmark, and all arcs share the same ends.
  // What differs is the arc kind, the segment line type and the sign, which is fixed at 1.
  for (CircleLike& arc : arcs) {
    arc.kind = vgp::CircleLikeKind::kArc;
    arc.orientation = 1;
    arc.startPseudoAngle = 1;
    arc.endPseudoAngle = 6;
  }
  size_t i = 0;
  for (auto _ : state) {
    PointD p;
    benchmark::DoNotOptimize(
        vgp::IntersectLineCircle(lines[i & 255], arcs[(i * 7) & 255], vgp::kLineTypeSegment, 1, &p, nullptr));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IntersectLineArc);

void BM_IntersectCircles(benchmark::State& state) {
  const std::vector<CircleLike> circles = Circles(256);
  size_t i = 0;
  for (auto _ : state) {
    PointD p;
    // A circle is never paired with itself: the indexes differ by 4i + 3, which is odd and so
    // never a multiple of 256.
    benchmark::DoNotOptimize(vgp::IntersectCircles(circles[i & 255], circles[(i * 5 + 3) & 255], (i & 1) ? 1 : -1, &p));
    benchmark::DoNotOptimize(p);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IntersectCircles);

void BM_IntersectLines(benchmark::State& state) {
  const std::vector<LineRecord> lines = Lines(256);
  size_t i = 0;
  for (auto _ : state) {
    PointD p;
    // The indexes differ by 2i + 1, again odd, so no line is intersected with itself. Giving the
    // two sides different types, a segment and a ray, brings both kinds of limit into the
    // measurement.
    benchmark::DoNotOptimize(vgp::IntersectLines(lines[i & 255], vgp::kLineTypeSegment, lines[(i * 3 + 1) & 255],
                                                 vgp::kLineTypeRay, &p, nullptr));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IntersectLines);

}  // namespace
