// The state handlers other than the rule programs, and the handler table.

#include <algorithm>
#include <array>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/state_rules.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/grid_form_change.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Command-name items.
constexpr int16_t kUndoItem = 68;
constexpr int16_t kUndoStepItem = 69;
constexpr int16_t kRedoItem = 70;
constexpr int16_t kRedoStepItem = 71;
constexpr int16_t kUndoAllItem = 197;
constexpr int16_t kRedoAllItem = 198;
constexpr int16_t kSplitMergeItem = 72;
constexpr int16_t kMergeTextItem = 78;
// Joined to the row's parameter in the argument: redo with parameter 1 becomes 0x201 when Shift is
// held.
constexpr int32_t kAllStepsBit = 0x200;
constexpr int32_t kShiftStyleBit = 0x100;

int32_t Enabled(bool on) { return on ? 1 : 0; }

// The display, mode and handler index are cut to 16 bits; only the argument keeps its full width.
void Set(CommandState& out, int32_t display, int32_t mode, int32_t execute, int32_t argument) {
  out.display = static_cast<int16_t>(display);
  out.mode = static_cast<int16_t>(mode);
  out.executeIndex = static_cast<int16_t>(execute);
  out.argument = argument;
}

// The system of the mark slot itself: Marks_Get answers a coordinate
// system's origin, which is what the constructions on it want.
const GObj* MarkedSystem() {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  const MarkEntry& entry = sketch->marks[kMarkCoordinateSystem];
  // A mark counts only while its slot is in the present state and its object is defined. Otherwise
  // the grid rows behave as if no system were marked.
  return entry.state == kMarkPresent && entry.object && entry.object->defined ? entry.object : nullptr;
}

int32_t Packed(uint16_t, int32_t row, uint16_t parameter, CommandState& out) {
  // The low 7 bits of the parameter are the execute handler and the bits above them the name:
  // 0x1234 gives name 36 and handler 52. The row number becomes the argument, so several rows can
  // share one handler.
  Set(out, parameter >> 7, kDisplayPlain, parameter & 0x7F, row);
  return 1;
}

int32_t PackedWithSketch(uint16_t slot, int32_t row, uint16_t parameter, CommandState& out) {
  // The state is filled in even when the answer is disabled, so the row keeps its name without a
  // sketch.
  Packed(slot, row, parameter, out);
  return Enabled(CurrentSketch() != nullptr);
}

int32_t UndoRedo(uint16_t, int32_t, uint16_t parameter, CommandState& out) {
  const bool undo = parameter == 0;
  Sketch* sketch = CurrentSketch();
  int32_t enabled = 0;
  // While a text is being edited, undo and redo belong to the editor, and the sketch's own step
  // lists are not consulted.
  if (sketch && sketch->textEditing) {
    Set(out, undo ? kUndoItem : kRedoItem, kDisplayPlain, 14, parameter);
    enabled = Enabled(StateSources().textEditCanUndo(sketch, undo));
  } else if (sketch && (undo ? sketch->undoHead : sketch->redoHead)) {
    // A waiting step changes both the name and the display mode; with none, the plain name is
    // shown and the row stays disabled.
    Set(out, undo ? kUndoStepItem : kRedoStepItem, kDisplayUndoRedo, 14, parameter);
    enabled = 1;
  } else {
    Set(out, undo ? kUndoItem : kRedoItem, kDisplayPlain, 14, parameter);
  }
  // Shift replaces the name and the argument but not the answer worked out above, so undoing
  // everything is available exactly when a single undo is.
  if (CommandShiftHeld()) Set(out, undo ? kUndoAllItem : kRedoAllItem, kDisplayPlain, 14, parameter | kAllStepsBit);
  return enabled;
}

int32_t SplitMerge(uint16_t, int32_t, uint16_t, CommandState& out) {
  // Set first, so that the early return below leaves a complete state behind.
  Set(out, kSplitMergeItem, kDisplayPlain, 0, 0);
  Sketch* sketch = CurrentSketch();
  if (!sketch || !sketch->selectionHead) return 0;
  const GObj* first = sketch->selectionHead;
  const GObj* second = first->nextSelected;
  // Holds only for exactly two selected objects: the second exists and nothing follows it. The
  // text and the point may have been selected in either order.
  if (CommandShiftHeld() && second && !second->nextSelected) {
    const bool textAndPoint = (first->kind == kTextKind && second->kind == kPointKind) ||
                              (first->kind == kPointKind && second->kind == kTextKind);
    if (textAndPoint) {
      Set(out, kMergeTextItem, kDisplayPlain, kMergeTextCommandHandler, 0);
      return 1;
    }
  }
  SplitMergeChoice choice;
  const bool applies = SplitMergeState(choice, CommandShiftHeld());
  // When no split or merge applies, the general name is shown instead of the choice's own.
  Set(out, applies ? choice.item : kSplitMergeItem, choice.code, choice.handler, choice.argument);
  return Enabled(applies);
}

int32_t Motion(uint16_t, int32_t row, uint16_t parameter, CommandState& out) {
  constexpr int32_t kStopRow = 72;
  const bool running = ActivityRunning(activity::kMotionsRunning);
  const bool paused = ActivityRunning(activity::kMotionsPaused);
  // With Shift the stop row covers every sketch, so it depends on the number of sketches with
  // motions and not on the current activity.
  if (row == kStopRow && CommandShiftHeld()) {
    Set(out, 199, kDisplayPlain, 45, row);
    return Enabled(StateSources().sketchesWithMotions() > 0);
  }
  // Split at 8 bits here, not at 7 as in Packed: 0x0A2D gives name 10 and handler 45.
  Set(out, parameter >> 8, kDisplayPlain, parameter & 0xFF, row);
  // While motions are paused only the stop row stays available; with nothing running, none is.
  return Enabled(running && (!paused || row == kStopRow));
}

int32_t Toolbox(uint16_t, int32_t, uint16_t, CommandState& out) {
  const bool shown = StateSources().toolboxVisible();
  // Name and argument flip together: a visible toolbox gives 178 with 0, a hidden one 177 with 1.
  Set(out, shown ? 178 : 177, kDisplayPlain, 38, shown ? 0 : 1);
  return 1;
}

// The genus is handed to the execute handler as its argument, and display is the matching name, so
// the two must be changed together.
struct SelectAllEntry {
  int16_t genus;
  int16_t display;
};
// Indexed by ToolId 0..17.
constexpr std::array<SelectAllEntry, 18> kSelectAllByTool = {{
    {1, 116},
    {1, 116},
    {1, 116},
    {1, 116},
    {4, 117},
    {22, 121},
    {14, 118},
    {13, 119},
    {12, 120},
    {15, 123},
    {15, 123},
    {15, 123},
    {1, 116},
    {17, 122},
    {1, 116},
    {1, 116},
    {1, 116},
    {73, 124},
}};

int32_t SelectAll(uint16_t, int32_t, uint16_t, CommandState& out) {
  const int32_t tool = CurrentTool();
  // A tool number below 0 or past the table falls back to the first entry. Tool 5 gives genus 22
  // with name 121. The sign is tested before the cast, which would turn a negative number into a
  // huge index.
  const SelectAllEntry entry = tool >= 0 && static_cast<size_t>(tool) < kSelectAllByTool.size()
                                   ? kSelectAllByTool[static_cast<size_t>(tool)]
                                   : kSelectAllByTool[0];
  Set(out, entry.display, kDisplayPlain, 23, entry.genus);
  return Enabled(FrontSketch() != nullptr);
}

int32_t GridForm(uint16_t, int32_t row, uint16_t, CommandState& out) {
  constexpr int32_t kFirstFormRow = 65;
  constexpr int32_t kTrigonometricRow = 68;
  constexpr int32_t kGridPointsRow = 148;
  constexpr int32_t kTrigonometricArgument = 3;
  const GObj* system = MarkedSystem();
  const CoordinateSystemObject* data = system ? CoordinateSystemOf(system) : nullptr;
  const bool sketch = CurrentSketch() != nullptr;
  if (row == kGridPointsRow) {
    const bool points = data && data->gridAppearance == kGridPoints;
    // The argument is the opposite of the current state: 0 when the grid is drawn as points, 1
    // otherwise.
    Set(out, 278, points ? kDisplayCheck : kDisplayPlain, 78, points ? 0 : 1);
    return Enabled(sketch);
  }
  if (row == kTrigonometricRow) {
    const bool on = system && CoordSystem_AxisTrigUnits(system, nullptr, nullptr) == 1;
    // The name depends on the grid form, 148 for polar and 147 otherwise, while the check mark
    // depends on the axis units alone. Argument 3 lies past the forms 0 to 2 of rows 65 to 67,
    // which share handler 31.
    Set(out, data && data->gridForm == kGridPolar ? 148 : 147, on ? kDisplayCheck : kDisplayPlain, 31,
        kTrigonometricArgument);
    return Enabled(sketch);
  }
  // The name and the argument both follow from the row: row 66 is form 1, with name 145 and
  // argument 1.
  const int32_t form = row - kFirstFormRow;
  const bool current = data && data->gridForm == form;
  Set(out, 144 + form, current ? kDisplayCheck : kDisplayPlain, 31, form);
  // Without a marked system there are no axes to ask about, so a sketch is enough to enable the
  // row.
  if (!data) return Enabled(sketch);
  // Whether the axes' constructions allow the form, asked with their flags.
  int32_t x = 0, y = 0;
  CoordSystem_AxisTrigUnits(system, &x, &y);
  return Enabled(CoordSystem_SetGridForm(const_cast<GObj*>(system), true, y, form, x) == 1);
}

int32_t GridAndAxes(uint16_t, int32_t, uint16_t, CommandState& out) {
  const GObj* system = MarkedSystem();
  const bool visible = system && system->visibility == kObjectShown;
  const bool shift = CommandShiftHeld();
  // Visibility adds 1 and Shift adds 2 to both name and argument: visible with Shift gives 137 and
  // 3, hidden without it 134 and 0. A missing system counts as hidden.
  Set(out, (shift ? 136 : 134) + (visible ? 1 : 0), kDisplayPlain, 27, (shift ? 2 : 0) + (visible ? 1 : 0));
  return Enabled(CurrentSketch() != nullptr);
}

int32_t ShowHidden(uint16_t, int32_t, uint16_t, CommandState& out) {
  Set(out, 66, kDisplayPlain, 12, 0);
  const Sketch* sketch = CurrentSketch();
  return Enabled(sketch && sketch->hiddenCount > 0);
}

int32_t Traces(uint16_t, int32_t, uint16_t, CommandState& out) {
  Set(out, 157, kDisplayPlain, 32, 0);
  const Sketch* sketch = CurrentSketch();
  return Enabled(sketch && !RectIsEmpty(sketch->traceArea));
}

int32_t Snap(uint16_t, int32_t, uint16_t, CommandState& out) {
  const Sketch* sketch = CurrentSketch();
  Set(out, 138, sketch && sketch->snapToGrid ? kDisplayCheck : kDisplayPlain, 28, 0);
  // The check mark shows the sketch's setting even when no system is marked, but the row can then
  // not be chosen.
  return Enabled(MarkedSystem() != nullptr);
}

int32_t TextToolbar(uint16_t, int32_t, uint16_t, CommandState& out) {
  const bool shown = StateSources().textToolbarVisible();
  Set(out, shown ? 238 : 237, kDisplayPlain, 44, shown ? 0 : 1);
  return 1;
}

int32_t Save(uint16_t, int32_t, uint16_t, CommandState& out) {
  Sketch* sketch = FrontSketch();
  const bool bound = sketch && StateSources().documentBoundToFile(sketch);
  Set(out, bound ? 51 : 50, kDisplayPlain, 9, 0);
  // A sketch without changes leaves the row disabled, whether or not its document is bound to a
  // file.
  return Enabled(sketch && StateSources().documentModified(sketch));
}

int32_t SaveAs(uint16_t, int32_t, uint16_t, CommandState& out) {
  const bool shift = CommandShiftHeld();
  // Shares handler 9 with Save, which passes 0; here the argument is 1, or 2 with Shift.
  Set(out, shift ? 53 : 52, kDisplayPlain, 9, shift ? 2 : 1);
  return Enabled(FrontDocument() != nullptr);
}

int32_t Close(uint16_t, int32_t, uint16_t, CommandState& out) {
  Sketch* sketch = FrontSketch();
  // The name tells whether there are unsaved changes. Without a front sketch it falls back to 201,
  // while the row itself needs only a front document.
  Set(out, sketch && StateSources().documentModified(sketch) ? 200 : 201, kDisplayPlain, 46, 0);
  return Enabled(FrontDocument() != nullptr);
}

int32_t Preferences(uint16_t, int32_t, uint16_t, CommandState& out) {
  const bool shift = CommandShiftHeld();
  Set(out, shift ? 163 : 162, kDisplayPlain, 36, shift ? 1 : 0);
  return 1;
}

int32_t Paste(uint16_t, int32_t, uint16_t, CommandState& out) {
  int16_t display = 0;
  int32_t argument = 0;
  // Fills the name and argument by reference; both start at 0 in case the source leaves them
  // unset.
  const bool enabled = StateSources().pasteState(display, argument);
  Set(out, display, kDisplayPlain, 55, argument);
  return Enabled(enabled);
}

// The layers of the layered category's shown objects, once per gathering of
// the conditions: the two rows ask the same question of every object.
const CommandConditions::LayerSummary& Layers(const Sketch* sketch) {
  CommandConditions::LayerSummary& s = Conditions().layers;
  if (s.computed) return s;
  s = CommandConditions::LayerSummary{};
  // Must follow the reset above, which overwrites the whole record, the flag included.
  s.computed = true;
  for (const GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (!IsDefinedAndShown(o) || !IsLayerOrderedCategory(o)) continue;
    const int32_t layer = o->layerOrder;
    // kNoLink marks an object outside the selection. The last selected object has a null link, so
    // a test for null would miscount it.
    if (o->nextSelected != kNoLink) {
      // The first object found sets both bounds, so the fields need no starting extremes; they
      // mean nothing while the matching any flag is false.
      s.lowSelected = s.anySelected ? std::min(s.lowSelected, layer) : layer;
      s.highSelected = s.anySelected ? std::max(s.highSelected, layer) : layer;
      s.anySelected = true;
    } else {
      s.lowOther = s.anyOther ? std::min(s.lowOther, layer) : layer;
      s.highOther = s.anyOther ? std::max(s.highOther, layer) : layer;
      s.anyOther = true;
    }
  }
  return s;
}

// Whether visible selected and unselected objects of the layered category
// both exist and the order leaves room to move the selection.
int32_t FrontBack(uint16_t, int32_t, uint16_t parameter, CommandState& out) {
  Set(out, 263 + parameter, kDisplayPlain, 69, parameter);
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return 0;
  const CommandConditions::LayerSummary& s = Layers(sketch);
  if (!s.anySelected || !s.anyOther) return 0;
  // Equal layers count as room to move. With the selection at 5 and others at 2 and 4, parameter 0
  // is disabled because 4 is below 5, while the other row is enabled because 5 is at least 2.
  return Enabled(parameter == 0 ? s.highOther >= s.lowSelected : s.highSelected >= s.lowOther);
}

// The shape the selected tick marks share (0 to 3, 5 when they differ) and,
// over those drawn with a head, the direction they share (1 at the end, 0 at
// the start, 4 when they differ, 3 when none has a head); worked out once
// each time the conditions are gathered.
void SummariseArrowheads(const Sketch* sketch, CommandConditions& c) {
  constexpr int32_t kNotComputed = 4;
  // 4 is never stored as a shape, so it can mark a summary not yet made; this one test guards the
  // direction too.
  if (c.arrowShape != kNotComputed) return;
  int32_t shape = -1;
  int32_t direction = 3;
  for (const GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    const TickMarkObject* tick = o->kind == kTickMarkKind ? TickMarkOf(o) : nullptr;
    if (tick == nullptr) continue;
    const int32_t style = tick->parameters.style;
    // Styles 1, 1, 2 give 1, 1, 5. Once at 5 it stays there, since no style equals 5.
    shape = shape < 0 || shape == style ? style : 5;
    // Marks drawn as strokes have no head, so they count for the shape but not for the direction.
    if (style == kTickMarkStrokes) continue;
    const int32_t towards = tick->parameters.direction != 0 ? 1 : 0;
    // 3 means that no head has been seen yet. Two heads with 1 and 0 give 4, which no later mark
    // can undo because only 0 and 1 are compared with it.
    direction = direction == 3 || direction == towards ? towards : 4;
  }
  c.arrowShape = shape < 0 ? 5 : shape;
  c.arrowDirection = direction;
}

int32_t Arrowheads(uint16_t, int32_t, uint16_t parameter, CommandState& out) {
  constexpr size_t kDrawnLineMarkGenus = 75;
  constexpr uint16_t kFirstDirection = 4;
  const Sketch* sketch = CurrentSketch();
  // Tested before the summary is read, so an empty selection of marks never has one worked out.
  bool enabled = CurrentDocument() != nullptr && sketch != nullptr && Conditions().counts[kDrawnLineMarkGenus] > 0;
  bool checked = false;
  if (enabled) {
    CommandConditions& c = Conditions();
    SummariseArrowheads(sketch, c);
    if (parameter < kFirstDirection) {
      checked = c.arrowShape == parameter;
    } else {
      // Parameter 4 stands for direction 1 and parameter 5 for 0. A mixed direction, 4, matches
      // neither, so both rows stay unchecked but available.
      checked = c.arrowDirection == 5 - parameter;
      // With no heads among the marks there is no direction to change; the shape rows remain
      // enabled.
      if (!checked && c.arrowDirection == 3) enabled = false;
    }
  }
  Set(out, 269 + parameter, checked ? kDisplayCheck : kDisplayPlain, 76,
      parameter + (CommandShiftHeld() ? kShiftStyleBit : 0));
  return Enabled(enabled);
}

// The numbered section of the Transform menu follows the current sketch's
// transformations whenever the edit item's state is asked for.
int32_t CustomTransformation(uint16_t, int32_t, uint16_t, CommandState& out) {
  Set(out, 281, kDisplayPlain, 74, 0);
  Sketch* sketch = CurrentSketch();
  const int32_t count = sketch ? StateSources().customTransformationCount(sketch) : 0;
  // Asking for the state also rebuilds the menu. A count of 0 is passed on too, so the numbered
  // entries of a previous sketch do not linger.
  if (FrontDocument() != nullptr) Host().RebuildTransformationMenu(count);
  return Enabled(count > 0);
}

// The position in this table is the number a command row stores as its stateHandler: 0 is Packed,
// 2 UndoRedo, 13 PackedWithSketch. Moving an entry would give rows the wrong handler, so a new one
// belongs at the end, with the count raised.
constexpr std::array<CommandStateHandler, kCommandStateHandlerCount> kHandlers = {
    &Packed,      &RunStateRules,
    &UndoRedo,    &SplitMerge,
    &Motion,      &Toolbox,
    &SelectAll,   &GridForm,
    &GridAndAxes, &ShowHidden,
    &Traces,      &Snap,
    &TextToolbar, &PackedWithSketch,
    &Save,        &SaveAs,
    &Close,       &Preferences,
    &Paste,       &FrontBack,
    &Arrowheads,  &CustomTransformation,
};

}  // namespace

CommandStateHandler CommandStateHandlerAt(int32_t index) {
  if (index < 0 || index >= kCommandStateHandlerCount) return nullptr;
  return kHandlers[static_cast<size_t>(index)];
}

int32_t EvaluateCommandRow(int32_t row, uint16_t slot, CommandState& out) {
  const CommandRecord* record = CommandRowAt(row);
  CommandStateHandler handler = record ? CommandStateHandlerAt(record->stateHandler) : nullptr;
  if (!handler) {
    // A row without a record or a handler gets a blank state, so nothing from an earlier row is
    // left in out.
    out = CommandState{};
    return 0;
  }
  return handler(slot, row, record->parameter, out);
}

}  // namespace vgp
