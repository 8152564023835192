#pragma once
// The shell's entry point for opening a document file into a new
// CoreDocument. (Saving goes through SaveFileReplacing with WriteDocumentFile,
// so that a failed save never damages the file it replaces.)

#include <cstdint>
#include <string_view>

#include "VGPCore/document/file/document_file.h"

namespace vgp {

struct CoreDocument;

// Opens the file and reads it into a new document (OpenDocumentFile). Below 20
// *out holds the document; 24 and the other file errors when the file cannot
// be opened.
int32_t OpenDocumentAtPath(std::u16string_view path, void* owner, CoreDocument** out, DocumentReadOutcome& outcome);

}  // namespace vgp
