// Dragging a picture's corner handle: free and uniform scaling, turning with
// a 15-degree snap, the blend toward the natural aspect ratio, one undo step.

#include "VGPCore/interaction/pictures/picture_tracker.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/idle_task.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/status_prompt.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/records/parent_values.h"

namespace vgp {

namespace {

// Resizes or turns a picture while one of its corner handles is dragged, with all state in the
// single g_tracker. Picture_CreateTracker notes the handle and hands out PictureTracker_Track,
// whose press phase collects the dependents, saves the geometry for undo and fixes the mode. Each
// drag phase goes through PictureTracker_Drag to DragTransformed or DragSized, depending on the
// picture's construction, and a step that changed something ends in AfterChange. Phases other than
// hover, press and drag end the tracking, as does a hover away from the handle.
constexpr int32_t kRetickInterval = 60000;
constexpr int32_t kRetickDelay = 40;
constexpr int32_t kHoverReach = 5;
constexpr double kNearestCorner = 144.0;  // 12 units, squared
constexpr int32_t kSmallestSide = 12;
constexpr int32_t kAspectSteps = 3;
constexpr int32_t kRotateMode = 1;
constexpr int32_t kUniformMode = 2;
constexpr uint32_t kBlendBit = 0x20;
constexpr uint32_t kSnapBit = 0x1;
constexpr double kSnapAngle = 3.14159265358979323846 / 12;

// The dependents array belongs to the tracker: it ends with a null entry and is released through
// CoreFree. The structure stamp tells for which state of the sketch the array was collected, and
// the saved geometry is the one at the press.
struct Tracker {
  IdleTask task;
  int32_t tracking = 0;
  int32_t handle = 0;
  int32_t mode = 0;
  int32_t undoRecorded = 0;
  GObj* picture = nullptr;
  PictureResizeGeometry saved;
  int16_t grabX = 0, grabY = 0;
  GObj** dependents = nullptr;
  int32_t structureStamp = 0;
  int32_t aspectStep = 0;
  // Whether the last drag step asked for another one.
  bool rearmed = false;
};

Tracker g_tracker;

using Matrix = double[6];

// The six numbers are the top two rows of a 3 x 3 matrix whose last row is 0 0 1. The product is
// built in a local array, so out may be the same array as a or b, which ScaleAbout and RotateAbout
// rely on.
void Multiply(const double a[6], const double b[6], double out[6]) {
  const double r[6] = {a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
                       a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5]};
  std::memcpy(out, r, sizeof r);
}

// M becomes M . T(P) . S(sx, sy) . T(-P): the scaling acts first.
void ScaleAbout(double sx, double sy, PointD p, double m[6]) {
  // The translation part keeps p in place: with sx = 2 and p.x = 10 it is 10 - 20 = -10, and 2 *
  // 10 - 10 is 10 again.
  const double s[6] = {sx, 0, p.x - sx * p.x, 0, sy, p.y - sy * p.y};
  Multiply(m, s, m);
}

// M becomes T(P) . R(phi) . T(-P) . M: the turn acts last.
void RotateAbout(double phi, PointD p, double m[6]) {
  const double c = std::cos(phi), s = std::sin(phi);
  const double r[6] = {c, -s, p.x - c * p.x + s * p.y, s, c, p.y - s * p.x - c * p.y};
  Multiply(r, m, m);
}

PointD Map(const double m[6], PointD p) { return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]}; }

// Corners go round the picture in order, so for corner i the opposite one is (i + 2) % 4 and its
// neighbours are (i + 1) % 4 and (i + 3) % 4.
void CornersOf(const double m[6], double w, double h, PointD out[4]) {
  out[0] = Map(m, {0, 0}), out[1] = Map(m, {w, 0}), out[2] = Map(m, {w, h}), out[3] = Map(m, {0, h});
}

double Distance(PointD a, PointD b) { return std::hypot(b.x - a.x, b.y - a.y); }
SketchPoint FirstParentPoint(GObj* object) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  if (count == 0) return {};
  const PointD p = ParentPointPosition(parents[0]);
  return {RoundToSketch(p.x), RoundToSketch(p.y)};
}

// Clearing the pointer makes a second call harmless.
void FreeDependents() {
  if (g_tracker.dependents) CoreFree(g_tracker.dependents);
  g_tracker.dependents = nullptr;
}

// Can be called with no drag under way. The handle mark is cleared while g_tracker.picture still
// names the picture that carries it.
void EndTracking() {
  FreeDependents();
  if (g_tracker.task.active) IdleTask_Remove(&g_tracker.task);
  if (PictureObject* picture = PictureOf(g_tracker.picture)) {
    picture->activeHandle = kNoActiveHandle;
    SketchServicesInUse().InvalidateObject(g_tracker.picture);
  }
  g_tracker.tracking = 0;
  g_tracker.picture = nullptr;
}

// The pointer dispatch delivers another drag step at the same place.
int32_t Retick(IdleTask*, int32_t) {
  Pointer().currentPoint = kNoPackedPoint;
  return 1;
}

// The aspect blend's factor after this step, and whether it is active.
bool StepAspect(uint32_t modifiers, double& k) {
  const bool held = (modifiers & kBlendBit) != 0;
  // The factor moves by thirds: held steps give 1/3, 2/3 and 1 and then stay at 1, and steps after
  // the release go back the same way to 0.
  g_tracker.aspectStep =
      held ? std::min(g_tracker.aspectStep + 1, kAspectSteps) : std::max(g_tracker.aspectStep - 1, 0);
  k = double(g_tracker.aspectStep) / kAspectSteps;
  return held || g_tracker.aspectStep > 0;
}

// The common tail of a step that changed the picture.
void AfterChange(GObj* object) {
  Sketch* sketch = CurrentSketch();
  // Objects added or removed during the drag change the structure counter, and the array is then
  // collected anew.
  if (sketch && sketch->structureCounter != g_tracker.structureStamp) {
    if (GObj** fresh = CollectDependentsArray(object)) {
      FreeDependents();
      g_tracker.dependents = fresh;
      g_tracker.structureStamp = sketch->structureCounter;
    }
  }
  if (g_tracker.dependents && sketch) {
    size_t count = 0;
    while (g_tracker.dependents[count]) ++count;
    Rect16 area = kEmptyRect16;
    RecomputeObjectsInOrder(g_tracker.dependents, count, area);
    UniteDirtyArea(sketch, area);
  } else {
    RecomputeDependents(object);
  }
  // Recorded at the first real change, with the geometry saved at the press, so that a whole drag
  // is undone at once and a press without a change leaves no undo step. If recording fails the
  // flag stays 0 and the next step tries again.
  if (!g_tracker.undoRecorded && Picture_RecordResizeUndo(object, g_tracker.saved)) g_tracker.undoRecorded = 1;
}

// Builds the new transform in candidate and touches the picture only once the result differs and
// is large enough.
void DragTransformed(SketchPoint pointer, GObj* object, PictureObject* picture, uint32_t modifiers, bool blend,
                     double k) {
  const int32_t grabbed = g_tracker.handle;
  const int32_t opposite = (grabbed + 2) % 4;
  const bool scaled = object->constraint == kPictureScaledRow;
  const PointD corner = picture->corners[grabbed];
  // A scaled picture is resized and turned about its centre, the midpoint of two opposite corners;
  // otherwise the corner opposite the grabbed one stays put.
  const PointD anchor =
      scaled ? PointD{(corner.x + picture->corners[opposite].x) / 2, (corner.y + picture->corners[opposite].y) / 2}
             : picture->corners[opposite];
  // The transform may have changed since the last recompute.
  picture->inverseStamp = picture->header.recomputeCount - 1;
  Picture_UpdateInverse(picture);
  if (!picture->inverseValid) return;
  const double w = picture->pixelWidth, h = picture->pixelHeight;
  double candidate[6];
  std::memcpy(candidate, picture->transform, sizeof candidate);
  double t = 1, v = 1, turn = 0;
  const PointD at{double(pointer.x), double(pointer.y)};
  if (g_tracker.mode != kRotateMode) {
    // In the picture's own pixel space its sides are parallel to the axes even when it is turned,
    // so each factor is a plain ratio along one axis. With the anchor at 0, the corner at 100 and
    // the pointer at 150, t is 1.5.
    const PointD a = Map(picture->inverse, anchor), g = Map(picture->inverse, corner), p = Map(picture->inverse, at);
    // Either difference is a divisor below.
    if (g.x == a.x || g.y == a.y) return;
    t = (p.x - a.x) / (g.x - a.x);
    v = (p.y - a.y) / (g.y - a.y);
    // Uniform scaling takes the mean of both factors: 1.5 and 1.1 give 1.3 each way.
    if (g_tracker.mode == kUniformMode) t = v = (t + v) / 2;
    ScaleAbout(t, v, a, candidate);
    if (blend && h != 0) {
      const double aspect = w / h;
      PointD c[4];
      CornersOf(candidate, w, h, c);
      const double top = Distance(c[0], c[1]), left = Distance(c[0], c[3]);
      if (top != 0 && left != 0) {
        double kt = t, kv = v;
        // The side that is too short for the natural aspect is lengthened, never the other one
        // shortened. A 200 x 100 picture has aspect 2; if the candidate measures 100 by 100, the
        // ratio is 2 and kt is twice t. With k = 1/3, t then grows by a third.
        if (left * aspect / top > 1) {
          kt = left * aspect * t / top;
        } else {
          kv = top * v / (aspect * left);
        }
        t = (1 - k) * t + k * kt;
        v = (1 - k) * v + k * kv;
        // The candidate already holds the unblended scaling, so the blended one starts again from
        // the picture's transform.
        std::memcpy(candidate, picture->transform, sizeof candidate);
        ScaleAbout(t, v, a, candidate);
      }
    }
  } else {
    const double ux = corner.x - anchor.x, uy = corner.y - anchor.y;
    const double px = at.x - anchor.x, py = at.y - anchor.y;
    // The signed angle at the anchor from the grabbed corner to the pointer, from the cross and
    // dot products.
    turn = std::atan2(ux * py - uy * px, ux * px + uy * py);
    if (modifiers & kSnapBit) {
      const PointD* c = picture->corners;
      const double theta = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x);
      // The snap applies to the final direction of the top edge, not to the turn. An edge at 10
      // degrees turned by 12 would reach 22, which rounds to 15, so the turn becomes 5.
      turn = std::round((theta + turn) / kSnapAngle) * kSnapAngle - theta;
    }
    if (turn == 0) return;
    RotateAbout(turn, anchor, candidate);
  }
  if (std::equal(candidate, candidate + 6, picture->transform)) return;
  PointD c[4];
  CornersOf(candidate, w, h, c);
  // A step that would leave either side at the grabbed corner shorter than 12 units is dropped as
  // a whole, and the picture keeps its last size.
  if (SquaredDistance(c[grabbed], c[(grabbed + 1) % 4]) < kNearestCorner ||
      SquaredDistance(c[grabbed], c[(grabbed + 3) % 4]) < kNearestCorner) {
    return;
  }
  if (scaled) {
    if (double* params = Picture_ScaledParameters(object)) {
      // The parameters hold the accumulated factors and turn, so each step is multiplied or added
      // in: a factor of 0.8 with t = 1.5 becomes 1.2.
      if (g_tracker.mode == kRotateMode) {
        params[2] += turn;
      } else {
        params[0] *= t;
        params[1] *= v;
      }
    }
  }
  // Called while the old geometry still stands, so that the area the picture is about to leave
  // gets repainted.
  SketchServicesInUse().InvalidateObject(object);
  double previous[6];
  std::memcpy(previous, picture->transform, sizeof previous);
  std::memcpy(picture->transform, candidate, sizeof candidate);
  if (!Picture_RefreshGeometry(picture)) {
    std::memcpy(picture->transform, previous, sizeof previous);
    Picture_RefreshGeometry(picture);
    return;
  }
  AfterChange(object);
}

// Sizes a picture that hangs on a point: only the display width and height change, measured from
// that point.
void DragSized(SketchPoint pointer, GObj* object, PictureObject* picture, bool blend, double k) {
  if (!object->defined) return;
  const SketchPoint p = FirstParentPoint(object);
  // Taking off the grab offset keeps the corner from jumping to the pointer. With the point at
  // 100, a width of 80 and a press at 183, grabX is 3; a pointer at 203 then gives a width of 100.
  double width = double(pointer.x) - g_tracker.grabX - p.x;
  double height = double(pointer.y) - g_tracker.grabY - p.y;
  if (blend && picture->pixelHeight != 0) {
    const double aspect = double(picture->pixelWidth) / picture->pixelHeight;
    double kw = width, kh = height;
    if (height * aspect / width > 1) {
      kw = height * aspect;
    } else {
      kh = width / aspect;
    }
    width = (1 - k) * width + k * kw;
    height = (1 - k) * height + k * kh;
  }
  const auto round = [](double value) {
    // The limit of 30000 keeps the value within int16_t for the casts below.
    return static_cast<int32_t>(std::clamp(std::trunc(value + 0.5), -30000.0, 30000.0));
  };
  // Dragging past the parent point makes the size negative, and it stops at 12.
  const auto w = static_cast<int16_t>(std::max(round(width), kSmallestSide));
  const auto h = static_cast<int16_t>(std::max(round(height), kSmallestSide));
  if (w == picture->displayWidth && h == picture->displayHeight) return;
  SketchServicesInUse().InvalidateObject(object);
  picture->displayWidth = w;
  picture->displayHeight = h;
  AfterChange(object);
}

}  // namespace

int Picture_CreateTracker(GObj* object, SketchPoint point, int32_t* cursor, ToolTrackCallback* callback) {
  PictureObject* picture = PictureOf(object);
  if (!picture) return 0;
  const int32_t handle = Picture_HitHandle(point, object);
  if (handle < 0) return 0;
  // Without both outputs this is a mere question whether the point is on a handle, and nothing is
  // changed.
  if (!cursor || !callback) return 1;
  // A drag on another picture ends before g_tracker.picture is overwritten, since its handle mark
  // is cleared through that field.
  if (g_tracker.tracking && g_tracker.picture != object) EndTracking();
  g_tracker.handle = handle;
  g_tracker.picture = object;
  *callback = &PictureTracker_Track;
  picture->activeHandle = handle;
  SketchServicesInUse().InvalidateObject(object);
  *cursor = kPictureHandleCursor;
  return 1;
}

int32_t PictureTracker_Track(void* item, uint32_t* point, uint32_t modifiers, int32_t phase, int64_t*,
                             int32_t* cursor) {
  auto* object = static_cast<GObj*>(item);
  PictureObject* picture = PictureOf(object);
  if (!picture) return 0;
  g_tracker.picture = object;
  const SketchPoint at = point ? UnpackPoint(*point) : SketchPoint{};
  switch (phase) {
    case kTrackHover: {
      const PointD corner = picture->corners[g_tracker.handle];
      // Within 5 units of the corner along each axis the handle stays armed; farther off, the
      // break leads to EndTracking.
      if (std::abs(at.x - corner.x) <= kHoverReach && std::abs(at.y - corner.y) <= kHoverReach) {
        if (cursor) *cursor = kPictureHandleCursor;
        return 1;
      }
      break;
    }
    case kTrackPress: {
      Sketch* sketch = CurrentSketch();
      g_tracker.dependents = sketch ? CollectDependentsArray(object) : nullptr;
      // Without a sketch or a dependents array no drag starts.
      if (!g_tracker.dependents) break;
      g_tracker.structureStamp = sketch->structureCounter;
      g_tracker.tracking = 1;
      g_tracker.undoRecorded = 0;
      g_tracker.aspectStep = 0;
      g_tracker.rearmed = false;
      IdleTask_AddTimed(&g_tracker.task, &Retick, kRetickInterval, kRetickInterval);
      // The mode is read once here, so a change of the arrow tool during the drag has no effect on
      // it.
      g_tracker.mode = GetArrowToolMode();
      Picture_SaveResizeGeometry(object, g_tracker.saved);
      if (object->constraint == kPictureOnPointRow) {
        const SketchPoint anchor = FirstParentPoint(object);
        g_tracker.grabX = static_cast<int16_t>(at.x - (anchor.x + picture->displayWidth));
        g_tracker.grabY = static_cast<int16_t>(at.y - (anchor.y + picture->displayHeight));
      }
      ClearStatusProvider(false);
      if (cursor) *cursor = kPictureResizeCursor;
      return 1;
    }
    case kTrackDrag:
      PictureTracker_Drag(at, object, modifiers);
      return 1;
    default:
      break;
  }
  EndTracking();
  return 0;
}

// Does nothing unless a press has started the tracking. The aspect factor advances once per step,
// even if the picture then stays as it is.
void PictureTracker_Drag(SketchPoint pointer, GObj* object, uint32_t modifiers) {
  PictureObject* picture = PictureOf(object);
  if (!picture || !g_tracker.tracking) return;
  double k = 0;
  const bool blend = StepAspect(modifiers, k);
  const int32_t row = object->constraint;
  if (row == kPictureFreeRow || row == kPictureScaledRow) {
    DragTransformed(pointer, object, picture, modifiers, blend, k);
  } else if (row == kPictureOnPointRow) {
    DragSized(pointer, object, picture, blend, k);
  }
  // While the blend still moves, another step comes at the same place.
  const bool held = (modifiers & kBlendBit) != 0;
  // Asks for another step until the factor reaches its end, so the blend completes with the
  // pointer at rest: up to 3 while the key is held, down to 0 after its release.
  g_tracker.rearmed = (held && g_tracker.aspectStep < kAspectSteps) || (!held && g_tracker.aspectStep > 0);
  if (g_tracker.rearmed) IdleTask_Arm(&g_tracker.task, kRetickInterval, kRetickDelay);
}

PictureTrackerView PictureTrackerState() {
  return PictureTrackerView{g_tracker.tracking != 0, g_tracker.handle, g_tracker.aspectStep,
                            g_tracker.undoRecorded != 0, g_tracker.rearmed && g_tracker.task.active != 0};
}

void ResetPictureTracker() {
  // Ending comes first because the assignment would drop the dependents array and the state of a
  // task that is still queued.
  EndTracking();
  g_tracker = Tracker{};
}

}  // namespace vgp
