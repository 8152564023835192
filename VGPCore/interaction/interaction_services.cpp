// The interaction code's answers to the sketch services, and their installation.

#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/interaction/textedit/text_edit_session.h"

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/balloons/info_balloons.h"
#include "VGPCore/interaction/buttons/button_interaction.h"
#include "VGPCore/interaction/buttons/running_buttons.h"
#include "VGPCore/interaction/command_predicates.h"
#include "VGPCore/interaction/commands/object_flash.h"
#include "VGPCore/interaction/commands/plot_point_command.h"
#include "VGPCore/interaction/commands/plot_value_command.h"
#include "VGPCore/interaction/commands/table_commands.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/custom_transforms/transformation_commands.h"
#include "VGPCore/interaction/iterate/iteration_changes.h"
#include "VGPCore/interaction/locus_command.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/motion/motion_engine.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/pointer/domain_end_drag.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/interaction/stepper/parameter_step_tracker.h"
#include "VGPCore/interaction/toolbox.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"
#include "VGPCore/interaction/tools/marker_tool.h"
#include "VGPCore/kinds/coordinates/grid_form_change.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/text/captions/button_caption.h"
#include "VGPCore/values/objects/parameter_steps.h"

namespace vgp {

namespace {

InteractionSketchServices g_services;
bool g_installed = false;

}  // namespace

void InteractionSketchServices::RaiseStatusPromptGeneration() { RaiseStatusGeneration(); }

bool InteractionSketchServices::TakePendingStatusPrompt(std::u16string& text) { return TakePendingStatusText(text); }

void InteractionSketchServices::EndToolTracking(int32_t) { vgp::EndToolTracking(nullptr); }

void InteractionSketchServices::StopActivitiesExcept(int32_t mask) {
  vgp::StopActivitiesExcept(static_cast<uint16_t>(mask));
}

void InteractionSketchServices::MarkCommandGroupDirty(int32_t group) { vgp::MarkCommandGroupDirty(group); }

void InteractionSketchServices::RemoveSelectionAnalysisTask() { ResetLocusTest(); }

void InteractionSketchServices::ShutdownSketchInteraction(Sketch* sketch) {
  // A text edit of the sketch ends (applied) while its objects are still there.
  ForgetTextEditOf(sketch);
  ParameterStepper_ForgetSketch(sketch);
  // A prompt speaks of what lay under the pointer in the sketch being left.
  ClearStatusProvider(false);
  // Another sketch may come to lie where this one was.
  if (Pointer().lastMoveSketch == sketch) Pointer().lastMoveSketch = nullptr;
  // A series of steps is known by its sketch's address: one opened there later
  // must not continue it and so lose the undo step of its first press.
  ResetParameterSeries();
  SketchServices::ShutdownSketchInteraction(sketch);
  ForgetReferencedObjectIn(sketch);
}

void InteractionSketchServices::SyncHideShowButtons(GObj* object) { HideShowButtons_SyncForTarget(object); }

void InteractionSketchServices::NotifyMotionsObjectChanged(GObj* object) {
  vgp::NotifyMotionsObjectChanged(object, true, true);
}

void InteractionSketchServices::StopButton(GObj* object) { Button_Stop(object); }
void InteractionSketchServices::SyncMotionActivity() { SyncMotionActivityMask(); }
bool InteractionSketchServices::UndoEditorChange(bool undo) { return UndoTextEdit(undo); }
namespace {

// A hidden grid that changes between polar and not is shown fading out,
// and hidden again once it has.
void FlashGrid(GObj* system) {
  FlashObjects(kFlashFadeOut, system, false, [system] { SetObjectHidden(system, kObjectHiddenByUser, false); });
}

}  // namespace

void InstallInteractionServices() {
  if (g_installed) return;
  g_installed = true;
  InstallSketchServices(&g_services);
  ResetStatusProvider();
  ToolboxDescription* previous = nullptr;
  if (ToolboxDescription* toolbox = CreateDefaultToolbox()) {
    if (InstallToolbox(&previous, toolbox) > kErrUnknownToolsDropped) delete toolbox;
  }
  delete previous;
  InstallConstructionToolMachine();
  InstallMarkerTool();
  SetLocusClassifier(&ClassifyLocusSelection);
  InstallDomainEndHitTest(true);
  // Whether a table's entries can be removed shows from the start.
  InstallTableCommandHooks();
  InstallRecipeDomainTest(true);
  InstallValueSystemRoutine(true);
  InstallButtonInteraction();
  InstallTextEditing();
  InstallIterationCommands();
  InstallCustomTransformations();
  SetHiddenGridFlash(&FlashGrid);
  SetScriptStepRelease(&OnPlaybackObjectChange);
  InstallInfoBalloons();
}

void RemoveInteractionServices() {
  if (!g_installed) return;
  g_installed = false;
  RemoveTextEditing();
  RemoveButtonInteraction();
  RemoveIterationKeys();
  RemoveCustomTransformations();
  SetLocusClassifier(nullptr);
  InstallDomainEndHitTest(false);
  SetTableCommandStateHooks({});
  InstallRecipeDomainTest(false);
  InstallValueSystemRoutine(false);
  SetHiddenGridFlash(nullptr);
  SetScriptStepRelease(nullptr);
  RemoveInfoBalloons();
  FreeToolbox();
  FreeMenuItemBindings();
  FreeStatusText();
  ResetActivities();
  ResetConstructionToolMachine();
  ResetPointerDispatch();
  ResetPointerInteraction();
  InstallSketchServices(nullptr);
}

}  // namespace vgp
