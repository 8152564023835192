#pragma once
// Record 9009 of the sketch stream: one custom transformation of a page, by
// the numbers of its two points in the stream and its name in UTF-8.
//
//   0  u32  pre-image number    4  u32  image number    8  u32  0
//  12  u32  n, the name's bytes 16  n bytes  name       16+n  3 zero bytes

#include <cstdint>

#include "VGPCore/document/file/sketch_stream_state.h"

namespace vgp {

inline constexpr uint32_t kTransformationRecordHead = 16;
inline constexpr uint32_t kTransformationRecordTail = 3;
inline constexpr uint32_t kShortestTransformationRecord = 20;

// Writes a record for every transformation whose points both lie in the
// sketch and were written; the largest record result (a failure stops).
int32_t WriteCustomTransformations(SketchStreamState& state);
// 3 for a record shorter than 20 bytes; otherwise 0, adding the
// transformation when the record names two read objects that still define
// one. A record that cannot be trusted is ignored.
int32_t ReadCustomTransformation(SketchStreamState& state, const uint8_t* payload, uint64_t length);

// Hands the two routines to the sketch stream.
void InstallCustomTransformationRecords();

}  // namespace vgp
