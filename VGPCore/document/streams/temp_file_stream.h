#pragma once
// A file stream on a new temporary file beside a target, with a second
// descriptor of the same opening that keeps the file's lock after the stream
// is closed: the mark by which a later save tells a save still at work from
// one that was killed half-way.

#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

// A fresh temporary name beside the target, created for writing as
// Stream_CreateFile does; keeper receives a descriptor holding the
// temporary file's lock, which the caller closes once the file is renamed or
// removed (-1 after a failure).
int32_t Stream_CreateLockedFileInTemp(std::u16string_view target, std::u16string& temporary, StreamHandle& handle,
                                      int& keeper);

}  // namespace vgp
