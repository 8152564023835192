// Documents on disk: opening through a file stream, saving through a
// temporary file that replaces the target only when it is complete.

#include "VGPCore/document/file/document_file_io.h"

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

int32_t OpenDocumentAtPath(std::u16string_view path, void* owner, CoreDocument** out, DocumentReadOutcome& outcome) {
  *out = nullptr;
  outcome = DocumentReadOutcome{};
  StreamHandle handle = 0;
  if (const int32_t opened = Stream_OpenFile(path, handle); opened != kResultOk) return opened;
  const int32_t result = OpenDocumentFile(handle, owner, false, out, outcome);
  Stream_Close(handle, nullptr);
  return result;
}

}  // namespace vgp
