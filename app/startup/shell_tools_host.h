#pragma once
// The custom-tools host with the shell's documents behind it: the Qt one,
// and the titles of the open documents for the custom-tools menu.

#include "platform/bridge/qt_custom_tools_host.h"

namespace vgp {

class ShellToolsHost final : public QtCustomToolsHost {
 public:
  std::u16string DocumentTitle(const CoreDocument* document) override;
};

}  // namespace vgp
