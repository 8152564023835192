// The tick-mark kind: its solver, its table routines and its registration.

#include <cmath>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "VGPCore/kinds/marks/tick_mark_class_data.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/shapes/line_widths.h"
#include "VGPCore/kinds/shapes/scaled_output.h"

namespace vgp {

namespace {

// Custom tools and scripts build their objects in this creation context.
constexpr int32_t kToolOrScriptContext = 5;

// Reads the list stored on the mark itself, so the mark's parents must be attached before
// TickMark_Init runs. TickMark_Recompute doesn't use this: it gets its path from the array passed
// to it.
const GObj* PathOf(const GObj* mark) { return static_cast<const GObj*>(PointerList_At(mark->parents, 0)); }

}  // namespace

// The kind is compared before the cast, so null and objects of other kinds both give null. The
// routines below rely on that as their only type check.
TickMarkObject* TickMarkOf(GObj* object) {
  return object && object->kind == kTickMarkKind ? reinterpret_cast<TickMarkObject*>(object) : nullptr;
}
const TickMarkObject* TickMarkOf(const GObj* object) {
  return object && object->kind == kTickMarkKind ? reinterpret_cast<const TickMarkObject*>(object) : nullptr;
}

// t is compared exactly, with no tolerance, and the stroke count as stored, not as clamped for
// drawing. Direction counts only for the arrow styles: two plain-stroke marks with directions 0
// and 1 are the same, because TickMark_ComputeShape ignores direction for that style.
bool TickMark_SameParameters(const TickMarkParameters& saved, const GObj* mark) {
  const TickMarkObject* tick = TickMarkOf(mark);
  if (!tick) return false;
  const TickMarkParameters& has = tick->parameters;
  if (has.t != saved.t || has.strokeCount != saved.strokeCount || has.style != saved.style) return false;
  return saved.style == kTickMarkStrokes || has.direction == saved.direction;
}

// A direction of (0, 0) leaves no angle to draw the strokes at, so it makes the mark undefined
// just as a position that isn't finite does. On that way out only the defined flag changes; the
// shape and bounds keep their last values, so readers must look at the flag first.
void TickMark_Recompute(GObj* mark, GObj* const* parents, size_t count) {
  TickMarkObject* tick = TickMarkOf(mark);
  const GObj* path = count >= 1 ? parents[0] : nullptr;
  const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
  const PathIntersectionOps* ops = methods && methods->intersectionOps ? methods->intersectionOps(path) : nullptr;
  PointD p, d;
  if (!tick || !path->defined || !ops || !ops->pointAndDirection ||
      !ops->pointAndDirection(path, tick->parameters.t, p, d) || !std::isfinite(p.x) || !std::isfinite(p.y) ||
      (d.x == 0 && d.y == 0)) {
    mark->defined = 0;
    return;
  }
  // The line width goes into the stroke length, so a change of width needs a new recompute before
  // corners and bounds fit the mark again.
  tick->shape = TickMark_ComputeShape(p, d, ObjectLineWidth(mark), tick->parameters);
  mark->bounds = tick->shape.bounds;
  mark->defined = 1;
}

// A null mark answers 1 and an object of another kind 0. Without a parameter block the mark gets
// the default-constructed parameters, not the remembered ones from TickMarkDefaults.
int TickMark_Init(GObj* mark, void* parameters) {
  TickMarkObject* tick = TickMarkOf(mark);
  if (!tick) return mark ? 0 : 1;
  tick->parameters = parameters ? *static_cast<const TickMarkParameters*>(parameters) : TickMarkParameters{};
  tick->shape = TickMarkShape{};
  const Sketch* sketch = CurrentSketch();
  if (sketch && sketch->creationContext == kToolOrScriptContext) {
    // A tool or script given a t that this path does not hold puts the mark
    // somewhere visible on it instead.
    const GObj* path = PathOf(mark);
    const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
    // t is passed by address, so the path can replace it in place while count, style and direction
    // stay as the block gave them.
    if (methods && methods->rangeOrRandom) methods->rangeOrRandom(path, &tick->parameters.t, nullptr);
  }
  return 1;
}

// Tests the whole four-cornered area from the last recompute, so a click in the gap between two
// strokes hits the mark too.
int TickMark_HitTest(SketchPoint point, const GObj* mark) {
  const TickMarkObject* tick = TickMarkOf(mark);
  return tick && PointInPolygon(point, tick->shape.corners.data(), tick->shape.corners.size()) ? 1 : 0;
}

int TickMark_IntersectsRect(const Rect16& rect, const GObj* mark) {
  const TickMarkObject* tick = TickMarkOf(mark);
  if (!tick) return 0;
  const auto& c = tick->shape.corners;
  // The modulo closes the outline: the last round, i = 3, tests the edge from corner 3 back to
  // corner 0.
  for (size_t i = 0; i < c.size(); ++i) {
    if (SegmentHitsRect(rect, c[i], c[(i + 1) % c.size()])) return 1;
  }
  return 0;
}

void TickMark_DrawScaled(GObj* mark, GraphicsPort* port) {
  TickMarkObject* tick = TickMarkOf(mark);
  if (!tick) return;
  // The drawing routine reads the shape from the mark, so the scaled values are put there for the
  // length of the call. Any new way out must restore the saved shape, or hit tests and later
  // drawing would work with output coordinates.
  const TickMarkShape saved = tick->shape;
  const OutputTransform output = CurrentOutputTransform(port);
  tick->shape.position = OutputTransform_Apply(output, saved.position);
  // The stroke is a vector, so it is scaled but not moved: at scale 2, (9, 0) becomes (18, 0).
  // Corners and bounds stay in sketch units here.
  tick->shape.stroke = {saved.stroke.x * output.scale, saved.stroke.y * output.scale};
  DrawWithKindRoutine(mark, port);
  tick->shape = saved;
}

void RegisterTickMarkKind() {
  KindOperations tick;
  // TickMarkOf casts a plain object to TickMarkObject, which holds only if instances are made at
  // this full size.
  tick.instanceSize = sizeof(TickMarkObject);
  tick.init = &TickMark_Init;
  tick.hitTest = &TickMark_HitTest;
  tick.intersectsRect = &TickMark_IntersectsRect;
  tick.drawScaled = &TickMark_DrawScaled;
  tick.transferClassData = &TickMark_TransferClassData;
  RegisterKindOperations(KindId{kTickMarkKind}, tick);
  RegisterSolver(SolverId::TickMark_Recompute, &TickMark_Recompute);
  // A mark built without a block has nothing to compare: it is always new.
  constexpr int32_t kTickMarkReuseClass = 15;
  SetReuseComparison(kTickMarkReuseClass, [](const GObj* existing, const void* creationData) {
    return creationData && TickMark_SameParameters(*static_cast<const TickMarkParameters*>(creationData), existing);
  });
}

}  // namespace vgp
