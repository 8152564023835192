// A data function's sample buffer and the undoable change of its smoothing level.

#include "VGPCore/construction/commands/data_function_samples.h"

#include <cstring>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

constexpr uint32_t kLevelMask = 0x7;
// The construction's parameter block is 12 bytes.
constexpr size_t kParameterBytes = 12;

uint32_t FirstWord(const GObj* object) {
  if (!object->parameterBlock || PointerList_Count(object->parameterBlock) == 0) return 0;
  uint32_t word = 0;
  std::memcpy(&word, PointerList_Data(object->parameterBlock), sizeof(word));
  return word;
}

struct SmoothingStep {
  GObj* object;
  int32_t before;
  int32_t after;
};

void SmoothingRoutine(void* data, int32_t undo) {
  auto* step = static_cast<SmoothingStep*>(data);
  if (SetDataFunctionSmoothing(undo ? step->before : step->after, step->object)) RecomputeDependents(step->object);
}

}  // namespace

void FreeSampleBuffer(SampleTable* table) {
  if (!table) return;
  if (table->values) CoreFree(table->values);
  if (table->valid) CoreFree(table->valid);
  if (table->spare) CoreFree(table->spare);
  table->values = nullptr;
  table->valid = nullptr;
  table->spare = nullptr;
  table->capacity = 0;
  table->count = 0;
  table->step = 0;
}

int32_t DataFunctionSmoothing(const GObj* object) { return static_cast<int32_t>(FirstWord(object) & kLevelMask); }

bool SetDataFunctionSmoothing(int32_t level, GObj* object) {
  if (object->constraint != kDataFunctionRow || level < 0 || level >= kSmoothingLevels) return false;
  if (level == DataFunctionSmoothing(object)) return false;
  if (!object->parameterBlock || PointerList_Count(object->parameterBlock) == 0) {
    // A data function always has its block; one that lost it gets a new one.
    ListHandle block = 0;
    if (!PointerList_AllocCounted(ListWordsForBytes(kParameterBytes), &block, ListWordsForBytes(kParameterBytes))) {
      return false;
    }
    std::memset(PointerList_Data(block), 0, ListWordsForBytes(kParameterBytes) * kArenaWordBytes);
    PointerList_Free(&object->parameterBlock);
    object->parameterBlock = block;
  }
  const uint32_t word = (FirstWord(object) & ~kLevelMask) | static_cast<uint32_t>(level);
  std::memcpy(PointerList_Data(object->parameterBlock), &word, sizeof(word));
  if (SampleTable* table = ObjectKindServicesInUse().DataFunctionSamples(object)) {
    table->stamps[0] = 0;
    table->stamps[1] = 0;
  }
  return true;
}

int32_t RecordSmoothingUndo(int32_t level, GObj* object) {
  const SmoothingStep step{object, DataFunctionSmoothing(object), level};
  if (!SetDataFunctionSmoothing(level, object)) return 0;
  if (!RecordDataUndo(sizeof(step), &step, &SmoothingRoutine, kSmoothingUndoName)) {
    SetDataFunctionSmoothing(step.before, object);
    return 0;
  }
  RecomputeDependents(object);
  return 1;
}

}  // namespace vgp
