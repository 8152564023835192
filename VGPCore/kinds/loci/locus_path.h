#pragma once
// The path class of loci of points, plots, parametric curves and images of
// paths (PathMethods record 6): a point's parameter on them is the fraction
// u in [0, 1] of the sampled range.

#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {

const PathMethods* LocusPathMethods();

}  // namespace vgp
