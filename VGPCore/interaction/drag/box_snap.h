#pragma once
// Box snapping: a box-positioned object (a text, a button, a picture) dragged
// close to another box abuts it edge to edge and lines up with it.

#include "VGPCore/interaction/drag/interactive_drag.h"

namespace vgp {

// The boxes that a translation drag may snap to: every shown box-positioned
// object that does not move, in reverse construction order. Nothing when the
// object under the pointer is no shown, defined box-positioned object.
void CollectBoxSnapCandidates(InteractiveDrag& drag);
// Moves the dragged boxes by the offset that snaps the object under the
// pointer to the partner it overlaps most, when that offset is 4 or less. A
// text set beside another text lines its baseline up with the other's.
void ApplyBoxSnap(InteractiveDrag& drag);

// The offset alone, for the object's rectangle against the candidates'
// (each with its position class): false when nothing snaps.
struct SnapBox {
  Rect16 rect;
  int32_t positionClass = 0;
  bool usable = true;  // defined and shown
};
// `partner` receives the index of the box snapped to, `sideBySide` whether
// the two end up next to each other rather than one above the other.
bool BoxSnapOffset(const SnapBox& dragged, const SnapBox* candidates, size_t count, int32_t& dx, int32_t& dy,
                   size_t* partner = nullptr, bool* sideBySide = nullptr);

}  // namespace vgp
