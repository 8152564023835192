// The Preferences command and where the sheet's edits go.

#include "VGPCore/interaction/properties/preferences_command.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/sketch/view_colour_scheme.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/preferences/preferences_run.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/commands/trace_ticker_restart.h"
#include "VGPCore/interaction/custom_tools/tool_folder.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Runs the preferences sheet over a working copy in the shared run state and stores none of its
// edits until the dialog returns OK. RunPreferencesDialog then reads run.target to decide whether
// they go to the program's record, the current sketch or both. ApplyToSketch compares the sketch's
// old settings with the new ones to choose what must be relabelled, recomputed or refreshed.
// Changes of tool folder and acceleration are noted before the program's record is overwritten and
// acted on last, because they reach beyond one sketch.
constexpr int32_t kPageColors = 9;
constexpr int32_t kDocumentCommandGroup = 4;

// The tools page's settings hold for the whole program even when the simple
// sheet edits a document's preferences.
void CopyToolsSettings(const PreferencesRecord& from, PreferencesRecord& to) {
  // Only the fields listed here reach the program's record when the simple sheet edits a sketch. A
  // further tools setting needs its own line, or its edit is dropped on OK.
  to.doubleClickDeselects = from.doubleClickDeselects;
  to.pickRadius = from.pickRadius;
  to.newInteriorOpacity = from.newInteriorOpacity;
  to.polygonBoundaries = from.polygonBoundaries;
  to.informationMode = from.informationMode;
  to.markerInk = from.markerInk;
  to.markerThick = from.markerThick;
}

// Keeps the remembered page when the sheet about to open has it. Page kSimplePrefGroups + 1 stays
// for the advanced sheet but becomes 0 for the simple one; page 0 becomes kSimplePrefGroups for
// the advanced one.
int32_t OpeningPage(int32_t remembered, bool advanced) {
  if (advanced) return remembered < kSimplePrefGroups ? kSimplePrefGroups : remembered;
  return remembered >= kSimplePrefGroups ? 0 : remembered;
}

void InvalidateAllObjects(Sketch* sketch) {
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) InvalidateObject(o);
}

void ApplyToSketch(Sketch* sketch, const SketchDefaults& edited) {
  // A reference to the sketch's live settings, so every comparison with the edited ones must come
  // before the assignment below; after it they would all find no difference.
  SketchDefaults& own = sketch->preferences;
  const bool italicsChanged =
      (own.textOptions[kItalicLabelsOption] != 0) != (edited.textOptions[kItalicLabelsOption] != 0);
  // Only the step from off to on counts; a change between two positive values restarts nothing.
  const bool fadingSwitchedOn = own.traceFading <= 0 && edited.traceFading > 0;
  // Values read the sketch's units and precisions when they are computed, so
  // a change of either computes every object again (captions included).
  const bool unitsChanged =
      own.distanceUnit != edited.distanceUnit || own.angleUnit != edited.angleUnit ||
      !std::equal(std::begin(own.precisions), std::end(own.precisions), std::begin(edited.precisions));
  bool colorChanged[kPageColors] = {};
  for (int32_t c = 0; c < kPageColors; ++c) colorChanged[c] = own.colorScheme[c] != edited.colorScheme[c];
  // Settings of the program alone (the clipboard's, the sampling's) leave the
  // sketch, and so its document, as they were.
  const bool sketchChanged = !(own == edited);
  own = edited;
  SchemeColorTable scheme;
  std::copy(std::begin(own.colorScheme), std::end(own.colorScheme), scheme.begin());
  SchemeRefreshTarget target;
  // The target points at the local table, so it is good only until this function returns.
  target.colors = &scheme;
  target.hasView = sketch->view != nullptr;
  target.document = sketch->document ? static_cast<HostDocument*>(sketch->document->owner) : nullptr;
  for (int32_t c = 0; c < kPageColors; ++c) {
    if (colorChanged[c]) RefreshViewColorScheme(c, target);
  }
  // Works on the current sketch, which is the one passed in here, since the dialog took it from
  // CurrentSketch().
  if (italicsChanged) RelabelAllObjects();
  if (unitsChanged) RecomputeAllObjects(true);
  InvalidateAllObjects(sketch);
  if (fadingSwitchedOn) RestartAllTraceTickers();
  // Pressing OK without changing a sketch setting leaves the document unmodified, although its
  // objects are still redrawn.
  if (sketch->document && sketchChanged) SetDocumentModified(sketch->document, true);
  MarkCommandGroupDirty(kDocumentCommandGroup);
}

}  // namespace

void RelabelAllObjects() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    // Invalidated both before the old label is freed and after the new layout, so the area it
    // leaves and the area it takes are both redrawn.
    InvalidateLabel(o);
    FreeLabelTree(o);
    NoteObjectAreaChanged(o);
    o->labelWidth = -1;
    LayoutLabel(o);
    InvalidateLabel(o);
  }
}

void RedrawDocumentPages(CoreDocument* document, Sketch* sketch) {
  Sketch* const previous = CurrentSketch();
  // Without a document a lone sketch counts as one page that is shown; with neither, the loop does
  // not run.
  const int32_t count = document ? document->pageCount : (sketch ? 1 : 0);
  for (int32_t i = 0; i < count; ++i) {
    Sketch* page = document ? GetPage(document, i) : sketch;
    if (!page) continue;
    SetCurrentSketch(page);
    InvalidateAllObjects(page);
    const bool shown = document ? document->currentPage == page : true;
    // Hidden pages are only marked; the shown one is flushed here, and only if something in it is
    // dirty.
    if (shown && !RectIsEmpty(page->dirtyRect)) Host().FlushDirtyRegion(true);
  }
  SetCurrentSketch(previous);
}

void RunPreferencesDialog(bool advanced) {
  PreferencesRunState& run = PreferencesRun();
  PreferencesRecord& program = GlobalPreferences();
  Sketch* sketch = CurrentSketch();
  run.working = program;
  run.advanced = advanced;
  run.documentInFront = sketch != nullptr;
  if (sketch) {
    // The copy now mixes two sources: sketch settings from the document, everything else from the
    // program. Storing it below has to take them apart again.
    run.working.sketch = sketch->preferences;
    run.target = kTargetCurrentSketch;
  } else {
    run.target = kTargetProgramDefaults;
  }
  run.systemUnit = run.working.sketch.distanceUnit;
  PrepareGroupsForSheet(advanced);
  run.openingPage = OpeningPage(run.shownPage, advanced);
  run.shownPage = run.openingPage;

  const bool ok = Host().RunDialogOfKind(0, &PreferencesChanged,
                                         advanced ? kDialogPreferencesAdvanced : kDialogPreferences, &run, 0);
  // Called after Cancel as well, so it must stay ahead of the early return.
  FinishGroups(ok);
  if (!ok) return;

  const PreferencesRecord& working = run.working;
  // Compared while program still holds the old values; it refers to the global record, which is
  // overwritten below.
  const bool toolFolderChanged = std::strncmp(working.toolFolder, program.toolFolder, sizeof(program.toolFolder)) != 0;
  const bool accelerationChanged = working.accelerationMode != program.accelerationMode;

  if (run.target == kTargetCurrentSketch) {
    if (advanced) {
      // Here working.sketch came from the document, so the program's own defaults are set aside
      // and put back. Otherwise a document in degrees would make degrees the default of the
      // program.
      const SketchDefaults kept = program.sketch;
      program = working;
      program.sketch = kept;
    } else {
      CopyToolsSettings(working, program);
    }
  } else {
    program = working;
  }
  // A target that is neither the sketch alone nor the defaults alone has stored the whole record
  // above and also changes the sketch here.
  if (sketch && run.target != kTargetProgramDefaults) ApplyToSketch(sketch, working.sketch);

  if (toolFolderChanged) {
    // A construction tool still at work is finished before the tool menus are freed and the new
    // folder is scanned.
    if (ActivityRunning(activity::kConstruction)) {
      FrontSketchScope front;
      FinishToolInteraction(true, true, false);
    }
    FreeCustomToolsMenus();
    ScheduleToolFolderScan(0);
  }
  // The mode belongs to the program, so the pages of every open document are redrawn, not just the
  // front one.
  if (accelerationChanged) {
    Host().ForEachOpenDocument(
        [](CoreDocument* document, Sketch* page, intptr_t) { RedrawDocumentPages(document, page); }, 0);
  }
}

void Command_Preferences(int32_t argument) { RunPreferencesDialog(argument == 1); }

}  // namespace vgp
