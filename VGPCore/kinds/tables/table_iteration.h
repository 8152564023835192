#pragma once
// Iteration tables (row 106): the step number n and the values of the
// tabulated objects at each step of an iteration, written by the iteration
// as it recomputes. The matrix holds at most kIterationTableRowLimit rows:
// the first 19 steps, an ellipsis row and the last step.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

// How many images the iteration rule makes (m + m^2 + ... + m^d for m maps
// and depth d); the iteration installs the counter. Without it, 0.
using IterationImageCounter = int64_t (*)(const GObj* rule);
void SetIterationImageCounter(IterationImageCounter counter);
int64_t IterationImageCount(const GObj* rule);

// Shapes the table for `depth` steps; 0 when the matrix cannot grow.
int Table_SetIterationRows(TableObject* table, int32_t depth);
// Writes step `step` (number `number`) into its row, or into the last row
// when it is the last step and lies beyond the rows shown.
void Table_SetIterationRow(TableObject* table, int32_t step, int32_t number);
// Whether the iteration may tabulate the object: a measured value, an
// analytic measurement or a text with references whose kind gives captions.
bool Table_IsTabulable(const GObj* object);

}  // namespace vgp
