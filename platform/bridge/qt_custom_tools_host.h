#pragma once
// The custom-tools host on Qt widgets: the menu model shown as a QMenu at the
// pointer and the keyboard modifiers as they are now. The folder picker is the
// shell's, which knows the program's own folder dialog.

#include "platform/bridge/custom_tools_host.h"

namespace vgp {

class QtCustomToolsHost : public CustomToolsHost {
 public:
  int32_t TrackPopupMenu(const PopupMenuModel& menu) override;
  uint32_t ModifierKeysDown() override;
};

}  // namespace vgp
