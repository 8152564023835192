// Opening and saving whole documents: a one-page document of 1,000 to
// 1,000,000 objects (free points and the segments between them, or a star of
// segments on one hub point) written as a native file of the current format
// and opened again. The time per object must stay flat as the document grows;
// opening 100,000 objects should take well under half a second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "chain_building.h"

namespace {

using namespace vgp;
using namespace vgp::bench;

constexpr int32_t kSegmentRow = 2;

class StreamTableScope {
 public:
  StreamTableScope() { StreamTable_Create(); }
  ~StreamTableScope() { StreamTable_Destroy(); }
};

// A document whose one page holds count objects: two points, then a segment
// over them, repeated; or, as a star, one hub point, then a point and the
// segment from the hub to it, repeated.
class BenchDocument {
 public:
  explicit BenchDocument(int64_t count, bool star = false) {
    CreateNewCoreDocument(nullptr, nullptr, &document_);
    document_->windowWidth = 800;
    document_->windowHeight = 600;
    SetCurrentSketch(document_->pages[0], &previous_);
    if (star) {
      GObj* hub = PlacedFreePoint(300, 220);
      for (objects_ = 1; objects_ < count; objects_ += 2) {
        const double angle = 0.0001 * static_cast<double>(objects_);
        AppendLink(kSegmentRow, {hub, PlacedFreePoint(300 + 180 * std::cos(angle), 220 + 180 * std::sin(angle))});
      }
      return;
    }
    for (int64_t made = 0; made < count; made += 3) {
      const auto i = static_cast<double>(made % 600);
      GObj* a = PlacedFreePoint(i, i * 0.5);
      GObj* b = PlacedFreePoint(i + 1, i * 0.25);
      AppendLink(kSegmentRow, {a, b});
      objects_ += 3;
    }
  }
  ~BenchDocument() {
    CoreDocument_Destroy(document_);
    SetCurrentSketch(previous_);
  }
  BenchDocument(const BenchDocument&) = delete;
  BenchDocument& operator=(const BenchDocument&) = delete;

  CoreDocument* document() const { return document_; }
  int64_t objects() const { return objects_; }

 private:
  CoreDocument* document_ = nullptr;
  Sketch* previous_ = nullptr;
  int64_t objects_ = 0;
};

std::vector<uint8_t> Save(CoreDocument* document, int32_t& result) {
  StreamHandle stream = 0;
  Stream_OpenMemory(0, true, stream);
  result = WriteDocumentFile(stream, document, kSaveCurrent);
  std::vector<uint8_t> bytes;
  Stream_TakeContents(stream, bytes);
  return bytes;
}

void BM_SaveDocument(benchmark::State& state) {
  BuiltInKindsSketch kinds;
  StreamTableScope table;
  BenchDocument document(state.range(0));
  for (auto _ : state) {
    int32_t result = 0;
    benchmark::DoNotOptimize(Save(document.document(), result).size());
    if (result != 0) state.SkipWithError("the document did not save");
  }
  ReportPerItem(state, document.objects(), "ns_per_object");
}
BENCHMARK(BM_SaveDocument)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State& state) {
  BuiltInKindsSketch kinds;
  StreamTableScope table;
  std::vector<uint8_t> bytes;
  int64_t objects = 0;
  {
    BenchDocument document(state.range(0), state.range(1) != 0);
    int32_t result = 0;
    bytes = Save(document.document(), result);
    objects = document.objects();
  }
  for (auto _ : state) {
    state.PauseTiming();
    StreamHandle stream = 0;
    Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), stream);
    state.ResumeTiming();
    CoreDocument* opened = nullptr;
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentFile(stream, nullptr, false, &opened, outcome);
    state.PauseTiming();
    if (result != 0 || !opened || opened->pageCount != 1) state.SkipWithError("the document did not open");
    Stream_CloseMemory(stream);
    CoreDocument_Destroy(opened);
    state.ResumeTiming();
  }
  ReportPerItem(state, objects, "ns_per_object");
}
BENCHMARK(BM_OpenDocument)
    ->ArgNames({"objects", "star"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
