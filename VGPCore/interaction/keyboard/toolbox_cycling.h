#pragma once
// Shift with the arrow keys walks the toolbox: Left and Right through the
// tools of the current group, Up and Down through the top-level entries,
// wrapping at both ends.

namespace vgp {

// An entry that cannot be chosen (the custom-tools entry with no tool to
// apply) is passed over; a tool outside any group does not move within one.
void CycleToolboxTool(bool withinGroup, bool next);

}  // namespace vgp
