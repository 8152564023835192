#pragma once
// The parts of a sketch stream that other modules own: each object's records,
// the shared text-style table and the sketch's preference records. The sketch
// stream calls them at their places in the stream.

#include <cstdint>

#include "VGPCore/document/file/sketch_stream_state.h"

namespace vgp {

// Writes the records of the object with the number (1-based index into the
// state's objects). 13 when the object cannot be carried in this format: it is
// left out and nothing of it stays on the stream.
int32_t SketchStream_WriteObject(SketchStreamState& state, int32_t number);
// Reads the records of the object with the number and enters it into the
// state's table unless it was dropped (12).
int32_t SketchStream_ReadObject(SketchStreamState& state, int32_t number);

// The shared style table: built from the state's objects before writing
// (each entry's style index set), written, prepared for reading, read in
// phase 0, and freed.
int32_t SketchStream_BuildStyleTable(SketchStreamState& state);
int32_t SketchStream_WriteStyleTable(SketchStreamState& state);
int32_t SketchStream_PrepareStyleTable(SketchStreamState& state);
// Reads the run of 1201 and 1203 records that starts at the next record.
int32_t SketchStream_ReadStyleTable(SketchStreamState& state);
void SketchStream_FreeStyleTable();

// The sketch's preference records (10002 ...).
int32_t SketchStream_WritePreferences(SketchStreamState& state);
// Reads the one preference record that is next.
int32_t SketchStream_ReadPreference(SketchStreamState& state);

}  // namespace vgp
