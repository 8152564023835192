#pragma once
// The order in which Tab moves an in-place value edit from one parameter's
// edit field to the next: a candidate is a defined, shown parameter with its
// controls whose field lies in the view; the next is the nearest one below or
// to the right, read as a page is read.

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/pointer/ordered_picking.h"

namespace vgp {

// Whether the parameter's value can be edited in place (it shows its controls
// and its edit field is laid out).
bool ParameterShowsEditField(const GObj* object);

// The routines of the nearest-next walk over the current sketch's edit fields.
const PickOrderOps& ParameterFieldOrder();

// The field after `from` (wrapping round to the first); null when no field is
// in the view.
GObj* NextParameterField(GObj* from);

}  // namespace vgp
