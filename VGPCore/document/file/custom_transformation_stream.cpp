// The sketch stream's side of record 9009.

#include "VGPCore/document/file/custom_transformation_stream.h"

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {
// Links the sketch stream to the routines that write and read custom transformation records. Both
// pointers are shared by all streams and start null, so they must be set before streaming; until
// then writing does nothing and a record read is passed over with kResultOk.
TransformationRecordWriter g_writer = nullptr;
TransformationRecordReader g_reader = nullptr;
}  // namespace

void SetCustomTransformationRecordRoutines(TransformationRecordWriter writer, TransformationRecordReader reader) {
  g_writer = writer;
  g_reader = reader;
}

int32_t SketchStream_WriteCustomTransformations(SketchStreamState& state) {
  return g_writer ? g_writer(state) : kResultOk;
}

int32_t SketchStream_ReadCustomTransformation(SketchStreamState& state) {
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;
  return g_reader ? g_reader(state, record.payload, record.length) : kResultOk;
}

uint32_t SketchStream_WrittenNumber(const SketchStreamState& state, const GObj* object) {
  if (!object || object->visitStamp <= 0) return 0;
  const auto number = static_cast<uint32_t>(object->visitStamp);
  // The stamp is the written number only while it names this object.
  if (number > state.objects.size()) return 0;
  // A leftover stamp can fall within range by chance, so the object must also be listed: stamp 3
  // among 5 entries counts only if one entry holds this object.
  for (const SketchObjectEntry& entry : state.objects) {
    if (entry.object == object) return number;
  }
  return 0;
}

}  // namespace vgp
