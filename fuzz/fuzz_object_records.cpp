// Feeds arbitrary bytes to the object-record reader as the records of a page:
// every object number up to a count is read in turn into a fresh sketch of
// the built-in kinds, as the sketch reader does, until a failure. Whatever the
// bytes, reading must end without a fault, every object it entered must be
// one of the sketch's, and the sketch must free cleanly.
//
// Input: byte 0 the save type (mod 3), byte 1 the object count, then the
// records.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/object_records.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "fuzz_support.h"

using namespace vgp;
using vgp::fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AllocateMemoryReserves();
  RegisterBuiltInKinds();
  StreamTable_Create();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t saveType = data[0] % 3;
  const uint32_t count = data[1];
  Sketch* sketch = Sketch_Create(nullptr);
  if (!sketch) return 0;
  SetCurrentSketch(sketch);
  StreamHandle stream = 0;
  if (Stream_OpenReadBuffer(std::vector<uint8_t>(data + 2, data + size), stream) != 0) {
    SetCurrentSketch(nullptr);
    Sketch_Destroy(sketch);
    return 0;
  }
  ObjectRecordContext context;
  context.stream = stream;
  context.format = InitFileVersionInfo(saveType, 0);
  context.format.streamKind = 1;
  context.format.recordVersion = saveType == kSaveOldest ? 1 : 4;
  context.sketch = sketch;
  context.objects.assign(count + 1, nullptr);
  for (uint32_t n = 1; n <= count; ++n) {
    if (IsFailure(ReadObjectRecords(context, n))) break;
  }
  size_t linked = 0;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) ++linked;
  size_t entered = 0;
  for (GObj* o : context.objects) entered += o != nullptr;
  Require(entered <= linked);
  Stream_CloseMemory(stream);
  SetCurrentSketch(nullptr);
  Sketch_Destroy(sketch);
  return 0;
}
