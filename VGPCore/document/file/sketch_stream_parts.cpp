// The parts of a sketch stream that other modules own, as the stream meets
// them: each object's records, the shared text-style table and the sketch's
// preference records.

#include "VGPCore/document/file/sketch_stream_parts.h"

#include <algorithm>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/object_records.h"
#include "VGPCore/document/file/object_style_record.h"
#include "VGPCore/document/file/preference_records.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/file/text_style_table.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

// A 2006 payload under this length is reported as shorter and one over it as longer; neither stops
// the style from being used.
constexpr size_t kOldStyleBytes = 6;

ObjectAppearance AppearanceOf(const MfsStyle& style) {
  ObjectAppearance appearance;
  std::copy(style.field.begin(), style.field.end(), appearance.fields);
  return appearance;
}

// Installed as the context's writeStyle. A negative index, an object without an entry of its own,
// goes out as entry 0. The record version picks the form: a bare index from
// kStyleIndexRecordVersion on, the older form before it.
int32_t WriteStyleThroughTable(ObjectRecordContext& context, GObj* object, int32_t styleIndex) {
  (void)object;
  const int32_t index = styleIndex < 0 ? 0 : styleIndex;
  if (context.format.recordVersion >= kStyleIndexRecordVersion) return WriteObjectStyleIndex(context.stream, index);
  return WriteObjectStyleOld(context.stream, index);
}

// A style reference read back through the stream's tables: 2008 names a style
// entry (one past the table inherits everything), 2006 the older flags, size
// and font slot + 1.
int32_t ReadStyleThroughTable(ObjectRecordContext& context, uint32_t tag, std::span<const uint8_t> payload,
                              ObjectAppearance& style) {
  (void)context;
  if (tag == kObjectStyleIndexRecord) {
    style = AppearanceOf(StyleOfIndexPayload(payload));
    // Extra bytes after the two-byte index only earn a note; the style itself has already been
    // taken.
    return payload.size() > 2 ? kResultRecordLonger : kResultOk;
  }
  // The style is set before the length is judged, so the caller has an appearance even when the
  // result says shorter or longer.
  style = AppearanceOf(StyleOfOldPayload(payload));
  if (payload.size() < kOldStyleBytes) return kResultRecordShorter;
  return payload.size() > kOldStyleBytes ? kResultRecordLonger : kResultOk;
}

// Fills the context once per stream, on the first object.
void PrepareContext(SketchStreamState& state) {
  ObjectRecordContext& context = state.records;
  // Sketch and stream together are the key. The format is copied only when one of them differs, so
  // a change to state.format after the first object does not reach the object records.
  if (context.sketch == state.sketch && context.stream == state.handle) return;
  context.stream = state.handle;
  context.format = state.format;
  context.sketch = state.sketch;
  context.readingMode = state.isPage ? kReadingPage : kReadingTool;
  context.writeStyle = WriteStyleThroughTable;
  context.readStyle = ReadStyleThroughTable;
}

}  // namespace

// With three entries, number 3 gives objects[2], while 0 and 4 give null. Null also comes back for
// an object that was dropped or is not yet read, so callers must test the result.
GObj* SketchStream_ObjectOfNumber(const SketchStreamState& state, uint32_t number) {
  if (number == 0 || number > state.objects.size()) return nullptr;
  return state.objects[number - 1].object;
}

// The number picks the entry, but the table of written objects is indexed by the object's
// visitStamp. The number must lie between 1 and the size of state.objects; it is not checked here.
int32_t SketchStream_WriteObject(SketchStreamState& state, int32_t number) {
  PrepareContext(state);
  const SketchObjectEntry& entry = state.objects[static_cast<size_t>(number - 1)];
  GObj* object = entry.object;
  // The object goes into the table under the number it is written with, so
  // that its children name it; one left out leaves its place empty.
  const size_t stamp = static_cast<size_t>(object->visitStamp);
  std::vector<GObj*>& table = state.records.objects;
  // Grows on demand: stamp 5 on an empty table makes six slots, of which 0 to 4 stay null until
  // their objects are written.
  if (table.size() <= stamp) table.resize(stamp + 1, nullptr);
  table[stamp] = object;
  const int32_t result = WriteObjectRecords(state.records, object, entry.styleIndex);
  if (result == kResultNotSaveable) table[stamp] = nullptr;
  return result;
}

int32_t SketchStream_ReadObject(SketchStreamState& state, int32_t number) {
  PrepareContext(state);
  std::vector<GObj*>& table = state.records.objects;
  // Slot 0 is unused because numbers start at 1, so three objects need four slots. The first
  // object finds another size and clears the table; later ones find it matching and keep the
  // earlier objects, which their records can refer to.
  if (table.size() != state.objects.size() + 1) table.assign(state.objects.size() + 1, nullptr);
  const int32_t result = ReadObjectRecords(state.records, static_cast<uint32_t>(number));
  // The object reader delivers through the table. The copy makes the object visible to
  // SketchStream_ObjectOfNumber, and a dropped one stays null in both places.
  state.objects[static_cast<size_t>(number - 1)].object = table[static_cast<size_t>(number)];
  return result;
}

int32_t SketchStream_BuildStyleTable(SketchStreamState& state) {
  std::vector<GObj*> objects;
  std::vector<int32_t> indexes;
  objects.reserve(state.objects.size());
  for (const SketchObjectEntry& entry : state.objects) objects.push_back(entry.object);
  const int32_t result = BuildSharedStyleTable(objects, indexes);
  if (result != kResultOk) return result;
  // The indexes run parallel to the objects in state order. SketchStream_WriteObject later passes
  // them on, so this has to run before the first object is written.
  for (size_t i = 0; i < state.objects.size() && i < indexes.size(); ++i) state.objects[i].styleIndex = indexes[i];
  return kResultOk;
}

int32_t SketchStream_WriteStyleTable(SketchStreamState& state) {
  return WriteSharedStyleTable(state.handle, state.format);
}

int32_t SketchStream_PrepareStyleTable(SketchStreamState& state) { return PrepareSharedStyleTable(state.format); }

int32_t SketchStream_ReadStyleTable(SketchStreamState& state) {
  // Font names come first in the run and the text styles after them. A failure in the names leaves
  // the styles unread, while a mere note is combined with the styles' result.
  int32_t result = ReadFontNameRecords(state.handle);
  if (!IsFailure(result)) result = CombineResults(result, ReadTextStyleRecords(state.handle));
  return result;
}

void SketchStream_FreeStyleTable() { FreeSharedStyleTable(); }

int32_t SketchStream_WritePreferences(SketchStreamState& state) {
  return Prefs_WriteSketchDefaults(state.sketch->preferences, state.handle);
}

int32_t SketchStream_ReadPreference(SketchStreamState& state) {
  return Prefs_ReadSketchDefaults(state.handle, state.sketch->preferences);
}

}  // namespace vgp
