// The format of the records being written.

#include "VGPCore/document/streams/record_write_format.h"

namespace vgp {
namespace {
const FormatDescriptor* g_format = nullptr;
}  // namespace

const FormatDescriptor* RecordWriteFormat() { return g_format; }

ScopedRecordWriteFormat::ScopedRecordWriteFormat(const FormatDescriptor& format) : previous_(g_format) {
  g_format = &format;
}
ScopedRecordWriteFormat::~ScopedRecordWriteFormat() { g_format = previous_; }

}  // namespace vgp
