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

// The low three bits hold the levels 0 to 7, matching kSmoothingLevels; the other bits of the word
// belong to something else and must survive a change of level.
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

// A nonzero undo picks the old level, zero the new one. The setter answers false for a level
// already in place, and then nothing is recomputed.
void SmoothingRoutine(void* data, int32_t undo) {
  auto* step = static_cast<SmoothingStep*>(data);
  if (SetDataFunctionSmoothing(undo ? step->before : step->after, step->object)) RecomputeDependents(step->object);
}

}  // namespace

// Sample i covers the interval from firstX + i * step and its value counts at the middle. With
// firstX 0, step 1 and values 10, 20, x = 1.25 gives i = 1 and f = 0.25, so the answer is 10 + 10
// * 0.75 = 17.5.
bool LookupSampledValue(const SampleTable& table, double& out, double x) {
  if (table.count <= 0 || !(table.step != 0) || !table.values || !table.valid) return false;
  const double u = (x - table.firstX) / table.step;
  // Written as a negation so that a NaN position fails too, before the cast to an integer.
  if (!(u >= 0) || u > table.count) return false;
  auto i = static_cast<int32_t>(u);
  // At the exact end of the table i steps back and f becomes 1, which falls through to the plain
  // last value.
  if (i == table.count) --i;
  if (!table.valid[i]) return false;
  const double f = u - i;
  const double* v = table.values;
  if (f < 0.5) {
    if (i > 0 && table.valid[i - 1]) {
      out = v[i - 1] + (v[i] - v[i - 1]) * (f + 0.5);
      return true;
    }
  } else if (i + 1 < table.count && table.valid[i + 1]) {
    out = v[i] + (v[i + 1] - v[i]) * (f - 0.5);
    return true;
  }
  // Without a defined neighbour on that side the value stays flat over the half interval.
  out = v[i];
  return true;
}

void SmoothSamples(SampleTable& table, int32_t passes) {
  if (!table.values || !table.valid) return;
  double history[kSmoothingHistory];
  for (int32_t pass = 0; pass < passes; ++pass) {
    int32_t held = 0;  // unsmoothed values of the current run in the history
    int32_t inRun = 0;
    for (int32_t k = 0; k < table.count; ++k) {
      if (!table.valid[k]) {
        held = 0;
        inRun = 0;
        continue;
      }
      // A full history keeps just its last two entries, as the next window needs two unsmoothed
      // values before the new one.
      if (held == kSmoothingHistory) {
        history[0] = history[kSmoothingHistory - 2];
        history[1] = history[kSmoothingHistory - 1];
        held = 2;
      }
      history[held++] = table.values[k];
      if (++inRun >= 3) {
        const double a = history[held - 3], b = history[held - 2], c = history[held - 1];
        // The middle is written only once its right neighbour is in the history, and later windows
        // read the history, not the smoothed value. A run 0, 6, 0 becomes 0, 4, 0.
        table.values[k - 1] = (a / 4 + b + c / 4) / 1.5;
      }
    }
  }
}

// The division drops the remainder: level 7 over 512 samples gives 64 passes, level 1 over 50
// gives none.
int32_t SmoothingPasses(int32_t level, int32_t count) { return level > 0 ? level * count / 56 : 0; }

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
    // The old list is freed only after the new one exists, so a failed allocation leaves the
    // object as it was.
    PointerList_Free(&object->parameterBlock);
    object->parameterBlock = block;
  }
  // Replaces only the level: word 0x1A with level 5 becomes 0x1D.
  const uint32_t word = (FirstWord(object) & ~kLevelMask) | static_cast<uint32_t>(level);
  std::memcpy(PointerList_Data(object->parameterBlock), &word, sizeof(word));
  if (SampleTable* table = ObjectKindServicesInUse().DataFunctionSamples(object)) {
    table->stamps[0] = 0;
    table->stamps[1] = 0;
  }
  return true;
}

int32_t RecordSmoothingUndo(int32_t level, GObj* object) {
  // The old level must be read before the setter overwrites it.
  const SmoothingStep step{object, DataFunctionSmoothing(object), level};
  if (!SetDataFunctionSmoothing(level, object)) return 0;
  if (!RecordDataUndo(sizeof(step), &step, &SmoothingRoutine, kSmoothingUndoName)) {
    // Dependents have not been recomputed yet, so putting the level back is enough.
    SetDataFunctionSmoothing(step.before, object);
    return 0;
  }
  RecomputeDependents(object);
  return 1;
}

}  // namespace vgp
