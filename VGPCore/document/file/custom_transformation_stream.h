#pragma once
// Where the sketch stream carries the custom transformations of a page
// (record 9009, after the objects). The transformations belong to the
// interaction's layer, which installs the routines that write and read the
// records; without them a page writes none and steps over those it reads.

#include <cstdint>

#include "VGPCore/document/file/sketch_stream_state.h"

namespace vgp {

// Writes one record per transformation of the state's sketch; the largest
// record result.
using TransformationRecordWriter = int32_t (*)(SketchStreamState& state);
// Takes one record's payload; the result joins the stream's.
using TransformationRecordReader = int32_t (*)(SketchStreamState& state, const uint8_t* payload, uint64_t length);

// Null routines put the plain answers back.
void SetCustomTransformationRecordRoutines(TransformationRecordWriter writer, TransformationRecordReader reader);

int32_t SketchStream_WriteCustomTransformations(SketchStreamState& state);
// Reads the next record (tag 9009) and hands it to the installed reader.
int32_t SketchStream_ReadCustomTransformation(SketchStreamState& state);

// The number an object was written under, 0 when it was not written by the
// stream of the state.
uint32_t SketchStream_WrittenNumber(const SketchStreamState& state, const GObj* object);

}  // namespace vgp
