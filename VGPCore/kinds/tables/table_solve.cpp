// The solvers of tables.

#include "VGPCore/kinds/tables/table_solve.h"

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Keeps a table's last row in step with the objects it tabulates and adds entries when the timed
// collection is due. Table_Solve first fills empty headings, then compares each parent's recompute
// count with the one remembered in its heading cell, and either rewrites the last row or appends a
// new one. Appending recomputes the table and so enters the solver again, which is why the
// collection is suspended meanwhile. Both solvers end in FinishLayout unless they leave early.
void TakeEntry(TableObject* table) {
  const int32_t held = table->remainingEntries;
  // With no entries remaining, the nested solve cannot find one due and append again without end.
  table->remainingEntries = 0;
  Table_AppendRow(table);
  table->remainingEntries = held > 0 ? held - 1 : held;
  table->collectionDeadline = table->interval != 0 ? DeadlineAfter(table->interval) : 0;
}

// Whether the cell already reads what the object's value caption reads now.
bool ShowsValueOf(const MfsNode* shown, GObj* object) {
  // The comparison is of printed text, so a change too small to show counts as none. The new
  // caption is only a probe and is freed here.
  MfsNode* fresh = Table_ValueCaption(object);
  if (!fresh) return false;
  const bool same = PrintMfs(fresh) == PrintMfs(shown);
  FreeMfsNode(fresh);
  return same;
}

void FinishLayout(TableObject* table, bool changed) {
  if (changed) {
    Table_Layout(table);
    return;
  }
  // With nothing changed the size still holds, and only the right and bottom edges have to follow
  // the top left corner.
  Rect16& bounds = table->header.bounds;
  bounds.right = static_cast<int16_t>(bounds.left + table->width);
  bounds.bottom = static_cast<int16_t>(bounds.top + table->height);
}

}  // namespace

bool Table_RefreshCaptions(TableObject* table) {
  if (!table || !table->cells || table->rowCapacity < 2) return false;
  bool changed = false;
  for (int32_t j = 1; j < table->columns; ++j) {
    // Only empty headings are filled, so whoever wants new ones must clear the cells first, as
    // Table_RefreshColumnCaptions does.
    if (!table->Cell(1, j).caption) {
      changed |= Table_SetCell(table, 1, j, Table_ColumnCaption(&table->header, j, 0));
    }
  }
  return changed;
}

void Table_Solve(GObj* object, GObj* const* parents, size_t count) {
  TableObject* table = TableObjectOf(object);
  if (!table || !table->cells) {
    if (object) object->defined = 0;
    return;
  }
  const bool due = table->remainingEntries > 0 && DeadlinePassed(table->collectionDeadline);
  object->defined = 1;
  const int32_t sampling = SamplingDepth();
  // A hidden table or one being sampled is skipped, unless a bound dependent needs its cells or
  // entries are still to be collected.
  if (object->visibility != kObjectShown || sampling > 0) {
    const bool bound = sampling <= 1 && !object->detachedCopy && HasBindingDependent(object);
    if (!bound && table->remainingEntries <= 0) return;
  }
  bool changed = Table_RefreshCaptions(table);
  // Margin and headings alone hold no values, so a first entry is taken whether or not the table
  // is live or due.
  if (table->rows < 3) {
    TakeEntry(table);
    FinishLayout(table, true);
    return;
  }
  bool lastRowChanged = false;
  if (table->live || due) {
    const int32_t last = table->rows - 1;
    const size_t columns = static_cast<size_t>(table->columns - 1);
    // Column 0 is the margin, so column j shows parent j - 1. The second bound guards against
    // fewer parents than columns.
    for (size_t j = 1; j <= columns && j <= count; ++j) {
      const GObj* tabulated = parents[j - 1];
      TableCell& caption = table->Cell(1, static_cast<int32_t>(j));
      const MfsNode* shown = table->Cell(last, static_cast<int32_t>(j)).caption;
      // The size field of a heading cell holds the parent's recompute count from the last look. If
      // both are 7 and the cell is filled, the column is up to date; a count of 8 or an empty cell
      // calls for work.
      if (tabulated->recomputeCount == caption.size && shown) continue;
      // A recompute that gives the same value is no change: a point held
      // still is recomputed too, and must not fill the collection with
      // copies of one row.
      if (due && shown && ShowsValueOf(shown, parents[j - 1])) {
        caption.size = tabulated->recomputeCount;
        continue;
      }
      // The first column with a new value settles it: the old row stays as it is, and the nested
      // solve fills every column of the appended one.
      if (due) {
        TakeEntry(table);
        FinishLayout(table, true);
        return;
      }
      caption.size = tabulated->recomputeCount;
      changed |= Table_SetCell(table, last, static_cast<int32_t>(j), Table_ValueCaption(parents[j - 1]));
      lastRowChanged = true;
    }
  }
  if (due && lastRowChanged) {
    TakeEntry(table);
    changed = true;
  }
  FinishLayout(table, changed);
}

void Table_SolveIteration(GObj* object, GObj* const*, size_t) {
  TableObject* table = TableObjectOf(object);
  if (!table) return;
  // Rows 0 and 1 are the margin and the headings, so a table without a third row has nothing to
  // show and is undefined.
  if (table->rows <= 2) {
    object->defined = 0;
    return;
  }
  const bool changed = Table_RefreshCaptions(table);
  object->defined = 1;
  FinishLayout(table, changed);
}

}  // namespace vgp
