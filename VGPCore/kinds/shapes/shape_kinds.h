#pragma once
// The shape records of loci and iterated images: how samples of a template look and are stored.
//
// Loci and iterated images hold many copies of another object (the template)
// as packed samples in one array. How a sample looks and how many samples a
// locus takes by default depends on the drawable class of the template's kind:
// its ShapeKind record. This file holds the records' data, the default sample
// count, the allocation of sample arrays and the walk over an array. The
// drawing slots belong to the platform layer; the packers and tests of the
// records 0 to 4 are in shape_samples.h.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "VGPCore/construction/tables/construction_ids.h"

namespace vgp {

inline constexpr int32_t kShapeKindCount = 9;
// A kind whose ClassDescriptor names this shape cannot be sampled.
inline constexpr int32_t kNoShapeKind = 10;

enum ShapeKindIndex : int32_t {
  kShapePoints = 0,
  kShapeStraight = 1,
  kShapeCircles = 2,
  kShapePolygons = 3,
  kShapeArcs = 4,
  kShapePointArrays = 5,
  kShapePictures = 6,
  kShapePictureMeshes = 7,
  kShapeTexts = 8,
};

// Files before this version trace only shape records 0 to 4: loci and iterated
// images of point arrays, pictures and texts cannot be written to them.
inline constexpr int32_t kTracedShapesFileVersion = 5;
inline bool ShapeTraceableInFileVersion(int32_t shape, int32_t fileVersion) {
  return shape < kShapePointArrays || shape > kShapeTexts || fileVersion >= kTracedShapesFileVersion;
}

// A sample of a traced picture (kinds/pictures/picture_shape.h).
inline constexpr uint16_t kPictureSampleBytes = 64;

enum class ShapeTraceRule : int32_t {
  kAlways,      // any template of the record may be sampled
  kKindAbove4,  // only templates of kinds above 4 (so a text, kind 0, is refused)
};

// The data slots of a ShapeKind record. The sample's alignment and size are
// given for the records whose sample this part of the core packs (0 to 4);
// the point record's size depends on the variant, the polygon record's on
// the vertex count.
struct ShapeKindData {
  uint16_t alignment;
  uint16_t sampleBytes;   // 0: see ShapeKind_DescribeSample
  uint16_t weight;        // count weight for the default number of samples
  GenusRow reducedGenus;  // templates that descend from it get a quarter
  ShapeTraceRule traceRule;
  bool sharedAllocation;  // ShapeKind_Alloc and ShapeKind_Free
  bool hasRectTest;       // SamplesIntersectRect is not null
};

// The record of a shape index; null outside 0..8.
const ShapeKindData* ShapeKindAt(int32_t shape);

struct SampleDescription {
  uint16_t alignment = 0;
  uint16_t size = 0;
};

// Variant 1 is the sample of an iterated image, 0 that of a locus; only points
// tell them apart (24 and 32 bytes). A polygon sample holds 4 + 4 per vertex.
// Records whose sample is described with its own kind answer {0, 0}.
SampleDescription ShapeKind_DescribeSample(int32_t shape, int32_t variant, int32_t vertexCount);

// May a template of the kind be sampled at all; a refusal fails the locus or
// iteration construction with error 13.
bool ShapeKind_CanBeTraced(int32_t shape, int32_t templateKind);

// The default sample count of a locus whose template has this shape and
// genus, from the default locus count L and plot count P of the settings.
int32_t ShapeSizeForGenus(int32_t shape, GenusRow genus, int32_t locusSamples, int32_t plotSamples);

// size x count bytes from the core allocator without giving up a reserve;
// null when memory is short or the product overflows.
void* ShapeKind_Alloc(size_t size, size_t count);
void ShapeKind_Free(void* samples);

// A sample array as the visitor walks it.
struct SampleArray {
  const uint8_t* data = nullptr;
  size_t stride = 0;  // the described size, 4 more when a colour word follows each sample
  size_t count = 0;
};

// Calls step(sample, index) for the samples in order and stops at the first
// step that answers false; answers true when every sample was visited (also
// when there are none).
template <class Step>
bool VisitSamples(const SampleArray& array, Step&& step) {
  for (size_t i = 0; i < array.count; ++i) {
    if (!step(array.data + i * array.stride, i)) return false;
  }
  return true;
}

// True when the test answers true for some sample: the walk stops there.
template <class Test>
bool AnySample(const SampleArray& array, Test&& test) {
  return !VisitSamples(array, [&](const uint8_t* sample, size_t) { return !test(sample); });
}

// A holder's visitor: calls step(argument, sample, index) for its samples in
// order, stops at the first step that answers 0 and then answers 0; answers 1
// when every sample was visited (also when there are none). Holders that
// keep their samples in slots, or a colour word after each, walk them their
// own way; the tests only see one sample at a time.
using SampleStep = int (*)(void* argument, const uint8_t* sample, size_t index);
using SampleVisitor = int (*)(void* userData, SampleStep step, void* argument);

// The samples a test walks: a plain array, or a holder's visitor.
class SampleWalk {
 public:
  SampleWalk(const SampleArray& array) : array_(array) {}
  SampleWalk(SampleVisitor visitor, void* userData) : visitor_(visitor), userData_(userData) {}

  // Calls step(sample, index) until it answers false; true when every sample
  // was visited.
  template <class Step>
  bool Visit(Step&& step) const {
    if (!visitor_) return VisitSamples(array_, step);
    using Closure = std::remove_reference_t<Step>;
    const SampleStep thunk = [](void* argument, const uint8_t* sample, size_t index) -> int {
      return (*static_cast<Closure*>(argument))(sample, index) ? 1 : 0;
    };
    return visitor_(userData_, thunk, const_cast<void*>(static_cast<const void*>(&step))) != 0;
  }

 private:
  SampleArray array_;
  SampleVisitor visitor_ = nullptr;
  void* userData_ = nullptr;
};

template <class Test>
bool AnySample(const SampleWalk& walk, Test&& test) {
  return !walk.Visit([&](const uint8_t* sample, size_t) { return !test(sample); });
}

}  // namespace vgp
