// A locus drag reserves, runs and releases a job for every pass; the hand-over
// and the wait must stay small next to the sampling the shares do.

#include <benchmark/benchmark.h>

#include <cmath>
#include <new>
#include <vector>

#include "VGPCore/construction/sketch/worker_pool.h"

namespace {

// 24 bytes, as locus sampling lays out its shares.
struct SampleShare {
  const double* samples;
  int32_t begin;
  int32_t end;
  double result;
};

void SampleShareRange(void* p) {
  auto* share = static_cast<SampleShare*>(p);
  double sum = 0;
  for (int32_t i = share->begin; i < share->end; ++i) sum += std::sin(share->samples[i]) * std::cos(share->samples[i]);
  share->result = sum;
}

// range(0): shares wanted; range(1): samples per pass.
void BM_WorkerPoolPass(benchmark::State& state) {
  const int32_t wanted = static_cast<int32_t>(state.range(0));
  const int32_t n = static_cast<int32_t>(state.range(1));
  std::vector<double> samples(n);
  for (int32_t i = 0; i < n; ++i) samples[i] = i * 0.001;
  int64_t shares = 0;
  for (auto _ : state) {
    vgp::WorkerJob job;
    if (vgp::WorkerPool_Reserve(wanted, sizeof(SampleShare), job) == 0) {
      state.SkipWithError("no reservation");
      break;
    }
    for (int32_t k = 0; k < job.count; ++k) {
      new (job.Share(k)) SampleShare{samples.data(), n * k / job.count, n * (k + 1) / job.count, 0.0};
    }
    vgp::WorkerPool_Run(&SampleShareRange, job);
    double total = 0;
    for (int32_t k = 0; k < job.count; ++k) total += static_cast<SampleShare*>(job.Share(k))->result;
    benchmark::DoNotOptimize(total);
    shares += job.count;
    vgp::WorkerPool_Release(job);
  }
  state.SetItemsProcessed(shares);
  state.counters["samples/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate);
  vgp::WorkerPool_Teardown();
}
BENCHMARK(BM_WorkerPoolPass)->ArgsProduct({{1, 2, 4, 8}, {64, 4096, 65536}})->UseRealTime();

}  // namespace
