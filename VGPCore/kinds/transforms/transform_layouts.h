#pragma once
// Where the parameters of each way of transforming come from: the 27 layouts
// (indexed by the construction row's naming class), each naming its point
// transform, the parameter sources as flags, its parent count and the size of
// its stored parameter block. The walk over the flags turns parents and the
// block into TransformParams.

#include <cstdint>
#include <span>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/kinds/transforms/transform_params.h"

namespace vgp {

// Parameter sources, in the order in which they take the parents that follow
// the source object.
enum TransformFlag : uint32_t {
  kTransformFromSourceParent = 0x8000,  // a quarter turn about the source's own first parent
  kTransformCentrePoint = 0x1,
  kTransformMirrorLine = 0x2,
  kTransformAngleValue = 0x4,
  kTransformAngleMark = 0x20000,
  kTransformAngleThreePoints = 0x8,
  kTransformRatioValue = 0x10,
  kTransformRatioThreePoints = 0x20,
  kTransformRatioSegments = 0x40,
  kTransformDxValue = 0x80,
  kTransformDyValue = 0x100,
  kTransformVectorPoints = 0x200,
  kTransformBlockAngle = 0x400,
  kTransformBlockRatio = 0x800,
  kTransformBlockFirstDistance = 0x1000,
  kTransformBlockSecondDistance = 0x2000,
  kTransformPolar = 0x4000,
};

struct TransformLayout {
  uint32_t type;  // the point transform
  uint32_t flags;
  uint16_t parentCount;  // the source included
  uint16_t blockWords;   // words of the parameter block
  uint16_t legacyWords;  // words of the block in the legacy document form
  uint16_t reserved;
};

inline constexpr int32_t kTransformLayoutCount = 27;
// The layout that marks a tied unit point as a quarter turn of the first one.
inline constexpr int32_t kTiedUnitPointLayout = 25;
inline constexpr int32_t kColorByValueLayout = 26;

// The layout of a naming class; null outside 0..26.
const TransformLayout* TransformLayoutAt(int32_t layout);

// The parameter block in memory. Each part is present when the layout's flags
// ask for it, in this order; the angle takes 8 words, the ratio 2, each
// distance 6 (the padding of each part is zero).
struct TransformAngle {
  double sin = 0;
  double cos = 1;
  double angle = 0;  // in the sketch's angle unit when it was stored
  int32_t unit = 0;
};
struct TransformDistance {
  double pixels = 0;
  double value = 0;  // in the stored unit
  int32_t unit = 0;
};
struct TransformBlock {
  TransformAngle angle;
  double ratio = 1;
  TransformDistance first;
  TransformDistance second;
};

inline constexpr int32_t kTransformAngleWords = 8;
inline constexpr int32_t kTransformRatioWords = 2;
inline constexpr int32_t kTransformDistanceWords = 6;

// The words the flags ask for.
int32_t TransformBlock_WordCount(uint32_t flags);
// Between the block and its words; the span must hold the word count. Answers
// false when it is too short.
bool TransformBlock_Pack(uint32_t flags, const TransformBlock& block, std::span<uint32_t> words);
bool TransformBlock_Unpack(uint32_t flags, std::span<const uint32_t> words, TransformBlock& block);

// Compares what the layout stores: the angle's sine and cosine, the ratio and
// the distances' pixels.
bool TransformParams_Equal(uint32_t flags, const TransformBlock& a, const TransformBlock& b);

// A parent after the source, as the parameter sources read it.
struct TransformInput {
  PointD point;  // a point's position
  PointD first;  // a straight object's two points
  PointD second;
  double value = 0;     // a value
  bool defined = true;  // the value is defined
  double sweep = 0;     // an angle mark's signed sweep, radians, screen orientation
};

// The sketch settings that turn values into pixels and radians.
struct TransformUnits {
  int32_t angleUnit = 0;
  int32_t distanceUnit = 0;
  double pixelsPerUnit[3] = {1, 1, 1};
};

// What the walk knows of the source object.
struct TransformSource {
  bool isPoint = false;
  bool isUnitPointRow60 = false;  // a first unit point along x turns the other way
  PointD firstParent;             // its own first parent's position
};

// Works through the layout's flags in order, each taking its parents in turn,
// then the block values and the polar combination. A failed source makes the
// answer false but the walk goes on, so every parameter that can be had is set.
bool TransformParams_ComputeFrom(const TransformLayout& layout, const TransformSource& source,
                                 std::span<const TransformInput> parents, const TransformBlock& block,
                                 const TransformUnits& units, TransformParams& params);

}  // namespace vgp
