// Adding and removing table entries.

#include "VGPCore/kinds/tables/table_rows.h"

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Grows and shrinks a table at its end and starts its timed collection. Adding only makes room and
// raises the row count; the recompute that follows fills the new last row through Table_Solve.
// Fields such as live and remainingEntries are therefore changed for the length of a recompute and
// put back afterwards. The hooks are shared by all tables and may be null, so each is tested
// before it is called.
TableCommandStateHooks g_hooks;

// A table shows the margin row, the captions and at least one entry.
constexpr int32_t kFewestRows = 3;

// Invalidated on both sides of the recompute, so that the area the table leaves and the one it
// comes to cover are both redrawn.
void Recompute(TableObject* table) {
  InvalidateObject(&table->header);
  RecomputeObject(&table->header, nullptr, false);
  InvalidateObject(&table->header);
}

}  // namespace

void SetTableCommandStateHooks(const TableCommandStateHooks& hooks) { g_hooks = hooks; }

int Table_AppendRow(TableObject* table) {
  if (!table) return 0;
  const int32_t rows = table->rows + 1;
  // Growing comes before any change to the table, so a failure leaves the row count as it was.
  if (rows > table->rowCapacity && !Table_Resize(table, table->rowCapacity + kTableRowGrowth, table->columns)) {
    return 0;
  }
  table->rows = rows;
  const int32_t live = table->live;
  table->live = 1;
  Recompute(table);
  table->live = live;
  return 1;
}

int Table_AddRow(TableObject* table) {
  if (!table) return 0;
  // Three rows becoming four is the step that makes removal possible, so the command states need a
  // refresh.
  if (table->rows <= kFewestRows && g_hooks.queueRefresh) g_hooks.queueRefresh();
  if (Table_AppendRow(table)) return 1;
  if (g_hooks.showError) g_hooks.showError(kResultOutOfMemory);
  return 0;
}

int Table_RemoveRow(TableObject* table) {
  if (!table || table->rows < kFewestRows + 1) return 0;
  InvalidateObject(&table->header);
  // In a live table the last row mirrors current values and the entry to remove lies above it, so
  // both go and one row is put back. With 4 rows: down to 2, then up to 3. Raising the count
  // before the recompute matters, as Table_Solve takes a new entry when it finds fewer than three
  // rows.
  if (table->live) Table_DropLastRow(table);
  Table_DropLastRow(table);
  if (table->live) {
    ++table->rows;
    const int32_t remaining = table->remainingEntries;
    table->remainingEntries = 0;
    Recompute(table);
    table->remainingEntries = remaining;
  } else {
    Table_Layout(table);
    InvalidateObject(&table->header);
  }
  if (table->remainingEntries > 0) table->collectionDeadline = DeadlineAfter(table->interval);
  if (table->rows < kFewestRows + 1 && g_hooks.refreshNow) g_hooks.refreshNow();
  return 1;
}

void Table_SetLive(TableObject* table, int32_t live) {
  if (!table) return;
  table->live = live ? 1 : 0;
  if (table->live) Recompute(table);
}

void Table_StartCollection(TableObject* table, int32_t entries, int32_t intervalMs) {
  if (!table) return;
  table->remainingEntries = entries;
  table->interval = intervalMs;
  table->collectionDeadline = intervalMs > 0 ? DeadlineAfter(intervalMs) : 0;
}

}  // namespace vgp
