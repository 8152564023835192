// The tool commands of the toolbox buttons.

#include "app/frame/toolbox/tool_commands.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/toolbox.h"
#include "app/frame/toolbox_bar.h"

namespace vgp {

// Turns toolbox command numbers into tools and carries them out. Both handlers reject numbers
// outside the range first, then subtract kToolCommandBase to get the tool. OnSelectTool makes the
// tool current and then has SyncToolboxSelection bring the toolbox's current entry in line with
// the tool's button. A null bar is accepted: the tool is still selected and just the button work
// is skipped.
bool IsToolCommand(uint32_t command) { return command >= kFirstToolCommand && command <= kLastToolCommand; }

ToolCommandState OnUpdateSelectTool(const VGPToolBar* bar, uint32_t command) {
  ToolCommandState state;
  if (!IsToolCommand(command)) return state;
  const int32_t tool = static_cast<int32_t>(command - kToolCommandBase);
  // The custom-tools button stands for the applied custom tool.
  const int32_t shown = command == kCustomToolsCommand ? kAppliedCustomTool : tool;
  state.checked = shown == CurrentTool();
  int index = -1;
  uint16_t group = 0;
  uint16_t entry = 0;
  // The index is filled in by FindToolButton, so it may be compared only after that call has
  // succeeded.
  state.enabled = bar != nullptr && FindToolButton(tool, index, group, entry) && index < bar->ButtonCount();
  return state;
}

void OnSelectTool(VGPToolBar* bar, uint32_t command) {
  if (!IsToolCommand(command)) return;
  const int32_t tool = static_cast<int32_t>(command - kToolCommandBase);
  if (bar) bar->RefreshToolButton(tool);
  SelectToolByType(tool);
  SyncToolboxSelection(bar, tool);
  // The current tool can differ from the one asked for, so its button is refreshed as well.
  if (bar) bar->RefreshToolButton(CurrentTool());
}

void SyncToolboxSelection(VGPToolBar* bar, int32_t tool) {
  // Choosing the marker again while its ink is shown commits the ink.
  if (tool == kMarkerTool && ActivityRunning(activity::kMarkerInk)) StopActivity(activity::kMarkerInk);
  int index = -1;
  uint16_t group = 0;
  uint16_t entry = 0;
  // Comes after the ink is committed, so a missing bar or button does not keep the ink open.
  if (!bar || !FindToolButton(tool, index, group, entry) || index >= bar->ButtonCount()) return;
  uint16_t currentGroup = 0;
  uint16_t currentEntry = 0;
  GetCurrentToolboxEntry(currentGroup, currentEntry);
  if (currentGroup != group || currentEntry != entry) SelectToolboxEntryIfChanged(entry, group);
}

}  // namespace vgp
