// Solving an iteration rule over a chain of six objects (segments, midpoints
// and a point on a segment): one map iterated 100,000 times (a loop),
// and two maps at the largest depth the default maximum count allows (15:
// 65,534 images, a depth-first recursion with the level frames).

#include <benchmark/benchmark.h>

#include "chain_building.h"

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {
namespace {

constexpr int32_t kSegmentRow = 2;

// The path's own methods encode t and say how many words the result takes, so this helper holds no
// knowledge of a particular path kind.
GObj* OnPath(GObj* path, double t) {
  const PathMethods* methods = PathMethodsOf(path);
  return bench::AppendLink(kPointOnPathRow, {path},
                           MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords));
}

// The sample limit is a global preference, so it is saved first and put back on both ways out; a
// new early return must do the same, or later benchmarks run with the changed limit.
void SolveIteration(benchmark::State& state, uint32_t maps, uint32_t depth) {
  bench::BuiltInKindsSketch sketch;
  const PreferencesRecord saved = GlobalPreferences();
  GlobalPreferences().maximumIterationSamples = 100'000;
  GObj* a = bench::PlacedFreePoint(100, 100);
  GObj* b = bench::PlacedFreePoint(500, 120);
  GObj* c = bench::PlacedFreePoint(300, 450);
  GObj* ab = bench::AppendLink(kSegmentRow, {a, b});
  GObj* first = bench::AppendLink(kMidpointRow, {ab});
  GObj* ac = bench::AppendLink(kSegmentRow, {a, c});
  GObj* onAc = OnPath(ac, 0.25);
  GObj* second = bench::AppendLink(kMidpointRow, {bench::AppendLink(kSegmentRow, {onAc, b})});
  IterationRequest request;
  // The mapping lists the starting point and then its image under each map, so its length must
  // agree with n and m: two entries for one map, three for two.
  request.mapping = maps == 1 ? std::vector<GObj*>{a, first} : std::vector<GObj*>{a, first, second};
  request.n = 1;
  request.m = maps;
  request.depth = depth;
  request.preview = true;
  const IterationOutcome made = Iteration_Create(request);
  // A rule can exist and still have depth 0, which would leave nothing to time, so both cases are
  // refused.
  if (!made.rule || IterationRuleOf(made.rule)->depth == 0) {
    state.SkipWithError("the iteration did not build");
    GlobalPreferences() = saved;
    return;
  }
  // Throughput uses the count actually generated, since the depth reached can be less than the
  // depth requested.
  const uint32_t images = IterationRuleOf(made.rule)->generatedCount;
  for (auto _ : state) {
    RecomputeObject(made.rule, nullptr, false);
    benchmark::DoNotOptimize(made.rule->defined);
  }
  state.SetItemsProcessed(state.iterations() * images);
  Iteration_Destroy(made.rule);
  GlobalPreferences() = saved;
}

void BM_IterationOneMapHundredThousand(benchmark::State& state) { SolveIteration(state, 1, 100'000); }
BENCHMARK(BM_IterationOneMapHundredThousand)->Unit(benchmark::kMillisecond);

// Asks for more depth than the limit of 100,000 allows. Two maps to depth 15 make 2 + 4 + ... +
// 32,768 = 65,534 images, while depth 16 would need 131,070.
void BM_IterationTwoMapsDeepest(benchmark::State& state) { SolveIteration(state, 2, 20); }
BENCHMARK(BM_IterationTwoMapsDeepest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
