// Saving a page as a web page: a sketch of 10,000 objects (free points, the
// segments between them and the midpoints of the segments) written as the
// page text with one construction line per object. Goal: under 20 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/document/web_export/web_export.h"
#include "chain_building.h"

namespace {

using namespace vgp;
using namespace vgp::bench;

constexpr int32_t kSegmentRow = 2;
constexpr int32_t kMidpointRow = 1;

// Owns the document for one benchmark run and makes its first page the current sketch meanwhile.
// The sketch that was current before is kept in previous_ and put back at the end.
class WebExportDocument {
 public:
  explicit WebExportDocument(int64_t count) {
    StreamTable_Create();
    CreateNewCoreDocument(nullptr, nullptr, &document_);
    SetCurrentSketch(document_->pages[0], &previous_);
    document_->pages[0]->visibleRect = Rect16{0, 0, 800, 600};
    // Each pass adds four objects: two free points, their segment and its midpoint. A count of
    // 1000 takes 250 passes; one that is not a multiple of four is rounded up.
    for (int64_t made = 0; made < count; made += 4) {
      // i runs 0, 4, ... 596 and then repeats, so x reaches at most 597.5 and y 298, inside the
      // 800 by 600 visible rectangle.
      const auto i = static_cast<double>(made % 600);
      GObj* a = PlacedFreePoint(i, i * 0.5);
      GObj* b = PlacedFreePoint(i + 1.5, i * 0.25);
      GObj* segment = AppendLink(kSegmentRow, {a, b});
      AppendLink(kMidpointRow, {segment});
    }
  }
  ~WebExportDocument() {
    CoreDocument_Destroy(document_);
    SetCurrentSketch(previous_);
    StreamTable_Destroy();
  }
  // A copy would destroy the same document twice.
  WebExportDocument(const WebExportDocument&) = delete;
  WebExportDocument& operator=(const WebExportDocument&) = delete;

  CoreDocument* document() const { return document_; }

 private:
  CoreDocument* document_ = nullptr;
  Sketch* previous_ = nullptr;
};

void BM_WebExport(benchmark::State& state) {
  // Declared before the document, so it is destroyed after it.
  BuiltInKindsSketch kinds;
  WebExportDocument document(state.range(0));
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    StreamHandle stream = 0;
    Stream_OpenMemory(0, true, stream);
    const int32_t result = WebExport_Write(stream, document.document(), u"page.htm");
    // Taken before the result is checked, so a failed pass also empties its stream.
    Stream_TakeContents(stream, bytes);
    if (result != kWebPageWritten) state.SkipWithError("the page was not written whole");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The size of the last page written, not a sum over the passes.
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WebExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
