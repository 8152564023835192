#pragma once
// The union of a changing set of rectangles, kept exact as rectangles come
// and go: each edge coordinate is counted, so that a rectangle leaving the
// union's edge moves that edge to the next one in use without a walk over
// the others.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/base/rect16.h"

namespace vgp {

class RectUnionCounts {
 public:
  RectUnionCounts();
  // An empty rectangle (or the empty marker) is neither added nor removed.
  void Add(const Rect16& r);
  // The rectangle must have been added and not removed since.
  void Remove(const Rect16& r);
  // The empty marker while nothing is held.
  Rect16 Union() const;
  size_t Count() const { return count_; }

 private:
  static constexpr int32_t kValues = 65536;
  static size_t At(int16_t v) { return static_cast<size_t>(static_cast<int32_t>(v) + 32768); }

  // How many held rectangles have each coordinate on each edge.
  std::vector<uint32_t> left_, top_, right_, bottom_;
  int32_t minLeft_ = kValues, minTop_ = kValues, maxRight_ = -1, maxBottom_ = -1;
  size_t count_ = 0;
};

}  // namespace vgp
