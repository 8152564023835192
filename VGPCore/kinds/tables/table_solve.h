#pragma once
// The solvers of tables: row 105 keeps its live row and takes the timed
// entries; row 106 only keeps its captions (the iteration fills its rows).

#include <cstddef>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

// Fills the empty caption cells; true when a size changed.
bool Table_RefreshCaptions(TableObject* table);
void Table_Solve(GObj* object, GObj* const* parents, size_t count);
void Table_SolveIteration(GObj* object, GObj* const* parents, size_t count);

}  // namespace vgp
