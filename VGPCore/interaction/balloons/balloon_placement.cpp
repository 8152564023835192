// Where a balloon goes: every callout type at every anchor is scored by what
// the frame would cover (outside the view, floating windows, other balloons,
// the described object, other objects) and how far it lies from the centre.

#include <climits>
#include <cmath>

#include "VGPCore/interaction/balloons/info_balloons.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

constexpr int kViewMargin = 10;

int64_t Area(const Rect16& r) {
  if (RectIsEmpty(r)) return 0;
  return static_cast<int64_t>(r.right - r.left) * static_cast<int64_t>(r.bottom - r.top);
}

int64_t Overlap(const Rect16& a, const Rect16& b) {
  Rect16 both = b;
  return RectIntersect(a, both) ? Area(both) : 0;
}

// A share in percent, weighted ten times above 10 %.
int64_t CoverageTerm(double percent) {
  return static_cast<int64_t>(std::floor(percent * (percent > 10 ? 10 : 2) * 10));
}

int64_t IntegerRoot(int64_t v) { return v <= 0 ? 0 : static_cast<int64_t>(std::sqrt(static_cast<double>(v))); }

}  // namespace

int64_t ScoreBalloonFrame(const Rect16& frame, const Sketch* sketch, const GObj* object, int64_t best) {
  Rect16 view = sketch->visibleRect;
  Rect16_InsetSaturating(view, kViewMargin, kViewMargin);
  if (!RectsOverlap(frame, view)) return INT64_MAX;
  const int64_t area = Area(frame);
  if (area <= 0) return INT64_MAX;
  int64_t score = CoverageTerm(100.0 * static_cast<double>(area - Overlap(view, frame)) / static_cast<double>(area));
  if (score >= best) return score;
  const std::vector<Rect16> windows = Host().CoveringWindowRects();
  for (size_t i = 0; i < windows.size() && i < kCoveringWindowLimit; ++i) {
    score += CoverageTerm(100.0 * static_cast<double>(Overlap(windows[i], frame)) / static_cast<double>(area));
    if (score >= best) return score;
  }
  for (const InfoBalloon* b = SketchBalloons(sketch); b; b = b->next) {
    const int64_t other = Area(b->frame);
    const double r = other > 0 ? static_cast<double>(Overlap(b->frame, frame)) / static_cast<double>(other) : 0;
    score += r < 0.1 ? 4 : 7 + static_cast<int64_t>(std::floor(93 * r));
    if (score >= best) return score;
  }
  // Bounds without area (a point's may be one pixel) count as covered whole
  // once the frame touches them.
  if (object && RectsOverlap(object->bounds, frame)) {
    const int64_t bounds = Area(object->bounds);
    const double r = bounds > 0 ? static_cast<double>(Overlap(object->bounds, frame)) / static_cast<double>(bounds) : 1;
    score += r > 0.1 ? 200 : 50;
    if (score >= best) return score;
  }
  for (const GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (!IsDefinedAndShown(o) || !RectsOverlap(o->bounds, frame)) continue;
    const int64_t covered = Overlap(o->bounds, frame);
    const int64_t bounds = Area(o->bounds);
    const double r = bounds > 0 ? static_cast<double>(covered) / static_cast<double>(bounds) : 1;
    score += r > 0.25 ? 50 : 10;
    if (score >= best) return score;
  }
  const Rect16& v = sketch->visibleRect;
  const int64_t cx = (frame.left + frame.right) / 2 - (v.left + v.right) / 2;
  const int64_t cy = (frame.top + frame.bottom) / 2 - (v.top + v.bottom) / 2;
  const int64_t d = IntegerRoot(cx * cx + cy * cy);
  const int64_t w = v.right - v.left;
  const int64_t h = v.bottom - v.top;
  const int64_t half = IntegerRoot(w * w + h * h) / 2;
  if (half > 0 && d < half) {
    score += static_cast<int64_t>(std::floor((1.0 - static_cast<double>(d) / static_cast<double>(half)) * 10));
  }
  return score;
}

}  // namespace vgp
