// Sampling a drawing's profile into a data function's table, and reading it.

#include "VGPCore/values/objects/data_function.h"

#include <algorithm>
#include <new>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/commands/data_function_samples.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/pictures/picture_pixels.h"
#include "VGPCore/values/objects/value_records.h"
#include "VGPCore/values/records/value_caption_seam.h"

namespace vgp {
namespace {

// Turns the top-edge profile of a drawing into a table of samples in a coordinate system's units
// and answers function values from it. The solver allocates the table on first use, then samples
// and smooths it again only when the recompute count of either parent differs from the stamp kept
// in the table. Evaluation reads the live table, while a vector program gets its own copy, so a
// later solve cannot change values under it.
uint32_t StampOf(const GObj* object) { return static_cast<uint32_t>(object->recomputeCount); }

// The arrays of the table, allocated at its capacity; false when memory runs
// out (the table is then empty).
bool AllocateArrays(SampleTable& table) {
  if (table.capacity <= 0) table.capacity = kDefaultSampleCapacity;
  const auto n = static_cast<size_t>(table.capacity);
  table.values = static_cast<double*>(CoreAlloc(n * sizeof(double)));
  table.valid = static_cast<int32_t*>(CoreAlloc(n * sizeof(int32_t)));
  // One of the two allocations may have succeeded, so the buffer is released as a whole instead of
  // leaving a half-allocated table.
  if (!table.values || !table.valid) {
    FreeSampleBuffer(&table);
    return false;
  }
  std::fill_n(table.values, n, 0.0);
  std::fill_n(table.valid, n, 0);
  table.count = 0;
  return true;
}

// The screen profile in the system's coordinates: x to the right, y up.
bool Sample(SampleTable& table, GObj* drawing, const CoordinateSystemObject& system) {
  DrawingProfile profile;
  // Cleared before anything can fail, so a failed sampling leaves an empty table rather than old
  // samples.
  table.count = 0;
  if (!Drawing_SampleProfile(table.capacity, drawing, profile)) return false;
  // Both units are divisors below.
  if (!(system.xUnit != 0) || !(system.yUnit != 0)) return false;
  const int32_t count = std::min(profile.count, table.capacity);
  const double ox = system.origin.x, oy = system.origin.y;
  const double xs = system.xUnit, ys = system.yUnit;
  table.count = count;
  // Distances are only scaled, positions are also shifted by the origin. With origin 100, unit 50,
  // first x 150, step 5 and 11 samples, the step becomes 0.1, the first x 1 and the last x (50 +
  // 150 - 100) / 50 = 2.
  table.step = profile.step / xs;
  table.firstX = (profile.firstX - ox) / xs;
  table.lastX = ((count - 1) * profile.step + profile.firstX - ox) / xs;
  for (int32_t i = 0; i < count; ++i) {
    table.valid[i] = profile.flags[static_cast<size_t>(i)] ? 1 : 0;
    // Screen y grows downward, hence the minus: with origin 200 and unit 50, a profile value of
    // 100 becomes 2. Invalid samples store 0 and are told apart by their flag only.
    table.values[i] = table.valid[i] ? -(profile.values[static_cast<size_t>(i)] - oy) / ys : 0.0;
  }
  return true;
}

// Owns the sample arrays its table points into. The pointers refer to this object's own vectors,
// so it is built in place behind a shared pointer and must not be copied: a copy would still point
// into the original.
class TableCopy final : public SampledFunction {
 public:
  bool Init(const SampleTable& table) {
    values_.assign(table.values, table.values + table.count);
    valid_.assign(table.valid, table.valid + table.count);
    // The whole record is copied first for its step, range and count; the array pointers must then
    // be redirected, or the copy would keep reading the live table.
    table_ = table;
    table_.values = values_.data();
    table_.valid = valid_.data();
    table_.spare = nullptr;
    return true;
  }
  bool Lookup(double x, double* y) const override { return LookupSampledValue(table_, *y, x); }

 private:
  SampleTable table_;
  std::vector<double> values_;
  std::vector<int32_t> valid_;
};

}  // namespace

void DataFunction_Solve(GObj* object, GObj* const* parents, size_t count) {
  RefreshValueCaptionOf(object);
  ValueObject* value = ValueObjectOf(object);
  // The count is tested before the second parent is read; a system found here also proves that the
  // first parent's slot exists.
  const CoordinateSystemObject* system = count > 1 ? CoordinateSystemOf(parents[1]) : nullptr;
  if (!value || !system || !parents[0]) {
    object->defined = 0;
    return;
  }
  bool redo = false;
  if (!value->samples) {
    value->samples = CoreNew<SampleTable>();
    if (!value->samples) {
      object->defined = 0;
      return;
    }
  }
  SampleTable& table = *value->samples;
  if (!table.values || !table.valid) {
    if (!AllocateArrays(table)) {
      object->defined = 0;
      return;
    }
    // Fresh arrays hold only zeros, so sampling is forced even if the stamps happen to match.
    redo = true;
  }
  const uint32_t stamps[2] = {StampOf(parents[0]), StampOf(parents[1])};
  redo = redo || stamps[0] != table.stamps[0] || stamps[1] != table.stamps[1];
  if (!redo) return;
  const bool sampled = Sample(table, parents[0], *system);
  // The number of passes depends on the sample count, which Sample has just set.
  if (sampled) SmoothSamples(table, SmoothingPasses(DataFunctionSmoothing(object), table.count));
  // Stamps are recorded after a failed sampling too, so the attempt is not repeated until a parent
  // is recomputed.
  table.stamps[0] = stamps[0];
  table.stamps[1] = stamps[1];
  // The table changed: programs handed out before keep their copy.
  ++value->cacheStamp;
  object->defined = sampled ? 1 : 0;
}

bool DataFunction_EvaluateAt(const GObj* object, double& out, double x) {
  const ValueObject* value = ValueObjectOf(object);
  if (!value || !value->samples || !object->defined) return false;
  return LookupSampledValue(*value->samples, out, x);
}

std::shared_ptr<const VectorProgram> DataFunction_BuildProgram(const GObj* object) {
  const ValueObject* value = ValueObjectOf(object);
  if (!value || !value->samples || !object->defined) return nullptr;
  auto copy = std::make_shared<TableCopy>();
  copy->Init(*value->samples);
  return MakeDataFunctionProgram(std::move(copy));
}

}  // namespace vgp
