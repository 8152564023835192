// Cutting the ground a drag's layers do not cover yet into slices.

#include "app/view/layer_slices.h"

#include <algorithm>
#include <limits>

namespace vgp {

namespace {

int64_t DistanceSquared(const QRect& rect, QPoint point) {
  // From the point to the nearest pixel of the rectangle: a slice the point
  // lies in comes first.
  const int64_t dx = point.x() < rect.left() ? rect.left() - point.x() : std::max(0, point.x() - rect.right());
  const int64_t dy = point.y() < rect.top() ? rect.top() - point.y() : std::max(0, point.y() - rect.bottom());
  return dx * dx + dy * dy;
}

}  // namespace

QRect NextLayerSlice(const QRegion& uncovered, QPoint toward, int64_t most, int32_t smallest,
                     const SliceObjectCount& count) {
  QRect slice;
  int64_t nearest = std::numeric_limits<int64_t>::max();
  for (const QRect& rect : uncovered) {
    const int64_t distance = DistanceSquared(rect, toward);
    if (distance < nearest) {
      nearest = distance;
      slice = rect;
    }
  }
  while (!slice.isEmpty()) {
    const bool wide = slice.width() >= slice.height();
    if ((wide ? slice.width() : slice.height()) <= smallest) break;
    const int64_t objects = count(slice);
    if (objects >= 0 && objects <= most) break;
    QRect first = slice;
    QRect second = slice;
    if (wide) {
      first.setRight(slice.left() + slice.width() / 2 - 1);
      second.setLeft(first.right() + 1);
    } else {
      first.setBottom(slice.top() + slice.height() / 2 - 1);
      second.setTop(first.bottom() + 1);
    }
    slice = DistanceSquared(second, toward) < DistanceSquared(first, toward) ? second : first;
  }
  return slice;
}

}  // namespace vgp
