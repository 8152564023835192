// Validating a custom transformation whose image hangs on its pre-image
// through a chain of 1,000 reflections (in two mirrors by turns, so that the
// image moves with the pre-image whatever the length): the chain collected in
// construction order and the map sampled until the image moves, the driver
// put back afterwards. The goal is under 10 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "chain_building.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/custom_transforms/transformation_validation.h"

namespace vgp {
namespace {

void BM_ValidateTransformationOverChain(benchmark::State& state) {
  const int64_t objects = state.range(0);
  bench::BuiltInKindsSketch kinds;
  CurrentSketch()->visibleRect = Rect16{0, 0, 800, 600};
  GObj* preImage = bench::PlacedFreePoint(400, 300);
  GObj* mirrors[2] = {
      bench::AppendLink(kSegmentRow, {bench::PlacedFreePoint(0, 300), bench::PlacedFreePoint(800, 300)}),
      bench::AppendLink(kSegmentRow, {bench::PlacedFreePoint(400, 0), bench::PlacedFreePoint(400, 600)})};
  GObj* image = preImage;
  for (int64_t i = 0; i < objects; ++i) image = bench::AppendLink(kReflectionRow, {image, mirrors[i % 2]});
  std::vector<GObj*> chain;
  for (auto _ : state) {
    if (!ValidateCustomTransformation(nullptr, preImage, image, kCheckDefine, &chain)) {
      state.SkipWithError("the pair did not validate");
      return;
    }
    benchmark::DoNotOptimize(chain.data());
  }
  bench::ReportPerItem(state, objects, "ns_per_chain_object");
}
BENCHMARK(BM_ValidateTransformationOverChain)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
