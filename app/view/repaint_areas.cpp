// Joining the pieces of a repaint that cost more apart than together.

#include "app/view/repaint_areas.h"

#include <cstddef>
#include <cstdint>

namespace vgp {

namespace {

// What a paint of the area draws over: the objects met by it and by the
// reach of their strokes around it.
int64_t Ground(const Rect16& r, int32_t reach) {
  if (RectIsEmpty(r)) return 0;
  return (int64_t{r.right} - r.left + 1 + 2 * reach) * (int64_t{r.bottom} - r.top + 1 + 2 * reach);
}

}  // namespace

void JoinRepaintAreas(std::vector<Rect16>& areas, int32_t reach) {
  std::erase_if(areas, [](const Rect16& r) { return RectIsEmpty(r); });
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        Rect16 both = areas[i];
        RectUnion(both, areas[j]);
        if (Ground(both, reach) > Ground(areas[i], reach) + Ground(areas[j], reach)) continue;
        areas[i] = both;
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
        break;
      }
    }
  }
}

}  // namespace vgp
