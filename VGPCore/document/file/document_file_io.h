#pragma once
// The shell's entry points for documents on disk: open a file into a new
// CoreDocument, and save one so that a failed save never damages the file it
// replaces.

#include <cstdint>
#include <string_view>

#include "VGPCore/document/file/document_file.h"

namespace vgp {

struct CoreDocument;

// Opens the file and reads it into a new document (OpenDocumentFile). Below 20
// *out holds the document; 24 and the other file errors when the file cannot
// be opened.
int32_t OpenDocumentAtPath(std::u16string_view path, void* owner, CoreDocument** out, DocumentReadOutcome& outcome);

// Writes the document in the save type to a temporary file beside the path,
// which replaces the file at the path only when the whole write and the close
// succeeded; otherwise the old file stays as it was. The writer's result.
int32_t SaveDocumentAtPath(CoreDocument* document, std::u16string_view path, int32_t saveType);

}  // namespace vgp
