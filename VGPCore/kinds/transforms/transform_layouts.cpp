// The transform layouts, packing their parameter blocks, and computing TransformParams from them.

#include "VGPCore/kinds/transforms/transform_layouts.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "VGPCore/base/number_utils.h"

namespace vgp {

namespace {

// Turns a transformed object's parents and stored parameter block into the TransformParams that
// the point transforms read. One table row per layout drives this: its flags say which sources are
// read, and TransformParams_ComputeFrom tests them in a fixed order. For example, row 16 (0x9)
// takes a centre and then three angle points, so with the source it has 5 parents. The same flags
// fix the block's shape: row 5 (0x5400) stores an angle of 8 words and a distance of 6, hence 14.
// Pack and Unpack must therefore agree with TransformBlock_WordCount on which parts are present
// and in what order.
constexpr TransformLayout kLayouts[kTransformLayoutCount] = {
    /*  0 */ {kTransformTranslate, 0x200, 3, 0, 0, 0},
    /*  1 */ {kTransformTranslate, 0x3000, 1, 12, 4, 0},
    /*  2 */ {kTransformTranslate, 0x1100, 2, 6, 2, 0},
    /*  3 */ {kTransformTranslate, 0x2080, 2, 6, 2, 0},
    /*  4 */ {kTransformTranslate, 0x180, 3, 0, 0, 0},
    /*  5 */ {kTransformTranslate, 0x5400, 1, 14, 6, 0},
    /*  6 */ {kTransformTranslate, 0x5008, 4, 6, 2, 0},
    /*  7 */ {kTransformTranslate, 0x5000, 3, 6, 2, 0},
    /*  8 */ {kTransformTranslate, 0x5004, 2, 6, 2, 0},
    /*  9 */ {kTransformTranslate, 0x25000, 2, 6, 2, 0},
    /* 10 */ {kTransformTranslate, 0x4480, 2, 8, 4, 0},
    /* 11 */ {kTransformTranslate, 0x4088, 5, 0, 0, 0},
    /* 12 */ {kTransformTranslate, 0x4080, 4, 0, 0, 0},
    /* 13 */ {kTransformTranslate, 0x4084, 3, 0, 0, 0},
    /* 14 */ {kTransformTranslate, 0x24080, 3, 0, 0, 0},
    /* 15 */ {kTransformRotate, 0x401, 2, 8, 4, 0},
    /* 16 */ {kTransformRotate, 0x9, 5, 0, 0, 0},
    /* 17 */ {kTransformRotate, 0x1, 4, 0, 0, 0},
    /* 18 */ {kTransformRotate, 0x5, 3, 0, 0, 0},
    /* 19 */ {kTransformRotate, 0x20001, 3, 0, 0, 0},
    /* 20 */ {kTransformDilate, 0x801, 2, 2, 2, 0},
    /* 21 */ {kTransformDilate, 0x41, 4, 0, 0, 0},
    /* 22 */ {kTransformDilate, 0x21, 5, 0, 0, 0},
    /* 23 */ {kTransformDilate, 0x11, 3, 0, 0, 0},
    /* 24 */ {kTransformReflect, 0x2, 2, 0, 0, 0},
    /* 25 */ {kTransformRotate, 0x8000, 0, 2, 2, 0},
    /* 26 */ {kTransformCopy, 0, 0, 0, 0, 0},
};

// Below this |B - A|^2 three points define no ratio.
constexpr double kRatioTolerance = 0.0004;

// Only a unit above kDistancePixels and within the three-entry table is scaled; any other unit
// returns the value as pixels. With 30 pixels to the unit, 2 becomes 60.
double DistanceToPixels(double value, const TransformUnits& units) {
  const int32_t unit = units.distanceUnit;
  if (unit <= kDistancePixels || unit >= static_cast<int32_t>(std::size(units.pixelsPerUnit))) return value;
  return value * units.pixelsPerUnit[unit];
}

// A defined value can still be infinite or NaN, which would spread into every coordinate computed
// from it, so both tests are needed.
bool UsableValue(const TransformInput& input) { return input.defined && std::isfinite(input.value); }

// The offset counts bytes, not words. memcpy is used because the word array is only guaranteed
// 4-byte alignment, while a double may need 8. There is no bounds check here; the callers compare
// the span's size first.
void PutWords(uint32_t* words, size_t offset, const void* value, size_t bytes) {
  std::memcpy(reinterpret_cast<uint8_t*>(words) + offset, value, bytes);
}
void GetWords(const uint32_t* words, size_t offset, void* value, size_t bytes) {
  std::memcpy(value, reinterpret_cast<const uint8_t*>(words) + offset, bytes);
}

// The fields fill 20 of the 24 bytes. Clearing first gives the last word a fixed value, so equal
// distances give equal words.
void PackDistance(uint32_t* at, const TransformDistance& d) {
  std::memset(at, 0, sizeof(uint32_t) * kTransformDistanceWords);
  PutWords(at, 0, &d.pixels, 8);
  PutWords(at, 8, &d.value, 8);
  PutWords(at, 16, &d.unit, 4);
}
void UnpackDistance(const uint32_t* at, TransformDistance& d) {
  GetWords(at, 0, &d.pixels, 8);
  GetWords(at, 8, &d.value, 8);
  GetWords(at, 16, &d.unit, 4);
}

}  // namespace

// The pointer leads into the static table, so it stays valid and the caller must not free it.
const TransformLayout* TransformLayoutAt(int32_t layout) {
  if (layout < 0 || layout >= kTransformLayoutCount) return nullptr;
  return &kLayouts[layout];
}

// Flags that name parents add nothing. For 0x5400 the sum is 8 for the angle plus 6 for the first
// distance, 14 words.
int32_t TransformBlock_WordCount(uint32_t flags) {
  int32_t words = 0;
  if (flags & kTransformBlockAngle) words += kTransformAngleWords;
  if (flags & kTransformBlockRatio) words += kTransformRatioWords;
  if (flags & kTransformBlockFirstDistance) words += kTransformDistanceWords;
  if (flags & kTransformBlockSecondDistance) words += kTransformDistanceWords;
  return words;
}

// The parts follow one another in this order, each only when the flags ask
// for it. Spelled out rather than walked from a table: every recompute of a
// transformed image reads its block this way.
bool TransformBlock_Pack(uint32_t flags, const TransformBlock& block, std::span<uint32_t> words) {
  // This one test covers all the raw writes below. A short span is left untouched, and words
  // beyond the count keep their contents.
  if (words.size() < static_cast<size_t>(TransformBlock_WordCount(flags))) return false;
  uint32_t* at = words.data();
  if (flags & kTransformBlockAngle) {
    // The four fields take 28 of the part's 32 bytes; the remaining word stays zero.
    std::memset(at, 0, sizeof(uint32_t) * kTransformAngleWords);
    PutWords(at, 0, &block.angle.sin, 8);
    PutWords(at, 8, &block.angle.cos, 8);
    PutWords(at, 16, &block.angle.angle, 8);
    PutWords(at, 24, &block.angle.unit, 4);
    at += kTransformAngleWords;
  }
  if (flags & kTransformBlockRatio) {
    PutWords(at, 0, &block.ratio, 8);
    at += kTransformRatioWords;
  }
  if (flags & kTransformBlockFirstDistance) {
    PackDistance(at, block.first);
    at += kTransformDistanceWords;
  }
  if (flags & kTransformBlockSecondDistance) PackDistance(at, block.second);
  return true;
}

// Parts the flags don't ask for keep what the block held before, so callers pass a fresh
// TransformBlock to get the defaults (cosine 1, ratio 1) there.
bool TransformBlock_Unpack(uint32_t flags, std::span<const uint32_t> words, TransformBlock& block) {
  if (words.size() < static_cast<size_t>(TransformBlock_WordCount(flags))) return false;
  const uint32_t* at = words.data();
  if (flags & kTransformBlockAngle) {
    GetWords(at, 0, &block.angle.sin, 8);
    GetWords(at, 8, &block.angle.cos, 8);
    GetWords(at, 16, &block.angle.angle, 8);
    GetWords(at, 24, &block.angle.unit, 4);
    at += kTransformAngleWords;
  }
  if (flags & kTransformBlockRatio) {
    GetWords(at, 0, &block.ratio, 8);
    at += kTransformRatioWords;
  }
  if (flags & kTransformBlockFirstDistance) {
    UnpackDistance(at, block.first);
    at += kTransformDistanceWords;
  }
  if (flags & kTransformBlockSecondDistance) UnpackDistance(at, block.second);
  return true;
}

// The comparison is exact, with no tolerance, and a NaN counts as different even from itself. The
// typed values and units are ignored: two distances entered in different units are equal when
// their pixels are.
bool TransformParams_Equal(uint32_t flags, const TransformBlock& a, const TransformBlock& b) {
  if ((flags & kTransformBlockAngle) && (a.angle.sin != b.angle.sin || a.angle.cos != b.angle.cos)) return false;
  if ((flags & kTransformBlockRatio) && a.ratio != b.ratio) return false;
  if ((flags & kTransformBlockFirstDistance) && a.first.pixels != b.first.pixels) return false;
  if ((flags & kTransformBlockSecondDistance) && a.second.pixels != b.second.pixels) return false;
  return true;
}

// The order of the tests below is part of the data format: each source takes the next parents from
// a shared position. Moving one test would hand its parents to another source.
bool TransformParams_ComputeFrom(const TransformLayout& layout, const TransformSource& source,
                                 std::span<const TransformInput> parents, const TransformBlock& block,
                                 const TransformUnits& units, TransformParams& params) {
  const uint32_t flags = layout.flags;
  const bool polar = (flags & kTransformPolar) != 0;
  // Resetting first means a failed source leaves a default, not a value from an earlier call.
  params = TransformParams{};
  // A polar layout's angle goes into its own pair, turned into a vector at the end.
  double polarCos = 1, polarSin = 0;
  auto setTurn = [&](double sine, double cosine) {
    if (polar) {
      polarSin = sine;
      polarCos = cosine;
    } else {
      params.sin = sine;
      params.cos = cosine;
    }
  };
  bool ok = true;
  size_t next = 0;
  // A missing parent fails its source; the walk still goes on.
  auto take = [&](size_t count) -> const TransformInput* {
    // When too few parents remain, the position jumps to the end, so every later source that needs
    // parents fails too, and none picks up a leftover meant for this one.
    if (next + count > parents.size()) {
      next = parents.size();
      ok = false;
      return nullptr;
    }
    const TransformInput* first = &parents[next];
    next += count;
    return first;
  };
  // Ratio 0 collapses everything onto the centre, which is accepted only when the source is a
  // point.
  auto ratioAllowed = [&](double ratio) { return ratio != 0 || source.isPoint; };

  // The sine and cosine are set to exact values, so RotateAbout takes one of its exact
  // quarter-turn branches.
  if (flags & kTransformFromSourceParent) {
    params.centreX = source.firstParent.x;
    params.centreY = source.firstParent.y;
    params.cos = 0;
    params.sin = source.isUnitPointRow60 ? -1 : 1;
  }
  if (flags & kTransformCentrePoint) {
    if (const TransformInput* p = take(1)) {
      params.centreX = p->point.x;
      params.centreY = p->point.y;
    }
  }
  if (flags & kTransformMirrorLine) {
    if (const TransformInput* p = take(1)) {
      params.mirrorFirst = p->first;
      params.mirrorSecond = p->second;
    }
  }
  if (flags & kTransformAngleValue) {
    if (const TransformInput* p = take(1)) {
      if (UsableValue(*p)) {
        const double w = AngleToRadians(units.angleUnit, p->value);
        // The sine is negated because entered angles count anticlockwise while screen y grows
        // downwards. An angle of 90 degrees gives sine -1, which carries (1, 0) about the origin
        // to (0, -1), upwards on the screen.
        setTurn(-std::sin(w), std::cos(w));
      } else {
        ok = false;
      }
    }
  }
  if (flags & kTransformAngleMark) {
    // The sweep is already in screen orientation, so its sine keeps its sign.
    if (const TransformInput* p = take(1)) setTurn(std::sin(p->sweep), std::cos(p->sweep));
  }
  if (flags & kTransformAngleThreePoints) {
    if (const TransformInput* p = take(3)) {
      PointD unit;
      // The unit vector's components serve directly as cosine and sine, with no angle worked out
      // in between.
      if (ProjectPointOnLine(p[2].point, p[1].point, p[0].point, nullptr, nullptr, &unit, nullptr)) {
        setTurn(unit.y, unit.x);
      } else {
        ok = false;
      }
    }
  }
  if (flags & kTransformRatioValue) {
    if (const TransformInput* p = take(1)) {
      if (UsableValue(*p) && ratioAllowed(p->value)) {
        params.ratio = p->value;
      } else {
        ok = false;
      }
    }
  }
  if (flags & kTransformRatioThreePoints) {
    if (const TransformInput* p = take(3)) {
      const PointD a = p[0].point, b = p[1].point, c = p[2].point;
      const double bx = b.x - a.x, by = b.y - a.y;
      const double lengthSquared = bx * bx + by * by;
      // This is the signed position of C's projection along AB, in units of AB. With A (0,0), B
      // (4,0) and C (2,5) it is 8 / 16 = 0.5; C at (-4,0) gives -1.
      const double ratio = lengthSquared != 0 ? (bx * (c.x - a.x) + by * (c.y - a.y)) / lengthSquared : 0;
      // The tolerance applies to the squared length, so A and B less than 0.02 apart fail.
      if (std::fabs(lengthSquared) < kRatioTolerance || !ratioAllowed(ratio)) {
        ok = false;
      } else {
        params.ratio = ratio;
      }
    }
  }
  if (flags & kTransformRatioSegments) {
    if (const TransformInput* p = take(2)) {
      const double x1 = p[0].second.x - p[0].first.x, y1 = p[0].second.y - p[0].first.y;
      const double x2 = p[1].second.x - p[1].first.x, y2 = p[1].second.y - p[1].first.y;
      const double l2 = x2 * x2 + y2 * y2;
      // The first segment's length over the second's, never negative: lengths 3 and 6 give 0.5.
      const double ratio = l2 != 0 ? std::sqrt((x1 * x1 + y1 * y1) / l2) : 0;
      if (l2 == 0 || !ratioAllowed(ratio)) {
        ok = false;
      } else {
        params.ratio = ratio;
      }
    }
  }
  if (flags & kTransformDxValue) {
    if (const TransformInput* p = take(1)) {
      if (UsableValue(*p)) {
        params.dx = DistanceToPixels(p->value, units);
      } else {
        ok = false;
      }
    }
  }
  if (flags & kTransformDyValue) {
    if (const TransformInput* p = take(1)) {
      if (UsableValue(*p)) {
        const double dy = DistanceToPixels(p->value, units);
        // An entered dy counts upwards and screen y downwards, hence the sign change. In a polar
        // layout the last step overwrites dy.
        params.dy = polar ? dy : -dy;
      } else {
        ok = false;
      }
    }
  }
  if (flags & kTransformVectorPoints) {
    if (const TransformInput* p = take(2)) {
      // These are already screen positions, so neither difference changes sign.
      params.dx = p[1].point.x - p[0].point.x;
      params.dy = p[1].point.y - p[0].point.y;
    }
  }
  // Block values come after the parents' and would replace theirs. The stored sine and cosine are
  // used as they are; the stored angle and unit are not read.
  if (flags & kTransformBlockAngle) setTurn(block.angle.sin, block.angle.cos);
  if (flags & kTransformBlockRatio) {
    // NaN compares unequal to 0 and so passes ratioAllowed; the finite test is what stops it.
    if (ratioAllowed(block.ratio) && std::isfinite(block.ratio)) {
      params.ratio = block.ratio;
    } else {
      ok = false;
    }
  }
  if (flags & kTransformBlockFirstDistance) params.dx = block.first.pixels;
  if (flags & kTransformBlockSecondDistance) params.dy = polar ? block.second.pixels : -block.second.pixels;
  if (polar) {
    // The distance arrives in dx and must be saved before dx is overwritten. A distance of 100 at
    // an entered angle of 30 degrees has cosine 0.866 and sine -0.5, giving about (86.6, -50).
    const double d = params.dx;
    params.dx = d * polarCos;
    params.dy = d * polarSin;
  }
  // On false, params is still filled in part, so callers must check the answer before relying on
  // it.
  return ok;
}

}  // namespace vgp
