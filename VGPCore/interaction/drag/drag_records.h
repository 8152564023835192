#pragma once
// The drag records: how each object reached by a drag takes part in it, as the
// dependency analysis decides once when the drag starts, and the affected list
// kept beside them.
//
// Every construction row carries, for each drag mode and parent position, how
// an object of that row responds when that parent moves (ConstraintRecord's
// drag responses). The analysis follows those responses from the dragged
// objects to their parents and children and decides which objects move by
// the drag's transform, which are carried rigidly with a parent, which move
// their sources through an inverse transform and which are only recomputed.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/drag/drag_move.h"

namespace vgp {

// The responses of a child to a moving parent.
enum DragResponseValue : int32_t {
  kDragDependent = 0,    // recomputed from its parents
  kDragImage = 1,        // an image: moving it moves its source
  kDragCarried = 2,      // carried rigidly with the parent
  kDragConstrained = 3,  // a parameter of a carried object
  kDragRebuilt = 4,      // rebuilt from the parents
  kDragNever = 5,        // never moved by the parent; passive when dragged itself
  kDragUnmarked = 6,     // enters no counter and no handler
  kDragUnrelated = 7,
};

// Drag flags of the work records, the affected entries and the drag records.
namespace drag_flag {
inline constexpr uint16_t kProcessed = 0x1;
inline constexpr uint16_t kCarried = 0x2;
inline constexpr uint16_t kMovesItself = 0x4;
inline constexpr uint16_t kLeads = 0x8;  // takes the step's own transform
inline constexpr uint16_t kRebuilt = 0x10;
inline constexpr uint16_t kFree = 0x20;
inline constexpr uint16_t kPassive = 0x40;
inline constexpr uint16_t kMoved = kCarried | kMovesItself | kLeads;
}  // namespace drag_flag

struct AffectedEntry {
  GObj* object = nullptr;
  uint16_t flags = 0;
};

struct DragRecord {
  GObj* object = nullptr;
  int16_t reference = -1;  // the record it hangs on; -1 for none
  uint16_t hanging = 0;    // records that hang on this one
  uint16_t flags = 0;
  int32_t groupsDiffer = 0;  // moves through the inverse of the referenced image's transform
  // Filled by the drag move: where the object's start geometry lies in the
  // snapshot, and the parameters of the present step.
  size_t snapshotOffset = 0;
  size_t snapshotBytes = 0;
};

// Both end with a null object.
struct DragRecords {
  std::vector<DragRecord> records;
  std::vector<AffectedEntry> affected;
};

// A passive dragged object (0x4c) moves nothing of its parents but is itself
// moved by the step: that is how a measurement's or a value's caption box
// follows the pointer.
inline bool DragRecordMovesObject(const DragRecord& record) { return (record.flags & drag_flag::kMovesItself) != 0; }

// The response of an object of the child's row to its parent at the
// position (4 and on read as 4) in the mode; 7 outside the table.
int32_t DragResponse(const GObj* child, int32_t mode, int32_t position);
// The child's response to the parent in the mode, at the parent's first
// position in the child's parents whose response is not 7 (7 when none).
// For the traced loci (rows 42 and 115) the traced point's driver counts only
// when the locus follows a point on a path or one built on that driver.
int32_t DragResponseOf(const GObj* parent, const GObj* child, int32_t mode);

// How the analysis finds the work record of an object it reached: by the
// sketch's visit stamps, or by a hash table (the way without a current
// sketch). For tests that compare the two ways.
enum class DragWorkLookup { kStamps, kHashed };
void SetDragWorkLookup(DragWorkLookup lookup);

// The chain's objects (flags 0xc) and every object that depends on them
// through a response other than 7 in mode 0 (flag 0x1), in construction
// order, ended by a null object. False when memory is short (out emptied).
bool CollectAffectedObjects(GObj* chain, std::vector<AffectedEntry>& out);

}  // namespace vgp
