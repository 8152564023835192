// Replaced by the drag engine when the branches are merged: until then no drag starts.

#include "VGPCore/interaction/drag/drag_move.h"

namespace vgp {

struct DragRecords {};

void DragRecordsDeleter::operator()(DragRecords* records) const { delete records; }

DragRecordsPtr BuildDragRecords(int32_t, GObj*) { return nullptr; }

int32_t BeginDragMove(GObj*, GObj*, DragRecordsPtr, SketchPoint, const UndoDescription&) { return 0; }

void SetDragCurrentPosition(double, double, bool) {}
void DragMoveTo(bool) {}
void ApplyDragStep() {}
bool IsDragMoveActive() { return false; }
void EndDragMove() {}

}  // namespace vgp
