#pragma once
// The format of the object records being written, for the kinds' write hooks:
// a hook decides before an object's records what the format can hold of it.

#include "VGPCore/document/streams/record_transfer.h"

namespace vgp {

// The format in force while an object's records are written; null otherwise.
const FormatDescriptor* RecordWriteFormat();

// Puts a format in force for the life of the scope (the previous one after).
class ScopedRecordWriteFormat {
 public:
  explicit ScopedRecordWriteFormat(const FormatDescriptor& format);
  ~ScopedRecordWriteFormat();
  ScopedRecordWriteFormat(const ScopedRecordWriteFormat&) = delete;
  ScopedRecordWriteFormat& operator=(const ScopedRecordWriteFormat&) = delete;

 private:
  const FormatDescriptor* previous_;
};

}  // namespace vgp
