// Feeds arbitrary bytes to the reader of the two oldest document generations
// through the document file, as File > Open hands it a file: the header of
// either byte order, every object record with its kind's data and parents,
// and the trailing sections. Whatever the bytes, the read must end without a
// fault, a document must open exactly when the result says so, and a document
// that opened must write again in the current format and free cleanly.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/legacy/legacy_document.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "fuzz_support.h"

using namespace vgp;
using vgp::fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AllocateMemoryReserves();
  RegisterBuiltInKinds();
  RegisterValueKinds();
  RegisterLegacyDocumentReader();
  StreamTable_Create();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StreamHandle stream = 0;
  if (Stream_OpenReadBuffer(std::vector<uint8_t>(data, data + size), stream) != 0) return 0;
  CoreDocument* document = nullptr;
  DocumentReadOutcome outcome;
  const int32_t result = OpenDocumentFile(stream, nullptr, false, &document, outcome);
  Stream_CloseMemory(stream);
  Require((document != nullptr) == !IsFailure(result));
  if (document) {
    StreamHandle out = 0;
    if (Stream_OpenMemory(0, true, out) == 0) {
      WriteDocumentFile(out, document, 0);
      Stream_CloseMemory(out);
    }
    CoreDocument_Destroy(document);
  }
  SetCurrentSketch(nullptr);
  return 0;
}
