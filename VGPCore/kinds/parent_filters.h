#pragma once
// The rows whose parents are accepted one by one rather than by a genera
// template: iteration rules (what each parent is depends on the rule's
// counts) and action buttons (what a target must be depends on the type).
// Reading a document and defining a tool both ask what each parent must be.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

// Whether a row accepted one by one can be built on `parentCount` parents
// from its creation data, before it is built: a rule's counts must fit its
// parents. True for every other row.
bool FilteredParentCountFits(ConstraintRow row, const void* creationData, size_t parentCount);

// The genus parent p of a built object must have: the kind's own answer for
// rows accepted one by one, every object's genus for the other rows.
int32_t FilteredParentGenus(const GObj* object, size_t p);

// Whether every parent of a row accepted one by one has the genus the object
// asks of it; true for rows checked by their template. A mismatch is
// reported like a template's.
bool FilteredParentsFit(const GObj* object);

}  // namespace vgp
