// A pen stroke gathers up to 10,000 samples, each appended as the pen moves:
// the append, with the growth of the stroke's dirty bounds, must stay cheap
// however long the stroke already is.

#include <benchmark/benchmark.h>

#include <cmath>

#include "VGPCore/interaction/ink/ink_samples.h"

namespace {

void BM_AppendTenThousandInkSamples(benchmark::State& state) {
  for (auto _ : state) {
    vgp::ClearInkSamples();
    vgp::TheInkDirtyBounds() = vgp::InkDirtyBounds{};
    for (int i = 0; i < vgp::kInkSampleCapacity; ++i) {
      const float t = static_cast<float>(i) * 0.01f;
      vgp::AppendInkSample({400 + 300 * std::cos(t), 300 + 200 * std::sin(3 * t), 0.5f});
    }
    benchmark::DoNotOptimize(vgp::TheInkDirtyBounds().dirty);
  }
  vgp::ClearInkSamples();
}
BENCHMARK(BM_AppendTenThousandInkSamples)->Unit(benchmark::kMicrosecond);

// For comparison: the bounds of the whole stroke, which each append once recomputed.
void BM_WholeStrokeBounds(benchmark::State& state) {
  vgp::ClearInkSamples();
  for (int i = 0; i < vgp::kInkSampleCapacity; ++i) {
    const float t = static_cast<float>(i) * 0.01f;
    vgp::AppendInkSample({400 + 300 * std::cos(t), 300 + 200 * std::sin(3 * t), 0.5f});
  }
  for (auto _ : state) {
    vgp::Rect16 bounds;
    vgp::GetInkBounds(vgp::TheInkSamples(), bounds);
    benchmark::DoNotOptimize(bounds);
  }
  vgp::ClearInkSamples();
}
BENCHMARK(BM_WholeStrokeBounds)->Unit(benchmark::kMicrosecond);

}  // namespace
