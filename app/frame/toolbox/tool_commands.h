#pragma once
// The tool commands 34008..34024 (command 34007 + tool): a toolbox button
// chosen, by a click or from its group's flyout. The command makes the tool
// current through the toolbox and brings the bar's button in line; choosing
// the marker tool while its ink is being drawn commits the ink first.

#include <cstdint>

namespace vgp {

class VGPToolBar;

inline constexpr uint32_t kFirstToolCommand = 34008;
inline constexpr uint32_t kLastToolCommand = 34024;
inline constexpr uint32_t kCustomToolsCommand = 34021;

bool IsToolCommand(uint32_t command);

struct ToolCommandState {
  bool checked = false;  // the tool is the current one
  bool enabled = false;  // the bar has a button for it
};
ToolCommandState OnUpdateSelectTool(const VGPToolBar* bar, uint32_t command);
void OnSelectTool(VGPToolBar* bar, uint32_t command);
// Commits marker ink in progress when the marker tool is chosen, then makes
// the toolbox's current entry the one of the tool's button.
void SyncToolboxSelection(VGPToolBar* bar, int32_t tool);

}  // namespace vgp
