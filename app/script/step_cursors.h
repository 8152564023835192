#pragma once
// The step list's cursors: which one shows over a line, and the two of the
// program's own, drawn here: one for a given that may be dragged to another
// place (a hand with arrows up and down), one for a line that stands for an
// object (an arrow with a small object beside it).

#include <QCursor>

namespace vgp {

enum class StepCursor {
  kDefault,  // outside every line, or an empty list: the list's own
  kArrow,
  kSizeNS,      // dragging over a place a given may go
  kNo,          // dragging over a place it may not
  kReorder,     // a given that may be dragged (cursor 187)
  kObjectLine,  // a line with an object (cursor 162)
};

// hasLine: a line is under the pointer; hasObject, reorderable: what the
// script says of it.
StepCursor ChooseStepCursor(bool listEmpty, bool draggingGiven, bool hasLine, bool hasObject, bool reorderable);
QCursor StepCursorShape(StepCursor cursor);

}  // namespace vgp
