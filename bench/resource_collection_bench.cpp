// A resource collection is read whole before its browser opens, so a large one
// (a library's index of thousands of documents) must read quickly.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VGPCore/document/links/resource_collection.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace {

using namespace vgp;

class TableScope {
 public:
  TableScope() { StreamTable_Create(); }
  ~TableScope() { StreamTable_Destroy(); }
};

// Items shaped like a real index: a relative location, two descriptions and a
// file name, with CR LF line breaks.
std::string CollectionText(int64_t items) {
  std::string text = "[CollectionInfo]\r\nDescription=\"A library of sample documents\"\r\n";
  for (int64_t i = 0; i < items; ++i) {
    const std::string n = std::to_string(i);
    text += "\r\n[Document]\r\nURL=geometry/chapter" + n + "/sample" + n + ".vgp\r\n";
    text += "PrimaryDescription=Sample " + n + ": angles in a circle\r\n";
    text += "SecondaryDescription=\"Drag a point\\tand watch the angle\"\r\n";
    text += "Filename=sample" + n + ".vgp\r\n";
  }
  return text;
}

void BM_LoadResourceCollection(benchmark::State& state) {
  TableScope table;
  const std::string text = CollectionText(state.range(0));
  for (auto _ : state) {
    StreamHandle h = 0;
    Stream_OpenReadBuffer(std::vector<uint8_t>(text.begin(), text.end()), h);
    ResourceCollection collection;
    const int32_t result = LoadResourceCollection(collection, h, u"http://example.invalid/library/index.rdb");
    Stream_CloseMemory(h);
    if (result != 0 || collection.items.size() != static_cast<size_t>(state.range(0))) {
      state.SkipWithError("the collection did not load");
      break;
    }
    benchmark::DoNotOptimize(collection.items.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadResourceCollection)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
