// A traced picture of 50,000 cells over a chain of five objects (the
// pre-image point, a segment from it, a point on that segment, a segment
// from there to a fixed point and its midpoint): the geometry-only
// recompute a drag makes (the colours were sampled when the mesh was made),
// on the worker pool and, for comparison, on one band.

#include <benchmark/benchmark.h>

#include "chain_building.h"

#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/picture_loci/picture_locus_solver.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "support/fake_picture_layer.h"
#include "support/free_picture.h"

namespace vgp {
namespace {

constexpr int32_t kCells = 50'000;
constexpr int32_t kSegmentRow = 2;

GObj* OnPath(GObj* path, double t) {
  const PathMethods* methods = PathMethodsOf(path);
  return bench::AppendLink(kPointOnPathRow, {path},
                           MakeParameterBlockList(methods->encodeParameter(path, t), methods->parameterWords));
}

// A 250 x 200 picture: one cell a pixel.
GObj* BuildPicture() {
  PictureData* data = PictureData_Create(testing::FakePictureLayer::Make(250, 200, 0xFF4080C0));
  const int32_t handle = PictureTable_Intern(data, false);
  const double transform[6] = {2, 0, 100, 0, 2, 50};
  return testing::CreateFreePicture(handle, transform, 0, 0, true);
}

void RecomputeMesh(benchmark::State& state, int32_t bands) {
  testing::FakePictureLayer layer;
  InstallPictureLayer(&layer);
  SharedDataTable* table = SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free);
  InstallPictureTable(table);
  const PreferencesRecord saved = GlobalPreferences();
  GlobalPreferences().maximumSamples = 250'000;
  PictureLocus_LimitBands(bands);
  {
    // The sketch's objects give their pictures back before the table goes.
    bench::BuiltInKindsSketch sketch;
    GObj* picture = BuildPicture();
    GObj* preImage = bench::PlacedFreePoint(0, 0);
    GObj* segment = bench::AppendLink(kSegmentRow, {preImage, bench::PlacedFreePoint(900, 700)});
    GObj* onSegment = OnPath(segment, 0.25);
    GObj* fixed = bench::PlacedFreePoint(40, 30);
    GObj* across = bench::AppendLink(kSegmentRow, {onSegment, fixed});
    GObj* image = bench::AppendLink(kMidpointRow, {across});
    int32_t error = 0;
    GObj* traced = Locus_CreateTransformed(picture, image, preImage, false, error);
    if (!traced || !traced->defined || PointArrayOf(traced)->sampleCount != kCells) {
      state.SkipWithError("the traced picture did not build");
    } else {
      double x = 0;
      for (auto _ : state) {
        // A drag of a point outside the chain: every cell moves, no colour is sampled.
        x = 1.0 - x;
        Point_SetPosition(fixed, 40 + x, 30, 1, nullptr, false);
        RecomputeObject(across, nullptr, false);
        RecomputeObject(image, nullptr, false);
        RecomputeObject(traced, nullptr, false);
        benchmark::DoNotOptimize(PointArrayOf(traced)->samples);
      }
      state.counters["bands"] = PictureLocus_LastBandCount();
      state.SetItemsProcessed(state.iterations() * kCells);
    }
  }
  PictureLocus_LimitBands(0);
  GlobalPreferences() = saved;
  WorkerPool_Teardown();
  PictureTable_EndSave();
  PictureRegistry_Free();
  SharedDataTable_Destroy(table);
  InstallPictureTable(nullptr);
  InstallPictureLayer(nullptr);
}

// The argument limits the bands (0: as many as the pool grants, up to 48 here).
void BM_PictureLocusDrag(benchmark::State& state) { RecomputeMesh(state, static_cast<int32_t>(state.range(0))); }
BENCHMARK(BM_PictureLocusDrag)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vgp
