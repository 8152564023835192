#pragma once
// The commands on the table at the head of the selection: adding entries (one
// now, or a number of them taken as the values change), removing the last or
// every entry, and the double-click on a table. The dialogs work on the
// records below.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

inline constexpr int32_t kAddTableRowsExecute = 62;
inline constexpr int32_t kRemoveTableRowsExecute = 63;
inline constexpr int32_t kPlotTableDataExecute = 64;

// The add-entries dialog: one entry now, or `entries` entries at most one per
// `seconds` while the values change.
struct TableAddDialogRecord {
  int32_t onChange = 0;
  int32_t entries = 10;
  double seconds = 1.0;
};

// The remove-entries dialog: the last entry, or every entry.
struct TableRemoveDialogRecord {
  int32_t all = 0;
};

void Command_AddTableRows(int32_t argument);
void Command_RemoveTableRows(int32_t argument);
// An entry more, or one fewer, on a table of values (row 105); refusing to
// remove the last entry beeps. Whether an entry was added or removed.
bool Table_StepEntries(GObj* object, bool more);
// A double-click on a table of values adds an entry, with Shift removes one;
// any other table beeps. Whether an entry was added or removed.
bool Table_DoubleClick(GObj* object, bool shift);
// What Copy puts on the clipboard beside the sketch when the selection is a
// single table: the table as tab-separated text. False when the selection is
// anything else.
bool Table_SelectionClipboardText(ClipboardTextRecord& out);
// The table's rows for the command states; installs the hooks through which
// tables bring those states up to date and report a shortage of memory.
void InstallTableCommandHooks();

}  // namespace vgp
