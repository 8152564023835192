#pragma once
// The reader of the two oldest document generations: the native "VGPk" file
// and the magic-less big-endian file of the older platform. Both hold one
// sketch: a header, one fixed record per object followed by the object's own
// data and parents, and (native files only) trailing sections with a font
// table. Every old object that has a counterpart today is built through the
// construction core and recomputed; the others are dropped with 12.

#include <cstdint>
#include <span>

#include "VGPCore/document/file/sketch_stream_state.h"
#include "VGPCore/document/legacy/legacy_reader_state.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

struct CoreDocument;
struct Sketch;

// Reads the whole file from the stream's start into the sketch (created by
// the caller and current) and sets the document's window size. The largest
// result; 20 and above ends the read (the caller destroys the sketch).
int32_t LegacyDoc_Read(const SketchProgress* progress, Sketch* sketch, StreamHandle handle, CoreDocument* document);
// The same over the file's bytes.
int32_t LegacyDoc_ReadBytes(const SketchProgress* progress, Sketch* sketch, std::span<const uint8_t> file,
                            CoreDocument* document);

int32_t LegacyDoc_ReadHeader(LegacyReader& reader, LegacyHeader& header, CoreDocument* document, Sketch* sketch);
// Reads one object record with its data and parents and builds the object
// (null in the table for a dropped one). stop is set at the end marker and
// after a record that cannot be understood.
int32_t LegacyDoc_ReadObject(LegacyReader& reader, bool& stop, uint32_t number);
int32_t LegacyDoc_ReadTrailer(LegacyReader& reader, Sketch* sketch);

// Installs the reader behind the sketch-stream loader.
void RegisterLegacyDocumentReader();
void UnregisterLegacyDocumentReader();

}  // namespace vgp
