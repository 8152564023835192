#pragma once
// The status-bar prompt of a window command: what the menu item, button or
// link under the pointer would do.

#include <QString>
#include <cstdint>

namespace vgp {

// Empty when the command has no prompt.
QString CommandPromptText(uint32_t command);

}  // namespace vgp
