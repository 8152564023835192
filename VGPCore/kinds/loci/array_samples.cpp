// Copies of a traced point array as the samples of a family, and lending them back to the template.

#include "VGPCore/kinds/loci/array_samples.h"

#include <cstring>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_parameters.h"

namespace vgp {

namespace {

// What a lent template wears of the family, kept to be put back.
struct Borrowed {
  int32_t traced;
  int16_t visibility;
  int16_t defined;
  float opacity;
  int32_t style[3];
  int32_t flags;
  uint8_t drawFlags;
  uint32_t color;
  Rect16 bounds;
  // Borrowed in both directions: the struct copies the pointer, not the samples, and frees
  // nothing.
  uint8_t* samples;
  int32_t sampleCount;
  int32_t discrete;
  int32_t endHandles;

  // Of and Wear have to list the same fields. One that is worn but not captured here would stay on
  // the template after the loan.
  static Borrowed Of(const GObj& object, const PointArrayObject& array) {
    Borrowed b{};
    b.traced = object.traced;
    b.visibility = object.visibility;
    b.defined = object.defined;
    b.opacity = object.opacity;
    for (int i = 0; i < 3; ++i) b.style[i] = object.style[i];
    b.flags = object.flags;
    b.drawFlags = object.drawFlags;
    b.color = object.color;
    b.bounds = object.bounds;
    b.samples = array.samples;
    b.sampleCount = array.sampleCount;
    b.discrete = array.discrete;
    b.endHandles = array.endHandles;
    return b;
  }
  void Wear(GObj& object, PointArrayObject& array) const {
    object.traced = traced;
    object.visibility = visibility;
    object.defined = defined;
    object.opacity = opacity;
    for (int i = 0; i < 3; ++i) object.style[i] = style[i];
    object.flags = flags;
    object.drawFlags = drawFlags;
    object.color = color;
    object.bounds = bounds;
    array.samples = samples;
    array.sampleCount = sampleCount;
    array.discrete = discrete;
    array.endHandles = endHandles;
  }
};

// Copies the slot out with memcpy, since slots lie in a raw byte buffer at the holder's stride.
// Changes to the result do not reach the buffer.
PointArraySample Slot(const uint8_t* bytes) {
  PointArraySample slot;
  std::memcpy(&slot, bytes, sizeof slot);
  return slot;
}

}  // namespace

// Reads traced without a null test, so it must be an object; one that is no point array just
// leaves the slot undefined.
void PointArraySample_Take(const GObj* traced, PointArraySample& slot) {
  const PointArrayObject* array = PointArrayOf(traced);
  // Widened to size_t before multiplying: a stride of 40 and 100 samples give 4000 bytes.
  const size_t bytes = array && array->samples && array->sampleCount > 0
                           ? size_t{array->stride} * static_cast<size_t>(array->sampleCount)
                           : 0;
  slot.bounds = traced->bounds;
  slot.defined = traced->defined && bytes > 0 ? 1 : 0;
  // An undefined take keeps the old buffer and its size, so a later defined take of that size can
  // reuse it.
  if (!slot.defined) return;
  if (slot.bytes != bytes) {
    CoreFree(slot.samples);
    slot.samples = static_cast<uint8_t*>(CoreAlloc(bytes, kAllocNoReserves));
    // A failed allocation records size 0, so the next take, whose size is above 0, tries to
    // allocate again.
    slot.bytes = slot.samples ? static_cast<uint32_t>(bytes) : 0;
  }
  if (!slot.samples) {
    slot.defined = 0;
    return;
  }
  std::memcpy(slot.samples, array->samples, bytes);
}

void PointArraySample_Clear(uint8_t* first, uint16_t stride, size_t count) {
  if (!first) return;
  for (size_t i = 0; i < count; ++i) {
    uint8_t* bytes = first + i * stride;
    // Freed before the memset, which wipes the only pointer to the copy.
    CoreFree(Slot(bytes).samples);
    std::memset(bytes, 0, stride);
  }
}

namespace {

// Lends one slot after another; `closing` is lent again after the walk (the
// first slot of a closed family).
bool LendSlots(const GObj* holder, GObj* lent, const SampleWalk& slots, int32_t discrete, bool closeAgain,
               const std::function<bool(GObj* lent)>& use) {
  // Having nothing to lend counts as a finished walk, hence true. The stride test also protects
  // the division that yields the sample count.
  PointArrayObject* array = PointArrayOf(lent);
  if (!array || array->stride == 0) return true;
  const Borrowed kept = Borrowed::Of(*lent, *array);
  Borrowed look = kept;
  look.traced = holder->traced;
  look.visibility = holder->visibility;
  look.opacity = holder->opacity;
  for (int i = 0; i < 3; ++i) look.style[i] = holder->style[i];
  look.flags = holder->flags;
  look.drawFlags = holder->drawFlags;
  look.color = holder->color;
  look.discrete = discrete;
  look.endHandles = 0;
  look.defined = 1;
  auto lend = [&](const uint8_t* bytes) {
    const PointArraySample slot = Slot(bytes);
    // An undefined slot is skipped and answers true, so the walk goes on to the next one.
    if (!slot.defined || !slot.samples) return true;
    look.samples = slot.samples;
    // The count follows from the copy's size: 4000 bytes at stride 40 are 100 samples.
    look.sampleCount = static_cast<int32_t>(slot.bytes / array->stride);
    look.bounds = slot.bounds;
    look.Wear(*lent, *array);
    const bool more = use(lent);
    // Restored after each slot and before the answer is passed on, so a stop leaves the template
    // in its own state too.
    kept.Wear(*lent, *array);
    return more;
  };
  const uint8_t* first = nullptr;
  const bool all = slots.Visit([&](const uint8_t* bytes, size_t) {
    if (!first) first = bytes;
    return lend(bytes);
  });
  // A stopped walk does not lend the first slot again.
  if (!all) return false;
  return closeAgain && first ? lend(first) : true;
}

}  // namespace

bool PointArraySample_Lend(const GObj* family, const std::function<bool(GObj* lent)>& use) {
  const PointArrayObject* holder = PointArrayOf(family);
  if (!holder || holder->shape != kShapePointArrays || !holder->samples) return true;
  // A closed family of five defined slots runs use six times, with slot 0 at both ends.
  return LendSlots(family, const_cast<GObj*>(holder->work.templateObject), SampleWalk(PointArray_Samples(*holder)),
                   holder->discrete, holder->endType == kPathEndClosed, use);
}

bool PointArraySample_LendSlots(const GObj* holder, GObj* templateArray, const SampleWalk& slots, int32_t discrete,
                                const std::function<bool(GObj* lent)>& use) {
  return LendSlots(holder, templateArray, slots, discrete, false, use);
}

}  // namespace vgp
