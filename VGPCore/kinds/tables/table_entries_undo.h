#pragma once
// Entries added to or removed from a table as one undo step: the table's
// matrix is kept as it was before the change, and Undo and Redo swap it with
// the one the table holds.

#include <cstdint>

#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

// Items of the undo names.
inline constexpr uint16_t kUndoNameAddTableEntries = 34;
inline constexpr uint16_t kUndoNameRemoveTableEntries = 35;

// Keeps the table as it is now; Commit records what changed since as a step.
class TableEntriesChange {
 public:
  explicit TableEntriesChange(TableObject* table);
  ~TableEntriesChange();
  TableEntriesChange(const TableEntriesChange&) = delete;
  TableEntriesChange& operator=(const TableEntriesChange&) = delete;

  // Records the step under the name; nothing when the table is as it was, or
  // when it could not be kept (memory short: the change stays, unrecorded).
  void Commit(uint16_t nameCode);

  // The entries as they were; the undo record takes it over.
  struct Kept;

 private:
  TableObject* table_;
  Kept* kept_;
};

}  // namespace vgp
