// The coordinate-system and axis kinds in the kind table, with the solvers of
// the axis rows, the coordinate-system row and the plotted points.

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_class_data.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/plotted_points.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"

namespace vgp {

namespace {

// Connects coordinate systems and axes to the rest of the program through registration tables.
// RegisterCoordinateKinds fills one KindOperations record per kind, then adds the axis's layout
// routine, its path geometry reader and the solvers. Small adapters here supply the colour classes
// and the axis's line.
constexpr int32_t kGridColorClass = 8;
constexpr int32_t kAxisColorClass = 12;
constexpr int32_t kAxisAppearanceClass = 5;

int32_t GridColorClass(const GObj*) { return kGridColorClass; }
int32_t AxisColorClass(const GObj*) { return kAxisColorClass; }

// Fills in only the line and leaves the other fields of out as they were; for an object of another
// kind it returns false with out untouched.
bool ReadAxisPath(const GObj* object, PathObjectGeometry& out) {
  const AxisObject* axis = AxisOf(object);
  if (!axis) return false;
  out.line = axis->straight.line;
  return true;
}

}  // namespace

void RegisterCoordinateKinds() {
  KindOperations grid;
  // CoordinateSystemOf casts a GObj of this kind to the full record, so the size given must be
  // that of the full record.
  grid.instanceSize = sizeof(CoordinateSystemObject);
  grid.drawScaled = &Grid_DrawScaled;
  grid.hitTest = &Grid_HitTest;
  grid.init = &CoordSystem_Init;
  grid.transferClassData = &CoordSystem_TransferClassData;
  grid.styleTraits = &Grid_StyleTraits;
  grid.colorClass = &GridColorClass;
  RegisterKindOperations(KindId{kCoordinateSystemKind}, grid);

  // Axes hit-test, meet rectangles, move their geometry and transform as
  // straight objects do.
  KindOperations axis;
  // Covers the whole axis record, label cache included, although the Straight_ routines below use
  // only the straight record at its start.
  axis.instanceSize = sizeof(AxisObject);
  axis.drawScaled = &Axis_DrawScaled;
  axis.hitTest = &Straight_HitTest;
  axis.intersectsRect = &Straight_IntersectsRect;
  axis.transferGeometry = &Straight_TransferGeometry;
  axis.transform = &Straight_Transform;
  axis.init = &Axis_Init;
  axis.transferClassData = &Axis_TransferClassData;
  axis.colorClass = &AxisColorClass;
  axis.anchorPoint = &Path_AnchorPoint;
  RegisterKindOperations(KindId{kAxisKind}, axis);
  // Keyed by appearance class, not by kind as the registrations around it are.
  SetCaptionLayoutRoutine(kAxisAppearanceClass, &Axis_Layout);
  RegisterPathGeometryReader(KindId{kAxisKind}, &ReadAxisPath);

  RegisterSolver(SolverId::Axis_SolveByUnitPoint, &Axis_SolveByUnitPoint);
  RegisterSolver(SolverId::Axis_SolveByLength, &Axis_SolveByLength);
  RegisterSolver(SolverId::Axis_SolveByCircle, &Axis_SolveByCircle);
  // Reads the origin and scale its parent axes already hold, so the axes must be solved before it
  // runs.
  RegisterSolver(SolverId::CoordSystem_Recompute, &CoordSystem_Recompute);
  RegisterSolver(SolverId::Point_SolvePlotted, &Point_SolvePlotted);
}

}  // namespace vgp
