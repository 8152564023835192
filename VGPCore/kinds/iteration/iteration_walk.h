#pragma once
// Solving an iteration rule: the walk over the tree of map applications. At
// every node the pre-images take the images' states, the chain is recomputed
// and every iterated image and iteration table takes one more sample; at the
// end every pre-image, image and chain object is put back exactly as it was.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The solvers of rows 16 and 17.
void IterationRule_Solve(GObj* rule, GObj* const* parents, size_t count);
void IterationRule_SolveWithDepthValue(GObj* rule, GObj* const* parents, size_t count);

// The walk state cannot be allocated from here on (tests of the restoring
// steps); false puts allocation back.
void IterationWalk_FailAllocationsForTesting(bool fail);

}  // namespace vgp
