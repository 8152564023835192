#pragma once
// Undo records: the typed sections of an edit, their history list and how they are applied.
//
// Every edit of a sketch is one UndoRecord: a single block of typed sections
// that say what changed. The records of a sketch form a doubly linked list; the
// undo head is the newest record in effect, the redo head the oldest record
// that was undone. Undo applies the newest record's sections in reverse sense,
// redo forward. Objects removed by an edit stay alive inside the record that
// removed them, and freeing a record decides from its state which of them it
// must destroy, so that every object is destroyed exactly once.
//
// Layout in memory: the record header, then sections, each an 8-byte header
// word {type << 24 | data length} (the upper half zero) and its data padded to
// 8 bytes, and an end marker. Object lists are arrays of pointers.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct Sketch;

enum UndoSectionType : uint8_t {
  kUndoCreated = 1,
  kUndoDeleted = 2,
  kUndoMerge = 3,
  kUndoSplit = 4,
  kUndoReparentA = 5,
  kUndoReparentB = 6,
  kUndoHidden = 7,
  kUndoShown = 8,
  kUndoPlotDomain = 9,
  kUndoTextSwap = 14,
  kUndoConstructionSwap = 15,
  kUndoNoAction = 16,
  kUndoMoved = 17,
  kUndoMovedAlso = 21,
  // The sub-sections that follow a list of moved objects (17 or 21): they
  // have no action of their own; the list's handler reads them.
  kUndoMovedGeometry = 22,
  kUndoMovedParameterBlock = 23,
  kUndoMovedParameterValues = 24,
  kUndoSelectAfter = 26,
  kUndoCallback = 27,
  kUndoSelectionBefore = 28,
  kUndoReparentC = 29,
  kUndoEndMarker = 30,
  kUndoRecordHeader = 31,
  kUndoNameText = 32,
  // The dependents that a merge moved behind the merged object. Kept apart
  // from the deleted objects (2): they are live objects of the sketch, and a
  // record that is freed must never destroy them.
  kUndoReorderDependents = 33,
};

inline constexpr int32_t kNothingToUndo = 101;
inline constexpr int16_t kNoDisplayCode = -2;
inline constexpr int16_t kDisplayCodeFromSelection = -1;
inline constexpr uint16_t kUndoNameFollowedBySelection = 0x8000;
// The undo name of a batch that records no undo step.
inline constexpr int32_t kNoUndoName = -999;
// The undo command's and the redo command's menu item.
inline constexpr int32_t kUndoCommand = 69;
inline constexpr int32_t kRedoCommand = 71;

struct UndoRecord {
  uint32_t header = 0;  // kUndoRecordHeader << 24
  UndoRecord* newer = nullptr;
  UndoRecord* older = nullptr;
  uint16_t nameCode = 0;  // item of string list 8; 0 with a name text or a callback
  int16_t displayCode = kNoDisplayCode;
  uint32_t blockBytes = 0;
  // Undone and redone together with the older record: both belong to one
  // command that recorded its parts as it went (see UndoGroup).
  bool joinedWithOlder = false;
};

// What the caller tells BeginUndoRecord about the step.
struct UndoDescription {
  uint16_t nameCode = 0;  // item of string list 8, usually the first section type
  int16_t displayCode = kNoDisplayCode;
  bool nameFlag = false;               // the name is followed by "所选"
  const char16_t* nameText = nullptr;  // a name of its own instead of a name code
};

// The place where the next section goes.
struct UndoCursor {
  uint8_t* at = nullptr;
};

inline constexpr size_t kUndoSectionHeaderBytes = 8;
constexpr size_t UndoPadded(size_t bytes) { return (bytes + 7) & ~size_t{7}; }
// Room for a section of n objects.
constexpr size_t UndoObjectBytes(size_t n) { return n * sizeof(GObj*); }

// --- building a record ------------------------------------------------------------------
// A record with room for the given number of sections holding dataBytes in
// all (each padded to 8 bytes); null when memory is short.
UndoRecord* BeginUndoRecord(const UndoDescription& description, size_t sectionCount, size_t dataBytes,
                            UndoCursor& cursor);
void WriteSectionHeader(size_t length, UndoCursor& cursor, uint8_t type);
// Writes a section of the objects of a chain linked through the work link;
// count is the number of objects to write.
void AppendChainSection(GObj* chain, uint8_t type, UndoCursor& cursor, size_t count);
void AppendObjectSection(GObj* const* objects, size_t count, uint8_t type, UndoCursor& cursor);
// Makes the record the newest (freeing every undone record first). With
// applyNow the change is not made yet: the record is redone at once.
int32_t CommitUndoRecord(UndoRecord* record, bool applyNow);
// Frees a record that was begun but is not committed (nothing in it is
// released: it owns nothing yet).
void AbandonUndoRecord(UndoRecord* record);

// Reading: the first section, the next one, and a section's fields. The end
// marker answers kUndoEndMarker.
uint8_t* FirstSection(UndoRecord* record);
void ReadSectionHeader(const uint8_t* section, uint8_t& type, size_t& length, uint8_t*& data);
uint8_t* NextSection(uint8_t* section);

// One record of one section holding the objects of a chain. A display code of
// -1 becomes the chain's common genus (x 2 - 2, + 1 for several). 0 or 100.
int32_t RecordObjectChainUndo(const UndoDescription& description, uint8_t type, GObj* chain, bool applyNow);
int32_t RecordSingleObjectUndo(const UndoDescription& description, uint8_t type, GObj* object, bool applyNow);

// Callback steps: the routine is called (data, mode, out): modes 0 and 1 free
// the data (0 when the change stays made, 1 when it stays undone), 2 undo,
// 3 redo, 4 name arguments (out: an UndoNameArguments). When no record can be had the routine is
// called at once to free its data (mode 1 without applyNow, else 0) and the
// answer is 0; otherwise 1.
struct UndoNameArguments {
  const char16_t* texts[3] = {};
};
using UndoCallbackRoutine = int32_t (*)(void* data, int32_t mode, void* out);
int32_t RecordCallbackUndo(UndoCallbackRoutine routine, bool applyNow, void* data);
// Copies the data; the routine gets (copy, 1) to undo and (copy, 0) to redo.
// 0 when the copy cannot be made. The step is named by the name code and,
// when one is given, the word for what it changed (cut to 63 characters),
// which stands where a step of objects names their type.
using UndoDataRoutine = void (*)(void* data, int32_t undo);
int32_t RecordDataUndo(size_t size, const void* data, UndoDataRoutine routine, uint16_t nameCode,
                       std::u16string_view objectWord = {});

// --- one step from several records -----------------------------------------------------------
// A command that records its parts as it goes (a coordinate system made or
// shown first, then the object or change the user asked for) leaves one undo
// step: every record the current sketch commits while a group is open is
// joined with the one before it, and Undo and Redo take the joined records
// together. Groups nest; only the outermost one counts.
void BeginUndoGroup();
void EndUndoGroup();
class UndoGroup {
 public:
  UndoGroup() { BeginUndoGroup(); }
  ~UndoGroup() { EndUndoGroup(); }
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;
};
// The newest record of the step the record belongs to.
UndoRecord* NewestOfStep(UndoRecord* record);

// --- applying and moving the cursor ------------------------------------------------------
// 0, 101 when there is nothing to undo or redo, or the first error of a
// section (the step is then left exactly as it was). Records joined into one
// step go together: undo from the newest, redo from the oldest.
int32_t UndoOrRedo(bool undo);
// The undo or redo head; 101 when there is none.
int32_t GetUndoRecord(UndoRecord** out, bool undo);
void SetUndoCursor(UndoRecord* record);
void MoveUndoCursor(bool undo);

// --- freeing -----------------------------------------------------------------------------------
// mode 1 for undone records, 0 for records in effect.
void ReleaseUndoSection(uint8_t* section, int32_t mode);
// Frees the record at the place, adds its size to the counter, and moves the
// place to the newer (direction 1) or older record.
void FreeUndoRecord(UndoRecord** place, size_t* byteCounter, int32_t direction, int32_t mode);
void DiscardRedoRecords(Sketch* sketch, size_t* byteCounter);
// Frees the whole history; answers the bytes freed.
size_t ClearUndoHistory(Sketch* sketch);

// Section types owned by other parts: apply (data, length, undo) answering 0
// or an error, and release (data, length, mode).
using UndoApplyRoutine = int32_t (*)(uint8_t* data, size_t length, bool undo);
using UndoReleaseRoutine = void (*)(uint8_t* data, size_t length, int32_t mode);
void RegisterUndoSectionHandler(uint8_t type, UndoApplyRoutine apply, UndoReleaseRoutine release);

// The display code of a set of objects: common genus x 2 - 2, + 1 for several.
int16_t DisplayCodeOfChain(GObj* chain);
int16_t DisplayCodeOfSelection();

}  // namespace vgp
