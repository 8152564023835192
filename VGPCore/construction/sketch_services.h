#pragma once
// What the sketch record, the current-sketch switch and the selection ask of
// parts that sit around them: the interaction code (status prompt, tool
// tracking, motions, command states, the script view), and the core's own
// idle scheduler, undo history, object destruction, naming, kind table and
// dirty areas. Each answers here as a sketch without any of them would: no
// prompt, no tracking, nothing to undo, objects released with their header.
// Those parts install their own implementation; tests install a recording one.

#include <cstdint>
#include <string>

#include "VGPCore/construction/rect16.h"

namespace vgp {

struct GObj;
struct Sketch;

class SketchServices {
 public:
  virtual ~SketchServices() = default;

  // --- interaction, commands and tools -------------------------------------------
  virtual void RaiseStatusPromptGeneration() {}
  // When a status-bar prompt is pending: clears the pending flag, removes the
  // prompt's idle task and answers true with its text.
  virtual bool TakePendingStatusPrompt(std::u16string& text) {
    (void)text;
    return false;
  }
  // Ends the current tool's tracking in the current sketch (0: the current tool's).
  virtual void EndToolTracking(int32_t tracking) { (void)tracking; }
  virtual void RefreshMotionControllerFlags() {}
  virtual void StopActivitiesExcept(int32_t mask) { (void)mask; }
  virtual void MarkCommandGroupDirty(int32_t group) { (void)group; }
  // Removes the command states' selection-analysis idle task when it is active.
  virtual void RemoveSelectionAnalysisTask() {}
  virtual void UpdateScriptViewTitle(Sketch* sketch) { (void)sketch; }

  // --- other parts of the core -----------------------------------------------------
  // One pass of the idle scheduler; non-zero while tasks remain.
  virtual int32_t RunDueIdleTasks();
  // Stops the sketch's motions, tick and pop-up controls.
  virtual void ShutdownSketchInteraction(Sketch* sketch);
  virtual void ClearUndoHistory(Sketch* sketch) { (void)sketch; }
  // Destroys an object of a sketch that is going away (no unlinking, no undo).
  virtual void DestroyObject(GObj* object);
  virtual void InitAutoLabelSequences(Sketch* sketch) { (void)sketch; }
  // The object's category (drawing layer) 0..11, or -1 when it has none.
  virtual int32_t ObjectCategory(const GObj* object) {
    (void)object;
    return -1;
  }
  // Unites the object's area (bounds and label) into the rectangle when it is
  // defined and shown.
  virtual void UnionObjectBounds(const GObj* object, Rect16& into);
};

// The services in force: the installed ones, else the plain set above.
SketchServices& SketchServicesInUse();
// Installs services (not owned); nullptr goes back to the plain set.
void InstallSketchServices(SketchServices* services);

}  // namespace vgp
