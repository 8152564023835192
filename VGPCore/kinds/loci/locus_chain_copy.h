#pragma once
// Private copies of a locus's chain, so that several workers can move the
// chain at once: each worker moves its own clones, while the objects outside
// the chain (the driver's path, a traced picture's source) stay shared and
// are only read.

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Every object of the chain can be cloned and its construction supports
// sampling (flag 0x400000).
bool LocusChain_CanCopy(const GObj* locus);
// A parents list laid out like the locus's own, whose chain entries (driver
// index to last) are clones wired to one another, and whose first entry is
// the clone of the last; 0 when a clone or the list cannot be made (nothing
// is left behind then). The clones are in no sketch list.
ListHandle LocusChain_Copy(const GObj* locus);
// Destroys the clones of a copy made for the locus and frees the list.
void LocusChain_FreeCopy(const GObj* locus, ListHandle* copy);

}  // namespace vgp
