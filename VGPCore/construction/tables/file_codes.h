#pragma once
// Mapping between the numbers written in files and the rows of the static tables.
// Reading maps a code to its row or to the row type's "none" sentinel; writing
// maps a row to its code and has no code for a sentinel, so a sentinel can never
// be written as if it were the code of a real row.

#include <cstdint>
#include <optional>

#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

// The genus row of an external type code; kNoGenus for codes outside 0..99 and
// for codes that no genus carries.
GenusRow GenusFromCode(GenusCode code);

// The kind of an external class code; kNoKind for codes outside 0..19.
KindId KindFromCode(KindCode code);

// The construction row of an external construction code; kNoConstraintRow for
// codes outside 0..127 and for codes that no row carries.
ConstraintRow ConstraintRowFromCode(ConstraintCode code);

// The external codes of rows; empty for sentinels and rows outside the tables.
std::optional<GenusCode> GenusCodeOf(GenusRow row);
std::optional<KindCode> KindCodeOf(KindId kind);
std::optional<ConstraintCode> ConstraintCodeOf(ConstraintRow row);

}  // namespace vgp
