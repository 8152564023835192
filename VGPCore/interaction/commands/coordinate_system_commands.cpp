// The coordinate-system commands of the Graph menu and the grid-points undo step.

#include "VGPCore/interaction/commands/coordinate_system_commands.h"

#include <array>
#include <utility>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_services.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"
#include "VGPCore/kinds/coordinates/coordinate_system_visibility.h"
#include "VGPCore/kinds/coordinates/grid_form_change.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// The undo name of a change of a grid's look.
constexpr int32_t kGridStyleUndoName = 10;

constexpr int32_t kStyleCommandGroup = 1;
constexpr int32_t kDocumentCommandGroup = 4;
constexpr int32_t kGridCommandGroup = 11;
constexpr int32_t kVisibilityCommandGroup = 12;
constexpr int32_t kNewSystemQuestion = 129;
constexpr int32_t kNewOrShowSystemQuestion = 130;
constexpr int32_t kRadiansQuestion = 143;
constexpr int32_t kRadians = 0;
// The two bits combine: 0 shows and 1 hides the system object alone, while 2 shows and 3 hides the
// whole system.
constexpr int32_t kHideBit = 1;
constexpr int32_t kWholeSystemBit = 2;

// By 2 x (x flag) + (y flag), per transition.
constexpr std::array<std::array<TrigFlags, 4>, 4> kTrigFlagTransitions{{
    {{{0, 0}, {0, 0}, {1, 1}, {1, 1}}},  // to the polar form
    {{{0, 0}, {0, 0}, {1, 0}, {1, 0}}},  // from the polar form
    {{{1, 1}, {1, 1}, {1, 1}, {0, 0}}},  // toggled on a polar grid
    {{{1, 0}, {1, 1}, {0, 0}, {0, 0}}},  // toggled on another grid
}};

void PublishVisibleRect(Sketch* sketch) { DocumentServicesInUse().PublishVisibleRect(sketch); }

// The current system, else one found or made (and shown, and marked).
GObj* FindOrCreateSystem(int32_t form, TrigFlags flags, int32_t* changed) {
  // An existing current system is returned as it is, whatever form and flags were asked for, so a
  // caller that needs them must apply them afterwards.
  if (GObj* system = CurrentCoordinateSystem()) return system;
  PublishVisibleRect(CurrentSketch());
  return Marks_FindCoordinateSystem(form, flags.x, flags.y, true, changed, false, 0, 0);
}

// Data of the grid look undo step. The appearance and visibility are the values that the next run
// will put in place, and each run leaves the replaced ones here.
struct GridPointsStep {
  GObj* system;
  int32_t appearance;
  int32_t visibility;
};

}  // namespace

// The transition selects the table row, so the rows must stay in the order of the enum's values.
// Toggling a grid that is not polar with flags (0, 0) reads entry 0 and gives (1, 0); from (1, 0)
// it reads entry 2 and gives (0, 0).
TrigFlags TrigFlagTransition(TrigTransition transition, TrigFlags now) {
  const size_t index = static_cast<size_t>(2 * (now.x != 0 ? 1 : 0) + (now.y != 0 ? 1 : 0));
  return kTrigFlagTransitions[static_cast<size_t>(transition)][index];
}

GObj* CurrentCoordinateSystem() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  const MarkEntry& entry = sketch->marks[kMarkCoordinateSystem];
  // A marked system that is currently undefined counts as none, which sends FindOrCreateSystem on
  // to look for another.
  return entry.state == kMarkPresent && entry.object && entry.object->defined ? entry.object : nullptr;
}

void Command_DefineCoordinateSystem(int32_t argument) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  PublishVisibleRect(sketch);
  if (GObj* existing = Marks_FindCoordinateSystem(kGridSquare, 0, 0, false, nullptr, false, 0, 0)) {
    const bool shown = IsCoordinateSystemShown(existing);
    // Declining a new system means using the existing one: it is shown if it was hidden, then
    // marked as the current system.
    if (!Error_Confirm(0, shown ? kNewSystemQuestion : kNewOrShowSystemQuestion, false)) {
      if (!shown) SetCoordinateSystemShown(existing, true);
      Host().FlushDirtyRegion(false);
      Marks_Set(kMarkCoordinateSystem, existing, nullptr, true);
      return;
    }
  }
  GObj* system =
      CreateCoordinateSystem(0, kGridSquare, 0, static_cast<uint32_t>(argument), true, true, nullptr, nullptr);
  if (!system) return;
  // The new system is always taken out of the selection, but the rest of the selection is cleared
  // only for argument 0.
  Selection_RemoveObject(system);
  if (argument == 0) Selection_Clear();
}

void Command_ShowGridOrAxes(int32_t argument) {
  if (!CurrentSketch()) return;
  const bool hide = (argument & kHideBit) != 0;
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  GObj* system = CurrentCoordinateSystem();
  if (!system) {
    system = FindOrCreateSystem(kGridSquare, {}, nullptr);
    // When showing was asked for and the system just found or made is visible, nothing is left to
    // do. When hiding was asked for, the work goes on.
    if (!system || (!hide && IsCoordinateSystemShown(system))) return;
  }
  if (argument & kWholeSystemBit) {
    SetCoordinateSystemShown(system, !hide);
  } else {
    // Deselected before it is hidden, so that no invisible object stays in the selection.
    if (hide) Selection_RemoveObject(system);
    SetObjectVisibility(system, hide ? kObjectHiddenByUser : kObjectShown, true);
  }
  MarkCommandGroupDirty(kVisibilityCommandGroup);
}

void Command_SnapToGrid(int32_t) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  // The setting is flipped directly, with no undo step recorded here, so the document has to be
  // marked as modified by hand.
  sketch->snapToGrid = sketch->snapToGrid ? 0 : 1;
  if (sketch->document) SetDocumentModified(sketch->document, true);
  if (sketch == FrontSketch()) MarkCommandGroupDirty(kDocumentCommandGroup);
  MarkCommandGroupDirty(kGridCommandGroup);
}

void Command_SetGridForm(int32_t argument) {
  Sketch* sketch = CurrentSketch();
  // The toggle is the highest argument accepted; the smaller values are used directly as grid
  // forms.
  if (!sketch || argument < 0 || argument > kToggleTrigonometricAxes) return;
  const bool toggle = argument == kToggleTrigonometricAxes;
  int32_t form = toggle ? kGridRectangular : argument;
  // These are the values for a sketch without a current system: toggling then asks for a
  // rectangular grid with a trigonometric x axis only.
  TrigFlags wanted{toggle ? 1 : 0, 0};
  bool turningOn = toggle;
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  if (GObj* current = CurrentCoordinateSystem()) {
    TrigFlags now;
    const int32_t both = CoordSystem_AxisTrigUnits(current, &now.x, &now.y);
    const int32_t currentForm = CoordinateSystemOf(current)->gridForm;
    // The present flags are kept unless the toggle or a move into or out of the polar form changes
    // them; going from square to rectangular leaves both axes alone.
    wanted = now;
    turningOn = false;
    if (toggle) {
      form = currentForm;
      wanted = TrigFlagTransition(
          currentForm == kGridPolar ? TrigTransition::kTogglePolar : TrigTransition::kToggleOther, now);
      turningOn = both == 0;
    } else if (form == kGridPolar && currentForm != kGridPolar) {
      // On the way to the polar form the x flag decides for both axes: (1, 0) becomes (1, 1), and
      // (0, 1) becomes (0, 0).
      wanted = TrigFlagTransition(TrigTransition::kToPolar, now);
    } else if (form != kGridPolar && currentForm == kGridPolar) {
      // Leaving the polar form keeps the trigonometric setting on the x axis only, so (1, 1)
      // becomes (1, 0).
      wanted = TrigFlagTransition(TrigTransition::kFromPolar, now);
    }
  }
  GObj* system = FindOrCreateSystem(form, wanted, nullptr);
  if (!system) return;
  // Needed even after the call above, which hands back a current system unchanged. The y flag goes
  // before the form and the x flag after it.
  CoordSystem_SetGridForm(system, false, wanted.y, form, wanted.x);
  // The question comes last in the condition, so the user is asked only when the angle unit is not
  // already radians.
  if (turningOn && sketch->preferences.angleUnit != kRadians && Error_Confirm(0, kRadiansQuestion, false)) {
    sketch->preferences.angleUnit = kRadians;
    // The unit applies to the whole sketch, so all objects are recomputed after it changes, not
    // just the grid.
    RecomputeAllObjects(true);
    MarkCommandGroupDirty(kStyleCommandGroup);
  }
}

void Command_GridPoints(int32_t argument) {
  if (!CurrentSketch()) return;
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  GObj* system = FindOrCreateSystem(kGridSquare, {}, nullptr);
  if (!CoordinateSystemOf(system)) return;
  // The step must outlive this command, since the undo record keeps it; GridPoints_UndoStep frees
  // it in the end.
  auto* step = static_cast<GridPointsStep*>(CoreAlloc(sizeof(GridPointsStep)));
  if (!step) return;
  *step = GridPointsStep{system, argument != 0 ? kGridPoints : kGridLines, kObjectShown};
  // This command does not touch the grid itself; the change of look is made in modes 2 and 3 of
  // the step routine.
  RecordCallbackUndo(&GridPoints_UndoStep, true, step);
}

int32_t GridPoints_UndoStep(void* data, int32_t mode, void* out) {
  auto* step = static_cast<GridPointsStep*>(data);
  switch (mode) {
    // Both modes share one exchange, so running it again reverses it: a step holding points on a
    // grid of lines sets points and keeps lines, and the next run restores the lines.
    case 2:
    case 3: {
      CoordinateSystemObject* record = CoordinateSystemOf(step->system);
      if (!record) return 0;
      // Invalidated before and after the exchange, so that the areas of both the old and the new
      // look are redrawn.
      InvalidateObject(step->system);
      std::swap(record->gridAppearance, step->appearance);
      // Read before the next call overwrites it, because this value is what the following run must
      // restore.
      const int32_t visibility = step->system->visibility;
      SetObjectVisibility(step->system, step->visibility, false);
      step->visibility = visibility;
      InvalidateObject(step->system);
      MarkCommandGroupDirty(kGridCommandGroup);
      return 0;
    }
    case 4:
      // Named as the other changes of a grid's look are.
      if (out) static_cast<UndoNameArguments*>(out)->texts[0] = nullptr;
      return kGridStyleUndoName;
    default:
      // Every mode without a case of its own ends here and releases the step, so a new mode that
      // still needs the data must get its own case.
      CoreFree(step);
      return 0;
  }
}

}  // namespace vgp
