// The union of a changing set of rectangles, by counts of their edge coordinates.

#include "VGPCore/base/rect_union_counts.h"

#include <algorithm>

namespace vgp {

namespace {

// The nearest coordinate from `from` on, in steps of `step`, that some
// rectangle still has; `from` itself when none is left that way.
int32_t NextInUse(const std::vector<uint32_t>& counts, int32_t from, int32_t step) {
  for (int32_t v = from; v >= 0 && v < static_cast<int32_t>(counts.size()); v += step) {
    if (counts[static_cast<size_t>(v)] != 0) return v;
  }
  return from;
}

}  // namespace

RectUnionCounts::RectUnionCounts() : left_(kValues), top_(kValues), right_(kValues), bottom_(kValues) {}

void RectUnionCounts::Add(const Rect16& r) {
  if (RectIsEmpty(r)) return;
  ++left_[At(r.left)];
  ++top_[At(r.top)];
  ++right_[At(r.right)];
  ++bottom_[At(r.bottom)];
  minLeft_ = std::min<int32_t>(minLeft_, static_cast<int32_t>(At(r.left)));
  minTop_ = std::min<int32_t>(minTop_, static_cast<int32_t>(At(r.top)));
  maxRight_ = std::max<int32_t>(maxRight_, static_cast<int32_t>(At(r.right)));
  maxBottom_ = std::max<int32_t>(maxBottom_, static_cast<int32_t>(At(r.bottom)));
  ++count_;
}

void RectUnionCounts::Remove(const Rect16& r) {
  if (RectIsEmpty(r) || count_ == 0) return;
  --left_[At(r.left)];
  --top_[At(r.top)];
  --right_[At(r.right)];
  --bottom_[At(r.bottom)];
  if (--count_ == 0) {
    minLeft_ = minTop_ = kValues;
    maxRight_ = maxBottom_ = -1;
    return;
  }
  // An edge moves inwards only when its last rectangle left it.
  minLeft_ = NextInUse(left_, minLeft_, 1);
  minTop_ = NextInUse(top_, minTop_, 1);
  maxRight_ = NextInUse(right_, maxRight_, -1);
  maxBottom_ = NextInUse(bottom_, maxBottom_, -1);
}

Rect16 RectUnionCounts::Union() const {
  if (count_ == 0) return kEmptyRect16;
  return Rect16{static_cast<int16_t>(minLeft_ - 32768), static_cast<int16_t>(minTop_ - 32768),
                static_cast<int16_t>(maxRight_ - 32768), static_cast<int16_t>(maxBottom_ - 32768)};
}

}  // namespace vgp
