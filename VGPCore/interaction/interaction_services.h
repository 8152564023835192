#pragma once
// What the interaction code answers to the sketch record, the current-sketch
// switch and the selection: command groups marked for evaluation, activities
// stopped, the tool tracker ended, the status prompt handed over when a
// sketch comes to the front. The program installs it at start-up.

#include "VGPCore/construction/sketch/sketch_services.h"

namespace vgp {

class InteractionSketchServices : public SketchServices {
 public:
  void RaiseStatusPromptGeneration() override;
  bool TakePendingStatusPrompt(std::u16string& text) override;
  void EndToolTracking(int32_t tracking) override;
  void StopActivitiesExcept(int32_t mask) override;
  void SyncMotionActivity() override;
  void MarkCommandGroupDirty(int32_t group) override;
  void RemoveSelectionAnalysisTask() override;
  // Also forgets what the interaction code still points at in the sketch.
  void ShutdownSketchInteraction(Sketch* sketch) override;
  void SyncHideShowButtons(GObj* object) override;
  void NotifyMotionsObjectChanged(GObj* object) override;
  void StopButton(GObj* object) override;
  // Inside an in-place text edit undo and redo belong to its editor.
  bool UndoEditorChange(bool undo) override;
  // The objects' own routines stay the plain ones, so that recompute passes
  // keep inlining them in the program.
  bool KeepsPlainObjectRoutines() const final { return true; }
  void InvalidateObject(GObj* object) final { SketchServices::InvalidateObject(object); }
  void UnionObjectBounds(const GObj* object, Rect16& into) final { SketchServices::UnionObjectBounds(object, into); }
};

// Installs the interaction services (kept for the life of the program) and
// the built-in toolbox; nullptr-safe to call twice.
void InstallInteractionServices();
// Takes them out again, frees the toolbox, the bindings and the prompt text.
void RemoveInteractionServices();

}  // namespace vgp
