// Registering tables with the kind table.

#include "VGPCore/kinds/tables/table_kind.h"

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/tables/table_record.h"
#include "VGPCore/kinds/tables/table_solve.h"
#include "VGPCore/kinds/tables/table_text_dependency.h"

namespace vgp {

// Makes tables known to the construction core by filling one set of operations and registering it
// under the table kind. The instance size covers the whole TableObject, not just its header,
// because Table_Init writes the fields behind it. Plain and iteration tables share these
// operations but have separate solvers.
void RegisterTableKind() {
  KindOperations table;
  table.instanceSize = sizeof(TableObject);
  table.init = &Table_Init;
  table.destroy = &Table_Destroy;
  table.refreshLayout = &Table_RefreshLayout;
  table.drawScaled = &Table_DrawScaled;
  table.transferClassData = &Table_TransferClassData;
  table.textDependencyOps = TableTextDependencyOps();
  RegisterKindOperations(KindId{kTableKind}, table);
  RegisterSolver(SolverId::Table_Solve, &Table_Solve);
  RegisterSolver(SolverId::Table_SolveIteration, &Table_SolveIteration);
}

}  // namespace vgp
