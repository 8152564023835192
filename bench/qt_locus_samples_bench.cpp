// Drawing a connected locus of 50,000 samples (a curve that winds across the
// view and out of it) through the point-sample drawing into a full-HD back
// buffer on the Qt port: batched polylines, with the runs off the view
// collapsed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/sample_drawing.h"
#include "platform/drawing/qt_graphics_port.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

constexpr int kSamples = 50000;

void BM_QtConnectedLocus50000(benchmark::State& state) {
  EnsureQtApplication();
  ScaleObjectStyleMetrics(1.0);
  std::vector<PointLocusSample> samples(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    const double t = i / static_cast<double>(kSamples);
    // A spiral-like curve whose outer turns leave the view.
    const double angle = 60 * t;
    const double r = 100 + 900 * t;
    samples[i] = {960 + r * std::cos(angle), 540 + 0.6 * r * std::sin(angle), t,
                  i == 0 ? kSampleDefined : kSampleJoined};
  }
  GObj owner{};
  owner.kind = kPointArrayKind;
  owner.genus = kPointLocusGenus;
  owner.style[0] = 1;
  owner.style[1] = kPenSolid;
  owner.color = 0x8000C0;
  owner.opacity = 1.0f;
  SampleSource source;
  source.owner = &owner;
  source.samples =
      SampleWalk(SampleArray{reinterpret_cast<const uint8_t*>(samples.data()), sizeof(PointLocusSample), kSamples});
  source.count = kSamples;

  QtGraphicsPort port;
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.SetBackBufferSize(1920, 1080);
  port.clipRect = {0, 0, 1920, 1080};
  port.viewRect = {0, 0, 1920, 1080};
  for (auto _ : state) {
    port.BeginPortFrame(nullptr, nullptr);
    PointSamples_Draw(&port, source);
    port.EndPortFrame();
    benchmark::DoNotOptimize(port.BackBuffer().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_QtConnectedLocus50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
