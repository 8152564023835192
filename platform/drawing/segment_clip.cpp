// Liang-Barsky clipping of a segment to a rectangle.

#include "platform/drawing/segment_clip.h"

namespace vgp {

namespace {
// Narrows [t0, t1] by one edge; false when the segment lies wholly outside it.
bool ClipEdge(double p, double q, double& t0, double& t1) {
  // The segment runs parallel to this edge, so there is no crossing to divide for: q, the first
  // point's distance inside the edge, decides alone, and a line lying on the edge stays.
  if (p == 0) return q >= 0;
  const double r = q / p;
  if (p < 0) {
    if (r > t1) return false;
    if (r > t0) t0 = r;
  } else {
    if (r < t0) return false;
    if (r < t1) t1 = r;
  }
  return true;
}
}  // namespace

bool ClipSegmentToRect(const PortRect& clip, PointD& first, PointD& second) {
  const double dx = second.x - first.x;
  const double dy = second.y - first.y;
  if (dx == 0 && dy == 0) {
    return first.x >= clip.left && first.x <= clip.right && first.y >= clip.top && first.y <= clip.bottom;
  }
  double t0 = 0;
  double t1 = 1;
  // With a clip from 0 to 100 and x going from -50 to 150, the left edge gives -50 / -200 and
  // raises t0 to 0.25, the right edge gives 150 / 200 and lowers t1 to 0.75; the ends become 0 and
  // 100.
  if (!ClipEdge(-dx, first.x - clip.left, t0, t1)) return false;
  if (!ClipEdge(dx, clip.right - first.x, t0, t1)) return false;
  if (!ClipEdge(-dy, first.y - clip.top, t0, t1)) return false;
  if (!ClipEdge(dy, clip.bottom - first.y, t0, t1)) return false;
  const PointD origin = first;
  if (t1 < 1) second = {origin.x + t1 * dx, origin.y + t1 * dy};
  if (t0 > 0) first = {origin.x + t0 * dx, origin.y + t0 * dy};
  return true;
}

bool ClipSegmentToPort(PointD first, PointD second, const GraphicsPort& port, PointF& clippedFirst,
                       PointF& clippedSecond) {
  // On false the two outputs are left unwritten.
  if (!ClipSegmentToRect(port.clipRect, first, second)) return false;
  clippedFirst = {static_cast<float>(first.x), static_cast<float>(first.y)};
  clippedSecond = {static_cast<float>(second.x), static_cast<float>(second.y)};
  return true;
}

}  // namespace vgp
