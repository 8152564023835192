// Drawing the mesh of a traced picture of 50,000 cells (250 x 200 quads of
// 7 x 5 pixels, gently bent, in a gradient of colours) into a full-HD back
// buffer on the Qt port: the batched painter fill the program uses by
// default, and the OpenGL back buffer where a context can be had (skipped
// otherwise).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/drawing/mesh/qt_mesh_back_buffer.h"
#include "platform/drawing/mesh/qt_mesh_renderer.h"
#include "platform/drawing/qt_graphics_port.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

constexpr int kColumns = 250;
constexpr int kRows = 200;

std::vector<MeshQuad> BentMesh() {
  std::vector<MeshQuad> quads;
  quads.reserve(kColumns * kRows);
  const auto at = [](int i, int j) {
    const double x = 80 + 7.0 * i + 12 * std::sin(j * 0.05);
    const double y = 40 + 5.0 * j + 8 * std::sin(i * 0.04);
    return std::pair<int16_t, int16_t>{static_cast<int16_t>(std::floor(x + 0.5)),
                                       static_cast<int16_t>(std::floor(y + 0.5))};
  };
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) {
      const auto ul = at(i, j), ur = at(i + 1, j), lr = at(i + 1, j + 1), ll = at(i, j + 1);
      const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(i) << 16) | (static_cast<uint32_t>(j) << 8) | 0x40;
      MeshQuad q{1, {}, colour};
      const std::pair<int16_t, int16_t> order[4] = {j % 2 == 0 ? ul : ll, j % 2 == 0 ? ur : lr, j % 2 == 0 ? lr : ur,
                                                    j % 2 == 0 ? ll : ul};
      for (int k = 0; k < 4; ++k) q.corners[k][0] = order[k].first, q.corners[k][1] = order[k].second;
      quads.push_back(q);
    }
  }
  return quads;
}

void DrawMesh(benchmark::State& state, int32_t acceleration) {
  EnsureQtApplication();
  const std::vector<MeshQuad> quads = BentMesh();
  const MeshDrawRequest request{{quads, kColumns}, Rect16{60, 20, 1860, 1060}, 1.0f, acceleration};
  if (acceleration == kMeshAccelerationOpenGl && !MeshBackBuffer_Ready()) {
    state.SkipWithError("no OpenGL context here");
    return;
  }
  QtGraphicsPort port;
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.SetBackBufferSize(1920, 1080);
  port.clipRect = {0, 0, 1920, 1080};
  port.viewRect = {0, 0, 1920, 1080};
  port.BeginPortFrame(nullptr, nullptr);
  for (auto _ : state) {
    RenderMeshOnQtPort(port, request);
    benchmark::DoNotOptimize(port.CurrentPainter());
  }
  port.EndPortFrame();
  benchmark::DoNotOptimize(port.BackBuffer().constBits());
  state.SetItemsProcessed(state.iterations() * kColumns * kRows);
  MeshBackBuffer_Destroy();
}

void BM_QtPictureMeshPainterFill(benchmark::State& state) { DrawMesh(state, kMeshAccelerationCpuBatches); }
BENCHMARK(BM_QtPictureMeshPainterFill)->Unit(benchmark::kMillisecond);

void BM_QtPictureMeshOpenGl(benchmark::State& state) { DrawMesh(state, kMeshAccelerationOpenGl); }
BENCHMARK(BM_QtPictureMeshOpenGl)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
