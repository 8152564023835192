// What the rows accepted one by one ask of each parent.

#include "VGPCore/kinds/parent_filters.h"

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/construction/tables/parent_genera_report.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"

namespace vgp {

// Checks parents one at a time for the constraint rows that have a parent filter, and lets other
// rows pass. The parent count can be checked from creation data before an object exists; the genus
// checks need the built object, since its own contents decide what each parent must be.
// FilteredParentsFit asks FilteredParentGenus for each parent in turn and stops at the first that
// doesn't fit. An iteration rule without creation data is refused.
bool FilteredParentCountFits(ConstraintRow row, const void* creationData, size_t parentCount) {
  if (ParentFilterForConstraint(row) != ParentFilterId::kIterationRule) return true;
  return creationData &&
         IterationRule_CountsFit(row, *static_cast<const IterationRuleCreation*>(creationData), parentCount);
}

// A null object or a row without a filter gets the general object genus.
int32_t FilteredParentGenus(const GObj* object, size_t p) {
  if (!object) return kObjectGenus;
  switch (ParentFilterForConstraint(ConstraintRow{object->constraint})) {
    case ParentFilterId::kIterationRule:
      return IterationRule_ParentGenus(object, p);
    case ParentFilterId::kActionButton:
      return Button_ParentGenus(object, static_cast<int32_t>(p));
    case ParentFilterId::kNone:
      break;
  }
  return kObjectGenus;
}

bool FilteredParentsFit(const GObj* object) {
  if (!object || ParentFilterForConstraint(ConstraintRow{object->constraint}) == ParentFilterId::kNone) return true;
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  for (size_t p = 0; p < count; ++p) {
    const int32_t expected = FilteredParentGenus(object, p);
    const GenusRow found{parents[p]->genus};
    if (GenusIsA(found, GenusRow{expected})) continue;
    // Only the first mismatch is reported, with the parent numbered from one: p = 0 is reported as
    // parent 1.
    ReportParentGeneraMismatch(
        ParentGeneraMismatchLine(ConstraintRow{object->constraint}, expected, found, static_cast<int>(p + 1)));
    return false;
  }
  return true;
}

}  // namespace vgp
