// A pen stroke gathers up to 10,000 samples, each appended as the pen moves:
// the append, with the growth of the stroke's dirty bounds, must stay cheap
// however long the stroke already is.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "VGPCore/interaction/ink/ink_samples.h"

namespace {

// A looping stroke across a window.
std::vector<vgp::InkSample> Stroke() {
  std::vector<vgp::InkSample> samples;
  for (int i = 0; i < vgp::kInkSampleCapacity; ++i) {
    const float t = static_cast<float>(i) * 0.01f;
    samples.push_back({400 + 300 * std::cos(t), 300 + 200 * std::sin(3 * t), 0.5f});
  }
  return samples;
}

void BM_AppendTenThousandInkSamples(benchmark::State& state) {
  const std::vector<vgp::InkSample> stroke = Stroke();
  for (auto _ : state) {
    vgp::ClearInkSamples();
    vgp::TheInkDirtyBounds() = vgp::InkDirtyBounds{};
    for (const vgp::InkSample& sample : stroke) vgp::AppendInkSample(sample);
    benchmark::DoNotOptimize(vgp::TheInkDirtyBounds().dirty);
  }
  vgp::ClearInkSamples();
}
BENCHMARK(BM_AppendTenThousandInkSamples)->Unit(benchmark::kMicrosecond);

// For comparison: the bounds of the whole stroke, which each append once recomputed.
void BM_WholeStrokeBounds(benchmark::State& state) {
  vgp::ClearInkSamples();
  for (const vgp::InkSample& sample : Stroke()) vgp::AppendInkSample(sample);
  for (auto _ : state) {
    vgp::Rect16 bounds;
    vgp::GetInkBounds(vgp::TheInkSamples(), bounds);
    benchmark::DoNotOptimize(bounds);
  }
  vgp::ClearInkSamples();
}
BENCHMARK(BM_WholeStrokeBounds)->Unit(benchmark::kMicrosecond);

}  // namespace
