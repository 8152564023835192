// What the kinds answer when the core asks whether an existing object already
// is the one a new construction would build: the intersection geometry decides
// for intersection points, the transformation layouts for transformed images.

#include <cmath>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/kinds/kind_object_services.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "VGPCore/kinds/points/intersection_solvers.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"

namespace vgp {

namespace {

const TransformLayout* LayoutOfRow(int32_t row) {
  const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{row});
  if (!record || record->solver != SolverId::TransformObject) return nullptr;
  return TransformLayoutAt(RawValue(record->namingClass));
}

// The block a list holds for the layout; false when the list is too short
// to hold it.
bool ReadBlock(const TransformLayout& layout, ListHandle list, TransformBlock& block) {
  if (layout.blockWords == 0) return true;
  if (PointerList_Count(list) * kArenaWordBytes < size_t{layout.blockWords} * 4) return false;
  const auto* words = static_cast<const uint32_t*>(PointerList_Data(list));
  return TransformBlock_Unpack(layout.flags, {words, layout.blockWords}, block);
}

}  // namespace

bool KindObjectServices::IsIntersectionOf(int32_t row, const GObj* first, const GObj* existing, const GObj* second) {
  return Intersection_Exists(row, first, existing, second) != 0;
}

bool KindObjectServices::SameTransformParameters(int32_t row, ListHandle a, ListHandle b) {
  const TransformLayout* layout = LayoutOfRow(row);
  TransformBlock first, second;
  // A block too short to read is a broken one: it is never taken for another.
  return layout && ReadBlock(*layout, a, first) && ReadBlock(*layout, b, second) &&
         TransformParams_Equal(layout->flags, first, second);
}

bool KindObjectServices::StoredTurn(int32_t row, ListHandle block, double& radians) {
  const TransformLayout* layout = LayoutOfRow(row);
  TransformBlock read;
  if (!layout || layout->type != kTransformRotate || !(layout->flags & kTransformBlockAngle) ||
      !ReadBlock(*layout, block, read)) {
    return false;
  }
  radians = std::atan2(read.angle.sin, read.angle.cos);
  return true;
}

bool KindObjectServices::SameTickMarkParameters(const void* creationData, const GObj* existing) {
  // A mark built without a block has nothing to compare: it is always new.
  return creationData && TickMark_SameParameters(*static_cast<const TickMarkParameters*>(creationData), existing);
}

}  // namespace vgp
