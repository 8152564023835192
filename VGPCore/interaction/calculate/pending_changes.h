#pragma once
// Objects the calculator made while it was open (parameters created from its
// menu) carry a flag mark until the edit that uses them is committed: then
// they are recorded for undo with it; when the calculator is cancelled or the
// command fails they are destroyed again.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Flag mark 3 (value 8); the sketch counts the objects that carry it.
inline constexpr int32_t kFlagMarkPendingChange = 3;
// How an undo step names parameters: genus 64 as 2 x genus - 2.
inline constexpr int16_t kParameterDisplayCode = 0x7E;

void MarkPendingChange(GObj* object);
// The marked objects in construction order, chained through the work link;
// null when there are none.
GObj* PendingChangeChain(size_t* count);
// Records the marked objects as created, in one undo step (plural name when
// several), and takes the mark from them. 0 when there were none or the step
// was recorded; 100 when memory is short (the marks stay).
int32_t RecordPendingChanges();
// Takes the mark from every object that carries it.
void ClearPendingChanges();
// Destroys every object that still carries the mark.
void DiscardPendingChanges();

}  // namespace vgp
