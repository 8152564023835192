// The main window's way into the core's command table.

#include "app/frame/core_commands.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/commands/construct_commands.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/resource_text.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Links the main window and the core's command table in both directions. Going in,
// ExecuteCoreCommand runs a bound item with the front sketch current, then puts the previous
// sketch back. Coming out, handlers registered by execute index translate a call into a window
// command id and pass it to the shared g_post; the arc interior's handler instead constructs
// directly, from a choice set beforehand.
constexpr int32_t kOpenExecute = 7;
constexpr int32_t kSaveExecute = 9;
constexpr int32_t kNewExecute = 13;
constexpr int32_t kAboutExecute = 22;
constexpr int32_t kCloseExecute = 46;
constexpr int32_t kArcInteriorExecute = 52;
constexpr int32_t kPrintExecute = 57;
constexpr int32_t kPrintPreviewExecute = 58;
constexpr int32_t kPageSetupExecute = 59;

constexpr uint32_t kFileNewCommand = 57600;
constexpr uint32_t kFileOpenCommand = 57601;
constexpr uint32_t kFileCloseCommand = 57602;
constexpr uint32_t kFileSaveCommand = 57603;
constexpr uint32_t kFileSaveAsCommand = 57604;
constexpr uint32_t kExportWebPageCommand = 33902;
constexpr uint32_t kFilePrintSetupCommand = 57606;
constexpr uint32_t kFilePrintCommand = 57607;
constexpr uint32_t kFilePrintPreviewCommand = 57609;
constexpr uint32_t kAppAboutCommand = 57664;

// The construction recipes of the two arc interiors.
constexpr int32_t kSectorRecipe = 130;
constexpr int32_t kCircularSegmentRecipe = 133;

std::function<void(uint32_t)> g_post;
// Holds until the next arc-interior run, however much later that comes.
bool g_sectorVariant = true;

void Post(uint32_t command) {
  // Calling an empty std::function throws, so without an installed target the command is dropped.
  if (g_post) g_post(command);
}

void OpenCommand(int32_t) { Post(kFileOpenCommand); }
void NewCommand(int32_t) { Post(kFileNewCommand); }
void CloseCommand(int32_t) { Post(kFileCloseCommand); }
void PrintCommand(int32_t) { Post(kFilePrintCommand); }
void PrintPreviewCommand(int32_t) { Post(kFilePrintPreviewCommand); }
void PageSetupCommand(int32_t) { Post(kFilePrintSetupCommand); }
void AboutCommand(int32_t) { Post(kAppAboutCommand); }
// The choice holds for one run: the item run by its own command (from a
// document's menus, or the pop-up's first choice) builds the sector.
void ArcInteriorCommand(int32_t) {
  const bool sector = g_sectorVariant;
  // Reset after the copy, so this run keeps its choice: after SetArcInteriorVariant(false) one run
  // uses recipe 133 and the next 130.
  g_sectorVariant = true;
  Command_Construct(sector ? kSectorRecipe : kCircularSegmentRecipe);
}
void SaveCommand(int32_t argument) {
  switch (argument) {
    case 0:
      Post(kFileSaveCommand);
      break;
    case 1:
      Post(kFileSaveAsCommand);
      break;
    case 2:
      Post(kExportWebPageCommand);
      break;
    default:
      // Any argument but 0, 1 and 2 is itself the window command id to post.
      Post(static_cast<uint32_t>(argument));
      break;
  }
}

}  // namespace

bool ExecuteCoreCommand(uint16_t slot) {
  FlushCommandStates();
  // Leaving here, before the switch of sketch, keeps the current sketch and running activities
  // untouched.
  if (BoundItem(slot) == nullptr) return false;
  Sketch* previous = nullptr;
  // From here on there is no early return, so the previous sketch comes back whether or not the
  // item runs.
  SetCurrentSketch(FrontSketch(), &previous);
  StopActivitiesExcept(kKeepWhileRunningCommandRow);
  FlushCommandStates();
  // The refresh may have taken the item away.
  const bool ran = BoundItem(slot) != nullptr && ExecuteMenuItem(slot);
  // Flushed while the front sketch is still current.
  Host().FlushDirtyRegion(false);
  SetCurrentSketch(previous);
  return ran;
}

bool ExecuteCoreCommandRow(int32_t row) {
  uint16_t slot = 0;
  // The slot is used only if the lookup succeeded; otherwise && stops first.
  return LookupBoundMenuItem(row, slot) && ExecuteCoreCommand(slot);
}

void InstallShellCommandHandlers(std::function<void(uint32_t command)> post) {
  // Set before the handlers are registered, so each finds its target in place.
  g_post = std::move(post);
  SetCommandExecuteHandler(kOpenExecute, &OpenCommand);
  SetCommandExecuteHandler(kSaveExecute, &SaveCommand);
  SetCommandExecuteHandler(kNewExecute, &NewCommand);
  SetCommandExecuteHandler(kCloseExecute, &CloseCommand);
  SetCommandExecuteHandler(kPrintExecute, &PrintCommand);
  SetCommandExecuteHandler(kPrintPreviewExecute, &PrintPreviewCommand);
  SetCommandExecuteHandler(kPageSetupExecute, &PageSetupCommand);
  SetCommandExecuteHandler(kAboutExecute, &AboutCommand);
  SetCommandExecuteHandler(kArcInteriorExecute, &ArcInteriorCommand);
}

void RemoveShellCommandHandlers() {
  // This list must match the indices installed above; one left out would keep its handler after
  // g_post is cleared.
  for (int32_t index : {kOpenExecute, kSaveExecute, kNewExecute, kCloseExecute, kPrintExecute, kPrintPreviewExecute,
                        kPageSetupExecute, kAboutExecute, kArcInteriorExecute})
    SetCommandExecuteHandler(index, nullptr);
  g_post = nullptr;
}

void SetArcInteriorVariant(bool sector) { g_sectorVariant = sector; }
bool ArcInteriorVariant() { return g_sectorVariant; }

}  // namespace vgp
