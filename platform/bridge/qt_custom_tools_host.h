#pragma once
// The custom-tools host on Qt widgets: the menu model shown as a QMenu at the
// pointer, the folder picker, and the keyboard modifiers as they are now.

#include "platform/bridge/custom_tools_host.h"

namespace vgp {

class QtCustomToolsHost : public CustomToolsHost {
 public:
  int32_t TrackPopupMenu(const PopupMenuModel& menu) override;
  bool RunToolFolderDialog(const ToolFolderDialogTexts& texts, std::u16string& folder, bool& create) override;
  uint32_t ModifierKeysDown() override;
};

}  // namespace vgp
