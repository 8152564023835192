// Tables drawn scaled for printing and export.

#include <vector>

#include "VGPCore/kinds/shapes/scaled_output.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {
namespace {

void MarkCaptionsForLayout(TableObject* table) {
  const size_t count = static_cast<size_t>(table->rowCapacity) * static_cast<size_t>(table->columns);
  for (size_t i = 0; i < count; ++i) {
    if (table->cells[i].caption) MarkMfsTreeDirty(table->cells[i].caption);
  }
}

}  // namespace

void Table_DrawScaled(GObj* object, GraphicsPort* port) {
  TableObject* table = TableObjectOf(object);
  if (!table || !table->cells) return;
  const Rect16 bounds = object->bounds;
  const int32_t width = table->width, height = table->height;
  // The margin lines hold the screen sizes; the scaled layout writes its own.
  std::vector<int32_t> margins;
  for (int32_t j = 0; j < table->columns; ++j) margins.push_back(table->Cell(0, j).size);
  for (int32_t i = 1; i < table->rowCapacity; ++i) margins.push_back(table->Cell(i, 0).size);
  const SketchPoint at = OutputTransform_Apply16(CurrentOutputTransform(port), {bounds.left, bounds.top});
  object->bounds = Rect16{at.x, at.y, at.x, at.y};
  Table_Relayout(table);
  DrawWithKindRoutine(object, port);
  object->bounds = bounds;
  table->width = width;
  table->height = height;
  size_t k = 0;
  for (int32_t j = 0; j < table->columns; ++j) table->Cell(0, j).size = margins[k++];
  for (int32_t i = 1; i < table->rowCapacity; ++i) table->Cell(i, 0).size = margins[k++];
  // The next screen drawing measures the captions on the screen again.
  MarkCaptionsForLayout(table);
}

}  // namespace vgp
