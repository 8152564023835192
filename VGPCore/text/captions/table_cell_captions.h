#pragma once
// The captions tables put into their cells: column headings from the
// tabulated objects' names, entries from their values, measured on the
// measuring port in the table's appearance.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

void LayoutTableCellCaption(GObj* table, MfsNode* caption);
// The heading of a content column: the tabulated object's name caption (a
// text quoting one measured value is named by that value; an analytic
// measurement by its first parent). Iteration tables head their step column
// "n" and turn the names "0" and "1" into "n" and "n+1".
MfsNode* BuildTableColumnCaption(GObj* table, int32_t column, int32_t flags);
// A copy of the object's value caption that the cell owns; null for an
// undefined object or one without a caption.
MfsNode* BuildTableValueCaption(GObj* object);
MfsNode* BuildTableEllipsis();

// Installs the routines above for tables.
void RegisterTableCellCaptions();

}  // namespace vgp
