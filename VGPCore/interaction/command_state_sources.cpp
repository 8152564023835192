// The plain answers of the command states' sources and their installation.

#include "VGPCore/interaction/command_state_sources.h"

#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/kinds/paths/path_intersection_cache.h"
#include "VGPCore/kinds/paths/path_intersections.h"

namespace vgp {

namespace {

// Keeps one program-wide table of function pointers that answer questions about motion, text
// editing, values, tables, documents and the clipboard. Plain() fills the table at start-up, so
// callers of StateSources() find an answer behind each entry without testing for null.
// InstallCommandStateSources lays supplied entries over it, and ResetCommandStateSources restores
// the plain set. Most plain answers are constants, while the path intersection count and the paste
// state are worked out by real code.
int32_t NoRole(const GObj*) { return 0; }
bool Never(const GObj*) { return false; }
int32_t NoCount() { return 0; }
bool NoTextEdit(Sketch*) { return false; }
bool NoTextUndo(Sketch*, bool) { return false; }
int32_t NoForm(const GObj*) { return -1; }
bool NoDepthChange(bool) { return false; }
int32_t NoRows(const GObj*) { return 0; }
// The crossings of a path with a plot or locus come from the cache that the
// intersection points share, so the menu and the command count the same.
int32_t CachedPathIntersections(const GObj* a, const GObj* b) {
  const GObj* first = a;
  const GObj* second = b;
  // A pair that cannot be ordered has no count, and -1 keeps that apart from 0, two paths that do
  // not meet.
  if (!Intersection_OrderPair(first, second)) return -1;
  return IntersectionCount(const_cast<GObj*>(first), const_cast<GObj*>(second));
}
int32_t NoTransformations(Sketch*) { return 0; }
bool Hidden() { return false; }
bool Shown() { return true; }

// Every field has to be assigned here: one left out would stay null, and Take would not fill it
// until some part installed its own answer.
CommandStateSources Plain() {
  CommandStateSources s;
  s.refreshMotionRoles = [] {};
  s.motionRole = &NoRole;
  s.canAnimate = &Never;
  s.sketchesWithMotions = &NoCount;
  s.textEditHasStyledRange = &NoTextEdit;
  s.textEditHasSelection = &NoTextEdit;
  s.textEditCanUndo = &NoTextUndo;
  s.valueForm = &NoForm;
  s.iterationRuleForm = &NoForm;
  s.iterationsCanChangeDepth = &NoDepthChange;
  s.tableRowCount = &NoRows;
  s.pathIntersectionCount = &CachedPathIntersections;
  s.documentModified = &NoTextEdit;
  s.documentBoundToFile = &NoTextEdit;
  s.customTransformationCount = &NoTransformations;
  // The clipboard record is the core's own: the shell only reports to it.
  s.pasteState = &PasteState;
  s.textToolbarVisible = &Hidden;
  s.toolboxVisible = &Shown;
  return s;
}

CommandStateSources g_sources = Plain();

// A null pointer means "not mine" and leaves the entry alone, so installing null cannot remove an
// answer.
template <typename F>
void Take(F& into, F from) {
  if (from) into = from;
}

}  // namespace

const CommandStateSources& StateSources() { return g_sources; }

// Entries merge one by one, so several parts can each install a partly filled struct in any order;
// where two supply the same entry, the later wins. A field added to the struct needs its own line
// here, or installing it has no effect.
void InstallCommandStateSources(const CommandStateSources& s) {
  Take(g_sources.refreshMotionRoles, s.refreshMotionRoles);
  Take(g_sources.motionRole, s.motionRole);
  Take(g_sources.canAnimate, s.canAnimate);
  Take(g_sources.sketchesWithMotions, s.sketchesWithMotions);
  Take(g_sources.textEditHasStyledRange, s.textEditHasStyledRange);
  Take(g_sources.textEditHasSelection, s.textEditHasSelection);
  Take(g_sources.textEditCanUndo, s.textEditCanUndo);
  Take(g_sources.valueForm, s.valueForm);
  Take(g_sources.iterationRuleForm, s.iterationRuleForm);
  Take(g_sources.iterationsCanChangeDepth, s.iterationsCanChangeDepth);
  Take(g_sources.tableRowCount, s.tableRowCount);
  Take(g_sources.pathIntersectionCount, s.pathIntersectionCount);
  Take(g_sources.documentModified, s.documentModified);
  Take(g_sources.documentBoundToFile, s.documentBoundToFile);
  Take(g_sources.customTransformationCount, s.customTransformationCount);
  Take(g_sources.pasteState, s.pasteState);
  Take(g_sources.textToolbarVisible, s.textToolbarVisible);
  Take(g_sources.toolboxVisible, s.toolboxVisible);
}

void ResetCommandStateSources() { g_sources = Plain(); }

}  // namespace vgp
