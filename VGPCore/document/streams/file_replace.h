#pragma once
// Saving a file so that a failure can never cost the user the old one: the new
// contents go to a temporary file beside the target, which replaces the target
// in one atomic rename only once it is complete and on disk.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

// Creates a new empty file beside target, named "." + the target's name +
// ".tmp" + six letters or digits, exclusively and never through a symbolic
// link, readable and writable by its owner only, and hands over its open
// descriptor (-1 after a failure) so that no one can slip another file in
// under the name between creation and writing. The file is recorded as this
// process's (save_records.h) before it is made; the caller takes the record
// away once the file is renamed or removed.
// 0; 22 when the target exists but may not be written or the file cannot be
// made; 45 when the target's folder does not exist, 27 when the disk has no
// room, 46 when the folder's path loops; 32 for a path that names no file.
int32_t MakeTempFileNameBeside(std::u16string_view target, std::u16string& temporary, int& descriptor);

// Puts the complete file temporary in the place of target: its data is synced,
// it takes the target's permission bits (a new target gets the usual ones for a
// new file), and one rename replaces the target. 0, or 22 (27 when the disk
// ran out of room) with the target as it was and the temporary file removed.
int32_t ReplaceFileKeepingAttributes(std::u16string_view target, std::u16string_view temporary);

// The one safe way to write a file: write receives a file stream on a temporary
// file beside target; when it returns 0 and the stream holds no error, the file
// replaces target, else it is removed and target is left untouched. The result
// is the first failure met, or the most severe note write returned; a target
// whose symbolic links loop is refused with 46. What killed saves left, here
// or anywhere, goes first.
int32_t SaveFileReplacing(std::u16string_view target, const std::function<int32_t(StreamHandle)>& write);

}  // namespace vgp
