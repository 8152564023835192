// Stored path parameters, path class traits and the default operations shared by path classes.

#include "VGPCore/kinds/paths/path_parameters.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vgp {

namespace {

// Packs path parameters into word blocks, holds the fixed traits of the path classes and measures
// the distance between two parameters. The block makers build on the setters, and a block carries
// no tag, so the reader must know which layout was written.
constexpr double kTwoPi = 6.283185307179586;

// Ray, line and axis ranges depend on the object and a rectangle; the values
// here are their ranges without one.
constexpr PathClassTraits kTraits[] = {
    /* segment  */ {2, kPathEndSegment, {0, 1}, true},
    /* ray      */ {2, kPathEndRay, {0, 2}, false},
    /* line     */ {2, kPathEndLine, {-1, 2}, false},
    /* axis     */ {2, kPathEndLine, {-1, 2}, false},
    /* polygon  */ {4, kPathEndClosed, {0, 1}, true},
    /* circle   */ {4, kPathEndClosed, {0, kTwoPi}, true},
    /* sampled  */ {2, -1, {0, 0}, false},
    /* arc      */ {2, -1, {0, 1}, true},
};

}  // namespace

double ParameterBlock_Double(const ParameterBlock& block, int index) {
  double value;
  // The index counts doubles, so 0 covers words 0 and 1, and 1 covers words 2 and 3. Copying bytes
  // avoids reading the 4-byte words through a double pointer.
  std::memcpy(&value, &block.words[2 * index], sizeof value);
  return value;
}

void ParameterBlock_SetDouble(ParameterBlock& block, int index, double value) {
  std::memcpy(&block.words[2 * index], &value, sizeof value);
}

uint16_t ParameterBlock_EdgeIndex(const ParameterBlock& block) {
  uint16_t edge;
  std::memcpy(&edge, &block.words[2], sizeof edge);
  return edge;
}

void ParameterBlock_SetEdgeIndex(ParameterBlock& block, uint16_t edge) {
  // The edge fills only two of these eight bytes; clearing them first removes what an earlier
  // second double left there.
  block.words[2] = 0;
  block.words[3] = 0;
  std::memcpy(&block.words[2], &edge, sizeof edge);
}

ParameterBlock MakeSingleParameterBlock(double t) {
  ParameterBlock block;
  ParameterBlock_SetDouble(block, 0, t);
  return block;
}

ParameterBlock MakeCircleParameterBlock(double cosine, double sine) {
  ParameterBlock block;
  ParameterBlock_SetDouble(block, 0, cosine);
  ParameterBlock_SetDouble(block, 1, sine);
  return block;
}

ParameterBlock MakePolygonParameterBlock(double fraction, uint16_t edge) {
  ParameterBlock block;
  ParameterBlock_SetDouble(block, 0, fraction);
  ParameterBlock_SetEdgeIndex(block, edge);
  return block;
}

const PathClassTraits* PathClassTraitsOf(PathClass pathClass) {
  const auto index = static_cast<int32_t>(pathClass);
  // Both bounds are tested, so kNone and unknown values give null instead of an index outside the
  // table.
  if (index < 0 || index >= static_cast<int32_t>(std::size(kTraits))) return nullptr;
  return &kTraits[index];
}

PathDistance PathDefault_IntervalBetween(int32_t endType, double t1, double t2, double unitLength) {
  PathDistance result;
  // Equal parameters give false here and a length of 0.
  result.ascending = t1 < t2;
  result.domain = {std::min(t1, t2), std::max(t1, t2)};
  result.length = (result.domain.high - result.domain.low) * unitLength;
  switch (endType) {
    case kPathEndClosed:
    case kPathEndSegment:
      // The length is already taken from the two parameters, so widening the domain does not
      // change it.
      result.domain = kUnitDomain;
      break;
    case kPathEndRay:
      result.domain.low = 0;
      break;
    default:
      break;
  }
  if (endType == kPathEndClosed) {
    const double total = (result.domain.high - result.domain.low) * unitLength;
    // With t1 0.1, t2 0.9 and unitLength 10, the direct length is 8 of a total 10, so the way
    // round, 2, wins and ascending turns false.
    if (result.length > total - result.length) {
      result.length = total - result.length;
      result.ascending = !result.ascending;
    }
  }
  return result;
}

bool CandidateInside(const Rect16& rect, PointD candidate) {
  return Rect16_ContainsPoint(rect, {RoundToSketch(candidate.x), RoundToSketch(candidate.y)});
}

}  // namespace vgp
