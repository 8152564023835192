// Adding and removing table entries from the menu and by double-click.

#include "VGPCore/interaction/commands/table_commands.h"

#include <cmath>
#include <limits>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/tables/table_entries_undo.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/kinds/tables/table_text.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Adds and removes entries of the table at the head of the selection, through a dialog or one at a
// time, and turns a single selected table into clipboard text. Entry changes are bracketed by a
// TableEntriesChange, built before the rows are touched and committed under an undo name. Before
// that, the table hooks are installed, through which the table code refreshes the command states
// and shows errors.
constexpr int kAddRowsHelpTopic = 52;
constexpr int kRemoveRowsHelpTopic = 53;

// Whether entries can be removed changes the state of the remove command.
constexpr uint32_t kAllCommandGroups = ~0u;
constexpr int32_t kDefaultEntries = 10;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr unsigned kRefusalBeep = 0;

TableObject* SelectedTable() {
  Sketch* sketch = CurrentSketch();
  return sketch ? TableObjectOf(sketch->selectionHead) : nullptr;
}

int32_t TableRowCount(const GObj* object) {
  const TableObject* table = TableObjectOf(object);
  return table ? table->rows : 0;
}

void QueueCommandStates() { MarkCommandGroupsDirty(kAllCommandGroups); }
// Unlike the queued form, this also flushes, so the new states take effect before it returns.
void RefreshCommandStates() {
  MarkCommandGroupsDirty(kAllCommandGroups);
  FlushCommandStates();
}
void ShowTableError(int32_t code) { CoreLifecycleServicesInUse().ShowError(code, false); }

// The seconds typed become whole milliseconds, cut toward zero and kept in range.
int32_t IntervalOf(double seconds) {
  const double ms = std::trunc(seconds * kMillisecondsPerSecond);
  // Written as a negation so that a NaN, which fails every comparison, gives 0 too. For example,
  // 1.2345 seconds become 1234 and 0.0004 become 0.
  if (!(ms > 0)) return 0;
  // The limit is tested before the cast, because converting a double outside the range of int32_t
  // is undefined.
  return ms >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(ms);
}

}  // namespace

// Sets the same routines each time, so the commands can call it at their start without knowing
// whether it has run before.
void InstallTableCommandHooks() {
  TableCommandStateHooks hooks;
  hooks.queueRefresh = &QueueCommandStates;
  hooks.refreshNow = &RefreshCommandStates;
  hooks.showError = &ShowTableError;
  SetTableCommandStateHooks(hooks);
  CommandStateSources sources;
  sources.tableRowCount = &TableRowCount;
  InstallCommandStateSources(sources);
}

void Command_AddTableRows(int32_t) {
  TableObject* table = SelectedTable();
  if (!table) return;
  InstallTableCommandHooks();
  TableAddDialogRecord record;
  // A table with entries still to collect offers that number again.
  record.entries = table->remainingEntries > 0 ? table->remainingEntries : kDefaultEntries;
  // The divisor is a double, so fractions are kept: an interval of 2500 shows as 2.5 seconds.
  record.seconds = table->interval / kMillisecondsPerSecond;
  if (!Host().RunDialogOfKind(0, nullptr, kDialogTableAdd, &record, kAddRowsHelpTopic)) return;
  // Built only once the dialog has been accepted, so a cancelled dialog leaves the table and its
  // undo alone.
  TableEntriesChange change(table);
  if (!record.onChange) {
    Table_AddRow(table);
  } else {
    Table_StartCollection(table, record.entries, IntervalOf(record.seconds));
  }
  change.Commit(kUndoNameAddTableEntries);
}

void Command_RemoveTableRows(int32_t) {
  TableObject* table = SelectedTable();
  if (!table) return;
  InstallTableCommandHooks();
  TableRemoveDialogRecord record;
  if (!Host().RunDialogOfKind(0, nullptr, kDialogTableRemove, &record, kRemoveRowsHelpTopic)) return;
  TableEntriesChange change(table);
  if (!record.all) {
    Table_RemoveRow(table);
  } else {
    // The call does all the work, hence the empty body. Table_RemoveRow answers 0 when it refuses
    // to take the last entry, which ends the loop with one entry left.
    while (Table_RemoveRow(table)) {
    }
    if (!table->live) {
      // The frozen entry goes too; the recompute takes a fresh one.
      Table_DropLastRow(table);
      // Invalidated on both sides of the recompute, since the table may cover a different area
      // afterwards.
      InvalidateObject(&table->header);
      RecomputeObject(&table->header, nullptr, false);
      InvalidateObject(&table->header);
    }
  }
  change.Commit(kUndoNameRemoveTableEntries);
}

bool Table_SelectionClipboardText(ClipboardTextRecord& out) {
  // The add and remove commands take the table at the head of any selection, but copying needs it
  // to be the only object selected.
  const TableObject* table = Selection_Count() == 1 ? SelectedTable() : nullptr;
  if (!table) return false;
  std::string text = Table_CopyAsText(*table, "\t");
  // The clipboard record carries the text without its terminating zero.
  if (!text.empty() && text.back() == '\0') text.pop_back();
  out.utf8 = std::move(text);
  // Emptied so that a record used before does not keep an older fallback.
  out.fallback.clear();
  return true;
}

bool Table_StepEntries(GObj* object, bool more) {
  TableObject* table = object && object->constraint == kTableRow ? TableObjectOf(object) : nullptr;
  if (!table) return false;
  InstallTableCommandHooks();
  TableEntriesChange change(table);
  if (more) {
    // When no row could be added this returns before the commit, and the caller learns that
    // nothing changed.
    if (Table_AddRow(table) == 0) return false;
    change.Commit(kUndoNameAddTableEntries);
    return true;
  }
  if (Table_RemoveRow(table) != 0) {
    change.Commit(kUndoNameRemoveTableEntries);
    return true;
  }
  // The last entry stays.
  Platform().MessageBeep(kRefusalBeep);
  return false;
}

bool Table_DoubleClick(GObj* object, bool shift) {
  // Only a table of values takes entries by hand; an iteration's table
  // follows its iteration.
  if (!object || object->constraint != kTableRow) {
    Platform().MessageBeep(kRefusalBeep);
    return false;
  }
  // Shift is passed on reversed, since the second argument asks for one entry more.
  return Table_StepEntries(object, !shift);
}

}  // namespace vgp
