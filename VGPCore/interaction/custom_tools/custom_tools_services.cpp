// Hooking the custom tools into the program's start and end.

#include "VGPCore/interaction/custom_tools/custom_tools_services.h"

#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/custom_tools/custom_tool_interaction.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/tool_folder.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"

namespace vgp {

namespace {

// Connects the custom tools to the core's lifecycle services and to the construction-tool machine,
// which reaches them through a set of function pointers. Installing fills both hooks; removing
// first ends the work under way and then empties them.
class CustomToolsLifecycleServices : public CoreLifecycleServices {
 public:
  void ScheduleToolFolderScan(int32_t flag) override { vgp::ScheduleToolFolderScan(flag); }
};

CustomToolsLifecycleServices g_lifecycle;

// Succeeds only when an entry with a sketch is applied and arming it returns 0. The cast relies on
// the applied entry having been set as a ToolTableEntry.
bool ArmApplied() {
  const auto* entry = static_cast<const ToolTableEntry*>(AppliedCustomToolEntry());
  return entry && entry->toolSketch && ArmAppliedCustomTool(entry->toolSketch) == 0;
}
}  // namespace

void InstallCustomToolsServices() {
  // Marking a given (even "not assumed") installs the test of the mark.
  SetAssumedGivenMark(nullptr, false);
  InstallCoreLifecycleServices(&g_lifecycle);
  AppliedToolRoutines routines;
  routines.arm = &ArmApplied;
  routines.press = &HandleCustomToolPress;
  routines.objectAt = &CustomToolObjectAt;
  routines.nextGiven = &CustomToolNextGivenGenus;
  routines.supplyPoint = &SupplyCustomToolPoint;
  routines.nameProvisional = &NameCustomToolProvisional;
  routines.drawnSoFar = &CustomToolDrawnSoFar;
  routines.finish = &FinishCustomToolInteraction;
  SetAppliedToolRoutines(routines);
}

void RemoveCustomToolsServices() {
  StopToolFolderScan();
  FreeCustomToolsMenus();
  // The application is finished while its routines are still installed. Clearing the script
  // further down can save its typed comment, so the script's sketch must still exist then.
  FinishCustomToolInteraction();
  SetAppliedToolRoutines(AppliedToolRoutines{});
  SetCurrentScript(nullptr, nullptr);
  InstallCoreLifecycleServices(nullptr);
}

}  // namespace vgp
