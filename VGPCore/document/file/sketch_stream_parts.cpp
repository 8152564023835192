// The parts of a sketch stream that other modules own, as the stream meets
// them. Objects that no reader rebuilds are stepped over whole and count as
// dropped; style and preference records that nothing keeps are stepped over.

#include "VGPCore/document/file/sketch_stream_parts.h"

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

constexpr uint32_t kTagObjectHeader = 2000;
constexpr uint32_t kTagObjectEnd = 2007;
constexpr uint32_t kTagLastObjectRecord = 2999;
constexpr uint32_t kTagObjectFlagsZero = 9006;

bool BelongsToObject(uint32_t tag) {
  return (tag > kTagObjectHeader && tag <= kTagLastObjectRecord) ||
         (tag >= kTagFirstSkippable && tag < kTagFirstSilentSkip) || tag == kTagObjectFlagsZero;
}

int32_t SkipOne(StreamHandle handle) { return Stream_SkipRecords(handle, 1, true); }

}  // namespace

GObj* SketchStream_ObjectOfNumber(const SketchStreamState& state, uint32_t number) {
  if (number == 0 || number > state.objects.size()) return nullptr;
  return state.objects[number - 1].object;
}

int32_t SketchStream_WriteObject(SketchStreamState& state, int32_t number) {
  (void)state;
  (void)number;
  return kResultNotSaveable;
}

int32_t SketchStream_ReadObject(SketchStreamState& state, int32_t number) {
  (void)number;
  RecordHeader header;
  if (const int32_t result = Stream_ReadRecordHeader(state.handle, header); result != kResultOk) return result;
  if (header.tag != kTagObjectHeader) return kResultDamaged;
  if (const int32_t result = Stream_Seek(state.handle, static_cast<int64_t>(header.padded), 1); result != kResultOk) {
    return result;
  }
  for (;;) {
    const uint32_t tag = Stream_PeekTag(state.handle);
    if (!BelongsToObject(tag)) break;
    if (const int32_t result = SkipOne(state.handle); result != kResultOk) return result;
    if (tag == kTagObjectEnd) break;
  }
  return kResultObjectsDropped;
}

int32_t SketchStream_BuildStyleTable(SketchStreamState& state) {
  for (SketchObjectEntry& entry : state.objects) entry.styleIndex = 0;
  return kResultOk;
}

int32_t SketchStream_WriteStyleTable(SketchStreamState& state) {
  (void)state;
  return kResultOk;
}

int32_t SketchStream_PrepareStyleTable(SketchStreamState& state) {
  (void)state;
  return kResultOk;
}

int32_t SketchStream_ReadStyleTable(SketchStreamState& state) {
  for (;;) {
    const uint32_t tag = Stream_PeekTag(state.handle);
    if (tag != kTagFontName && tag != kTagTextStyle) return kResultOk;
    if (const int32_t result = SkipOne(state.handle); result != kResultOk) return result;
  }
}

void SketchStream_FreeStyleTable() {}

int32_t SketchStream_WritePreferences(SketchStreamState& state) {
  (void)state;
  return kResultOk;
}

int32_t SketchStream_ReadPreference(SketchStreamState& state) { return SkipOne(state.handle); }

}  // namespace vgp
