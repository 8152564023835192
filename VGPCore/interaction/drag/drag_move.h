#pragma once
// The core side of an interactive drag: the drag records built from what the
// pointer grabbed, and the drag move that the pointer code starts, feeds with
// positions and ends, applied to the dragged objects on every sketch tick.

#include <cstdint>
#include <functional>
#include <memory>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The drag records of one drag (one per object that the drag touches, in
// dependency order) with the affected list kept beside them. Defined with the
// drag engine; callers only pass them on.
struct DragRecords;
struct DragRecordsDeleter {
  void operator()(DragRecords* records) const;
};
using DragRecordsPtr = std::unique_ptr<DragRecords, DragRecordsDeleter>;

enum DragMode : int32_t { kDragTranslate = 0, kDragRotate = 1, kDragDilate = 2 };

// The undo name of a drag in any mode and of the arrow keys' moves, "移动".
// (22, next to it, is the name of starting an animation.)
inline constexpr uint16_t kMoveUndoName = 21;

// Builds the drag records for the chain of dragged objects (linked through the
// work link) in the given mode. Null when it fails (out of memory, nothing
// that can move).
DragRecordsPtr BuildDragRecords(int32_t mode, GObj* chain);

// Moves what the records move by (dx, dy) from where it is now, each record
// through its kind's transform (an image's source through the inverse of the
// image's transformation); the motions that carry constrained objects use it.
// An object for which placeOwn answers true was placed by the caller.
void TranslateDragRecords(DragRecords& records, double dx, double dy, const std::function<bool(GObj*)>& placeOwn = {});

// Starts a drag move: the object under the pointer, the axis whose unit handle
// is grabbed (or null), the records (taken over in every case), the pointer
// position and the undo step's description. 1 started, 0 refused (all its
// state released).
int32_t BeginDragMove(GObj* underPointer, GObj* axis, DragRecordsPtr records, SketchPoint pointer,
                      const UndoDescription& undo);

// While a drag is active, the pointer code stores every new pointer position
// (sketch coordinates) with the direction-snap flag here; with an axis handle
// grabbed, it then calls DragMoveTo, which converts the position for the handle.
void SetDragCurrentPosition(double x, double y, bool directionSnap);
void DragMoveTo(bool directionSnap);

// Applies the drag from the start geometry to the current position; run on
// every sketch tick while the drag is active.
void ApplyDragStep();
bool IsDragMoveActive();
// Ends the drag move and releases everything it held, first applying a
// last position that no tick has applied yet.
void EndDragMove();

}  // namespace vgp
