// Registering the point kind's routines and the solvers of the point rows.

#include "VGPCore/kinds/points/point_kinds.h"

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/kinds/paths/path_intersection_cache.h"
#include "VGPCore/kinds/points/intersection_solvers.h"
#include "VGPCore/kinds/points/path_intersection_point.h"
#include "VGPCore/kinds/points/point_kind_routines.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_solvers.h"

namespace vgp {

// Connects the point kind and its construction rows to the code that serves them. The kind's
// routines are gathered in one operations record and registered together, then each solver is
// registered under its own id. It has to run before points are created or solved through the
// table.
void RegisterPointKinds() {
  KindOperations ops;
  // AsPoint reads x and y from the object's own storage, so an instance needs the size of the full
  // point record.
  ops.instanceSize = sizeof(PointObject);
  ops.hitTest = &Point_HitTest;
  ops.intersectsRect = &Point_IntersectsRect;
  ops.transferGeometry = &Point_TransferGeometry;
  ops.copyValueState = &Point_CopyValueState;
  ops.transform = &Point_Transform;
  ops.styleTraits = &Point_StyleTraits;
  ops.colorClass = &Point_ColorClass;
  RegisterKindOperations(KindId{kPointKind}, ops);

  // The intersection solvers share one signature, so an id paired with the wrong function would
  // still compile.
  RegisterSolver(SolverId::Point_SolveMidpoint, &Point_SolveMidpoint);
  RegisterSolver(SolverId::Point_SolveLineLine, &Point_SolveLineLine);
  RegisterSolver(SolverId::Point_SolveLineCircle, &Point_SolveLineCircle);
  RegisterSolver(SolverId::Point_SolveCircleCircle, &Point_SolveCircleCircle);
  RegisterSolver(SolverId::Point_SolveLinePolygon, &Point_SolveLinePolygon);
  RegisterSolver(SolverId::Point_SolveOnPath, &Point_SolveOnPath);
  RegisterSolver(SolverId::PathIntersection_Solve, &PathIntersection_Solve);
  // Goes with the solver above, whose crossings come from a cache attached to objects.
  SetPathIntersectionRelease(&FreeObjectIntersectionCache);
  RegisterSolver(SolverId::Point_SolveCopy, &Point_SolveCopy);
  RegisterSolver(SolverId::Point_SolveAtValue, &Point_SolveAtValue);
  RegisterSolver(SolverId::UnitPoint_SolveFree, &UnitPoint_SolveFree);
  RegisterSolver(SolverId::UnitPoint_SolveTied, &UnitPoint_SolveTied);
}

}  // namespace vgp
