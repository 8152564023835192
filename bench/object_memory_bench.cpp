// What an object costs in memory: the growth of the process (resident pages)
// and of the heap in use while a sketch of free points, segments and
// midpoints is built, over the empty sketch, divided by the objects made.
// The record pool's blocks count whole in the heap figure. The figures are
// counters; the time is that of building the sketch. Run the
// case alone (--benchmark_filter) for the resident figure: memory freed by
// earlier cases is used again and hides part of the growth.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "VGPCore/construction/sketch/object_record_pool.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "chain_building.h"

namespace vgp {
namespace {

// Resident bytes of the process.
double ResidentBytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The heap in use, with the record pool's blocks counted whole.
double HeapBytesInUse() {
  return static_cast<double>(mallinfo2().uordblks) + static_cast<double>(PoolBlockCount() * kPoolBlockBytes);
}

// Every block the heap hands out, the large ones it maps on their own among
// them (the heap figure above leaves those out but for the pool's blocks).
double AllocatedBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
}

// Two free points, the segment between them and its midpoint, repeated.
void BuildPointsSegmentsMidpoints(int64_t count) {
  for (int64_t made = 0; made < count; made += 4) {
    const double x = static_cast<double>(made % 1800);
    const double y = static_cast<double>((made / 1800) % 1000);
    GObj* a = bench::PlacedFreePoint(x, y);
    GObj* b = bench::PlacedFreePoint(x + 7, y + 5);
    bench::AppendLink(kMidpointRow, {bench::AppendLink(kSegmentRow, {a, b})});
  }
}

void BM_MemoryPerObject(benchmark::State& state) {
  const int64_t count = state.range(0);
  double resident = 0;
  double heap = 0;
  for (auto _ : state) {
    bench::BuiltInKindsSketch sketch;
    const double residentBefore = ResidentBytes();
    const double heapBefore = HeapBytesInUse();
    BuildPointsSegmentsMidpoints(count);
    resident = ResidentBytes() - residentBefore;
    heap = HeapBytesInUse() - heapBefore;
  }
  state.counters["resident_bytes_per_object"] = resident / static_cast<double>(count);
  state.counters["heap_bytes_per_object"] = heap / static_cast<double>(count);
}
BENCHMARK(BM_MemoryPerObject)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the sketch's spatial index adds once made: the same sketch, then one
// hit test on empty space (as the pointer's first move makes the index). The
// time is that of the hit test, making the index included.
void BM_SpatialIndexMemoryPerObject(benchmark::State& state) {
  const int64_t count = state.range(0);
  double resident = 0;
  double heap = 0;
  for (auto _ : state) {
    bench::BuiltInKindsSketch sketch;
    BuildPointsSegmentsMidpoints(count);
    const double residentBefore = ResidentBytes();
    const double heapBefore = AllocatedBytes();
    const auto start = std::chrono::steady_clock::now();
    uint8_t flags = 0;
    benchmark::DoNotOptimize(HitTest_AtPoint(SketchPoint{-2000, -2000}, nullptr, false, &flags, nullptr));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    resident = ResidentBytes() - residentBefore;
    heap = AllocatedBytes() - heapBefore;
  }
  state.counters["resident_bytes_per_object"] = resident / static_cast<double>(count);
  state.counters["heap_bytes_per_object"] = heap / static_cast<double>(count);
}
BENCHMARK(BM_SpatialIndexMemoryPerObject)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp
