// Undo records: writing their sections, applying them in either sense and freeing what they hold.

#include "VGPCore/construction/graph/undo_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/moved_objects_undo.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/step_label_sequences.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// SetUndoCursor marks this group when the cursor leaves or reaches the saved position, while
// commits and applied records mark the undo items group.
constexpr int32_t kUndoItemsGroup = 6;
constexpr int32_t kModifiedGroup = 4;
// BeginUndoRecord starts writing at this offset and FirstSection starts reading at it, so both
// must go on using the same padded size.
constexpr size_t kRecordHeaderBytes = UndoPadded(sizeof(UndoRecord));
// Marks a saved position whose record was freed: no record can equal it.
UndoRecord* const kSavedPositionGone = reinterpret_cast<UndoRecord*>(intptr_t{-1});

// The routines of a section type that the switches of ApplySection and ReleaseUndoSection leave to
// others. A null apply lets the section count as applied, and a null release means nothing is
// given back.
struct SectionHandler {
  UndoApplyRoutine apply = nullptr;
  UndoReleaseRoutine release = nullptr;
};
// Indexed straight by the type byte of a section header; 256 entries cover every value of a
// uint8_t, so no look-up needs a range check.
std::array<SectionHandler, 256> g_handlers{};

// The open undo group: its depth, its sketch and whether it has a record yet.
struct OpenGroup {
  int32_t depth = 0;
  // Taken when the outermost group opens. A record committed while another sketch is current is
  // not joined to the group.
  Sketch* sketch = nullptr;
  bool hasRecord = false;
};
OpenGroup g_group;

// The label sequences a step moves (naming objects uses their letters) go
// back with it: each sketch keeps the sequences as the history's last move
// (a step made, undone or redone) left them, the start of the next step, and
// each record the sequences before and after it.
struct MovedSequences {
  // Undoing a step restores the sequences of its oldest record from before; redoing it restores
  // those of its newest record from after.
  LabelSequences before;
  LabelSequences after;
};
std::map<const Sketch*, LabelSequences> g_stepSequences;
// Keyed by address, so FreeUndoRecord must erase the entry: a later record may be allocated at the
// same place.
std::map<const UndoRecord*, MovedSequences> g_movedSequences;

void NoteStepSequences(const Sketch* sketch) { g_stepSequences[sketch] = LabelSequencesOf(sketch); }

// Copied into and out of the section with memcpy. The record holds the data pointer only; the
// routine itself disposes of the data when it is called with mode 0 or 1.
struct CallbackSection {
  UndoCallbackRoutine routine;
  void* data;
};

void MarkFront(int32_t group) {
  if (CurrentIsFront()) SketchServicesInUse().MarkCommandGroupDirty(group);
}

// The count comes from the unpadded length: with 8-byte pointers a length of 24 gives 3 objects.
// The answer points into the record itself, so it is valid only while the record lives.
GObj** SectionObjects(uint8_t* data, size_t length, size_t* count) {
  *count = length / sizeof(GObj*);
  return reinterpret_cast<GObj**>(data);
}

// Redoing a creation and undoing a deletion both put objects back; RemovesObjects covers the two
// opposite cases.
bool RestoresObjects(uint8_t type, bool undo) {
  return (type == kUndoCreated && !undo) || (type == kUndoDeleted && undo);
}

bool RemovesObjects(uint8_t type, bool undo) {
  return (type == kUndoCreated && undo) || (type == kUndoDeleted && !undo);
}

bool IsGrid(const GObj* object) { return object->kind == kCoordinateSystemKind; }

// Objects outside the sketch, undefined or hidden ones and coordinate systems are passed over, so
// callers may offer whatever a section or a parent list holds.
void SelectIfWanted(GObj* object) {
  if (IsLinked(object) && IsDefinedAndShown(object) && !IsGrid(object)) Selection_Add(object);
}

// Removing and restoring objects; restores run from the last object to the
// first, so that each finds its saved predecessor in place. `attached` says
// that the objects' parents already list them.
void ApplyObjectSection(uint8_t type, uint8_t* data, size_t length, bool undo, bool attached) {
  size_t count = 0;
  GObj** objects = SectionObjects(data, length, &count);
  if (RemovesObjects(type, undo)) {
    const int32_t mark = undo ? 2 : 1;
    for (size_t i = 0; i < count; ++i) DetachDeletedObject(objects[i], mark);
    // Undoing a creation selects the parents the removed objects were built on; redoing a deletion
    // selects nothing. This runs after every object of the section is detached, so a parent
    // removed by the same section is no longer linked and SelectIfWanted drops it.
    if (type == kUndoCreated) {
      for (size_t i = 0; i < count; ++i) {
        size_t parentCount = 0;
        GObj* const* parents = ParentsOf(objects[i], &parentCount);
        for (size_t p = 0; p < parentCount; ++p) {
          GObj* parent = parents[p];
          // A parent shared by several removed objects turns up once for each of them; the link
          // test keeps one that is already in the selection list from being added again.
          if (parent->nextSelected == kNoLink) SelectIfWanted(parent);
        }
      }
    }
    return;
  }
  for (size_t i = count; i-- > 0;) {
    if (attached) {
      RestoreDeletedObjectAttached(objects[i]);
    } else {
      RestoreDeletedObject(objects[i]);
    }
  }
  // A separate pass, so nothing is selected while part of the section is still out of the sketch.
  for (size_t i = count; i-- > 0;) SelectIfWanted(objects[i]);
}

void ApplyVisibilitySection(uint8_t type, uint8_t* data, size_t length, bool undo) {
  size_t count = 0;
  GObj** objects = SectionObjects(data, length, &count);
  // True for undoing a hide (true == true) and for redoing a show (false == false); the other two
  // combinations hide the objects.
  const bool show = (type == kUndoHidden) == undo;
  for (size_t i = 0; i < count; ++i) {
    GObj* object = objects[i];
    if (show) {
      SetObjectHidden(object, kObjectShown, false);
      if (object->defined) Selection_Add(object);
    } else {
      Selection_RemoveObject(object);
      SetObjectHidden(object, kObjectHiddenByUser, false);
    }
  }
}

// Applies one section in the sense asked; 0 or the section's error.
int32_t ApplySection(uint8_t type, uint8_t* data, size_t length, bool undo, bool attached) {
  switch (type) {
    case kUndoCreated:
    case kUndoDeleted:
      ApplyObjectSection(type, data, length, undo, attached);
      return 0;
    case kUndoHidden:
    case kUndoShown:
      ApplyVisibilitySection(type, data, length, undo);
      return 0;
    // Undo replaces the selection with the recorded one by falling through to the adding loop.
    // Redo leaves it alone, whereas a kUndoSelectAfter section adds its objects in both senses.
    case kUndoSelectionBefore:
      if (!undo) return 0;
      Selection_Clear();
      [[fallthrough]];
    case kUndoSelectAfter: {
      size_t count = 0;
      GObj** objects = SectionObjects(data, length, &count);
      for (size_t i = 0; i < count; ++i) {
        if (IsLinked(objects[i]) && IsDefinedAndShown(objects[i])) Selection_Add(objects[i]);
      }
      return 0;
    }
    case kUndoCallback: {
      CallbackSection callback;
      std::memcpy(&callback, data, sizeof(callback));
      // Mode 2 asks the routine to undo and 3 to redo. A nonzero answer counts as a refusal and
      // makes UndoOrRedoRecord take back the sections already applied.
      return callback.routine(callback.data, undo ? 2 : 3, nullptr);
    }
    case kUndoMoved:
    case kUndoMovedAlso:
      // One exchange serves both senses.
      return ApplyMovedObjectsSection(data, length);
    default:
      if (g_handlers[type].apply) return g_handlers[type].apply(data, length, undo);
      return 0;
  }
}

// Applies the sections from first up to (not including) failed in the other
// sense, the last first. The sections link forwards only, and taking a step
// back must not ask for memory, so they are gathered a window at a time from
// the end: any number of sections is taken back.
void TakeBackAppliedSections(uint8_t* first, uint8_t* failed, bool undo) {
  // With 150 sections the passes take 86 to 149, then 22 to 85, then 0 to 21, each from its end.
  // Every pass walks again from the first section, trading time for a fixed array on the stack.
  constexpr size_t kWindow = 64;
  size_t remaining = 0;
  for (uint8_t* s = first; s != failed; s = NextSection(s)) ++remaining;
  while (remaining > 0) {
    const size_t windowStart = remaining > kWindow ? remaining - kWindow : 0;
    uint8_t* window[kWindow];
    uint8_t* s = first;
    for (size_t i = 0; i < windowStart; ++i) s = NextSection(s);
    size_t n = 0;
    for (size_t i = windowStart; i < remaining; ++i, s = NextSection(s)) window[n++] = s;
    while (n-- > 0) {
      uint8_t type = 0;
      size_t length = 0;
      uint8_t* data = nullptr;
      ReadSectionHeader(window[n], type, length, data);
      // Removals kept their room in the parents' children lists, so putting
      // the objects back here needs no memory.
      ApplySection(type, data, length, !undo, false);
    }
    remaining = windowStart;
  }
}

}  // namespace

// --- building ------------------------------------------------------------------------------

UndoRecord* BeginUndoRecord(const UndoDescription& description, size_t sectionCount, size_t dataBytes,
                            UndoCursor& cursor) {
  // Counts the terminator too: a name of three characters takes four units, 8 bytes.
  size_t nameBytes = 0;
  if (description.nameText) {
    size_t n = 0;
    while (description.nameText[n] != 0) ++n;
    nameBytes = (n + 1) * sizeof(char16_t);
  }
  const size_t nameSection = description.nameText ? kUndoSectionHeaderBytes + UndoPadded(nameBytes) : 0;
  // The name section and the end marker are added here, so sectionCount and dataBytes must cover
  // just what the caller appends. Nothing checks the cursor later, so a count too small would let
  // the sections run over the end marker.
  const size_t size = kRecordHeaderBytes + nameSection + sectionCount * kUndoSectionHeaderBytes +
                      UndoPadded(dataBytes) + kUndoSectionHeaderBytes;
  void* block = CoreAlloc(size, kAllocZero | kAllocTagA);
  if (!block) return nullptr;
  auto* record = new (block) UndoRecord{};
  record->header = static_cast<uint32_t>(kUndoRecordHeader) << 24 | 12u;
  record->blockBytes = static_cast<uint32_t>(size);
  if (description.nameText) {
    record->nameCode = 0;
  } else {
    // The flag travels in the top bit: code 5 with the flag is stored as 0x8005. A record with a
    // text of its own keeps code 0 and carries the text as its first section.
    record->nameCode = static_cast<uint16_t>(description.nameCode | (description.nameFlag ? 0x8000 : 0));
  }
  record->displayCode =
      description.displayCode == kDisplayCodeFromSelection ? DisplayCodeOfSelection() : description.displayCode;
  cursor.at = static_cast<uint8_t*>(block) + kRecordHeaderBytes;
  if (description.nameText) {
    WriteSectionHeader(nameBytes, cursor, kUndoNameText);
    std::memcpy(cursor.at, description.nameText, nameBytes);
    cursor.at += UndoPadded(nameBytes);
  }
  // The end marker is written now, in the last header's room of the block, so the caller has
  // nothing to close. Walks over the sections stop only at this marker.
  uint8_t* end = static_cast<uint8_t*>(block) + size - kUndoSectionHeaderBytes;
  UndoCursor endCursor{end};
  WriteSectionHeader(0, endCursor, kUndoEndMarker);
  return record;
}

// The type fills the top 8 bits and the length the low 24: type 3 with length 16 gives 0x03000010.
// Lengths must therefore stay below 16 MB. The length is stored unpadded, and the cursor is left
// at the start of the section's data.
void WriteSectionHeader(size_t length, UndoCursor& cursor, uint8_t type) {
  const uint32_t word = static_cast<uint32_t>(type) << 24 | static_cast<uint32_t>(length & 0xffffff);
  std::memcpy(cursor.at, &word, sizeof(word));
  std::memset(cursor.at + sizeof(word), 0, kUndoSectionHeaderBytes - sizeof(word));
  cursor.at += kUndoSectionHeaderBytes;
}

// The header promises count objects before the chain is walked, so count must be the chain's
// length: a shorter chain would leave the cursor short of the section's end. The work links must
// still be intact when this is called.
void AppendChainSection(GObj* chain, uint8_t type, UndoCursor& cursor, size_t count) {
  WriteSectionHeader(UndoObjectBytes(count), cursor, type);
  GObj* object = chain;
  for (size_t i = 0; i < count && object; ++i, object = object->workLink) {
    std::memcpy(cursor.at, &object, sizeof(object));
    cursor.at += sizeof(GObj*);
  }
}

void AppendObjectSection(GObj* const* objects, size_t count, uint8_t type, UndoCursor& cursor) {
  WriteSectionHeader(UndoObjectBytes(count), cursor, type);
  std::memcpy(cursor.at, objects, UndoObjectBytes(count));
  cursor.at += UndoObjectBytes(count);
}

uint8_t* FirstSection(UndoRecord* record) { return reinterpret_cast<uint8_t*>(record) + kRecordHeaderBytes; }

void ReadSectionHeader(const uint8_t* section, uint8_t& type, size_t& length, uint8_t*& data) {
  uint32_t word = 0;
  std::memcpy(&word, section, sizeof(word));
  type = static_cast<uint8_t>(word >> 24);
  length = word & 0xffffff;
  data = const_cast<uint8_t*>(section) + kUndoSectionHeaderBytes;
}

// The stored length is unpadded, so the padding is added again here, as the writers did. Not to be
// called on the end marker, which nothing follows.
uint8_t* NextSection(uint8_t* section) {
  uint8_t type = 0;
  size_t length = 0;
  uint8_t* data = nullptr;
  ReadSectionHeader(section, type, length, data);
  return data + UndoPadded(length);
}

// The record was built by placement new, hence the explicit destructor call. What the sections
// hold is not released; FreeUndoRecord does that before it comes here.
void AbandonUndoRecord(UndoRecord* record) {
  if (!record) return;
  record->~UndoRecord();
  CoreFree(record);
}

// Groups nest: an inner call only raises the depth, so all records up to the outermost
// EndUndoGroup belong to one step.
void BeginUndoGroup() {
  if (g_group.depth++ > 0) return;
  g_group.sketch = CurrentSketch();
  g_group.hasRecord = false;
}

void EndUndoGroup() {
  // A call without an open group does nothing. Closing the outermost one resets the sketch and the
  // record flag, so the next group starts a step of its own.
  if (g_group.depth > 0 && --g_group.depth == 0) g_group = OpenGroup{};
}

UndoRecord* NewestOfStep(UndoRecord* record) {
  while (record && record->newer && record->newer->joinedWithOlder) record = record->newer;
  return record;
}

// Makes the record the newest of the current sketch, which must exist. With applyNow the change
// has yet to be made and is carried out by redoing the record; without it the caller has made the
// change already.
int32_t CommitUndoRecord(UndoRecord* record, bool applyNow) {
  Sketch* sketch = CurrentSketch();
  const auto known = g_stepSequences.find(sketch);
  // The sequences noted after the last step, not the present ones, because naming between steps
  // may have moved them. Only a sketch with nothing noted falls back on the present ones.
  const LabelSequences before = known != g_stepSequences.end() ? known->second : LabelSequencesOf(sketch);
  // Must precede the linking below: the discarding walks back from the newest record to the undo
  // head, and the new record takes the place of that branch.
  DiscardRedoRecords(sketch, nullptr);
  record->joinedWithOlder = false;
  if (g_group.depth > 0 && g_group.sketch == sketch) {
    // Joined only to a record of this group: the step before the command
    // stays a step of its own.
    record->joinedWithOlder = g_group.hasRecord && sketch->undoHead != nullptr;
    g_group.hasRecord = true;
  }
  record->newer = nullptr;
  record->older = sketch->undoHead;
  if (sketch->undoHead) sketch->undoHead->newer = record;
  int32_t result = 0;
  if (applyNow) {
    // The record is placed as the next to redo, and UndoOrRedo then applies it and moves the
    // cursor onto it. If the apply is refused, the cursor stays where it was.
    sketch->redoHead = record;
    result = UndoOrRedo(false);
  } else {
    SetUndoCursor(record);
  }
  // Entered after the apply: UndoOrRedo finds no entry for a new record and so leaves the
  // sequences as the apply moved them, and these become the after state.
  g_movedSequences[record] = MovedSequences{before, LabelSequencesOf(sketch)};
  NoteStepSequences(sketch);
  MarkFront(kUndoItemsGroup);
  return result;
}

int16_t DisplayCodeOfChain(GObj* chain) {
  if (!chain) return 0;
  GenusRow genus{chain->genus};
  size_t count = 0;
  for (GObj* o = chain; o; o = o->workLink, ++count) genus = CommonGenus(genus, GenusRow{o->genus});
  // Each genus row has a pair of codes, one for a single object and one for several: row 3 gives 4
  // for one object and 5 for two or more.
  return static_cast<int16_t>(RawValue(genus) * 2 - 2 + (count > 1 ? 1 : 0));
}

int16_t DisplayCodeOfSelection() {
  Sketch* sketch = CurrentSketch();
  GObj* head = sketch ? sketch->selectionHead : nullptr;
  if (!head) return 0;
  GenusRow genus{head->genus};
  size_t count = 0;
  for (GObj* o = head; o; o = o->nextSelected, ++count) genus = CommonGenus(genus, GenusRow{o->genus});
  return static_cast<int16_t>(RawValue(genus) * 2 - 2 + (count > 1 ? 1 : 0));
}

int32_t RecordObjectChainUndo(const UndoDescription& description, uint8_t type, GObj* chain, bool applyNow) {
  size_t count = 0;
  for (GObj* o = chain; o; o = o->workLink) ++count;
  UndoDescription named = description;
  // The code is taken from the chain here, before BeginUndoRecord would take it from the
  // selection, which may hold other objects.
  if (named.displayCode == kDisplayCodeFromSelection) named.displayCode = DisplayCodeOfChain(chain);
  UndoCursor cursor;
  UndoRecord* record = BeginUndoRecord(named, 1, UndoObjectBytes(count), cursor);
  if (!record) return kErrOutOfMemory;
  AppendChainSection(chain, type, cursor, count);
  return CommitUndoRecord(record, applyNow);
}

int32_t RecordSingleObjectUndo(const UndoDescription& description, uint8_t type, GObj* object, bool applyNow) {
  // Cuts the object out as a chain of one; whatever chain the caller had through this object ends
  // here.
  object->workLink = nullptr;
  return RecordObjectChainUndo(description, type, object, applyNow);
}

// Answers 1 when recorded and 0 when memory was short. In the second case the routine is called at
// once to let go of its data, with 0 if the change was not made yet and 1 if it stands, so the
// caller must not touch the data afterwards.
int32_t RecordCallbackUndo(UndoCallbackRoutine routine, bool applyNow, void* data) {
  UndoCursor cursor;
  UndoRecord* record =
      BeginUndoRecord(UndoDescription{0, kNoDisplayCode, false, nullptr}, 1, sizeof(CallbackSection), cursor);
  if (!record) {
    routine(data, applyNow ? 0 : 1, nullptr);
    return 0;
  }
  WriteSectionHeader(sizeof(CallbackSection), cursor, kUndoCallback);
  const CallbackSection section{routine, data};
  std::memcpy(cursor.at, &section, sizeof(section));
  cursor.at += UndoPadded(sizeof(section));
  CommitUndoRecord(record, applyNow);
  return 1;
}

namespace {

constexpr size_t kObjectWordUnits = 64;

struct DataUndoBlock {
  UndoDataRoutine routine;
  uint16_t nameCode;
  size_t size;
  char16_t objectWord[kObjectWordUnits];  // terminated; empty for none
  // the data follows
};

// The routine behind RecordDataUndo. Modes 2 and 3 pass the copied bytes to the caller's routine
// with 1 for undo and 0 for redo; mode 4 answers the name code and fills in the texts.
int32_t DataUndoCallback(void* data, int32_t mode, void* out) {
  auto* block = static_cast<DataUndoBlock*>(data);
  void* bytes = block + 1;
  switch (mode) {
    case 2:
      block->routine(bytes, 1);
      return 0;
    case 3:
      block->routine(bytes, 0);
      return 0;
    case 4:
      if (out) {
        auto* names = static_cast<UndoNameArguments*>(out);
        names->texts[0] = nullptr;
        if (block->objectWord[0] != 0) names->texts[2] = block->objectWord;
      }
      return block->nameCode;
    // The release modes 0 and 1 end here. The block goes the same way whether or not the change is
    // in effect, since it holds only a copy.
    default:
      CoreFree(block);
      return 0;
  }
}

}  // namespace

int32_t RecordDataUndo(size_t size, const void* data, UndoDataRoutine routine, uint16_t nameCode,
                       std::u16string_view objectWord) {
  auto* block = static_cast<DataUndoBlock*>(CoreAlloc(sizeof(DataUndoBlock) + size));
  if (!block) return 0;
  block->routine = routine;
  block->nameCode = nameCode;
  block->size = size;
  // Longer words are cut to 63 units, leaving the last one for the terminator.
  const size_t wordUnits = std::min(objectWord.size(), kObjectWordUnits - 1);
  std::copy_n(objectWord.data(), wordUnits, block->objectWord);
  block->objectWord[wordUnits] = 0;
  std::memcpy(block + 1, data, size);
  // The block now belongs to the record. If the record cannot be made, RecordCallbackUndo frees
  // the block through the callback, so nothing is left to free here.
  return RecordCallbackUndo(&DataUndoCallback, false, block);
}

LabelSequences LabelSequencesOf(const Sketch* sketch) {
  LabelSequences out;
  std::copy(std::begin(sketch->labelSequences), std::end(sketch->labelSequences), out.begin());
  return out;
}

void NoteStepStart(const Sketch* sketch) {
  if (sketch) NoteStepSequences(sketch);
}

// --- applying ---------------------------------------------------------------------------------

int32_t GetUndoRecord(UndoRecord** out, bool undo) {
  Sketch* sketch = CurrentSketch();
  *out = sketch ? (undo ? sketch->undoHead : sketch->redoHead) : nullptr;
  return *out ? 0 : kNothingToUndo;
}

void SetUndoCursor(UndoRecord* record) {
  Sketch* sketch = CurrentSketch();
  // The modified state can change only when the cursor leaves or reaches the saved position, so
  // the comparison needs the old undo head and must come before the assignment.
  if (sketch->savedPosition == sketch->undoHead || sketch->savedPosition == record) MarkFront(kModifiedGroup);
  sketch->undoHead = record;
}

// Needs a record on the side asked for. With records R1 and R2 and the cursor on R2, undo makes R2
// the redo head and R1 the undo head; redo reverses that.
void MoveUndoCursor(bool undo) {
  Sketch* sketch = CurrentSketch();
  if (undo) {
    UndoRecord* record = sketch->undoHead;
    sketch->redoHead = record;
    SetUndoCursor(record->older);
  } else {
    UndoRecord* record = sketch->redoHead;
    SetUndoCursor(record);
    sketch->redoHead = record->newer;
  }
}

namespace {

int32_t UndoOrRedoRecord(bool undo) {
  UndoRecord* record = nullptr;
  if (GetUndoRecord(&record, undo) != 0) return kNothingToUndo;

  // Everything that can run out of memory happens first: the objects this
  // step puts back are entered in their parents' children lists before any
  // section is applied, so a shortage leaves the record as it was.
  uint8_t* section = FirstSection(record);
  for (uint8_t* s = section;; s = NextSection(s)) {
    uint8_t type = 0;
    size_t length = 0;
    uint8_t* data = nullptr;
    ReadSectionHeader(s, type, length, data);
    if (type == kUndoEndMarker) break;
    if (!RestoresObjects(type, undo)) continue;
    size_t count = 0;
    GObj** objects = SectionObjects(data, length, &count);
    for (size_t i = 0; i < count; ++i) {
      if (AttachToParentLists(objects[i])) continue;
      // The objects entered so far are taken out again: first those before this one in its
      // section, then those of all earlier restoring sections. The one that failed is left out.
      for (size_t j = 0; j < i; ++j) DetachFromParents(objects[j]);
      for (uint8_t* done = section; done != s; done = NextSection(done)) {
        uint8_t doneType = 0;
        size_t doneLength = 0;
        uint8_t* doneData = nullptr;
        ReadSectionHeader(done, doneType, doneLength, doneData);
        if (!RestoresObjects(doneType, undo)) continue;
        size_t doneCount = 0;
        GObj** doneObjects = SectionObjects(doneData, doneLength, &doneCount);
        for (size_t j = 0; j < doneCount; ++j) DetachFromParents(doneObjects[j]);
      }
      return kErrOutOfMemory;
    }
  }

  // Cleared only once the preparation has succeeded, so a shortage of memory leaves the selection
  // alone too. The sections then build the new selection in their order.
  Selection_Clear();
  int32_t result = 0;
  uint8_t* failed = nullptr;
  for (uint8_t* s = section;; s = NextSection(s)) {
    uint8_t type = 0;
    size_t length = 0;
    uint8_t* data = nullptr;
    ReadSectionHeader(s, type, length, data);
    if (type == kUndoEndMarker) break;
    result = ApplySection(type, data, length, undo, true);
    if (result != 0) {
      failed = s;
      break;
    }
  }
  if (failed) {
    // A section of another part refused: the sections after it give back
    // their prepared entries, those before it are applied in the other sense.
    for (uint8_t* s = NextSection(failed);; s = NextSection(s)) {
      uint8_t type = 0;
      size_t length = 0;
      uint8_t* data = nullptr;
      ReadSectionHeader(s, type, length, data);
      if (type == kUndoEndMarker) break;
      if (!RestoresObjects(type, undo)) continue;
      size_t count = 0;
      GObj** objects = SectionObjects(data, length, &count);
      for (size_t i = 0; i < count; ++i) DetachFromParents(objects[i]);
    }
    TakeBackAppliedSections(section, failed, undo);
  }
  MarkFront(kUndoItemsGroup);
  // The cursor moves only after every section was applied; a refused record stays on the side it
  // was on.
  if (result == 0) MoveUndoCursor(undo);
  return result;
}

// After one record of a step was undone (it is now the redo head) or redone
// (the redo head is the next newer one): whether the step goes on.
bool StepGoesOn(bool undo) {
  // Take a step of A, then B and C joined to older. Undoing C finds C joined and goes on to B,
  // then to A, which is not joined, and stops. Redoing A looks ahead instead: B is joined, so it
  // goes on.
  const Sketch* sketch = CurrentSketch();
  if (!sketch || !sketch->redoHead) return false;
  if (undo) return sketch->redoHead->joinedWithOlder && sketch->undoHead;
  return sketch->redoHead->joinedWithOlder;
}

}  // namespace

int32_t UndoOrRedo(bool undo) {
  int32_t result = UndoOrRedoRecord(undo);
  if (result != 0) return result;
  size_t done = 1;
  while (StepGoesOn(undo)) {
    result = UndoOrRedoRecord(undo);
    if (result != 0) {
      // Half a step would leave the sketch in a state no command made: the
      // records already taken are put back.
      while (done-- > 0) UndoOrRedoRecord(!undo);
      return result;
    }
    ++done;
  }
  // The sequences as the step found them (undo) or left them (redo), once
  // all of it is applied: putting objects back may have named some anew on
  // the way, and the step's own sections then gave them their names again.
  Sketch* sketch = CurrentSketch();
  // After an undo the redo head is the step's oldest record, whose before state is where the step
  // began; after a redo the undo head is its newest, whose after state is where it ended.
  const UndoRecord* last = undo ? sketch->redoHead : sketch->undoHead;
  if (const auto moved = g_movedSequences.find(last); moved != g_movedSequences.end()) {
    const LabelSequences& kept = undo ? moved->second.before : moved->second.after;
    std::copy(kept.begin(), kept.end(), sketch->labelSequences);
  }
  NoteStepSequences(sketch);
  return 0;
}

// --- freeing ------------------------------------------------------------------------------------

void ReleaseUndoSection(uint8_t* section, int32_t mode) {
  uint8_t type = 0;
  size_t length = 0;
  uint8_t* data = nullptr;
  ReadSectionHeader(section, type, length, data);
  switch (type) {
    case kUndoCreated:
    case kUndoDeleted: {
      // The objects this record removed from the sketch are its own.
      const bool owned = (type == kUndoCreated && mode == 1) || (type == kUndoDeleted && mode == 0);
      // Mode 1 frees a record on the redo side and mode 0 one on the undo side. Objects of an
      // undone creation or of a standing deletion are out of the sketch and are destroyed with the
      // record; in the other two cases they still belong to the sketch.
      if (!owned) return;
      size_t count = 0;
      GObj** objects = SectionObjects(data, length, &count);
      for (size_t i = 0; i < count; ++i) {
        PointerList_Free(&objects[i]->parents);
        DestroyObject(objects[i], false, true);
      }
      return;
    }
    case kUndoCallback: {
      CallbackSection callback;
      std::memcpy(&callback, data, sizeof(callback));
      // The routine's release mode is the reverse of this one: it gets 1 when the change stands
      // (undo side) and 0 when it is undone, the same meaning as in RecordCallbackUndo.
      callback.routine(callback.data, mode == 0 ? 1 : 0, nullptr);
      return;
    }
    default:
      if (g_handlers[type].release) g_handlers[type].release(data, length, mode);
      return;
  }
}

// Releases what the sections hold, takes the record out of the list and moves *place to its
// neighbour, newer for direction 1 and older otherwise, so callers can loop on it. The caller sets
// the sketch's undo and redo heads itself.
void FreeUndoRecord(UndoRecord** place, size_t* byteCounter, int32_t direction, int32_t mode) {
  UndoRecord* record = *place;
  if (!record) return;
  for (uint8_t* s = FirstSection(record);; s = NextSection(s)) {
    uint8_t type = 0;
    size_t length = 0;
    uint8_t* data = nullptr;
    ReadSectionHeader(s, type, length, data);
    if (type == kUndoEndMarker) break;
    ReleaseUndoSection(s, mode);
  }
  if (byteCounter) *byteCounter += record->blockBytes;
  g_movedSequences.erase(record);
  if (record->newer) record->newer->older = record->older;
  if (record->older) record->older->newer = record->newer;
  *place = direction == 1 ? record->newer : record->older;
  // The sentinel equals neither a record nor null, so moving the cursor cannot reach the saved
  // position again.
  if (Sketch* sketch = CurrentSketch(); sketch && sketch->savedPosition == record) {
    sketch->savedPosition = kSavedPositionGone;
  }
  AbandonUndoRecord(record);
}

void DiscardRedoRecords(Sketch* sketch, size_t* byteCounter) {
  if (!sketch || !sketch->redoHead) return;
  UndoRecord* newest = sketch->redoHead;
  while (newest->newer) newest = newest->newer;
  // With R1 as undo head and R2 and R3 undone, this frees R3 and then R2 and stops at R1. Without
  // an undo head it runs until the list is empty.
  UndoRecord* place = newest;
  while (place && place != sketch->undoHead) FreeUndoRecord(&place, byteCounter, 0, 1);
  sketch->redoHead = nullptr;
}

size_t ClearUndoHistory(Sketch* sketch) {
  size_t freed = 0;
  if (!sketch) return 0;
  // The redo side goes first and in its own mode, because who owns the objects of a created or
  // deleted section depends on the side the record is on.
  DiscardRedoRecords(sketch, &freed);
  UndoRecord* oldest = sketch->undoHead;
  while (oldest && oldest->older) oldest = oldest->older;
  // Read before the loop, since freeing the saved record overwrites the position. If the sketch
  // stood at its saved state, the position becomes null and matches the empty history's head.
  const bool savedAtHead = sketch->savedPosition == sketch->undoHead;
  while (oldest) FreeUndoRecord(&oldest, &freed, 1, 0);
  sketch->undoHead = nullptr;
  if (savedAtHead) sketch->savedPosition = nullptr;
  // The map is keyed by the sketch's address, which may be reused once the sketch is gone. The
  // next commit for a sketch without an entry starts from its present sequences.
  g_stepSequences.erase(sketch);
  return freed;
}

// A second call for a type replaces both routines. The apply routine is reached only for types
// without a case in ApplySection, the release routine for all but created, deleted and callback
// sections.
void RegisterUndoSectionHandler(uint8_t type, UndoApplyRoutine apply, UndoReleaseRoutine release) {
  g_handlers[type] = SectionHandler{apply, release};
}

}  // namespace vgp
