#pragma once
// Proposing and confirming the name of a new tool.

#include <cstdint>
#include <string>

namespace vgp {

struct ToolTable;

// The first name "工具#n" (n = 1, 2, ...) that no tool of the table carries.
std::u16string ProposeToolName(const ToolTable* table);

// Proposes a name for a new tool of the front document and runs the name
// dialog until the user cancels (0), confirms a free name, or agrees to
// replace the tool that carries the name (1 either way). name receives the
// confirmed name, at most 255 units.
int32_t AskNewToolName(std::u16string& name);

}  // namespace vgp
