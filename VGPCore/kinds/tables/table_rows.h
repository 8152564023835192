#pragma once
// Entries of tables: appended with the current values (on request, on a
// double-click or "+", or by the timed collection) and removed from the end.
// Whether a table's entries can be removed shows in the command states, which
// the interaction layer keeps; it installs the hooks that bring them up to
// date.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

struct TableCommandStateHooks {
  void (*queueRefresh)() = nullptr;  // soon, from the idle loop
  void (*refreshNow)() = nullptr;
  void (*showError)(int32_t code) = nullptr;
};
void SetTableCommandStateHooks(const TableCommandStateHooks& hooks);

// One more row, filled with the current values by a recompute with the live
// flag held at 1; 0 when the matrix cannot grow.
int Table_AppendRow(TableObject* table);
// 1 when a row was added; out of memory is reported.
int Table_AddRow(TableObject* table);
// 1 when an entry was removed; refused (0) while only the margin, the
// captions and one entry remain.
int Table_RemoveRow(TableObject* table);
void Table_SetLive(TableObject* table, int32_t live);
// Starts the timed collection: `entries` entries, one per `intervalMs` at
// most, taken as the values change.
void Table_StartCollection(TableObject* table, int32_t entries, int32_t intervalMs);

}  // namespace vgp
