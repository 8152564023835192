// The solver of transformation rows, colour by value, and moving a source by a drag on its image.

#include "VGPCore/kinds/transforms/transform_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/records/parent_values.h"

namespace vgp {

namespace {

constexpr size_t kMaxParameterParents = 4;
constexpr uint32_t kOneValueVariant = 1;
constexpr uint32_t kThreeValueVariant = 3;

SpectrumColorRoutine g_spectrum = nullptr;
ThreeValueColorRoutine g_threeValues = nullptr;

const GObj* FirstParentOf(const GObj* object) { return static_cast<const GObj*>(PointerList_At(object->parents, 0)); }

// The block's words as the layout reads them; null when the list is too short.
const uint32_t* BlockWords(const GObj* object, size_t words) {
  const size_t items = PointerList_Count(object->parameterBlock);
  if (items * kArenaWordBytes < words * 4) return nullptr;
  // The list's items are the block's raw words.
  return reinterpret_cast<const uint32_t*>(PointerList_Items(object->parameterBlock, nullptr));
}

// A parent after the source as the parameter sources read it, into a
// default input. Angle marks and values whose reading fails are not defined.
void ReadInput(const GObj* parent, TransformInput& input) {
  switch (parent->kind) {
    case kPointKind:
      input.point = ParentPointPosition(parent);
      break;
    case kStraightKind:
    case kAxisKind: {
      const LineRecord& line = StraightOf(parent)->line;
      input.first = line.p0;
      input.second = line.p1;
      break;
    }
    case kAngleMarkKind:
      input.defined = ReadAngleMarkSweep(parent, input.sweep);
      break;
    default:
      input.defined = ReadParentValue(parent, input.value);
      break;
  }
}

// The parameter sources that turn values into radians or pixels; every other
// layout computes the same without asking the sketch for its units.
constexpr uint32_t kFlagsReadingUnits = kTransformAngleValue | kTransformDxValue | kTransformDyValue;
constexpr TransformUnits kUnitsNotRead{};

// Reads the parameter parents (those after the source), then works through
// the layout. The inputs are sized to the parents there are: four default
// inputs cost more to build than the walk of a one-parent layout.
template <size_t Parameters>
bool ComputeWithParents(const TransformLayout& layout, const GObj* object, const TransformSource& from,
                        GObj* const* parameters, TransformParams& params) {
  std::array<TransformInput, Parameters> inputs;
  bool ok = true;
  for (size_t i = 0; i < Parameters; ++i) {
    ReadInput(parameters[i], inputs[i]);
    // An angle mark without a sweep would turn by nothing: that is a failure.
    if (parameters[i]->kind == kAngleMarkKind && !inputs[i].defined) ok = false;
  }
  const TransformBlock block = TransformObject_Block(object);
  const bool computed = (layout.flags & kFlagsReadingUnits)
                            ? TransformParams_ComputeFrom(layout, from, inputs, block, CurrentTransformUnits(), params)
                            : TransformParams_ComputeFrom(layout, from, inputs, block, kUnitsNotRead, params);
  return ok && computed;
}

bool ComputeParams(const TransformLayout& layout, const GObj* object, GObj* const* parents, size_t count,
                   TransformParams& params) {
  const GObj* source = count > 0 ? parents[0] : nullptr;
  TransformSource from;
  if (source) {
    from.isPoint = source->kind == kPointKind;
    // Only the quarter turn about the source's own parent reads these.
    if (layout.flags & kTransformFromSourceParent) {
      from.isUnitPointRow60 = source->constraint == kUnitPointXRow;
      const GObj* sourceParent = FirstParentOf(source);
      if (sourceParent && sourceParent->kind == kPointKind) from.firstParent = ParentPointPosition(sourceParent);
    }
  }
  // No layout takes more than four parents after the source; a longer list
  // is no transformation this code knows, though its first four still give
  // what parameters they can.
  const bool known = source != nullptr && count <= kMaxParameterParents + 1;
  GObj* const* parameters = source ? parents + 1 : nullptr;
  const size_t parameterCount = source ? std::min(count - 1, kMaxParameterParents) : 0;
  bool computed = false;
  switch (parameterCount) {
    case 0:
      computed = ComputeWithParents<0>(layout, object, from, parameters, params);
      break;
    case 1:
      computed = ComputeWithParents<1>(layout, object, from, parameters, params);
      break;
    case 2:
      computed = ComputeWithParents<2>(layout, object, from, parameters, params);
      break;
    case 3:
      computed = ComputeWithParents<3>(layout, object, from, parameters, params);
      break;
    default:
      computed = ComputeWithParents<kMaxParameterParents>(layout, object, from, parameters, params);
      break;
  }
  return known && computed;
}

}  // namespace

int32_t TransformLayoutOf(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  if (!row) return -1;
  if (row->solver != SolverId::TransformObject && row->solver != SolverId::ColorByValue_Solve &&
      row->solver != SolverId::UnitPoint_SolveTied) {
    return -1;
  }
  const int32_t layout = RawValue(row->namingClass);
  return layout >= 0 && layout < kTransformLayoutCount ? layout : -1;
}

TransformBlock TransformObject_Block(const GObj* object) {
  TransformBlock block;
  const TransformLayout* layout = TransformLayoutAt(TransformLayoutOf(object));
  if (!layout || layout->blockWords == 0) return block;
  if (const uint32_t* words = BlockWords(object, layout->blockWords)) {
    TransformBlock_Unpack(layout->flags, {words, layout->blockWords}, block);
  }
  return block;
}

bool TransformBlock_MakeList(int32_t layout, const TransformBlock& block, ListHandle* out) {
  *out = 0;
  const TransformLayout* record = TransformLayoutAt(layout);
  if (!record) return false;
  if (record->blockWords == 0) return true;
  const size_t items = ListWordsForBytes(4 * size_t{record->blockWords});
  if (!PointerList_AllocCounted(items, out, items)) return false;
  auto* words = static_cast<uint32_t*>(PointerList_Data(*out));
  std::memset(words, 0, items * kArenaWordBytes);
  TransformBlock_Pack(record->flags, block, {words, record->blockWords});
  return true;
}

bool TransformParams_Compute(const GObj* object, GObj* const* parents, size_t count, TransformParams& params) {
  const TransformLayout* layout = TransformLayoutAt(TransformLayoutOf(object));
  if (!layout) {
    params = TransformParams{};
    return false;
  }
  return ComputeParams(*layout, object, parents, count, params);
}

void TransformObject(GObj* object, GObj* const* parents, size_t count) {
  TransformParams params;
  const TransformLayout* layout = TransformLayoutAt(TransformLayoutOf(object));
  const ClassDescriptor* kind = KindDescriptorOf(object);
  if (!layout || !kind || !kind->transform || !ComputeParams(*layout, object, parents, count, params)) {
    object->defined = 0;
    return;
  }
  kind->transform(parents[0], object, &params, PointTransformFor(layout->type));
}

bool ColorByValue_ReadBlock(const GObj* object, ColorByValueBlock& block) {
  const size_t items = PointerList_Count(object->parameterBlock);
  if (items * kArenaWordBytes < kColorByValueBlockBytes) return false;
  const auto* bytes = static_cast<const uint8_t*>(PointerList_Data(object->parameterBlock));
  std::memcpy(&block.mode, bytes, 4);
  std::memcpy(&block.start, bytes + 4, 8);
  std::memcpy(&block.end, bytes + 12, 8);
  return true;
}

bool ColorByValue_MakeList(const ColorByValueBlock& block, ListHandle* out) {
  const size_t items = ListWordsForBytes(kColorByValueBlockBytes);
  if (!PointerList_AllocCounted(items, out, items)) {
    *out = 0;
    return false;
  }
  auto* bytes = static_cast<uint8_t*>(PointerList_Data(*out));
  std::memset(bytes, 0, items * kArenaWordBytes);
  std::memcpy(bytes, &block.mode, 4);
  std::memcpy(bytes + 4, &block.start, 8);
  std::memcpy(bytes + 12, &block.end, 8);
  return true;
}

void SetValueColorRoutines(SpectrumColorRoutine spectrum, ThreeValueColorRoutine threeValues) {
  g_spectrum = spectrum;
  g_threeValues = threeValues;
}

void ColorByValue_Solve(GObj* object, GObj* const* parents, size_t count) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  const size_t values = count > 0 ? count - 1 : 0;
  ColorByValueBlock block;
  if (!kind || !kind->transform || (values != 1 && values != 3) || !ColorByValue_ReadBlock(object, block)) {
    object->defined = 0;
    return;
  }
  double numbers[3] = {};
  for (size_t i = 0; i < values; ++i) {
    if (!ReadParentValue(parents[i + 1], numbers[i]) || !std::isfinite(numbers[i])) {
      object->defined = 0;
      return;
    }
  }
  const auto model = static_cast<int32_t>(block.mode & 0xf);
  const uint32_t variant = (block.mode >> 4) & 0xf;
  if (values == 1 && g_spectrum) {
    object->color = g_spectrum(numbers[0], model, block.start, block.end, variant == kOneValueVariant) & 0xffffff;
  } else if (values == 3 && g_threeValues) {
    object->color = g_threeValues(numbers, model, block.start, block.end, variant == kThreeValueVariant) & 0xffffff;
  }
  // The copy layout: the kinds copy their geometry whatever the parameters
  // say, but never read a null record.
  const TransformParams none;
  kind->transform(parents[0], object, &none, &PointTransform_Copy);
}

bool Transform_InvertOnPoint(GObj* const* parents, size_t count, GObj* image, int32_t mode, TransformParams& drag) {
  TransformParams own;
  if (!TransformParams_Compute(image, parents, count, own)) {
    image->defined = 0;
    return false;
  }
  Transform_InvertDrag(TransformLayoutAt(TransformLayoutOf(image))->type, own, mode, drag);
  return true;
}

void RegisterTransformSolvers() {
  RegisterSolver(SolverId::TransformObject, &TransformObject);
  RegisterSolver(SolverId::ColorByValue_Solve, &ColorByValue_Solve);
}

}  // namespace vgp
