// Repainting the three colour range previews of the one-value colour dialog
// at 300 pixels wide, as a change of the colour model does: each column's
// colour comes from the core's spectrum.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "dialogs/colour/colour_preview.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 24;

void BM_ThreeColourPreviewsAt300Pixels(benchmark::State& state) {
  EnsureQtApplication();
  const bool grey = state.range(0) != 0;
  QImage image(kWidth, 3 * kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    for (int32_t cycle = 0; cycle < 3; ++cycle) {
      painter.save();
      painter.translate(0, cycle * kHeight);
      DrawColourPreview(painter, kWidth, kHeight, cycle, grey);
      painter.restore();
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ThreeColourPreviewsAt300Pixels)->Arg(0)->Arg(1)->ArgNames({"grey"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp::bench
