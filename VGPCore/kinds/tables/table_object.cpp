// Tables: the cell matrix, its sizes and layout, creation and release.

#include "VGPCore/kinds/tables/table_object.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/kinds/tables/table_iteration.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {
namespace {

// Copies for custom tools and pastes rebuild their captions from their own
// parents' names.
constexpr int32_t kToolOrScriptContext = 5;
constexpr int32_t kPasteContext = 6;
// This is capacity, not rows in use: a new table uses 2 of the 10, so eight entries fit before the
// matrix must grow.
constexpr int32_t kFirstAllocationRows = 10;
// With the 3 rows added in Table_Init this gives 23, the same as kIterationTableRowLimit; the two
// must change together.
constexpr int32_t kIterationShownSteps = 20;

int32_t CreationContext() {
  const Sketch* sketch = CurrentSketch();
  return sketch ? sketch->creationContext : 0;
}

// The cap comes first and the start last, so an edge never falls before its start. From start 200,
// an edge of 41000 becomes 30000.
int16_t ClampEdge(int16_t start, int64_t edge) {
  edge = std::min<int64_t>(edge, kTableEdgeLimit);
  return static_cast<int16_t>(std::max<int64_t>(edge, start));
}

}  // namespace

TableCell* Table_AllocCells(int32_t rows, int32_t columns) {
  if (rows <= 0 || columns <= 0) return nullptr;
  const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  if (count > SIZE_MAX / sizeof(TableCell)) return nullptr;
  auto* cells = static_cast<TableCell*>(CoreAlloc(count * sizeof(TableCell), kAllocNoReserves));
  // The other matrix code relies on the zeroes: a null caption is an empty cell, and a zero size
  // is a margin not yet measured.
  if (cells) std::memset(static_cast<void*>(cells), 0, count * sizeof(TableCell));
  return cells;
}

// Needs the dimensions the matrix was allocated with; passing the rows in use would leak captions
// in spare rows.
void Table_FreeCellMatrix(TableCell* cells, int32_t rows, int32_t columns) {
  if (!cells) return;
  const size_t count = static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(columns, 0));
  for (size_t i = 0; i < count; ++i) FreeMfsNode(cells[i].caption);
  CoreFree(cells);
}

void Table_FreeCells(TableObject* table) {
  if (!table) return;
  Table_FreeCellMatrix(table->cells, table->rowCapacity, table->columns);
  table->cells = nullptr;
  // The column count stays, as it follows the parents and not the matrix.
  table->rows = table->rowCapacity = 0;
}

int Table_Resize(TableObject* table, int32_t rows, int32_t columns) {
  // The new matrix is allocated before the old one is touched, so a failure leaves the table
  // whole.
  TableCell* cells = Table_AllocCells(rows, columns);
  if (!cells) return 0;
  if (table->cells) {
    for (int32_t i = 0; i < table->rowCapacity; ++i) {
      for (int32_t j = 0; j < table->columns; ++j) {
        TableCell& old = table->Cell(i, j);
        if (i < rows && j < columns) {
          // Cells move one by one because the index depends on the column count: going from 3 to 4
          // columns, cell (2, 1) moves from index 7 to 9.
          cells[static_cast<size_t>(i) * columns + j] = old;
          // Moves ownership to the new matrix. The free below then releases only the captions that
          // did not fit.
          old.caption = nullptr;
        }
      }
    }
    Table_FreeCellMatrix(table->cells, table->rowCapacity, table->columns);
  }
  table->cells = cells;
  table->rowCapacity = rows;
  table->columns = columns;
  // Rows in use are only ever cut here; a caller that grows the matrix raises the count itself.
  table->rows = std::min(table->rows, rows);
  return 1;
}

// Shapes an empty matrix or adopts the one in the creation data, then sets collection state and
// position. Whenever an adopted or refused matrix leaves the creation data, its pointer there is
// cleared so that it has one owner.
int Table_Init(GObj* object, void* creationData) {
  auto* init = static_cast<TableInit*>(creationData);
  if (!object) {
    if (init) {
      Table_FreeCellMatrix(init->cells, init->rows, init->columns);
      init->cells = nullptr;
    }
    return 1;
  }
  TableObject* table = TableObjectOf(object);
  if (!table) return 0;
  size_t parentCount = 0;
  ParentsOf(object, &parentCount);
  const int32_t columns = static_cast<int32_t>(parentCount) + 1;
  table->rows = table->rowCapacity = 0;
  table->columns = columns;
  table->cells = nullptr;
  const int32_t context = CreationContext();
  bool adopted = false;

  if (object->constraint == kIterationTableRow) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    const int64_t images = count > 0 ? IterationImageCount(parents[0]) : 0;
    // Four images give 7 rows, and 500 give 23. If the allocation fails, creation goes on with no
    // matrix and zero rows.
    const int32_t rows = static_cast<int32_t>(std::min<int64_t>(images, kIterationShownSteps)) + 3;
    if (Table_Resize(table, rows, columns)) table->rows = rows;
  }
  if (init && init->cells) {
    // Column j shows parent j - 1, so a matrix whose width differs from the parents plus the
    // margin cannot be used; it is freed here and creation fails.
    if (init->columns != columns) {
      Table_FreeCellMatrix(init->cells, init->rows, init->columns);
      init->cells = nullptr;
      return 0;
    }
    // An iteration table already got a matrix above; it must go before the pointer is overwritten.
    Table_FreeCells(table);
    adopted = true;
    table->cells = init->cells;
    // An adopted matrix has no spare rows, so the next added row needs a resize.
    table->rows = table->rowCapacity = init->rows;
    table->columns = init->columns;
    init->cells = nullptr;
    if ((context == kToolOrScriptContext || context == kPasteContext) && table->rows >= 2) {
      for (int32_t j = 0; j < columns; ++j) {
        FreeMfsNode(table->Cell(1, j).caption);
        table->Cell(1, j).caption = nullptr;
        table->Cell(1, j).size = 0;
      }
    }
  } else if (object->constraint != kIterationTableRow) {
    if (!Table_Resize(table, kFirstAllocationRows, columns)) return 0;
    // The margin row and the caption row; entries start at row 2.
    table->rows = 2;
  }
  table->remainingEntries = 0;
  table->interval = kDefaultCollectionInterval;
  table->collectionDeadline = 0;
  if (!init || context == kToolOrScriptContext) {
    const SketchPoint at = DefaultPositionForKind(kTableKind);
    // The box starts empty at its position; Table_Layout later moves only the right and bottom
    // edges.
    object->bounds = Rect16{at.x, at.y, at.x, at.y};
  } else {
    object->bounds = Rect16{init->x, init->y, init->x, init->y};
  }
  if (!init) {
    table->iterationDepth = 0;
    table->live = object->constraint == kTableRow ? 1 : 0;
  } else {
    table->live = init->live ? 1 : 0;
  }
  // Cells taken from a record (a file, a paste) bring their captions but not
  // their sizes: every row and column is measured again, or the rows would
  // all stand at the top of a box one row high.
  if (table->cells && init && adopted) Table_Relayout(table);
  return 1;
}

void Table_Destroy(GObj* object) { Table_FreeCells(TableObjectOf(object)); }

TableCellSize Table_CellSize(TableObject* table, MfsNode* caption) {
  const ViewMetrics& metrics = CurrentViewMetrics();
  TableCellSize size{2 * metrics.tableCellInsets[0], 2 * metrics.tableCellInsets[1]};
  if (!caption) return size;
  // Only a caption marked dirty is laid out again, so measuring an unchanged one is cheap. With
  // insets of 3 and 2, a caption 40 wide at offset 0, with ascent 9 and descent 3, measures 46 by
  // 16.
  if (caption->dirty != kMfsClean) Table_LayoutCaption(&table->header, caption);
  size.width += caption->offsetX + caption->width;
  size.height += caption->ascent + caption->descent;
  return size;
}

bool Table_UpdateRowHeight(TableObject* table, int32_t row) {
  int32_t height = 0;
  // Starts at column 1, because column 0 holds the height being worked out. The bounds are left
  // alone; a caller that gets true must lay the table out.
  for (int32_t j = 1; j < table->columns; ++j) {
    height = std::max(height, Table_CellSize(table, table->Cell(row, j).caption).height);
  }
  int32_t& stored = table->Cell(row, 0).size;
  const bool changed = stored != height;
  stored = height;
  return changed;
}

bool Table_UpdateColumnWidth(TableObject* table, int32_t column) {
  int32_t width = 0;
  // Only rows in use count, so rows must be raised before a caption in a new row can widen its
  // column.
  for (int32_t i = 1; i < table->rows; ++i) {
    width = std::max(width, Table_CellSize(table, table->Cell(i, column).caption).width);
  }
  int32_t& stored = table->Cell(0, column).size;
  const bool changed = stored != width;
  stored = width;
  return changed;
}

bool Table_SetCell(TableObject* table, int32_t row, int32_t column, MfsNode* caption) {
  if (!table || !table->cells || row < 1 || row >= table->rowCapacity || column < 1 || column >= table->columns) {
    // The caption is taken over even when the cell is refused, so the caller must not free or
    // reuse it in either case.
    FreeMfsNode(caption);
    return false;
  }
  TableCell& cell = table->Cell(row, column);
  const TableCellSize added = Table_CellSize(table, caption);
  // The old caption must be measured before it is freed, as its size decides whether the margins
  // need another scan.
  const TableCellSize old = Table_CellSize(table, cell.caption);
  FreeMfsNode(cell.caption);
  cell.caption = caption;
  bool changed = false;
  const int32_t width = table->Cell(0, column).size;
  // A full scan is needed only if the new caption is wider than the column or the old one set its
  // width. In a column of 60, replacing a caption of 60 by one of 45 scans; replacing one of 50
  // does not.
  if (width < added.width || width == old.width) changed |= Table_UpdateColumnWidth(table, column);
  const int32_t height = table->Cell(row, 0).size;
  if (height < added.height || height == old.height) changed |= Table_UpdateRowHeight(table, row);
  return changed;
}

void Table_DropLastRow(TableObject* table) {
  if (!table || table->rows <= 0) return;
  // The count drops first, so that the width scans below no longer see this row. The row's memory
  // stays allocated for reuse.
  const int32_t row = --table->rows;
  table->Cell(row, 0).size = 0;
  for (int32_t j = 1; j < table->columns; ++j) {
    TableCell& cell = table->Cell(row, j);
    if (!cell.caption) continue;
    const int32_t width = Table_CellSize(table, cell.caption).width;
    FreeMfsNode(cell.caption);
    cell.caption = nullptr;
    // Only a caption that set the column's width can make it narrower by leaving. The bounds are
    // not refreshed here.
    if (width == table->Cell(0, j).size) Table_UpdateColumnWidth(table, j);
  }
}

void Table_Layout(TableObject* table) {
  if (!table) return;
  const int32_t s = CurrentViewMetrics().tableLineWidth;
  Rect16& bounds = table->header.bounds;
  // Summed in 64 bits and narrowed only by ClampEdge. With a line width of 1, left at 10 and
  // columns of 60 and 40, the right edge is 10 + 3 + 61 + 41 = 115.
  int64_t right = bounds.left + 3 * s, bottom = bounds.top + 3 * s;
  if (table->cells) {
    for (int32_t j = 1; j < table->columns; ++j) right += s + table->Cell(0, j).size;
    for (int32_t i = 1; i < table->rows; ++i) bottom += s + table->Cell(i, 0).size;
  }
  // Both edges stop at the limit, so a wide table never wraps its bounds.
  bounds.right = ClampEdge(bounds.left, right);
  bounds.bottom = ClampEdge(bounds.top, bottom);
  table->width = bounds.right - bounds.left;
  table->height = bounds.bottom - bounds.top;
}

void Table_Relayout(TableObject* table) {
  if (!table || !table->cells) {
    Table_Layout(table);
    return;
  }
  // Runs over the capacity, so captions in spare rows are marked as well and get measured afresh
  // when their row comes into use.
  for (int32_t i = 0; i < table->rowCapacity; ++i) {
    for (int32_t j = 0; j < table->columns; ++j) {
      TableCell& cell = table->Cell(i, j);
      if (cell.caption) MarkMfsTreeDirty(cell.caption);
      // Only margin sizes are cleared; in the caption row the same word is a recompute count and
      // must survive.
      if (i == 0 || j == 0) cell.size = 0;
    }
  }
  // Margins must be complete before Table_Layout, which adds them up without measuring anything.
  for (int32_t i = 1; i < table->rows; ++i) Table_UpdateRowHeight(table, i);
  for (int32_t j = 1; j < table->columns; ++j) Table_UpdateColumnWidth(table, j);
  Table_Layout(table);
}

void Table_RefreshLayout(GObj* object) { Table_Relayout(TableObjectOf(object)); }

}  // namespace vgp
