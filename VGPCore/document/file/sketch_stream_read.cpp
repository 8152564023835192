// Reading a sketch stream into a new sketch: the header, the sketch-level
// records in their three phases around the objects, the givens of a tool and
// the end record. Readers tolerate change: short records keep defaults, long
// ones are cut, unknown records from 8000 on are stepped over.

#include <algorithm>
#include <cstring>
#include <string>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/custom_transformation_stream.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/sketch_stream_parts.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/file/tool_givens.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/text_conversion.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"

namespace vgp {

namespace {

// Streams with a lower file version start with the italic labels option off; see LoadStream.
constexpr int32_t kFirstFileVersionWithItalicOption = 5;
constexpr int32_t kResultUnreadableVersion = 38;

// The phase decides what a record may do: style tables count only before the objects, and a
// selection or custom transformation only after them, when object numbers can be resolved.
enum ReadPhase : int32_t { kBeforeObjects = 0, kBetweenObjects = 1, kAfterObjects = 2 };

int32_t SkipRecord(StreamHandle handle) { return Stream_SkipRecords(handle, 1, true); }

// The text of a narrow text record: its bytes up to the first zero.
std::u16string NarrowText(const RecordView& record, int32_t encoding, bool& lost) {
  // Without a zero byte the whole payload is text; the bytes "ab", 0, 0 give two characters.
  const void* zero = std::memchr(record.payload, 0, record.length);
  const size_t count = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - record.payload) : record.length;
  return ConvertTextToUtf16(record.payload, count, encoding, &lost);
}

int32_t ReadHeader(SketchStreamState& state, uint32_t& objectCount) {
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;
  if (record.tag != kTagPageHeader && record.tag != kTagToolHeader) return kResultDamaged;
  // The fields below are taken at fixed offsets with no further length checks, so a short header
  // is refused outright, while a longer one is read and only noted.
  if (record.length < kSketchHeaderSize) return kResultDamaged;
  int32_t result = record.length > kSketchHeaderSize ? kResultRecordLonger : kResultOk;
  const uint8_t* p = record.payload;
  Sketch* sketch = state.sketch;
  CoreDocument* document = sketch->document;
  sketch->visibleRect.left = static_cast<int16_t>(LoadLe16(p + 4));
  sketch->visibleRect.top = static_cast<int16_t>(LoadLe16(p + 6));
  // Offsets 8 and 10 depend on the version: version 1 keeps the right and bottom edges there,
  // later ones the page id and flags.
  if (state.format.recordVersion == 1) {
    sketch->visibleRect.right = static_cast<int16_t>(LoadLe16(p + 8));
    sketch->visibleRect.bottom = static_cast<int16_t>(LoadLe16(p + 10));
    // The first page to arrive sets the window size, and later pages leave it alone. Edges 10 and
    // 650 give a width of 640.
    if (document && document->windowWidth == 0 && document->windowHeight == 0) {
      document->windowWidth = static_cast<uint16_t>(sketch->visibleRect.right - sketch->visibleRect.left);
      document->windowHeight = static_cast<uint16_t>(sketch->visibleRect.bottom - sketch->visibleRect.top);
    }
    sketch->pageId = 0;
    sketch->pageFlags = 0;
  } else {
    sketch->pageId = static_cast<int16_t>(LoadLe16(p + 8));
    // Only the lowest bit is kept: a stored 3 becomes 1.
    sketch->pageFlags = LoadLe16(p + 10) & 1;
    // Later versions store only the top left corner, and the size comes from the document's
    // window. A sketch without a document, such as a tool, gets an empty rectangle at that corner.
    const uint16_t width = document ? document->windowWidth : 0;
    const uint16_t height = document ? document->windowHeight : 0;
    sketch->visibleRect.right = static_cast<int16_t>(sketch->visibleRect.left + width);
    sketch->visibleRect.bottom = static_cast<int16_t>(sketch->visibleRect.top + height);
  }
  const uint16_t angleUnit = LoadLe16(p + 16);
  const uint16_t distanceUnit = LoadLe16(p + 18);
  // Units run from 0 to 2. Anything higher falls back to 0 for angles and 1 for distances, and the
  // reading goes on with a note instead of a failure.
  sketch->preferences.angleUnit = angleUnit > 2 ? 0 : angleUnit;
  sketch->preferences.distanceUnit = distanceUnit > 2 ? 1 : distanceUnit;
  if (angleUnit > 2 || distanceUnit > 2) result = CombineResults(result, kResultRecordLonger);
  sketch->preferences.traceFading = LoadLe16(p + 20);
  // The count is passed on as stored; SketchFile_ReadBody limits the table it allocates by the
  // bytes that remain.
  objectCount = LoadLe32(p + 24);
  return result;
}

int32_t ReadTitle(SketchStreamState& state) {
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;
  bool lost = false;
  const std::u16string title = NarrowText(record, state.format.textEncoding, lost);
  // Any refusal of the title is reported as lack of memory. Characters lost in conversion are only
  // noted, and the converted title stays.
  if (Sketch_SetTitle(title.c_str(), state.sketch) != 0) return kResultOutOfMemory;
  return lost ? kResultTextLost : kResultOk;
}

int32_t ReadToolDescription(SketchStreamState& state) {
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;
  bool lost = false;
  const std::u16string text = NormalizeLineBreaks(NarrowText(record, state.format.textEncoding, lost));
  // The tool definition holds a raw pointer that is released with CoreFree, so the text must come
  // from CoreAlloc. Five characters take six units, the last being the terminator.
  auto* copy = static_cast<char16_t*>(CoreAlloc((text.size() + 1) * sizeof(char16_t), kAllocNoReserves));
  if (!copy) return kResultOutOfMemory;
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  ToolDefinitionData& tool = state.sketch->toolDefinition;
  // The old comment is released only once the new copy is complete, so a failed allocation leaves
  // it in place. When a stream holds two descriptions, the later one wins.
  CoreFree(tool.comment);
  tool.comment = copy;
  return lost ? kResultTextLost : kResultOk;
}

// Record 1200 (and 9007 in a page): the first 13 sequences in record
// version 1; false when the record is not for this version (the run stops).
bool ReadOldSequences(SketchStreamState& state, int32_t& result) {
  // Nothing has been consumed at this point, so after false the record is still next on the
  // stream.
  if (state.format.recordVersion != 1) return false;
  RecordView record;
  result = CombineResults(result, Stream_ReadNextRecord(state.handle, record));
  // True here means only that the record was handled; the failure travels in result and ends the
  // caller's loop.
  if (IsFailure(result)) return true;
  // A page's record 9007 holds the same 13 sequences.
  result = CombineResults(result,
                          ReadLabelSequenceRecord(*state.sketch, kTagLabelSequencesV1, record.payload, record.length));
  return true;
}

int32_t ReadSequence(SketchStreamState& state, uint32_t tag) {
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;
  return ReadLabelSequenceRecord(*state.sketch, tag, record.payload, record.length);
}

int32_t ReadSelection(SketchStreamState& state) {
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;
  // Whole four-byte numbers only: a length of 10 gives two numbers, and the last two bytes are
  // ignored. Numbers of dropped objects are passed over.
  for (uint32_t at = 0; at + 4 <= record.length; at += 4) {
    if (GObj* object = SketchStream_ObjectOfNumber(state, LoadLe32(record.payload + at))) {
      // An object whose link is already set is in the selection, so a number listed twice is added
      // once.
      if (object->nextSelected == kNoLink) Selection_Add(object);
    }
  }
  return kResultOk;
}

int32_t ReadPageId(SketchStreamState& state) {
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;
  if (record.length < 2) return kResultRecordShorter;
  // Replaces the id from the header and sets its top bit: a stored 5 becomes 0x8005, which is
  // -32763 as a signed value.
  state.sketch->pageId = static_cast<int16_t>(LoadLe16(record.payload) | 0x8000);
  return kResultOk;
}

int32_t ReadClassColour(SketchStreamState& state) {
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;
  // Shorter records are passed over without a note.
  if (record.length <= 5) return kResultOk;
  const uint16_t slot = LoadLe16(record.payload);
  // A slot beyond the table is ignored. The three colour bytes go from low to high: 0x11, 0x22,
  // 0x33 give 0x332211.
  if (slot < kClassColourSlots) {
    state.sketch->preferences.colorScheme[slot] =
        record.payload[2] | (uint32_t{record.payload[3]} << 8) | (uint32_t{record.payload[4]} << 16);
  }
  return kResultOk;
}

int32_t ReadMarkedObject(SketchStreamState& state) {
  RecordView record;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;
  // The length must match exactly; unlike most records here, a longer or shorter one counts as
  // damage.
  if (record.length != 4) return kResultDamaged;
  if (GObj* object = SketchStream_ObjectOfNumber(state, LoadLe32(record.payload))) {
    Marks_Set(kMarkedObjectSlot, object, nullptr, false);
  }
  return kResultOk;
}

// Reads sketch-level records until one that belongs to the caller.
int32_t ReadSketchRecords(SketchStreamState& state, int32_t phase) {
  const StreamHandle handle = state.handle;
  int32_t result = kResultOk;
  while (!IsFailure(result)) {
    // The tag is only peeked at, so a record that no branch takes is still whole for whoever reads
    // next. The order of the tests matters where tag ranges overlap.
    const uint32_t tag = Stream_PeekTag(handle);
    if (tag == kTagTitle) {
      result = CombineResults(result, ReadTitle(state));
    } else if (tag == kTagTitleOld || tag == kTagResolutionSetting) {
      result = CombineResults(result, SkipRecord(handle));
    } else if (tag == kTagLabelSequencesV1 || (tag == kTagToolDescription && state.isPage)) {
      // A page's record under the tool description tag holds sequences and must be caught here,
      // before the description branch below. In other record versions the loop stops with the
      // record unread.
      if (!ReadOldSequences(state, result)) break;
    } else if (tag == kTagFontName || tag == kTagTextStyle) {
      // Objects refer to the style table, so it is read only ahead of them; a style record met
      // later is skipped and noted.
      if (phase == kBeforeObjects) {
        result = CombineResults(result, SketchStream_ReadStyleTable(state));
      } else {
        result = CombineResults(result, CombineResults(kResultRecordLonger, SkipRecord(handle)));
      }
    } else if (IsLabelSequenceTag(tag)) {
      result = CombineResults(result, ReadSequence(state, tag));
    } else if (tag == kTagSelection) {
      // The numbers in a selection resolve only after the objects are read. A page's selection
      // that comes earlier is skipped with a note, a tool's is skipped silently.
      if (state.isPage && phase == kAfterObjects)
        result = CombineResults(result, ReadSelection(state));
      else if (state.isPage)
        result = CombineResults(result, CombineResults(kResultRecordLonger, SkipRecord(handle)));
      else
        result = CombineResults(result, SkipRecord(handle));
    } else if (tag == kTagPageId) {
      result = CombineResults(result, state.isPage ? ReadPageId(state) : SkipRecord(handle));
    } else if (tag == kTagClassColour) {
      result = CombineResults(result, ReadClassColour(state));
    } else if (tag == kTagMarkedObject) {
      result = CombineResults(result, state.isPage ? ReadMarkedObject(state) : SkipRecord(handle));
    } else if (tag == kTagToolDescription) {
      result = CombineResults(result, ReadToolDescription(state));
    } else if (tag == kTagCustomTransformation) {
      // Tools keep no transformations; a page's are read once its objects are.
      if (state.isPage && phase == kAfterObjects)
        result = CombineResults(result, SketchStream_ReadCustomTransformation(state));
      else
        result = CombineResults(result, SkipRecord(handle));
    } else if (tag >= kTagFirstSketchPreference && tag <= kTagLastSketchPreference) {
      // These tags lie above the start of the skippable range, so this test must precede the two
      // below or the preferences would be stepped over.
      result = CombineResults(result, SketchStream_ReadPreference(state));
    } else if (tag >= kTagFirstSkippable && tag < kTagFirstSilentSkip) {
      // Unknown records in the lower range leave a note that something was passed over; those in
      // the upper range leave none.
      result = CombineResults(result, CombineResults(kResultRecordLonger, SkipRecord(handle)));
    } else if (tag >= kTagFirstSilentSkip) {
      result = CombineResults(result, SkipRecord(handle));
    } else {
      // Objects, givens, the end record and the end of the data all come out here, with result
      // unchanged.
      break;
    }
  }
  return result;
}

// The most objects the rest of the stream can hold: each takes at least one
// record header.
uint64_t ObjectRoom(StreamHandle handle) {
  uint32_t position = 0;
  uint32_t size = 0;
  // When position or size cannot be had, the room is 0, and a stream that promises objects is then
  // treated as cut short.
  if (Stream_Tell(handle, position) != kResultOk || Stream_GetSize(handle, size) != kResultOk || size < position)
    return 0;
  // Payloads are not counted, so this is an upper bound and not an estimate.
  return (uint64_t{size} - position) / kRecordHeaderSize;
}

int32_t SketchFile_ReadBody(SketchStreamState& state, uint32_t objectCount, bool& anyObject) {
  // The table must be prepared before the first phase fills it, and filled before any object
  // refers to it.
  int32_t result = SketchStream_PrepareStyleTable(state);
  if (!IsFailure(result)) result = CombineResults(result, ReadSketchRecords(state, kBeforeObjects));
  // This and the other early returns leave the style table standing; LoadStream frees it after the
  // body whatever the result.
  if (IsFailure(result)) return result;
  // A damaged count must not become a huge table: no more objects can follow
  // than the rest of the stream has room for.
  const uint64_t room = std::min<uint64_t>(objectCount, ObjectRoom(state.handle));
  try {
    // The full length is set now because SketchStream_ReadObject sizes its own table from it and
    // stores by number.
    state.objects.assign(static_cast<size_t>(room), SketchObjectEntry{});
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  // The loop follows the stored count, not the room. With a count of 1000 and room for 40, the
  // 41st turn ends as end of data, so what was read can still be kept.
  for (uint32_t number = 1; number <= objectCount && !IsFailure(result); ++number) {
    // Both the pointer and the function behind it may be absent. Progress is given in units of 16
    // bytes: position 3200 reports 200.
    if (state.progress && *state.progress) {
      uint32_t position = 0;
      Stream_Tell(state.handle, position);
      (*state.progress)(position / 16);
    }
    // A stream that ends before an object is cut short, which the caller
    // judges by what was read; it is not a damaged object.
    if (number > room || (Stream_PeekTag(state.handle) == 0 && ObjectRoom(state.handle) == 0)) {
      return CombineResults(result, kResultEndOfData);
    }
    result = CombineResults(result, SketchStream_ReadObject(state, static_cast<int32_t>(number)));
    // Looks at the entry and not the result, since an object may be dropped without a failure.
    // LoadStream uses the flag to judge a page that was cut short.
    if (state.objects[number - 1].object) anyObject = true;
    // Not after the last object: the records there belong to the last phase, where a selection is
    // applied.
    if (!IsFailure(result) && number < objectCount)
      result = CombineResults(result, ReadSketchRecords(state, kBetweenObjects));
  }
  if (!IsFailure(result)) result = CombineResults(result, ReadSketchRecords(state, kAfterObjects));
  if (!IsFailure(result) && !state.isPage) {
    // The givens follow the tool's objects, since they refer to them. Sketch-level records may
    // stand on both sides of them, hence the second pass.
    result = CombineResults(result, ReadToolGivens(state));
    if (!IsFailure(result)) result = CombineResults(result, ReadSketchRecords(state, kAfterObjects));
  }
  if (!IsFailure(result)) {
    const uint32_t endTag = state.isPage ? kTagPageEnd : kTagToolEnd;
    RecordHeader header;
    // Running out of data here is an early end, which the caller judges.
    result = CombineResults(result, Stream_ReadRecordHeader(state.handle, header));
    // A record other than the expected end means that the reading has lost its place, so this is
    // damage and not a note.
    if (!IsFailure(result) && header.tag != endTag) result = CombineResults(result, kResultDamaged);
    // Steps over the end record's padded payload, so that the stream stands at whatever follows
    // the sketch.
    if (!IsFailure(result))
      result = CombineResults(result, Stream_Seek(state.handle, static_cast<int64_t>(header.padded), 1));
  }
  SketchStream_FreeStyleTable();
  return result;
}

LegacyDocumentReader g_legacyReader = nullptr;

int32_t LoadLegacy(StreamHandle handle, CoreDocument* owner, const SketchProgress* progress, Sketch** out,
                   bool* endedEarly = nullptr) {
  // Refused before a sketch is made, so there is nothing to undo and *out stays null.
  if (!g_legacyReader) return kResultUnreadableVersion;
  Sketch* sketch = Sketch_Create(owner);
  if (!sketch) return kResultOutOfMemory;
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);
  int32_t result = g_legacyReader(progress, sketch, handle, owner);
  // An end of data inside a page keeps what was read, as in a stream of this
  // generation: 12 when objects were read, 14 when none were.
  if (result == kResultEndOfData && owner) {
    result = sketch->firstObject ? kResultObjectsDropped : kResultPartlyRead;
    // The result alone cannot tell this, because 12 also stands for objects dropped from a
    // complete file.
    if (endedEarly) *endedEarly = true;
  }
  // The current sketch is put back before a failed one is destroyed, so it cannot be left pointing
  // at it. If the new sketch was itself the previous one, there is none to go back to.
  SetCurrentSketch(previous == sketch ? nullptr : previous);
  if (IsFailure(result)) {
    Sketch_Destroy(sketch);
    return result;
  }
  // Saved position and undo head now agree, so a freshly read sketch counts as unmodified.
  sketch->savedPosition = sketch->undoHead;
  *out = sketch;
  return result;
}

}  // namespace

void SetLegacyDocumentReader(LegacyDocumentReader reader) { g_legacyReader = reader; }

namespace {

// Builds the sketch, makes it current, reads header and body, and then either hands it over or
// destroys it. After the sketch exists, failures are gathered in result instead of returned at
// once, so that the clean-up below always runs.
int32_t LoadStream(StreamHandle handle, const FormatDescriptor& format, CoreDocument* owner,
                   const SketchProgress* progress, bool givensOptional, Sketch** out) {
  Sketch* sketch = Sketch_Create(owner);
  if (!sketch) return kResultOutOfMemory;
  // Done before reading, so a preference record in the stream can still set the option.
  if (format.fileVersion < kFirstFileVersionWithItalicOption) sketch->preferences.textOptions[kItalicLabelsOption] = 0;
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);

  SketchStreamState state;
  state.handle = handle;
  state.format = format;
  state.sketch = sketch;
  state.isPage = format.streamKind == kStreamKindPage;
  state.givensOptional = givensOptional;
  state.progress = progress;
  int32_t result = kResultOk;
  bool anyObject = false;
  try {
    // The transfer buffer belongs to the state, so every object of the stream shares it.
    state.records.buffer.assign(kSketchTransferBufferSize, 0);
  } catch (const std::bad_alloc&) {
    result = kResultOutOfMemory;
  }
  uint32_t objectCount = 0;
  if (!IsFailure(result)) result = ReadHeader(state, objectCount);
  if (!IsFailure(result)) result = CombineResults(result, SketchFile_ReadBody(state, objectCount, anyObject));
  // A page that was cut short is still delivered: 12 when at least one object was read, 14 when
  // none was. A tool keeps the end of data as its result.
  if (result == kResultEndOfData && state.isPage) result = anyObject ? kResultObjectsDropped : kResultPartlyRead;
  SketchStream_FreeStyleTable();
  // Runs while the new sketch is still current, and only for a page that will be kept.
  if (state.isPage && !IsFailure(result)) IterationRules_RefreshAfterReading(sketch);

  // The numbers stay in the objects; the sketch's stamp goes past them.
  sketch->visitStamp = static_cast<int32_t>(state.objects.size() + 1);
  SetCurrentSketch(previous == sketch ? nullptr : previous);
  if (IsFailure(result)) {
    Sketch_Destroy(sketch);
    return result;
  }
  sketch->savedPosition = sketch->undoHead;
  *out = sketch;
  return result;
}

}  // namespace

int32_t SketchFile_Load(StreamHandle handle, const FormatDescriptor& format, CoreDocument* owner, bool legacy,
                        const SketchProgress* progress, Sketch** out) {
  *out = nullptr;
  // The legacy reader gets no format descriptor; it works from the stream alone.
  if (legacy) return LoadLegacy(handle, owner, progress, out);
  return LoadStream(handle, format, owner, progress, false, out);
}

int32_t SketchFile_LoadLegacyPage(StreamHandle handle, const FormatDescriptor&, CoreDocument* owner,
                                  const SketchProgress* progress, Sketch** out, bool* endedEarly) {
  *out = nullptr;
  *endedEarly = false;
  return LoadLegacy(handle, owner, progress, out, endedEarly);
}

int32_t SketchFile_LoadCopiedSelection(StreamHandle handle, const FormatDescriptor& format, Sketch** out) {
  *out = nullptr;
  // With no owner there is no document window to size the sketch by, and the flag lets
  // ReadToolGivens accept a tool without givens.
  return LoadStream(handle, format, nullptr, nullptr, true, out);
}

void SketchFile_ReadHeader(StreamHandle handle, FormatDescriptor& format) {
  const StreamMark start = Stream_Mark(handle);
  uint32_t position = 0;
  // Without a position there is no way back, so nothing is scanned and the encoding stays as it
  // was.
  if (Stream_Tell(handle, position) != kResultOk) return;
  for (;;) {
    const uint32_t tag = Stream_PeekTag(handle);
    if (tag == 0) break;
    // The first build tag settles the matter, even if it holds neither mark; the encoding then
    // stays unchanged.
    if (tag == kTagBuildTag) {
      RecordView record;
      if (Stream_ReadNextRecord(handle, record) != kResultOk) break;
      // Built with the record's length, because the payload need not end in a zero.
      const std::string text(reinterpret_cast<const char*>(record.payload), record.length);
      if (text.find("_M_") != std::string::npos)
        format.textEncoding = 2;
      else if (text.find("_W_") != std::string::npos)
        format.textEncoding = 3;
      break;
    }
    // A record that cannot be stepped over ends the scan; the position is still restored below.
    if (SkipRecord(handle) != kResultOk) break;
  }
  (void)start;
  // A scan that ran into the end leaves its error on the stream; the reader
  // goes on from where the scan began.
  Stream_Seek(handle, position, 0);
}

}  // namespace vgp
