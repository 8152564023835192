// The givens of a tool sketch as the stream carries them.

#include "VGPCore/document/file/tool_givens.h"

#include <utility>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/sketch_stream_tags.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

// Reads the record that lists a tool sketch's givens and builds two arrays from it: every object
// read, and the free objects paired with their genus. ReadToolGivens checks the record against the
// objects already held in the stream state, resolves the listed numbers and puts assumed givens
// first with SortToolGivens. The sketch's old arrays are replaced only after all of that has
// succeeded, so a failure leaves the tool definition as it was. The order depends on the test
// registered here, which must be set before reading if assumed givens are to move forward.
AssumedGivenTest g_assumedTest = nullptr;

template <class T>
T* AllocArray(size_t count) {
  // A count of 0 still asks for room for one element, so the request never has size zero.
  return static_cast<T*>(CoreAlloc(sizeof(T) * (count ? count : 1), kAllocNoReserves | kAllocZero));
}

}  // namespace

void SetAssumedGivenTest(AssumedGivenTest test) { g_assumedTest = test; }

bool IsAssumedGiven(const GObj* object) { return g_assumedTest && object && g_assumedTest(object); }

void SortToolGivens(GenusPair* givens, int32_t count) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int32_t i = 0; i + 1 < count; ++i) {
      // Only a plain given directly before an assumed one is swapped, so members of one group
      // never pass each other: plain A, assumed B, plain C, assumed D ends as B, D, A, C.
      if (!IsAssumedGiven(givens[i].object) && IsAssumedGiven(givens[i + 1].object)) {
        std::swap(givens[i], givens[i + 1]);
        swapped = true;
      }
    }
  }
}

int32_t ReadToolGivens(SketchStreamState& state) {
  RecordView record;
  if (Stream_PeekTag(state.handle) != kTagToolGivens) return kResultDamaged;
  if (const int32_t result = Stream_ReadNextRecord(state.handle, record); result != kResultOk) return result;

  size_t readCount = 0;
  size_t freeCount = 0;
  for (const SketchObjectEntry& entry : state.objects) {
    if (!entry.object) continue;
    ++readCount;
    if (entry.object->constraint == 0) ++freeCount;
  }
  // The length test comes before the count is loaded, because the count itself takes the first
  // four bytes.
  if ((freeCount == 0 && !state.givensOptional) || record.length < 4) return kResultDamaged;
  const uint64_t count = LoadLe32(record.payload);
  // The count and the length are checked in 64 bits, so that a damaged count
  // cannot wrap past the record's end.
  if (count < freeCount || uint64_t{record.length} < 4 + 4 * count) return kResultDamaged;

  GObj** objects = readCount > 0 ? AllocArray<GObj*>(readCount) : nullptr;
  GenusPair* givens = freeCount > 0 ? AllocArray<GenusPair>(freeCount) : nullptr;
  if ((readCount > 0 && !objects) || (freeCount > 0 && !givens)) {
    CoreFree(objects);
    CoreFree(givens);
    return kResultOutOfMemory;
  }
  size_t at = 0;
  for (const SketchObjectEntry& entry : state.objects) {
    if (entry.object) objects[at++] = entry.object;
  }
  size_t filled = 0;
  bool overfilled = false;
  for (uint64_t i = 0; i < count; ++i) {
    GObj* object = SketchStream_ObjectOfNumber(state, LoadLe32(record.payload + 4 + 4 * i));
    // Numbers that resolve to no object are passed over, which is why count may exceed freeCount:
    // with 3 free objects, a list of 5 is accepted only if exactly 2 resolve to nothing.
    if (!object) continue;
    // Tested before the write because givens has room for freeCount entries only, and is null when
    // there are none.
    if (filled == freeCount) {
      overfilled = true;
      break;
    }
    givens[filled++].object = object;
  }
  if (overfilled || filled != freeCount) {
    CoreFree(objects);
    CoreFree(givens);
    return kResultDamaged;
  }
  SortToolGivens(givens, static_cast<int32_t>(freeCount));
  for (size_t i = 0; i < freeCount; ++i) givens[i].genus = givens[i].object->genus;

  ToolDefinitionData& tool = state.sketch->toolDefinition;
  CoreFree(tool.givens);
  CoreFree(tool.genusPairs);
  // The field givens takes all objects read, in stream order; the free ones in tool order go to
  // genusPairs.
  tool.givens = objects;
  tool.givenCount = static_cast<int32_t>(readCount);
  tool.genusPairs = givens;
  tool.pairCount = static_cast<int32_t>(freeCount);
  return kResultOk;
}

}  // namespace vgp
