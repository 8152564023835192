// Feeds arbitrary bytes to the whole document reader as a file: the header,
// the notices, the sections and every page's and tool's sketch stream with its
// objects. Whatever the bytes, the read must end without a fault; a document
// that opened must write again in every save type, and free cleanly. Pictures
// are read into the tests' plain picture layer, so that the picture section's
// sizes and pixels and the picture objects' records are reached without Qt.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/shared_data_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "fuzz_support.h"
#include "tests/support/fake_picture_layer.h"

using namespace vgp;
using vgp::fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AllocateMemoryReserves();
  RegisterBuiltInKinds();
  StreamTable_Create();
  static vgp::testing::FakePictureLayer layer;
  InstallPictureLayer(&layer);
  InstallPictureTable(SharedDataTable_Create(&PictureData_Equal, &PictureData_Hash, &PictureData_Free));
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
    for (int32_t saveType = 0; saveType < 3; ++saveType) {
      StreamHandle out = 0;
      if (Stream_OpenMemory(0, true, out) != 0) break;
      WriteDocumentFile(out, document, saveType);
      Stream_CloseMemory(out);
    }
    CoreDocument_Destroy(document);
  }
  SetCurrentSketch(nullptr);
  return 0;
}
