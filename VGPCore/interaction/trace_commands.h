#pragma once
// Erasing the traces of the current sketch (the Erase Traces command, and the
// last step of Escape).

namespace vgp {

// Redraws the part of the view the traces cover without them and empties the
// trace area, so that the trace commands go grey.
void EraseTraces();

}  // namespace vgp
