// Coordinate and equation texts: their numbers from the parents, then the
// caption built once per form group and refreshed in place.

#include "VGPCore/text/captions/equation_text_solver.h"

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/equation_caption.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/records/equation_values.h"

namespace vgp {
namespace {

// Recomputes a coordinate or equation text from its two parents, the measured object and the
// coordinate system. EquationText_Solve postpones hidden texts, gets the system's frame and lets
// ValuesOf pick the calculation by the text's row number. It then builds the caption or, when one
// exists, only rewrites its numbers. If the frame or the values cannot be had, the text becomes
// undefined and its caption is left alone.
constexpr int32_t kCoordinatesRow = 57;
constexpr int32_t kLineEquationRow = 58;
constexpr int32_t kCircleEquationRow = 59;
constexpr int32_t kPolarCoordinatesRow = 88;
constexpr int32_t kAnglePrecision = 1;
constexpr int32_t kOtherPrecision = 2;

const SketchDefaults& CurrentDefaults() {
  // The global preferences stand in when there are no current ones, so callers always get a valid
  // reference.
  const SketchDefaults* prefs = GetCurrentPreferences();
  return prefs ? *prefs : GlobalPreferences().sketch;
}

// The row decides how the measured object is read: as a point, a straight object or a circle.
// Another row, or a circle row whose parent is no circle, gives false, which the solver turns into
// an undefined text.
bool ValuesOf(const GObj* text, const GObj* measured, const EquationFrame& frame, EquationValues& out) {
  const SketchDefaults* prefs = &CurrentDefaults();
  const int32_t precision = prefs->precisions[kOtherPrecision];
  switch (text->constraint) {
    case kCoordinatesRow:
      out = PointCoordinateValues(PointPosition(measured), frame, precision);
      return true;
    case kPolarCoordinatesRow:
      out = PolarCoordinateValues(PointPosition(measured), frame, prefs->angleUnit, precision,
                                  prefs->precisions[kAnglePrecision]);
      return true;
    case kLineEquationRow: {
      const LineRecord& line = StraightOf(measured)->line;
      out = LineEquationValues(line.p0, line.p1, frame, precision);
      return true;
    }
    case kCircleEquationRow: {
      const CircleObject* circle = CircleOf(measured);
      if (!circle) return false;
      out = CircleEquationValues(circle->centre, circle->radius, frame, precision);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void EquationText_Solve(GObj* object, GObj* const* parents, size_t count) {
  TextObject* text = TextObjectOf(object);
  // BuildEquationTextCaption holds this guard while it parses.
  if (!text || text->captionRebuildGuard) return;
  // A hidden equation waits until it is shown again or quoted.
  int32_t wouldHide = 0;
  if (QueryHideState(object, &wouldHide)) {
    // Adding with |= keeps a refresh that was already pending; the flag is cleared only when a
    // solve gets past this test.
    text->refreshPending |= wouldHide;
    return;
  }
  text->refreshPending = 0;
  EquationFrame frame;
  EquationValues values;
  // A system without scales has no coordinates to give.
  if (count < 2 || !ObjectKindServicesInUse().CoordinateFrame(parents[1], frame.origin, frame.xScale, frame.yScale) ||
      frame.xScale == 0 || frame.yScale == 0 || !ValuesOf(object, parents[0], frame, values)) {
    object->defined = 0;
    return;
  }
  const EquationCaptionSource source{object, parents[0], parents[1]};
  // Slot 0 holds the choice node, so an empty slot 0 means that no caption has been built yet.
  const bool built = text->references && text->references->At(0);
  // A unit in the caption follows the sketch's angle unit.
  const bool unitChanged =
      object->constraint == kPolarCoordinatesRow && text->shownAngleUnit != CurrentDefaults().angleUnit;
  // The unit is built into the tree and rewriting the numbers does not touch it, so a changed
  // angle unit needs a full build. Everything else, including a change of form within the group,
  // goes through the cheaper refresh.
  if (!built || unitChanged) {
    BuildEquationTextCaption(values, source);
  } else {
    FillEquationNumbers(values, object);
  }
  GObj_RefreshLayout(object);
}

}  // namespace vgp
