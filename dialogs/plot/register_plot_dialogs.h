#pragma once
// The plot dialogs as the kinds the core opens them by.

namespace vgp {

// false takes the kinds away again.
void RegisterPlotDialogs(bool install);

}  // namespace vgp
