// Type questions run for every object under the pointer while a tool looks for
// parents, and the parent checks run for every object read from a document.

#include <benchmark/benchmark.h>

#include <vector>

#include "VGPCore/construction/tables/construction_checks.h"

namespace {

void BM_GenusIsAAllPairs(benchmark::State& state) {
  for (auto _ : state) {
    int hits = 0;
    for (int32_t a = 0; a < vgp::kGenusRowCount; ++a) {
      for (int32_t b = 0; b < vgp::kGenusRowCount; ++b) hits += vgp::GenusIsA(vgp::GenusRow{a}, vgp::GenusRow{b});
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * vgp::kGenusRowCount * vgp::kGenusRowCount);
}
BENCHMARK(BM_GenusIsAAllPairs);

void BM_CheckParentGeneraPolygon(benchmark::State& state) {
  // A polygon's vertices: every parent is checked against the point type.
  const std::vector<vgp::GenusRow> vertices(static_cast<size_t>(state.range(0)), vgp::GenusRow{40});
  for (auto _ : state) benchmark::DoNotOptimize(vgp::CheckParentGenera(vertices, vgp::ConstraintRow{8}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckParentGeneraPolygon)->Arg(4)->Arg(64);

}  // namespace
