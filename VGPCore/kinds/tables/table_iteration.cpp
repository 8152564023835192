// Iteration tables: shaped and filled step by step by the iteration.

#include "VGPCore/kinds/tables/table_iteration.h"

#include <algorithm>
#include <cstdio>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp {
namespace {

IterationImageCounter g_counter = nullptr;

constexpr int32_t kAnalyticMeasurementGenus = 21;
constexpr int32_t kTextWithReferencesGenus = 56;

}  // namespace

void SetIterationImageCounter(IterationImageCounter counter) { g_counter = counter; }
int64_t IterationImageCount(const GObj* rule) { return g_counter && rule ? g_counter(rule) : 0; }

int Table_SetIterationRows(TableObject* table, int32_t depth) {
  if (!table) return 0;
  const int32_t wanted = std::min(std::max(depth, 0) + 2, kIterationTableRowLimit);
  const bool grown = wanted <= table->rowCapacity || Table_Resize(table, wanted, table->columns);
  while (table->rows > 2) Table_DropLastRow(table);
  // A matrix that cannot grow keeps every row it has: the steps then end
  // early in an ellipsis and the last step, as in a full table.
  table->rows = std::min(wanted, table->rowCapacity);
  table->iterationDepth = depth;
  return grown ? 1 : 0;
}

void Table_SetIterationRow(TableObject* table, int32_t step, int32_t number) {
  if (!table || !table->cells || table->rowCapacity < 3 || step < 0) return;
  int32_t row = step + 2;
  bool changed = false;
  // A matrix that could not grow to the full limit ends the same way, only
  // sooner: its last row holds the last step, the row above the ellipsis.
  const int32_t limit = std::min(table->rowCapacity, kIterationTableRowLimit);
  const int32_t lastRow = limit - 1;
  const int32_t ellipsisRow = limit - 2;
  if (row >= limit) {
    if (row == limit && ellipsisRow >= 2) {
      for (int32_t j = 1; j < table->columns; ++j) {
        changed |= Table_SetCell(table, ellipsisRow, j, Table_EllipsisCaption());
      }
    }
    if (step != table->iterationDepth - 1) {
      if (changed) {
        InvalidateObject(&table->header);
        Table_Layout(table);
      }
      return;
    }
    row = lastRow;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%i", number);
  changed |= Table_SetCell(table, row, 1, CreateAsciiTextNode(nullptr, text));
  size_t count = 0;
  GObj* const* parents = ParentsOf(&table->header, &count);
  for (int32_t j = 2; j < table->columns && static_cast<size_t>(j - 1) < count; ++j) {
    changed |= Table_SetCell(table, row, j, Table_ValueCaption(parents[j - 1]));
  }
  if (changed) {
    InvalidateObject(&table->header);
    Table_Layout(table);
  }
}

bool Table_IsTabulable(const GObj* object) {
  if (!object) return false;
  const GenusRow genus{object->genus};
  const bool tabulable = GenusIsA(genus, GenusRow{kMeasurementGenus}) ||
                         GenusIsA(genus, GenusRow{kAnalyticMeasurementGenus}) ||
                         object->genus == kTextWithReferencesGenus;
  if (!tabulable) return false;
  const ClassDescriptor* kind = KindDescriptorOf(object);
  return kind && kind->textHostOps && kind->textHostOps(object);
}

}  // namespace vgp
