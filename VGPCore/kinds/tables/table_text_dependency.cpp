// Tables follow the names of the objects they tabulate.

#include "VGPCore/kinds/tables/table_text_dependency.h"

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/text/styled/mfs_print.h"

namespace vgp {
namespace {

// Sketch streams being read and tools being built: captions come later.
constexpr int32_t kReadingContext = 2;
constexpr int32_t kToolCopyContext = 3;

// The routines are matched to the fields of TextDependencyOps by position, so their order here
// must follow that structure.
constexpr TextDependencyOps kTableTextDependency{&Table_StyleAddress, &Table_PrintCaptions, &Table_SetStyle,
                                                 &Table_DependsOnLabels, &Table_RefreshColumnCaptions};

// Without a current sketch the context counts as 0, which lets captions change.
bool CaptionsMayChange(const GObj* object) {
  const Sketch* sketch = CurrentSketch();
  const int32_t context = sketch ? sketch->creationContext : 0;
  return object->givenIndex == -1 && context != kReadingContext && context != kToolCopyContext;
}

}  // namespace

ObjectAppearance* Table_StyleAddress(GObj* object) { return object ? &object->appearance : nullptr; }

// Goes through the rows in use, not the spare capacity, and puts nothing between captions. The
// same options object serves every cell.
std::u16string Table_PrintCaptions(const GObj* object, MfsPrintOptions* options) {
  const TableObject* table = TableObjectOf(object);
  std::u16string out;
  if (!table || !table->cells) return out;
  for (int32_t i = 0; i < table->rows; ++i) {
    for (int32_t j = 0; j < table->columns; ++j) {
      if (const MfsNode* caption = table->Cell(i, j).caption) out += PrintMfs(caption, options);
    }
  }
  return out;
}

void Table_SetStyle(GObj* object, const ObjectAppearance& appearance) {
  TableObject* table = TableObjectOf(object);
  if (!table) return;
  // The appearance must be in place before the relayout, which works from it. The area is
  // invalidated before and after, since the new style can change the table's size.
  object->appearance = appearance;
  InvalidateObject(object);
  Table_Relayout(table);
  InvalidateObject(object);
}

int Table_DependsOnLabels(const GObj* object, int32_t change) {
  if (!object || !CaptionsMayChange(object)) return 0;
  return change == kParentNameChanged || change == kQuotedCaptionChanged ? 1 : 0;
}

void Table_RefreshColumnCaptions(GObj* object) {
  TableObject* table = TableObjectOf(object);
  if (!table || !table->cells || table->rowCapacity < 2 || !CaptionsMayChange(object)) return;
  InvalidateObject(object);
  // Clearing is what brings about the new headings: Table_RefreshCaptions fills only empty cells
  // during the recompute. Column 0 is margin and is left alone.
  for (int32_t j = 1; j < table->columns; ++j) Table_SetCell(table, 1, j, nullptr);
  // A renaming is no moment to take a timed entry.
  const int32_t remaining = table->remainingEntries;
  // With a count of 0, Table_Solve finds no entry due even if the deadline has passed. The count
  // is put back afterwards and the deadline is not touched.
  table->remainingEntries = 0;
  RecomputeObject(object, nullptr, false);
  table->remainingEntries = remaining;
  InvalidateObject(object);
}

const TextDependencyOps* TableTextDependencyOps() { return &kTableTextDependency; }

}  // namespace vgp
