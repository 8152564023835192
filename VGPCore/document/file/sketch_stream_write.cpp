// Writing a sketch stream: the header, the sketch-level records around the
// objects, the trailer of a page or the givens of a tool, and the end record.

#include <array>
#include <string>
#include <vector>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/custom_transformation_stream.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/file/sketch_stream_parts.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/text_conversion.h"

namespace vgp {

namespace {

// The record version that each save type writes its sketch streams in (the
// written versions of the page and tool sections are both 4).
constexpr int32_t kRecordVersionOfSaveType[] = {1, 4, 4};

// Gives the code page the user set for old documents, or 0 when that preference is off.
// SketchFile_Write asks for it only for kSaveVersion4; the other save types pass 0.
int32_t SettingEncoding() {
  const PreferencesRecord& prefs = GlobalPreferences();
  return prefs.useOldDocumentCodePage ? prefs.oldDocumentCodePage : 0;
}

uint16_t WindowWidth(const Sketch* sketch) { return sketch->document ? sketch->document->windowWidth : 0; }
uint16_t WindowHeight(const Sketch* sketch) { return sketch->document ? sketch->document->windowHeight : 0; }

// Fills the fixed 36-byte header and writes it under the page or tool tag. Bytes not stored here
// stay 0 from the initialiser. SketchFile_Write may call this a second time to overwrite the first
// header with another count, so the length must not depend on the contents.
int32_t WriteHeader(const SketchStreamState& state, uint32_t objectCount) {
  const Sketch* sketch = state.sketch;
  std::array<uint8_t, kSketchHeaderSize> header{};
  int32_t result = kResultOk;
  StoreLe16(&header[4], static_cast<uint16_t>(sketch->visibleRect.left));
  StoreLe16(&header[6], static_cast<uint16_t>(sketch->visibleRect.top));
  // Bytes 8 to 11 have two meanings: in record version 1 the corner opposite left and top,
  // computed from the window size (0 without a document), later the page id and the lowest page
  // flag. A reader has to know the record version to tell them apart.
  if (state.format.recordVersion == 1) {
    StoreLe16(&header[8], static_cast<uint16_t>(sketch->visibleRect.left + WindowWidth(sketch)));
    StoreLe16(&header[10], static_cast<uint16_t>(sketch->visibleRect.top + WindowHeight(sketch)));
  } else {
    StoreLe16(&header[8], static_cast<uint16_t>(sketch->pageId));
    StoreLe16(&header[10], static_cast<uint16_t>(sketch->pageFlags & 1));
  }
  int32_t angleUnit = sketch->preferences.angleUnit;
  int32_t distanceUnit = sketch->preferences.distanceUnit;
  // A unit outside 0 to 2 is replaced rather than refused: an angle unit of 5 is stored as 0, a
  // distance unit of 5 as 1. The sketch keeps its own value, and the caller learns of the change
  // through the result.
  if (angleUnit < 0 || angleUnit > 2) {
    angleUnit = 0;
    result = kResultValueChanged;
  }
  if (distanceUnit < 0 || distanceUnit > 2) {
    distanceUnit = 1;
    result = kResultValueChanged;
  }
  StoreLe16(&header[16], static_cast<uint16_t>(angleUnit));
  StoreLe16(&header[18], static_cast<uint16_t>(distanceUnit));
  const int32_t fading = sketch->preferences.traceFading;
  StoreLe16(&header[20], static_cast<uint16_t>(fading < 0 ? 0 : fading));
  StoreLe32(&header[24], objectCount);
  const uint32_t tag = state.isPage ? kTagPageHeader : kTagToolHeader;
  return CombineResults(result, Stream_WriteRecord(state.handle, tag, header.data(), kSketchHeaderSize));
}

// Pads the text with zeros to an even length that leaves room for at least one closing zero: 3
// bytes give a payload of 4, 4 bytes give 6, and an empty text gives 2 zero bytes.
int32_t WriteNarrowBytes(StreamHandle handle, uint32_t tag, const std::string& bytes) {
  std::vector<uint8_t> payload((bytes.size() + 2) & ~size_t{1}, 0);
  // The record length is a 32-bit field, so the check has to come before the cast below.
  if (payload.size() > UINT32_MAX) return kResultNotSaveable;
  std::copy(bytes.begin(), bytes.end(), payload.begin());
  return Stream_WriteRecord(handle, tag, payload.data(), static_cast<uint32_t>(payload.size()));
}

int32_t WriteU32Record(StreamHandle handle, uint32_t tag, uint32_t value) {
  uint8_t payload[4];
  StoreLe32(payload, value);
  return Stream_WriteRecord(handle, tag, payload, 4);
}

// Stores the numbers as consecutive 32-bit values, with their count in front if asked for: three
// numbers take 16 bytes with the count and 12 without, where the record length alone tells how
// many there are.
int32_t WriteNumberList(StreamHandle handle, uint32_t tag, const std::vector<uint32_t>& numbers, bool withCount) {
  std::vector<uint8_t> payload((numbers.size() + (withCount ? 1 : 0)) * 4);
  uint8_t* at = payload.data();
  if (withCount) {
    StoreLe32(at, static_cast<uint32_t>(numbers.size()));
    at += 4;
  }
  for (uint32_t number : numbers) {
    StoreLe32(at, number);
    at += 4;
  }
  return Stream_WriteRecord(handle, tag, payload.data(), static_cast<uint32_t>(payload.size()));
}

// While a stream is written, visitStamp holds the object's number in it. 0 stands for a null
// object or one that WriteObjects left out.
uint32_t NumberOf(const GObj* object) { return object && object->visitStamp > 0 ? object->visitStamp : 0; }

// Runs after WriteObjects, because only then are the stamps the final numbers and those of
// left-out objects 0.
int32_t WriteSketchTrailer(const SketchStreamState& state) {
  const Sketch* sketch = state.sketch;
  std::vector<uint32_t> selected;
  // The chain ends at null or at the kNoLink marker, so both are tested before the object is used.
  // Selected objects without a number are dropped from the list.
  for (GObj* object = sketch->selectionHead; object && object != kNoLink; object = object->nextSelected) {
    if (const uint32_t number = NumberOf(object)) selected.push_back(number);
  }
  int32_t result = kResultOk;
  if (!selected.empty()) {
    // The chain is walked from its head but stored from its tail: objects 7, 3, 5 in chain order
    // are written as 5, 3, 7.
    std::vector<uint32_t> oldestFirst(selected.rbegin(), selected.rend());
    result = WriteNumberList(state.handle, kTagSelection, oldestFirst, false);
  }
  // A header of record version 1 has no room for the page id, so file version 1 carries it in a
  // record of its own; id 0 is left out.
  if (!IsFailure(result) && state.format.fileVersion == 1 && sketch->pageId != 0) {
    uint8_t payload[2];
    StoreLe16(payload, static_cast<uint16_t>(sketch->pageId));
    result = CombineResults(result, Stream_WriteRecord(state.handle, kTagPageId, payload, 2));
  }
  const MarkEntry& marked = sketch->marks[kMarkedObjectSlot];
  if (!IsFailure(result) && marked.state == kMarkedObjectState && NumberOf(marked.object) != 0) {
    result = CombineResults(result, WriteU32Record(state.handle, kTagMarkedObject, NumberOf(marked.object)));
  }
  return result;
}

int32_t WriteToolGivens(const SketchStreamState& state) {
  const ToolDefinitionData& tool = state.sketch->toolDefinition;
  std::vector<uint32_t> numbers;
  // A given without a number is stored as 0 instead of being skipped, unlike in the selection: the
  // position in the list matches the pair, and the count in front stays pairCount.
  for (int32_t i = 0; i < tool.pairCount; ++i) numbers.push_back(NumberOf(tool.genusPairs[i].object));
  int32_t result = WriteNumberList(state.handle, kTagToolGivens, numbers, true);
  if (!IsFailure(result) && tool.comment && tool.comment[0] != 0) {
    result = CombineResults(result, WriteTextRecord(state.handle, kTagToolDescription, tool.comment, state.format));
  }
  return result;
}

// Numbers and writes the objects in table order without gaps. If the second of three objects
// answers kResultNotSaveable and the combined result is no failure, the stamps become 1, 0, 2 and
// written is 2.
int32_t WriteObjects(SketchStreamState& state, uint32_t& written) {
  int32_t result = kResultOk;
  uint32_t next = 1;
  for (size_t i = 0; i < state.objects.size() && !IsFailure(result); ++i) {
    GObj* object = state.objects[i].object;
    // Set before the object is written, so the stamp already holds its number during
    // SketchStream_WriteObject. It also replaces the provisional number from SketchFile_Save,
    // which is too high once an earlier object was left out.
    object->visitStamp = static_cast<int32_t>(next);
    if (state.progress && *state.progress) (*state.progress)(next);
    // Passes the one-based position in state.objects, not the stream number; the two differ after
    // an object was left out.
    const int32_t objectResult = SketchStream_WriteObject(state, static_cast<int32_t>(i + 1));
    // The number is taken back and goes to the next object, and the zero stamp keeps the trailer
    // and the givens from naming this one.
    if (objectResult == kResultNotSaveable)
      object->visitStamp = 0;
    else
      ++next;
    result = CombineResults(result, objectResult);
  }
  written = next - 1;
  return result;
}

}  // namespace

// Text that the encoding cannot fully express is still written; the loss is only reported,
// combined with the result of the write.
int32_t WriteTextRecord(StreamHandle handle, uint32_t tag, std::u16string_view text, const FormatDescriptor& format) {
  bool lost = false;
  const std::string bytes = ConvertTextFromUtf16(text, format.textEncoding, &lost);
  return CombineResults(WriteNarrowBytes(handle, tag, bytes), lost ? kResultTextLost : kResultOk);
}

// Writes one whole stream from a state whose handle, sketch, objects and style table are ready.
// The order of the steps is the order of the records in the stream. A failure makes the remaining
// steps do nothing, but the cleanup at the end still runs.
int32_t SketchFile_Write(SketchStreamState& state, const char16_t* title, int32_t saveType) {
  // Must come first, as saveType indexes kRecordVersionOfSaveType below.
  if (saveType < kSaveOldest || saveType > kSaveCurrent) return kResultInvalidArgument;
  state.format = InitFileVersionInfo(saveType, saveType == kSaveVersion4 ? SettingEncoding() : 0);
  state.format.streamKind = state.isPage ? kStreamKindPage : kStreamKindTool;
  state.format.recordVersion = kRecordVersionOfSaveType[saveType];
  const StreamHandle handle = state.handle;
  // Remembered so that the header can be overwritten once the real object count is known.
  uint32_t headerPosition = 0;
  if (const int32_t told = Stream_Tell(handle, headerPosition); told != kResultOk) return told;
  try {
    state.records.buffer.assign(kSketchTransferBufferSize, 0);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }

  const uint32_t announced = static_cast<uint32_t>(state.objects.size());
  int32_t result = WriteHeader(state, announced);
  // Each step runs only while nothing has failed.
  const auto step = [&result](auto&& write) {
    if (!IsFailure(result)) result = CombineResults(result, write());
  };
  if (title) step([&] { return WriteTextRecord(handle, kTagTitle, title, state.format); });
  if (state.isPage) {
    step([&] { return WriteLabelSequenceRecords(state.handle, state.format.recordVersion, *state.sketch); });
    step([&] { return WriteNarrowBytes(handle, kTagBuildTag, kBuildTag); });
    step([&] {
      return WriteU32Record(handle, kTagResolutionSetting,
                            static_cast<uint32_t>(GlobalPreferences().resolutionSetting));
    });
  }
  // Goes out before the objects, which refer to styles by index and to fonts by slot.
  step([&] { return SketchStream_WriteStyleTable(state); });
  if (state.isPage && state.format.fileVersion > 1) step([&] { return SketchStream_WritePreferences(state); });
  uint32_t written = announced;
  step([&] { return WriteObjects(state, written); });
  if (state.isPage) {
    step([&] { return WriteSketchTrailer(state); });
    step([&] { return SketchStream_WriteCustomTransformations(state); });
  } else
    step([&] { return WriteToolGivens(state); });
  step([&] { return Stream_WriteRecord(handle, state.isPage ? kTagPageEnd : kTagToolEnd, nullptr, 0); });
  // With 10 objects announced and 8 written, the header is stored again with 8. The stream then
  // returns to its end, so that whatever the caller writes next follows the end record.
  if (!IsFailure(result) && written != announced) {
    // The header went out before the objects; it is rewritten in place with
    // the count actually present, so that a reader finds the objects dense.
    uint32_t end = 0;
    step([&] { return Stream_Tell(handle, end); });
    step([&] { return Stream_Seek(handle, headerPosition, 0); });
    step([&] { return WriteHeader(state, written); });
    step([&] { return Stream_Seek(handle, end, 0); });
  }
  // One above the highest number given out, so the sketch's own stamp equals no object's number
  // from this write.
  state.sketch->visitStamp = static_cast<int32_t>(written + 1);
  state.records.buffer = {};
  return result;
}

// Saves one sketch: makes it current, numbers its objects, builds the style table, writes the
// stream and undoes the temporary state. Errors are carried in result instead of returned at once,
// because the style table must be freed and the previous sketch made current again on every such
// path.
int32_t SketchFile_Save(StreamHandle handle, Sketch* sketch, bool isPage, int32_t saveType, bool markSaved,
                        const SketchProgress* progress) {
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);
  SketchStreamState state;
  state.handle = handle;
  state.sketch = sketch;
  state.isPage = isPage;
  state.progress = progress;
  int32_t result = kResultOk;
  try {
    int32_t number = 0;
    for (GObj* object = sketch->firstObject; object; object = object->nextInOrder) {
      // Provisional numbers from 1 in sketch order; WriteObjects assigns them again as it goes.
      object->visitStamp = ++number;
      state.objects.push_back(SketchObjectEntry{object, 0});
    }
    sketch->objectCount = number;
  } catch (const std::bad_alloc&) {
    result = kResultOutOfMemory;
  }
  if (!IsFailure(result)) result = SketchStream_BuildStyleTable(state);
  if (!IsFailure(result)) result = SketchFile_Write(state, sketch->title, saveType);
  SketchStream_FreeStyleTable();
  // Needs exactly kResultOk: a save that changed a value or lost text leaves savedPosition as it
  // was.
  if (markSaved && result == kResultOk) sketch->savedPosition = sketch->undoHead;
  SetCurrentSketch(previous);
  return result;
}

}  // namespace vgp
