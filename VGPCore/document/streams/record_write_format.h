#pragma once
// The format of the object records being written, for the kinds' write hooks:
// a hook decides before an object's records what the format can hold of it.

#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

// The format in force while an object's records are written; null otherwise.
const FormatDescriptor* RecordWriteFormat();

// The stream those records go to, for hooks that add records of their own
// after an object's; 0 when none was given.
StreamHandle RecordWriteStream();

// Puts a format (and the stream written, when given) in force for the life
// of the scope (the previous ones after).
class ScopedRecordWriteFormat {
 public:
  explicit ScopedRecordWriteFormat(const FormatDescriptor& format, StreamHandle stream = 0);
  ~ScopedRecordWriteFormat();
  ScopedRecordWriteFormat(const ScopedRecordWriteFormat&) = delete;
  ScopedRecordWriteFormat& operator=(const ScopedRecordWriteFormat&) = delete;

 private:
  const FormatDescriptor* previous_;
  StreamHandle previousStream_;
};

}  // namespace vgp
