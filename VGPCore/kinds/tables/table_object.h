#pragma once
// Tables (kind 17): the values of other objects as a grid of styled-text
// cells. The cell matrix keeps two margin lines that hold sizes instead of
// content: row 0 the column widths, column 0 the row heights. Row 1 holds the
// column captions (their size words keep the tabulated object's recompute
// count when its value was last taken); rows 2.. hold the entries, the last
// of which follows the current values while the table is live.
//
// Records start zeroed (CreateObjectRecord), so the matrix is null until Init
// makes one and Destroy may run on a record whose Init failed.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

struct MfsNode;
class GraphicsPort;

inline constexpr int32_t kTableRow = 105;
inline constexpr int32_t kIterationTableRow = 106;
// Neither the screen nor the 16-bit bounds reach beyond this.
inline constexpr int32_t kTableEdgeLimit = 30000;
// The matrix grows by this many rows when an entry does not fit.
inline constexpr int32_t kTableRowGrowth = 10;
// An iteration table shows the margin, captions, 19 steps, an ellipsis row
// and the last step.
inline constexpr int32_t kIterationTableRowLimit = 23;
inline constexpr int32_t kDefaultCollectionInterval = 1000;

struct TableCell {
  MfsNode* caption = nullptr;  // owned; null when empty
  int32_t size = 0;            // a margin's width or height; a caption's recompute count
  int32_t reserved[2] = {};
};

struct TableObject {
  GObj header;
  int32_t rows;         // rows in use, the margin row included
  int32_t rowCapacity;  // rows allocated
  int32_t columns;      // the parents plus the margin column
  int32_t live;         // 1 while the last row follows the current values
  TableCell* cells;     // rowCapacity x columns, row by row, owned
  int32_t width;
  int32_t height;
  int64_t collectionDeadline;  // clock ticks; 0 when no entry waits
  int32_t remainingEntries;    // automatic entries still to take
  int32_t interval;            // milliseconds between automatic entries
  int32_t iterationDepth;      // iteration tables: the last step index shown plus 1

  TableCell& Cell(int32_t row, int32_t column) { return cells[static_cast<size_t>(row) * columns + column]; }
  const TableCell& Cell(int32_t row, int32_t column) const {
    return cells[static_cast<size_t>(row) * columns + column];
  }
};

// The class data of a table in memory: a copy's or a loaded record's matrix,
// owned until Init takes it; Init with a null object frees it.
struct TableInit {
  int16_t x = 0;
  int16_t y = 0;
  int32_t rows = 0;
  int32_t columns = 0;
  TableCell* cells = nullptr;
  int32_t live = 0;
};

inline TableObject* TableObjectOf(GObj* object) {
  return object && object->kind == kTableKind ? reinterpret_cast<TableObject*>(object) : nullptr;
}
inline const TableObject* TableObjectOf(const GObj* object) {
  return object && object->kind == kTableKind ? reinterpret_cast<const TableObject*>(object) : nullptr;
}

// A zeroed matrix of rows x columns cells; null when memory is short.
TableCell* Table_AllocCells(int32_t rows, int32_t columns);
// Frees every caption of the matrix and the matrix.
void Table_FreeCellMatrix(TableCell* cells, int32_t rows, int32_t columns);
void Table_FreeCells(TableObject* table);

int Table_Init(GObj* object, void* creationData);
void Table_Destroy(GObj* object);
// Grows or shrinks the matrix to `rows` x `columns`, keeping what fits; 0
// when memory runs out (the table is left as it was).
int Table_Resize(TableObject* table, int32_t rows, int32_t columns);

struct TableCellSize {
  int32_t width = 0;
  int32_t height = 0;
};
// A caption's size in a cell, the insets included; an empty cell measures
// only the insets.
TableCellSize Table_CellSize(TableObject* table, MfsNode* caption);
bool Table_UpdateRowHeight(TableObject* table, int32_t row);
bool Table_UpdateColumnWidth(TableObject* table, int32_t column);
// Takes over the caption (null empties the cell); true when a row height or
// column width changed.
bool Table_SetCell(TableObject* table, int32_t row, int32_t column, MfsNode* caption);
void Table_DropLastRow(TableObject* table);
// The bounds from the position and the margin sizes; both far edges stop at
// kTableEdgeLimit.
void Table_Layout(TableObject* table);
// Measures every caption again, then lays the table out.
void Table_Relayout(TableObject* table);
void Table_RefreshLayout(GObj* object);
// Printing and export: laid out and drawn at the output's place and scale;
// the screen layout is kept.
void Table_DrawScaled(GObj* object, GraphicsPort* port);

}  // namespace vgp
