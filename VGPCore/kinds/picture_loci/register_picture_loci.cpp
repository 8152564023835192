// Registering the solver of traced pictures.

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/picture_loci/picture_locus_solver.h"

namespace vgp {

void RegisterPictureLocusSolver() { RegisterSolver(SolverId::PictureLocus_Solve, &PictureLocus_Solve); }

}  // namespace vgp
