// Reading a sketch means reading thousands of small records from a memory
// stream (clipboard copies, pages of a document), so record reading is hot.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "VGPCore/document/streams/stream_layer.h"

namespace {

using namespace vgp;

// Records shaped like those of a sketch: mostly small, a few odd lengths.
void WriteSketchLikeRecords(StreamHandle h, int64_t count) {
  uint8_t payload[64] = {};
  for (int64_t i = 0; i < count; ++i) {
    const auto length = static_cast<uint32_t>(8 + (i * 13) % 41);
    Stream_WriteRecord(h, static_cast<uint32_t>(2000 + i % 9), payload, length);
  }
}

class TableScope {
 public:
  TableScope() { StreamTable_Create(); }
  ~TableScope() { StreamTable_Destroy(); }
};

void BM_ReadRecordIntoBuffer(benchmark::State& state) {
  TableScope table;
  StreamHandle writer = 0;
  Stream_OpenMemory(0, true, writer);
  WriteSketchLikeRecords(writer, state.range(0));
  std::vector<uint8_t> contents;
  Stream_TakeContents(writer, contents);
  const size_t bytes = contents.size();
  StreamHandle h = 0;
  Stream_OpenReadBuffer(std::move(contents), h);
  uint8_t buffer[48];
  for (auto _ : state) {
    Stream_Seek(h, 0, 0);
    uint32_t tag = 0, length = 0;
    while (Stream_PeekTag(h) != 0) benchmark::DoNotOptimize(Stream_ReadRecord(h, buffer, sizeof buffer, &tag, &length));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReadRecordIntoBuffer)->Arg(100)->Arg(10000);

// A stream written in place grows by a chain of blocks; reads walk the chain.
void BM_ReadNextRecordFromChain(benchmark::State& state) {
  TableScope table;
  StreamHandle h = 0;
  Stream_OpenMemory(0, true, h);
  WriteSketchLikeRecords(h, state.range(0));
  for (auto _ : state) {
    Stream_Seek(h, 0, 0);
    RecordView record;
    while (Stream_PeekTag(h) != 0) {
      Stream_ReadNextRecord(h, record);
      benchmark::DoNotOptimize(record.payload);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadNextRecordFromChain)->Arg(100)->Arg(10000);

void BM_WriteRecords(benchmark::State& state) {
  TableScope table;
  for (auto _ : state) {
    StreamHandle h = 0;
    Stream_OpenMemory(0, true, h);
    WriteSketchLikeRecords(h, state.range(0));
    Stream_CloseMemory(h);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteRecords)->Arg(100)->Arg(10000);

}  // namespace
