#pragma once
// What the sketch record, the current-sketch switch and the selection ask of
// parts that sit around them: the interaction code (status prompt, tool
// tracking, motions, command states, the script view), and the core's own
// idle scheduler, undo history, object destruction, naming, kind table and
// dirty areas. Each answers here as a sketch without the interaction parts
// would: no prompt, no tracking; the core's own parts answer for real.
// Those parts install their own implementation; tests install a recording one.

#include <cstdint>
#include <string>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"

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
  // The sketch just came to the front: the activity bits of running and
  // paused motions follow its motions.
  virtual void SyncMotionActivity() {}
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
  virtual void ClearUndoHistory(Sketch* sketch);
  // Destroys an object of a sketch that is going away (no unlinking, no undo).
  virtual void DestroyObject(GObj* object);
  virtual void InitAutoLabelSequences(Sketch* sketch);
  // The object's category (drawing layer) 0..11, or -1 when it has none.
  virtual int32_t ObjectCategory(const GObj* object);
  // Unites the object's area (bounds and label) into the rectangle when it is
  // defined and shown. Defined here, like InvalidateObject, so that a pass
  // over many objects can inline the plain routine when no other is installed.
  virtual void UnionObjectBounds(const GObj* object, Rect16& into) {
    if (!IsDefinedAndShown(object)) return;
    UniteSides(object->bounds, into);
    // Whatever repaints the object repaints the label that goes with it.
    Rect16 label;
    if (SketchViewServicesInUse().LabelRect(object, label)) UniteSides(label, into);
  }

  // --- what creation, recompute, removal and undo ask of later parts ----------------
  // Adds the object's area to the current sketch's dirty rectangle.
  virtual void InvalidateObject(GObj* object) { vgp::InvalidateObject(object); }
  // Labels: set up a new object's label unplaced; place a shown label again;
  // release a label record that creation did not use; show the label of a new
  // object when the sketch labels new objects; free the label's styled text
  // and mark it for measuring; derive a label of level 2 or 4 again.
  virtual void InitObjectLabel(GObj* object);
  virtual void RepositionLabel(GObj* object);
  virtual void ResetLabelArea(void* labelRecord);
  virtual void ShowLabelIfWanted(GObj* object);
  virtual void FreeLabelTree(GObj* object);
  virtual void RederiveLabel(GObj* object);
  // Caption links of objects that texts refer to, rebuilt after a restore.
  virtual void RebuildCaptionLinks(GObj* object) { (void)object; }
  // The path-intersection cache forgets the object: the plain answer runs
  // the routine the path kinds install (SetPathIntersectionRelease).
  virtual void RemovePathIntersections(GObj* object);
  // Running motions learn that the object changed or goes; a button being
  // removed is stopped.
  virtual void NotifyMotionsObjectChanged(GObj* object) { (void)object; }
  virtual void StopButton(GObj* object) { (void)object; }
  // The marks learn of a change of state (0 forget, 1 deleted, 2 creation undone).
  virtual void MarksObjectStateChanged(GObj* object, int32_t event);
  // An object linked into the sketch again takes its marks back.
  virtual void UpdateFlagMarks(GObj* object);
  // The hide/show buttons that target the object follow its state.
  virtual void SyncHideShowButtons(GObj* object) { (void)object; }
  // True when a set answers InvalidateObject and UnionObjectBounds with the
  // plain routines above, so that passes over many objects may inline them
  // for it as for the plain set.
  virtual bool KeepsPlainObjectRoutines() const { return false; }
  // Undo and redo of an in-place text edit; true when one was in progress.
  virtual bool UndoEditorChange(bool undo) {
    (void)undo;
    return false;
  }

 private:
  // An empty rectangle (right before left or bottom above top) adds nothing.
  static void UniteSides(const Rect16& r, Rect16& into) {
    if (r.right < r.left || r.bottom < r.top) return;
    if (r.left < into.left) into.left = r.left;
    if (r.top < into.top) into.top = r.top;
    if (r.right > into.right) into.right = r.right;
    if (r.bottom > into.bottom) into.bottom = r.bottom;
  }
};

// Held here so that SketchServicesInUse inlines: passes over many objects ask
// for the services for each of them.
namespace sketch_services_detail {
inline SketchServices g_plainServices;
inline SketchServices* g_installedServices = nullptr;
}  // namespace sketch_services_detail

// The services in force: the installed ones, else the plain set above.
inline SketchServices& SketchServicesInUse() {
  using namespace sketch_services_detail;
  return g_installedServices ? *g_installedServices : g_plainServices;
}
// Whether the services answer for objects as the plain set above does: a
// pass over many objects may then do their plain routines inline rather than
// call through them.
inline bool IsPlainSketchServices(const SketchServices& services) {
  return &services == &sketch_services_detail::g_plainServices || services.KeepsPlainObjectRoutines();
}
// Installs services (not owned); nullptr goes back to the plain set.
void InstallSketchServices(SketchServices* services);

// The cache of path intersections lives with the path kinds, above this
// layer; they install the routine that frees an object's entries. Null
// removes it.
using PathIntersectionRelease = void (*)(GObj* object);
void SetPathIntersectionRelease(PathIntersectionRelease routine);

}  // namespace vgp
