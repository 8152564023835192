// The current tool and the change of tool.

#include "VGPCore/interaction/current_tool.h"

#include "VGPCore/interaction/tools/construction_tool_machine.h"

#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/pointer_state.h"

namespace vgp {

namespace {

ToolId g_tool = kMoveArrowTool;
void* g_appliedTool = nullptr;

bool IsTool(int32_t tool) {
  return (tool >= kMoveArrowTool && tool <= kCustomToolsTool) || tool == kAppliedCustomTool || tool == kMarkerTool;
}

// Motions go on across a change of tool; everything else the tool was doing ends.
constexpr uint16_t kKeptByToolChange = activity::kMotionsRunning | activity::kMotionsPaused;

void Change(ToolId tool) {
  StopActivitiesExcept(kKeptByToolChange);
  // A tracker the old tool armed over the sketch would take the new tool's
  // first press.
  if (Pointer().state == kPointerTrackerArmed) EndToolTracking(nullptr);
  g_tool = tool;
  SketchServicesInUse().MarkCommandGroupDirty(kSelectAllCommandGroup);
}

}  // namespace

ToolId CurrentTool() { return g_tool; }

bool SelectTool(int32_t tool) {
  if (!IsTool(tool) || tool == kAppliedCustomTool) return false;
  Change(static_cast<ToolId>(tool));
  g_appliedTool = nullptr;
  // A construction tool is ready at once: its provisional point follows the
  // pointer from the first move.
  if (tool >= kPointTool && tool <= kPolygonTool) return ArmConstructionTool();
  return true;
}

void* AppliedCustomToolEntry() { return g_tool == kAppliedCustomTool ? g_appliedTool : nullptr; }

bool SelectAppliedCustomTool(void* toolEntry) {
  if (!toolEntry) return false;
  Change(kAppliedCustomTool);
  g_appliedTool = toolEntry;
  return true;
}

int32_t GetArrowToolMode() {
  switch (g_tool) {
    case kRotateArrowTool:
      return 1;
    case kDilateArrowTool:
      return 2;
    default:
      return 0;
  }
}

void ResetCurrentTool() {
  g_tool = kMoveArrowTool;
  g_appliedTool = nullptr;
}

}  // namespace vgp
