#pragma once
// The state of one sketch stream while it is written or read: the stream and
// its format, the sketch, the objects by their numbers in the stream and the
// transfer buffer that records up to 1,024 bytes are built in. It exists only
// for the duration of one stream.

#include <cstdint>
#include <functional>
#include <vector>

#include "VGPCore/document/file/object_records.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

struct GObj;
struct Sketch;

inline constexpr size_t kSketchTransferBufferSize = 1024;

// Progress of a long read or write: the object number (write) or the stream
// position / 16 (read).
using SketchProgress = std::function<void(uint32_t)>;

struct SketchObjectEntry {
  GObj* object = nullptr;
  int32_t styleIndex = 0;  // the object's entry in the shared style table
};

struct SketchStreamState {
  StreamHandle handle = 0;
  FormatDescriptor format;
  Sketch* sketch = nullptr;
  bool isPage = true;
  // A copied selection may be all results (a button without targets): its
  // tool stream then has no givens, which a tool file must have.
  bool givensOptional = false;
  // Writing: one entry per object in number order. Reading: one entry per
  // number up to the header's count, empty until the object was read.
  std::vector<SketchObjectEntry> objects;
  // What the object records share with the stream; its buffer is the
  // transfer buffer of the stream.
  ObjectRecordContext records;
  const SketchProgress* progress = nullptr;
};

// The object that a stored number names, or null for 0, a number past the
// table or an object that was not read.
GObj* SketchStream_ObjectOfNumber(const SketchStreamState& state, uint32_t number);

}  // namespace vgp
