#pragma once
// The Document Options command (execute 42): the page snapshot and the tool
// list around the modal dialog, then commit or rollback by its answer.

#include <cstdint>

namespace vgp {

// What the dialog of kind 14 is handed.
struct DocumentOptionsRecord {
  int32_t initialView = 0;  // 0 pages, otherwise tools
  // 1 from the command, 0 from the save-tools dialog, as the dialog receives it
  // (negated).
  int32_t fromCommand = 0;
};

inline constexpr int32_t kDocumentOptionsHelpTopic = 48;

// 1 from the command, 0 from the save-tools dialog. True when the dialog
// ended with OK and the page changes were kept.
bool RunDocumentOptionsDialog(int32_t fromCommand);
void Command_DocumentOptions(int32_t argument);

}  // namespace vgp
