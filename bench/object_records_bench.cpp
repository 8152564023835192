// Opening and saving a document writes and reads every object's records: a
// page of 100,000 objects (free points and the segments between them) is
// written and read back through the object records, and the time per object
// must stay flat as the page grows.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "VGPCore/document/file/object_records.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "chain_building.h"

namespace {

using namespace vgp;
using namespace vgp::bench;

constexpr int32_t kSegmentRow = 2;

// Streams are opened by handle, so the benchmarks declare this before their first WritePage and
// keep it until the last stream is done with.
class StreamTableScope {
 public:
  StreamTableScope() { StreamTable_Create(); }
  ~StreamTableScope() { StreamTable_Destroy(); }
};

// The writer and the reader both take their format from here, so the bytes are read under the
// settings they were written with.
FormatDescriptor CurrentFormat() {
  FormatDescriptor format = InitFileVersionInfo(kSaveCurrent, 0);
  format.streamKind = 1;
  format.recordVersion = 4;
  return format;
}

// Two points, then a segment over the last two, repeated: a third of the
// objects are constructed.
std::vector<GObj*> BuildPage(int64_t count) {
  std::vector<GObj*> objects;
  objects.reserve(static_cast<size_t>(count));
  // Objects are added in whole triples, so the page can exceed count: 1000 gives 334 triples, 1002
  // objects.
  while (static_cast<int64_t>(objects.size()) < count) {
    const auto i = static_cast<double>(objects.size());
    GObj* a = PlacedFreePoint(i, i * 0.5);
    GObj* b = PlacedFreePoint(i + 1, i * 0.25);
    objects.push_back(a);
    objects.push_back(b);
    objects.push_back(AppendLink(kSegmentRow, {a, b}));
  }
  return objects;
}

std::vector<uint8_t> WritePage(const std::vector<GObj*>& objects) {
  StreamHandle stream = 0;
  Stream_OpenMemory(0, true, stream);
  ObjectRecordContext context;
  context.stream = stream;
  context.format = CurrentFormat();
  context.objects.assign(objects.size() + 1, nullptr);
  // Numbers start at 1 and slot 0 stays null. Both points precede their segment in the list, so
  // their stamps and slots are set before the segment is written.
  for (size_t i = 0; i < objects.size(); ++i) {
    context.objects[i + 1] = objects[i];
    objects[i]->visitStamp = static_cast<int32_t>(i + 1);
    WriteObjectRecords(context, objects[i], 0);
  }
  std::vector<uint8_t> bytes;
  Stream_TakeContents(stream, bytes);
  return bytes;
}

void BM_WriteObjectRecords(benchmark::State& state) {
  BuiltInKindsSketch sketch;
  StreamTableScope table;
  const std::vector<GObj*> objects = BuildPage(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(WritePage(objects).size());
  ReportPerItem(state, static_cast<int64_t>(objects.size()), "ns_per_object");
}
BENCHMARK(BM_WriteObjectRecords)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadObjectRecords(benchmark::State& state) {
  BuiltInKindsSketch sketch;
  StreamTableScope table;
  std::vector<uint8_t> bytes = WritePage(BuildPage(state.range(0)));
  // The same rounding up to whole triples as in BuildPage: 1000 becomes 1002 / 3 * 3 = 1002. The
  // two must agree, since this is the number of objects read back.
  const auto count = static_cast<uint32_t>(state.range(0) + 2) / 3 * 3;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration reads into a new page, so objects from earlier rounds do not pile up.
    Sketch* page = Sketch_Create(nullptr);
    Sketch* previous = nullptr;
    SetCurrentSketch(page, &previous);
    StreamHandle stream = 0;
    // The stream gets its own copy, as the next iteration needs the bytes again; the copying falls
    // in the paused time.
    Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), stream);
    ObjectRecordContext context;
    context.stream = stream;
    context.format = CurrentFormat();
    context.objects.assign(count + 1, nullptr);
    state.ResumeTiming();
    int32_t result = 0;
    // A result of 20 or more ends the loop at once and stays in result for the check below.
    for (uint32_t n = 1; n <= count && result < 20; ++n) result = ReadObjectRecords(context, n);
    state.PauseTiming();
    if (result != 0) state.SkipWithError("the page did not read back");
    Stream_CloseMemory(stream);
    // The earlier sketch becomes current again before the page is destroyed, so the current sketch
    // is never a destroyed one.
    SetCurrentSketch(previous);
    Sketch_Destroy(page);
    state.ResumeTiming();
  }
  ReportPerItem(state, static_cast<int64_t>(count), "ns_per_object");
}
BENCHMARK(BM_ReadObjectRecords)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
