// The animation that points out marked objects: its steps, areas and drawing, run as an overlay of the sketch.

#include "platform/drawing/objects/mark_feedback.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/points/point_object.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/shape_primitives.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Mark kinds by what they point out.
constexpr int32_t kMarkPoint = 0;
constexpr int32_t kMarkPath = 1;
constexpr int32_t kMarkDistance = 4;
constexpr int32_t kMarkAngleByPoints = 8;
constexpr int32_t kMarkAngleObject = 13;
constexpr int32_t kMarkLines = 17;
constexpr int32_t kMarkRatioPoints = 21;

// Used for both the rings and their area: at a peak of 5 the outermost ring lies 20 out, which is
// just how far ComputeMarkFeedbackBounds grows the object's box.
constexpr int32_t kRingSpacing = 4;
constexpr float kDashPenWidth = 4.0f;
constexpr double kAngleDash = 8;
// The limits are kept as squares so that InitAngleByPoints can compare squared distances and take
// one root at the end; the radius stays between 25 and 225.
constexpr int32_t kShortestRadiusSquared = 25 * 25;
constexpr int32_t kLongestRadiusSquared = 225 * 225;
constexpr double kCoordinateLimit = 30000;

bool IsShortKind(int32_t kind) { return kind == 12 || kind == 14 || kind == 22 || kind == 23; }

bool DrawsRings(int32_t kind) { return kind == kMarkPoint || kind == kMarkPath || IsShortKind(kind); }

// A kind that is not listed needs no objects: it passes the count checks, ends up with an object
// count of 0 and draws nothing.
size_t ObjectsOfKind(int32_t kind) {
  switch (kind) {
    case 0:
    case 1:
    case 12:
    case 13:
    case 14:
    case 22:
    case 23:
    case 24:
      return 1;
    case kMarkDistance:
    case kMarkLines:
      return 2;
    case kMarkAngleByPoints:
    case kMarkRatioPoints:
      return 3;
    default:
      return 0;
  }
}

// Rounds halves upwards (2.5 gives 3, -2.5 gives -2) and clamps before the cast, because a double
// outside the range of int16_t has no defined conversion. 40000 becomes 30000.
int16_t Held(double v) {
  return static_cast<int16_t>(std::clamp(std::floor(v + 0.5), -kCoordinateLimit, kCoordinateLimit));
}

SketchPoint Position(const GObj* object) {
  const PointObject* point = AsPoint(object);
  if (!point) return {};
  return {Held(point->x), Held(point->y)};
}

// The sums are made in 32 bits and then clamped, so a box near the edge of the range stops there
// instead of wrapping: 32760 grown by 20 gives 32767.
Rect16 Grown(const Rect16& r, int32_t by) {
  auto held = [](int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); };
  return {held(r.left - by), held(r.top - by), held(r.right + by), held(r.bottom + by)};
}

// Still in the sketch: a marked object may be deleted while the feedback runs.
bool InSketch(const Sketch* sketch, const GObj* object) {
  if (!sketch || !object) return false;
  // The object's address is compared but not followed, so a pointer to a deleted object can be
  // asked about. The list may end in null or in kNoLink.
  for (const GObj* o = sketch->firstObject; o && o != kNoLink; o = o->nextInOrder) {
    if (o == object) return true;
  }
  return false;
}

const GObj* AngleCentreObject(const MarkFeedback& item) {
  if (item.kind == kMarkAngleByPoints) return item.objects[1];
  // The vertex is not one of the item's own objects, so the check made on those does not cover it
  // and it is looked up in the sketch here.
  const GObj* vertex = AngleMark_MarkedObject(item.objects[0]);
  return InSketch(item.sketch, vertex) ? vertex : nullptr;
}

void InitAngleByPoints(MarkFeedback& item) {
  const SketchPoint c = Position(item.objects[1]);
  const SketchPoint first = Position(item.objects[0]);
  const SketchPoint third = Position(item.objects[2]);
  item.centre = {static_cast<double>(c.x), static_cast<double>(c.y)};
  auto squared = [&](SketchPoint p) {
    const int32_t dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy;
  };
  // The third point's distance sets the radius if it lies within the limits; otherwise the first
  // point's does, clamped to them. With the third point 10 away and the first 300 away, the radius
  // is 225.
  int32_t r2 = squared(third);
  if (r2 < kShortestRadiusSquared || r2 > kLongestRadiusSquared) {
    r2 = std::clamp(squared(first), kShortestRadiusSquared, kLongestRadiusSquared);
  }
  item.radius = std::trunc(std::sqrt(static_cast<double>(r2)));
  item.startAngle = std::atan2(third.y - c.y, third.x - c.x);
  item.endAngle = std::atan2(first.y - c.y, first.x - c.x);
  // A point that lies on the centre gives no direction, so the angle is marked invalid and
  // ComputeMarkFeedbackBounds leaves the area empty.
  item.angleValid = !(third.x == c.x && third.y == c.y) && !(first.x == c.x && first.y == c.y);
}

void InitAngleObject(MarkFeedback& item) {
  const AngleMarkObject* mark = AngleMarkOf(item.objects[0]);
  // Leaving here keeps angleValid false, so an object that is not an angle mark draws nothing.
  if (!mark) return;
  item.radius = std::trunc(AngleMark_OuterRadius(*mark));
  item.startAngle = mark->sweep.sweep >= 0 ? mark->sweep.startAngle : mark->sweep.endAngle;
  item.endAngle = item.startAngle + mark->sweep.sweep;
  item.angleValid = true;
}

ShapePen FeedbackPen(const GraphicsPort& port, float width) {
  return CreateDrawPen(ArgbFromColorRef(PortContrastColor(port), 1.0f), width, kPenSolid);
}

void DrawRings(const Rect16& around, int32_t count, bool ellipses, GraphicsPort& port) {
  const ShapePen pen = FeedbackPen(port, 1.0f);
  for (int32_t j = 1; j <= count; ++j) {
    const Rect16 r = Grown(around, kRingSpacing * j);
    if (ellipses) {
      DrawEllipseInRect(port, pen, r.left, r.top, r.right, r.bottom);
    } else {
      DrawRectF(port, pen, r.left, r.top, r.right, r.bottom);
    }
  }
}

}  // namespace

void MarkFeedback_Init(MarkFeedback& item, GObj* const* objects, size_t count, int32_t kind, Sketch* sketch) {
  // Resets the whole item, its overlay and step included, so a caller has to set those after this
  // call.
  item = MarkFeedback{};
  item.kind = kind;
  item.sketch = sketch;
  item.steps = IsShortKind(kind) ? 6 : 10;
  item.peak = IsShortKind(kind) ? 3 : 5;
  // A group marked in part (the first point of a vector) has nothing to
  // point out yet: its feedback draws nothing rather than a missing object.
  item.objectCount = count >= ObjectsOfKind(kind) ? ObjectsOfKind(kind) : 0;
  for (size_t i = 0; i < item.objectCount; ++i) item.objects[i] = objects[i];
  if (kind == kMarkAngleByPoints && item.objectCount == 3) InitAngleByPoints(item);
  if (kind == kMarkAngleObject && item.objectCount == 1) InitAngleObject(item);
}

int32_t MarkFeedbackCount(const MarkFeedback& item) {
  // Ten steps with a peak of 5 show 1, 2, 3, 4, 5, 5, 4, 3, 2, 1; six steps with a peak of 3 show
  // 1, 2, 3, 3, 2, 1.
  return item.step <= item.peak ? item.step : item.steps - item.step + 1;
}

void MarkFeedbackDashRange(const MarkFeedback& item, int32_t& first, int32_t& last) {
  // The far end advances by two dashes a step up to the peak, then the near end follows. With ten
  // steps, steps 1, 2 and 5 draw 1 to 1, 1 to 3 and 1 to 9; steps 6, 7 and 10 draw 1 to 10, 3 to
  // 10 and 9 to 10.
  if (item.step <= item.peak) {
    first = 1;
    last = 2 * item.step - 1;
  } else {
    first = 2 * item.step - 2 * item.peak - 1;
    last = item.steps;
  }
}

void ComputeMarkFeedbackBounds(MarkFeedback& item) {
  for (size_t i = 0; i < item.objectCount; ++i) {
    // The lookup has to come before the defined flag is read, since an object no longer in the
    // sketch may not be there to read.
    if (!InSketch(item.sketch, item.objects[i]) || !item.objects[i]->defined) {
      item.objectCount = 0;  // gone for good: the remaining steps draw nothing
      item.bounds = kEmptyRect16;
      return;
    }
  }
  if (item.objectCount == 0) {
    item.bounds = kEmptyRect16;
    return;
  }
  GObj* const* o = item.objects;
  switch (item.kind) {
    case kMarkPoint:
    case 12:
    case 14:
    case 22:
    case 23:
      item.firstRect = o[0]->bounds;
      item.bounds = Grown(item.firstRect, kRingSpacing * item.peak);
      return;
    case kMarkDistance: {
      const SketchPoint p = Position(o[0]), q = Position(o[1]);
      // The two segments are laid out so that a dash keeps the length (dx, dy), one nineteenth of
      // the way, while it moves from q to p. With q.x = 10 and p.x = 200, dx is 10, first runs
      // from 10 to 0 and second from 210 to 200; dash 1 then spans 28 to 18 and dash 10 spans 191
      // to 181, both between the points.
      const int32_t n = 2 * item.steps - 1;
      const int32_t dx = (p.x - q.x) / n, dy = (p.y - q.y) / n;
      item.first[0] = q;
      item.first[1] = {static_cast<int16_t>(q.x - dx), static_cast<int16_t>(q.y - dy)};
      item.second[0] = {static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy)};
      item.second[1] = p;
      Rect16 both = o[0]->bounds;
      RectUnion(both, o[1]->bounds);
      // Leaves room for the dash pen, which is 4 wide and so reaches 2 to either side of its line.
      item.bounds = Grown(both, 4);
      return;
    }
    case kMarkLines: {
      const StraightObject* a = StraightOf(o[0]);
      const StraightObject* b = StraightOf(o[1]);
      if (!a || !b) break;
      item.first[0] = a->screenStart;
      item.first[1] = a->screenEnd;
      item.second[0] = b->screenStart;
      item.second[1] = b->screenEnd;
      Rect16 both = o[0]->bounds;
      RectUnion(both, o[1]->bounds);
      item.bounds = Grown(both, 4);
      return;
    }
    case kMarkRatioPoints: {
      // Both segments end at the third object, so the dashes fan out from that point to places
      // between the second object and the first.
      item.first[0] = Position(o[1]);
      item.first[1] = Position(o[2]);
      item.second[0] = Position(o[0]);
      item.second[1] = Position(o[2]);
      Rect16 all = o[0]->bounds;
      RectUnion(all, o[1]->bounds);
      RectUnion(all, o[2]->bounds);
      item.bounds = Grown(all, 4);
      return;
    }
    case kMarkAngleByPoints:
    case kMarkAngleObject: {
      if (!item.angleValid) break;
      const GObj* centre = AngleCentreObject(item);
      if (!centre) {
        item.bounds = item.sketch ? item.sketch->contentRect : kEmptyRect16;
        return;
      }
      // The centre is read again at each step and so follows a point that moves, while the radius
      // and the angles stay as MarkFeedback_Init set them.
      const SketchPoint c = Position(centre);
      item.centre = {static_cast<double>(c.x), static_cast<double>(c.y)};
      item.bounds = Grown(centre->bounds, static_cast<int32_t>(item.radius) - 4);
      return;
    }
    default:
      // A path's feedback needs the view's visible part of the path, and a
      // box has no records here yet: their steps draw nothing.
      return;
  }
  // Reached by the cases that break out because an object is not of the expected type or the angle
  // is invalid; the area of an earlier step must not stay behind.
  item.bounds = kEmptyRect16;
}

void DrawMarkFeedback(const MarkFeedback& item, GraphicsPort& port) {
  if (RectIsEmpty(item.bounds) || item.objectCount == 0) return;
  if (DrawsRings(item.kind) && item.kind != kMarkPath) {
    DrawRings(item.firstRect, MarkFeedbackCount(item), item.kind == kMarkPoint, port);
    return;
  }
  int32_t first = 0, last = 0;
  MarkFeedbackDashRange(item, first, last);
  const ShapePen pen = FeedbackPen(port, kDashPenWidth);
  // A double, so that k / parts is not an integer division. The extra part keeps the dashes off
  // both ends: with ten steps, k / 11 runs from 1/11 to 10/11.
  const double parts = item.steps + 1;
  if (item.kind == kMarkDistance || item.kind == kMarkLines || item.kind == kMarkRatioPoints) {
    const SketchPoint a = item.first[0], b = item.first[1], c = item.second[0], d = item.second[1];
    for (int32_t k = first; k <= last; ++k) {
      const double f = k / parts;
      const PointD from{a.x + std::trunc(f * (c.x - a.x)), a.y + std::trunc(f * (c.y - a.y))};
      const PointD to{b.x + std::trunc(f * (d.x - b.x)), b.y + std::trunc(f * (d.y - b.y))};
      DrawClippedLine(port, from, to, pen);
    }
    return;
  }
  if ((item.kind == kMarkAngleByPoints || item.kind == kMarkAngleObject) && item.angleValid) {
    for (int32_t k = first; k <= last; ++k) {
      const double a = item.startAngle + k / parts * (item.endAngle - item.startAngle);
      const PointD u{std::cos(a), std::sin(a)};
      const PointD p{item.centre.x + item.radius * u.x, item.centre.y + item.radius * u.y};
      // Two dashes of 8 lie on the ray with a gap of 8 between them: at radius 100 they run from
      // 100 to 92 and from 84 to 76. The innermost end is 24 inside the radius, so even the
      // shortest radius of 25 set by InitAngleByPoints stays clear of the centre.
      for (const double along : {0.0, 2 * kAngleDash}) {
        const PointD from{std::trunc(p.x - along * u.x), std::trunc(p.y - along * u.y)};
        const PointD to{std::trunc(p.x - (along + kAngleDash) * u.x), std::trunc(p.y - (along + kAngleDash) * u.y)};
        DrawClippedLine(port, from, to, pen);
      }
    }
  }
}

namespace {

void DrawMarkFeedbackOverlay(const SketchOverlay& overlay, GraphicsPort& port) {
  DrawMarkFeedback(*static_cast<const MarkFeedback*>(overlay.data), port);
}

}  // namespace

namespace {

class MarkFeedbackRun;
// The feedbacks asked for, in the order their marks were set; the first is
// on screen and the others wait for it, so that several marks of one
// command show one after another.
std::deque<MarkFeedbackRun*> g_queue;

// A waiting feedback is due again when the one before it ends; until then
// it only looks now and then.
constexpr int32_t kWaitingLookMs = 1000;

// One animation in the queue. The queue holds bare pointers, so a run enters it in its constructor
// and has to leave before its memory goes. The overlay points back at item_, so a run must also
// stay at the same address while it is linked.
class MarkFeedbackRun final : public StepAnimation {
 public:
  MarkFeedbackRun(GObj* const* objects, size_t count, int32_t kind, Sketch* on) {
    sketch = on;
    MarkFeedback_Init(item_, objects, count, kind, on);
    // Step raises this before it draws, so starting from 0 makes the first drawn step 1.
    item_.step = 0;
    item_.overlay.draw = &DrawMarkFeedbackOverlay;
    item_.overlay.sketch = on;
    item_.overlay.data = &item_;
    g_queue.push_back(this);
  }
  // Covers a run that is destroyed without End. After End it changes nothing, because the run is
  // no longer in the queue.
  ~MarkFeedbackRun() override { Leave(); }

  int32_t Step() override {
    if (g_queue.front() != this) return kWaitingLookMs;
    if (!SketchOverlayLinked(item_.overlay)) LinkSketchOverlay(item_.overlay);
    // Tested before the step is raised, so the last step is drawn and stays for its full time; the
    // call after it returns -1.
    if (item_.step >= item_.steps) return -1;
    // Taken before the work, so the time spent drawing comes out of the 50 ms: 12 ms of work
    // leaves a wait of about 38.
    const int64_t deadline = DeadlineAfter(kMarkFeedbackStepMs);
    ++item_.step;
    CurrentSketchScope scope(sketch);
    ComputeMarkFeedbackBounds(item_);
    // Only the overlay changes: the screen shows the last step's area and
    // this one's again, the objects under them as they were drawn.
    Rect16 area = shown_;
    RectUnion(area, item_.bounds);
    // Kept for the next step, and for End, which has to clear what was drawn last.
    shown_ = item_.bounds;
    RepaintOverlayArea(sketch, area);
    return MillisecondsUntil(deadline);
  }

  void End(bool) override {
    if (SketchOverlayLinked(item_.overlay)) {
      // Unlinked before the repaint, so that the area is shown again without the feedback.
      UnlinkSketchOverlay(item_.overlay);
      RepaintOverlayArea(sketch, shown_);
    }
    Leave();
  }

 private:
  void Leave() {
    // Has to be read before the erase, which changes the front. A run that leaves from further
    // back does not wake the one on screen.
    const bool first = !g_queue.empty() && g_queue.front() == this;
    g_queue.erase(std::remove(g_queue.begin(), g_queue.end(), this), g_queue.end());
    // The next one begins at the next idle pass.
    if (first && !g_queue.empty()) IdleTask_Arm(g_queue.front(), 0, 0);
  }

  MarkFeedback item_;
  Rect16 shown_ = kEmptyRect16;
};

}  // namespace

void RunMarkFeedback(GObj* const* objects, size_t count, int32_t kind) {
  Sketch* sketch = CurrentSketch();
  // A group marked in part (the first point of a vector) has nothing to
  // point out yet, and keeps the next feedback waiting for nothing.
  if (!sketch || count < ObjectsOfKind(kind)) return;
  auto run = std::make_unique<MarkFeedbackRun>(objects, count, kind, sketch);
  // The constructor has already queued the run, so it is at the front just when nothing was there
  // before it. The pointer is compared here because the move on the next line empties it.
  const bool waits = g_queue.front() != run.get();
  StartStepAnimation(std::move(run), waits ? kWaitingLookMs : 0);
}

}  // namespace vgp
