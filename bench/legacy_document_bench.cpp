// Opening a native document of the oldest generation at its object limit:
// 16,383 objects, two free points and the segment over them, then midpoints
// of the segment and circles through the points, each object a fixed record,
// its data and its parents. The file is laid out here byte by byte; the goal
// is to open it in under 100 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/legacy/legacy_document.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "chain_building.h"

namespace {

using namespace vgp;
using namespace vgp::bench;

constexpr uint32_t kObjects = 16383;

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// One object: the 116-byte record, its data, its parents.
void AppendObject(std::vector<uint8_t>& out, uint8_t oldClass, uint8_t construction, std::vector<uint8_t> data,
                  std::vector<uint16_t> parents) {
  const size_t at = out.size();
  const size_t size = 116 + data.size() + 2 * parents.size();
  out.resize(at + size, 0);
  Put16(out, at, oldClass == 1 ? 3 : 0);
  Put32(out, at + 2, static_cast<uint32_t>(size));
  Put16(out, at + 16, static_cast<uint16_t>(parents.size()));
  out[at + 28] = oldClass;
  out[at + 29] = 12;
  out[at + 30] = construction;
  out[at + 32] = 1;
  std::memcpy(out.data() + at + 116, data.data(), data.size());
  for (size_t i = 0; i < parents.size(); ++i) Put16(out, at + 116 + data.size() + 2 * i, parents[i]);
}

std::vector<uint8_t> PointData(float x, float y) {
  std::vector<uint8_t> d(12, 0);
  std::memcpy(d.data(), &x, 4);
  std::memcpy(d.data() + 4, &y, 4);
  return d;
}

std::vector<uint8_t> LimitDocument() {
  std::vector<uint8_t> out = {'V', 'G', 'P', 'k'};
  out.resize(4 + 322, 0);
  Put32(out, 4, kObjects);
  Put16(out, 8, 11);
  Put16(out, 12, 326);
  Put16(out, 18, 800);
  Put16(out, 20, 600);
  AppendObject(out, 1, 0, PointData(100, 100), {});
  AppendObject(out, 1, 0, PointData(300, 200), {});
  std::vector<uint8_t> straight(30, 0);
  straight[29] = 2;
  AppendObject(out, 2, 2, straight, {1, 2});
  for (uint32_t n = 4; n <= kObjects; ++n) {
    if (n % 2 == 0) {
      AppendObject(out, 1, 1, PointData(0, 0), {3});
    } else {
      AppendObject(out, 3, 8, std::vector<uint8_t>(20, 0), {1, 2});
    }
  }
  return out;
}

void BM_OpenLegacyDocumentAtTheObjectLimit(benchmark::State& state) {
  BuiltInKindsSketch kinds;
  StreamTable_Create();
  RegisterLegacyDocumentReader();
  const std::vector<uint8_t> bytes = LimitDocument();
  for (auto _ : state) {
    state.PauseTiming();
    StreamHandle stream = 0;
    Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), stream);
    state.ResumeTiming();
    CoreDocument* opened = nullptr;
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentFile(stream, nullptr, false, &opened, outcome);
    state.PauseTiming();
    Sketch* page = opened && opened->pageCount == 1 ? opened->pages[0] : nullptr;
    uint32_t made = 0;
    for (GObj* o = page ? page->firstObject : nullptr; o; o = o->nextInOrder) ++made;
    if (result != 0 || made != kObjects) {
      state.SkipWithError("the document did not open whole");
    }
    Stream_CloseMemory(stream);
    CoreDocument_Destroy(opened);
    state.ResumeTiming();
  }
  UnregisterLegacyDocumentReader();
  StreamTable_Destroy();
  ReportPerItem(state, kObjects, "ns_per_object");
}
BENCHMARK(BM_OpenLegacyDocumentAtTheObjectLimit)->Unit(benchmark::kMillisecond);

}  // namespace
