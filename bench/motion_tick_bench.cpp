// One sketch tick's step of running motions: the points step along their paths and
// what hangs on them is recomputed through the moving-object set.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/motion/motion_engine.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "chain_building.h"

namespace vgp {
namespace {

// 1,000 points animated along ten circles, each point carrying a segment to
// its circle's centre and that segment's midpoint.
void BM_MotionTick1000PointsOnCircles(benchmark::State& state) {
  bench::BuiltInKindsSketch kinds;
  Sketch* sketch = CurrentSketch();
  ActivateCurrentSketch();
  sketch->visibleRect = Rect16{0, 0, 1920, 1080};
  constexpr int kCircles = 10;
  constexpr int kPointsPerCircle = 100;
  std::vector<GObj*> last;
  for (int c = 0; c < kCircles; ++c) {
    const double cx = 150 + 170.0 * c, cy = 500;
    GObj* centre = bench::PlacedFreePoint(cx, cy);
    GObj* circle = bench::AppendLink(kCircleCentrePointRow, {centre, bench::PlacedFreePoint(cx + 80, cy)});
    const PathMethods* methods = PathMethodsOf(circle);
    for (int i = 0; i < kPointsPerCircle; ++i) {
      const double t = 2 * M_PI * i / kPointsPerCircle;
      GObj* point =
          bench::AppendLink(kPointOnPathRow, {circle},
                            MakeParameterBlockList(methods->encodeParameter(circle, t), methods->parameterWords));
      GObj* segment = bench::AppendLink(kSegmentRow, {point, centre});
      last.push_back(bench::AppendLink(kMidpointRow, {segment}));
      Motion* motion = Motion_Create(kMotionAlongPath, point, circle, kWrap, 3 * MotionSpeedUnit());
      if (!motion || StartMotion(motion, nullptr, nullptr) != 0) {
        state.SkipWithError("a motion did not start");
        return;
      }
    }
  }
  // The sketch tick hands the motions to StepMotions; the first step builds
  // the moving-object set that the later ones reuse.
  StepMotions();
  for (auto _ : state) benchmark::DoNotOptimize(StepMotions());
  if (!last.back()->defined) state.SkipWithError("the midpoints lost their value");
  Command_StopMotions(0);
  state.counters["motions"] = kCircles * kPointsPerCircle;
}
BENCHMARK(BM_MotionTick1000PointsOnCircles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp
