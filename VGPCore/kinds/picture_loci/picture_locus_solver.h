#pragma once
// The solver of traced pictures (row 113): the pre-image point is moved over
// a grid of places on the source picture, and where the image point lands
// makes the corners of the mesh's cells. The grid's rows are shared out in
// bands among the worker pool, each band moving its own copy of the chain;
// the first band moves the object's own chain. Cell colours are sampled from
// the picture only when the sample count or the picture changed, and then on
// one worker (the pixel sampler is shared); a drag recomputes geometry only.
// The cells do not depend on how many workers the pool grants, and every
// object of the chain is put back exactly when the solver ends.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The most bands a traced picture is split into, and the cells a band is
// worth at least.
inline constexpr int32_t kMostPictureMeshBands = 128;
inline constexpr int32_t kCellsPerPictureMeshBand = 1024;

void PictureLocus_Solve(GObj* object, GObj* const* parents, size_t count);

// Diagnostics of the last solve on this thread: the bands it ran (0 when
// none ran).
int32_t PictureLocus_LastBandCount();

// For tests and benchmarks: at most this many bands from now on (0 lifts the
// limit).
void PictureLocus_LimitBands(int32_t most);

}  // namespace vgp
