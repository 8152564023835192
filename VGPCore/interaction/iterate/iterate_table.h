#pragma once
// The mapping table of the Iterate dialog: row titles, one column per
// pre-image, the arrow row and one row per map (newest first, the older maps
// of more than four summed up in the last row). The core lays it out, draws
// it on the dialog's port and finds the cell under a point; the dialog only
// frames the cells (IterateCellFrame).

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/interaction/iterate/iterate_model.h"

namespace vgp {

class GraphicsPort;

// The cell style: font index 1 (the first of the system font list) at 13
// points, 10 points where the caption does not fit.
inline constexpr int16_t kIterateCellFont = 1;
inline constexpr int16_t kIterateNormalSize = 13;
inline constexpr int16_t kIterateReducedSize = 10;
// A caption fits in this box (width, ascent, height).
inline constexpr int32_t kIterateCellMaxWidth = 75;
inline constexpr int32_t kIterateCellMaxAscent = 30;
inline constexpr int32_t kIterateCellMaxHeight = 30;
inline constexpr int32_t kIterateColumnGap = 6;
inline constexpr int32_t kIterateRowGap = 10;

// Draws a cell's background: framed (selectable) cells raised, the current
// cell highlighted; answers the rectangle the caption goes into. The dialog
// installs its own; without one framed cells lose 2 pixels on each side.
using IterateCellFrame = Rect16 (*)(GraphicsPort* port, const Rect16& cell, bool framed, bool highlighted);
void SetIterateCellFrame(IterateCellFrame frame);

// Rows shown: m + 2 below five maps, else 7.
int32_t IterateTable_Rows(const IterateModel& model);
// Whether the cell (row, column) takes a click; and whether it is current.
bool IterateTable_Selectable(const IterateModel& model, int32_t row, int32_t column);
bool IterateTable_IsCurrent(const IterateModel& model, int32_t row, int32_t column);
// The string-list item of a cell without an object caption, 0 for cells
// that show an object's name; number is the item's "<%>" (0 when none).
int32_t IterateTable_CellItem(const IterateModel& model, int32_t row, int32_t column, int32_t& number);

// Measures every cell that is not valid and the whole table.
void IterateDialog_LayoutTable(IterateDialogState& state, GraphicsPort* port, int32_t& width, int32_t& height);
// Draws the table with its top-left corner at (x, y).
void IterateDialog_DrawMappingGrid(GraphicsPort* port, IterateDialogState& state, int32_t x, int32_t y);
// The cell under the point, the table's corner at (x, y): with select, a
// selectable cell that is not current becomes current. Answers whether a
// cell lies there (with select: whether the current cell changed).
bool IterateDialog_CellAtPoint(IterateDialogState& state, SketchPoint point, bool select, int32_t x, int32_t y);
// The rectangle of a cell as last laid out, the corner at (0, 0).
Rect16 IterateTable_CellRect(const IterateModel& model, int32_t row, int32_t column);

}  // namespace vgp
