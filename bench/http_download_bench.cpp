// A downloaded document or collection arrives while the user waits under the
// progress prompt; a large one must not spend its time copying its own buffer.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "VGPCore/document/links/http_download.h"
#include "support/loopback_http_server.h"

namespace {

using namespace vgp;

void BM_LoopbackDownload(benchmark::State& state) {
  const std::string body(static_cast<size_t>(state.range(0)), 'q');
  testing::LoopbackHttpServer server(
      [&body](const std::string&) { return testing::LoopbackHttpServer::Response(200, body); });
  const std::u16string url = server.Url16("/big.vgp");
  for (auto _ : state) {
    int32_t error = 0;
    std::unique_ptr<HttpDownload> download = StartHttpDownload(url, true, 5000, error);
    FetchResult result;
    while (download && HttpRequest_TakeResult(download->request, result) == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (result.state != kRequestDone || result.data.size() != body.size()) {
      state.SkipWithError("the download failed");
      break;
    }
    benchmark::DoNotOptimize(result.data.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoopbackDownload)->Arg(1 << 20)->Arg(32 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
