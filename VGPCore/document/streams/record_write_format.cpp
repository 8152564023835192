// The format of the records being written.

#include "VGPCore/document/streams/record_write_format.h"

namespace vgp {
namespace {
// Holds the format and stream in force, which each scope saves, replaces and puts back. Scopes
// must therefore end in reverse order, and a format must outlive its scope, since only its address
// is kept.
const FormatDescriptor* g_format = nullptr;
StreamHandle g_stream = 0;
}  // namespace

const FormatDescriptor* RecordWriteFormat() { return g_format; }

StreamHandle RecordWriteStream() { return g_stream; }

ScopedRecordWriteFormat::ScopedRecordWriteFormat(const FormatDescriptor& format, StreamHandle stream)
    : previous_(g_format), previousStream_(g_stream) {
  g_format = &format;
  g_stream = stream;
}
ScopedRecordWriteFormat::~ScopedRecordWriteFormat() {
  g_format = previous_;
  g_stream = previousStream_;
}

}  // namespace vgp
