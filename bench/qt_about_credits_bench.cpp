// One frame of the About window's scrolling credits: the picture, the current
// line drawn on the white layer, the faded alpha rows and the composite
// (the window redraws every 30 ms while the credits scroll).

#include <benchmark/benchmark.h>

#include <QImage>

#include "app/about/splash_window.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

void AboutCreditsFrame(benchmark::State& state) {
  EnsureQtApplication();
  CSplashWnd window(kSplashAboutMode, QImage(QStringLiteral(":/pictures/rcdata_314.png")), nullptr);
  for (auto _ : state) {
    QImage frame = window.ComposeFrame();
    benchmark::DoNotOptimize(frame.constBits());
    // The scrolling tick: one pixel up.
    if (Credits().position != kCreditsNotPlaced) --Credits().position;
  }
}
BENCHMARK(AboutCreditsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
