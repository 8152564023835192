#pragma once
// The sketch stream: one sketch (a page of a document or the sketch of a
// custom tool) as a run of tagged records between a header record and an end
// record. Document pages and tools, clipboard copies, embedded-object data,
// duplicated pages and tool files all carry a sketch this way.

#include <cstdint>
#include <string_view>

#include "VGPCore/document/file/sketch_stream_state.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

struct CoreDocument;
struct Sketch;

// --- writing ---------------------------------------------------------------------------
// Numbers the sketch's objects 1, 2, ... in construction order, builds the
// shared style table, writes the stream and frees the table. With markSaved
// and a result of 0 the sketch counts as unmodified afterwards. The current
// sketch is the written one for the duration.
int32_t SketchFile_Save(StreamHandle handle, Sketch* sketch, bool isPage, int32_t saveType, bool markSaved,
                        const SketchProgress* progress = nullptr);
inline int32_t SketchFile_SavePage(StreamHandle handle, Sketch* sketch, int32_t saveType, bool markSaved) {
  return SketchFile_Save(handle, sketch, true, saveType, markSaved);
}
inline int32_t SketchFile_SaveTool(StreamHandle handle, Sketch* sketch, int32_t saveType) {
  return SketchFile_Save(handle, sketch, false, saveType, false);
}
// Writes the stream of the current sketch from a numbered object table (the
// state's objects). 13 when an object had to be left out (the header then
// carries the count actually written).
int32_t SketchFile_Write(SketchStreamState& state, const char16_t* title, int32_t saveType);

// A narrow text record: the text in the stream's encoding, a zero byte, and one
// more when that makes the payload's length odd. 9 when characters had to be
// replaced.
int32_t WriteTextRecord(StreamHandle handle, uint32_t tag, std::u16string_view text, const FormatDescriptor& format);

// --- reading ---------------------------------------------------------------------------
// Reads one stream into a new sketch for the owner document (none for tools).
// Below 20 the sketch is in *out; from 20 on it is destroyed and *out is null.
// A legacy stream (the whole file of an older generation, read from its
// start) goes to the installed legacy reader; without one it is refused with 38.
int32_t SketchFile_Load(StreamHandle handle, const FormatDescriptor& format, CoreDocument* owner, bool legacy,
                        const SketchProgress* progress, Sketch** out);
// The legacy form for a page of an older generation read in the shell's open:
// as SketchFile_Load with the legacy flag, and *endedEarly tells whether the
// file ended inside the page (its end of data became 12 or 14).
int32_t SketchFile_LoadLegacyPage(StreamHandle handle, const FormatDescriptor& format, CoreDocument* owner,
                                  const SketchProgress* progress, Sketch** out, bool* endedEarly);
// A copied selection, written as a tool stream: read as SketchFile_Load reads
// a tool, except that it may have no givens (a lone page-link button).
int32_t SketchFile_LoadCopiedSelection(StreamHandle handle, const FormatDescriptor& format, Sketch** out);
// The reader of the older binary generations: (progress or null, the new
// sketch, which is current, the stream, the owner document) → result. It
// lives above this layer and installs itself; null removes it.
using LegacyDocumentReader = int32_t (*)(const SketchProgress* progress, Sketch* sketch, StreamHandle handle,
                                         CoreDocument* owner);
void SetLegacyDocumentReader(LegacyDocumentReader reader);

// Looks ahead for the build tag from the current position and adjusts the
// text encoding ("_M_" gives 2, "_W_" gives 3); the stream returns to where it
// was.
void SketchFile_ReadHeader(StreamHandle handle, FormatDescriptor& format);

}  // namespace vgp
