// The undo step of a table's entries: the matrix before the change, swapped in and out.

#include "VGPCore/kinds/tables/table_entries_undo.h"

#include <utility>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp {

// What the entries are: the matrix with its captions, and the state of the
// live row and the timed collection that the entries go with.
struct TableEntriesChange::Kept {
  TableObject* table = nullptr;
  // Filled in by Commit just before the record is handed over; EntriesStep returns it in mode 4.
  uint16_t nameCode = 0;
  int32_t rows = 0;
  // The matrix is allocated, copied and freed by this count, not by rows, because rows past the
  // last one in use belong to it too.
  int32_t rowCapacity = 0;
  int32_t columns = 0;
  int32_t live = 0;
  TableCell* cells = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int64_t collectionDeadline = 0;
  int32_t remainingEntries = 0;
  int32_t interval = 0;
};

namespace {

using Kept = TableEntriesChange::Kept;

// Also works on a half-made copy: cells that KeepEntries has not reached still hold the null
// captions of the zeroed allocation.
void FreeKept(Kept* kept) {
  if (!kept) return;
  Table_FreeCellMatrix(kept->cells, kept->rowCapacity, kept->columns);
  delete kept;
}

// A copy of the table's entries; null when memory is short.
Kept* KeepEntries(TableObject* table) {
  auto* kept = new Kept;
  kept->table = table;
  kept->rows = table->rows;
  kept->rowCapacity = table->rowCapacity;
  kept->columns = table->columns;
  kept->live = table->live;
  kept->width = table->width;
  kept->height = table->height;
  kept->collectionDeadline = table->collectionDeadline;
  kept->remainingEntries = table->remainingEntries;
  kept->interval = table->interval;
  if (table->cells) {
    kept->cells = Table_AllocCells(table->rowCapacity, table->columns);
    if (!kept->cells) {
      delete kept;
      return nullptr;
    }
    const size_t count = static_cast<size_t>(table->rowCapacity) * static_cast<size_t>(table->columns);
    for (size_t i = 0; i < count; ++i) {
      const TableCell& cell = table->cells[i];
      kept->cells[i] = cell;
      // The struct copy also brought the table's caption pointer. Both matrices free their
      // captions, so the kept cell must end up with its own clone or with null.
      kept->cells[i].caption = nullptr;
      if (cell.caption && !(kept->cells[i].caption = CloneMfsTree(cell.caption))) {
        FreeKept(kept);
        return nullptr;
      }
    }
  }
  return kept;
}

// Leaves out capacity, bounds size and collection deadline, so a change in those alone records no
// step.
bool SameEntries(const Kept& kept, const TableObject& table) {
  if (kept.rows != table.rows || kept.columns != table.columns || kept.live != table.live ||
      kept.remainingEntries != table.remainingEntries || kept.interval != table.interval)
    return false;
  for (int32_t row = 0; row < table.rows; ++row) {
    for (int32_t column = 0; column < table.columns; ++column) {
      const TableCell& now = table.Cell(row, column);
      // Indexed by the kept column count, which the test above has shown to equal the table's.
      const TableCell& then = kept.cells[static_cast<size_t>(row) * kept.columns + column];
      if (now.size != then.size || !now.caption != !then.caption) return false;
      // Kept captions are clones, so pointers always differ; the printed text is compared instead.
      if (now.caption &&
          PrintMfsPlainText(now.caption, kMfsPrintPlain) != PrintMfsPlainText(then.caption, kMfsPrintPlain))
        return false;
    }
  }
  return true;
}

// Its own inverse: a second call brings back the first state. The area is invalidated before and
// after, so that both the old and the new extent are redrawn.
void Swap(Kept& kept) {
  TableObject* table = kept.table;
  InvalidateObject(&table->header);
  std::swap(kept.rows, table->rows);
  std::swap(kept.rowCapacity, table->rowCapacity);
  std::swap(kept.columns, table->columns);
  std::swap(kept.live, table->live);
  std::swap(kept.cells, table->cells);
  std::swap(kept.width, table->width);
  std::swap(kept.height, table->height);
  std::swap(kept.collectionDeadline, table->collectionDeadline);
  std::swap(kept.remainingEntries, table->remainingEntries);
  std::swap(kept.interval, table->interval);
  // The position is not part of the swap. Layout works out the far edges from the table's present
  // top left corner and the margin sizes just swapped in.
  Table_Layout(table);
  InvalidateObject(&table->header);
}

// The record owns the kept matrix and never the table: the table lives on in
// the sketch or in the record that removed it.
int32_t EntriesStep(void* data, int32_t mode, void* out) {
  auto* kept = static_cast<Kept*>(data);
  switch (mode) {
    case 2:
    case 3:
      // Both modes run the same swap, since the record then holds whichever matrix the table does
      // not.
      Swap(*kept);
      return 0;
    case 4:
      if (out) static_cast<UndoNameArguments*>(out)->texts[0] = nullptr;
      return kept->nameCode;
    default:
      // Every mode without a case above releases the record, so a new mode needs its own case.
      FreeKept(kept);
      return 0;
  }
}

}  // namespace

// The copy is taken here, so the object must be made before the entries change.
TableEntriesChange::TableEntriesChange(TableObject* table)
    : table_(table), kept_(table ? KeepEntries(table) : nullptr) {}

TableEntriesChange::~TableEntriesChange() { FreeKept(kept_); }

void TableEntriesChange::Commit(uint16_t nameCode) {
  if (!kept_ || SameEntries(*kept_, *table_)) return;
  kept_->nameCode = nameCode;
  // Emptying kept_ passes ownership to the undo record: the destructor then has nothing to free,
  // and a second Commit does nothing.
  Kept* kept = std::exchange(kept_, nullptr);
  RecordCallbackUndo(&EntriesStep, false, kept);
}

}  // namespace vgp
