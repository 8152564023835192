#pragma once
// The custom-tools host with the shell's documents behind it: the Qt one,
// the titles of the open documents for the custom-tools menu, and the
// program's folder picker for the tool folder.

#include "platform/bridge/qt_custom_tools_host.h"

namespace vgp {

class ShellToolsHost final : public QtCustomToolsHost {
 public:
  std::u16string DocumentTitle(const CoreDocument* document) override;
  bool RunToolFolderDialog(const ToolFolderDialogTexts& texts, std::u16string& folder, bool& create) override;
};

}  // namespace vgp
