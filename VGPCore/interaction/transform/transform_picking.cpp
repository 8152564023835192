// Picking the marks of a transformation in the sketch while its dialog is open.

#include "VGPCore/interaction/transform/transform_picking.h"

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/transform/transform_preview.h"
#include "VGPCore/interaction/transform/transform_rows.h"

namespace vgp {

namespace {

constexpr int32_t kAngleMarkGenus = 74;

// State of the one dialog that is picking. The settings are borrowed from the caller of
// BeginTransformPicking and are dropped in EndTransformPicking.
struct TransformPicking {
  TransformSettings* settings = nullptr;
  GObj* onlySelected = nullptr;
  GObj* hovered = nullptr;
};

TransformPicking g_picking;

bool Is(const GObj* object, int32_t genus) { return GenusIsA(GenusRow{object->genus}, GenusRow{genus}); }
bool IsPoint(const GObj* object) { return Is(object, kPointGenus); }
GObj* MarkedIn(int32_t slot) { return MarkSlotHolds(slot) ? CurrentSketch()->marks[slot].object : nullptr; }

// The dialog reloads its controls after every pick: the mode or a source may
// have changed.
int32_t ReloadDialog(void*) { return 1; }

// Refuses what already plays the part a click would give it. The vector's end is still accepted,
// because clicking it swaps start and end.
bool AcceptsForTranslation(const GObj* object, const TransformSettings& s) {
  if (IsPoint(object)) return object != MarkedIn(kMarkVectorStart);
  if (Is(object, kDistanceMeasurementGenus)) {
    // The marked distance is refused only in polar mode, where a click would mark it again. In
    // rectangular mode a click fills the second distance, and one measurement may serve as both.
    return !(s.words->translationMode == kTranslatePolar && object == MarkedIn(kMarkDistance));
  }
  if (Is(object, kAngleMeasurementGenus)) return object != MarkedIn(kMarkAngleMeasurement);
  if (Is(object, kAngleMarkGenus)) return object != MarkedIn(kMarkAngleMark);
  return false;
}

// The only object being transformed is its session's: a test over other
// settings has none.
bool AcceptsAsCentre(const GObj* object, const TransformSettings& s) {
  // Compared by address, so onlySelected counts only when the test runs over the very settings the
  // session was begun with.
  const GObj* only = g_picking.settings == &s ? g_picking.onlySelected : nullptr;
  // The only object being transformed would be its own image as the centre, leaving nothing to
  // make.
  return object != MarkedIn(kMarkCentre) && object != only;
}

bool AcceptsForRotation(const GObj* object, const TransformSettings& s) {
  if (IsPoint(object)) return AcceptsAsCentre(object, s);
  if (Is(object, kAngleMeasurementGenus)) return object != MarkedIn(kMarkAngleMeasurement);
  if (Is(object, kAngleMarkGenus)) return object != MarkedIn(kMarkAngleMark);
  return false;
}

bool AcceptsForDilation(const GObj* object, const TransformSettings& s) {
  if (IsPoint(object)) return AcceptsAsCentre(object, s);
  if (Is(object, kNumberMeasurementGenus)) return object != MarkedIn(kMarkRatioValue);
  if (object->kind == kStraightKind) return object != MarkedIn(16);
  return false;
}

// Marks the object; the last mark of a click shows its feedback.
void Mark(int32_t slot, GObj* object) { Marks_Set(slot, object, nullptr, true); }

// Successive point clicks shift the start to the end. Clicking A and then B leaves B as the start
// and A as the end, so the vector runs from the latest point to the one before it.
void ClickForTranslation(GObj* object, TransformSettings& s) {
  if (IsPoint(object)) {
    // Read before the slot is overwritten, otherwise the old start would be lost instead of
    // becoming the end.
    GObj* previous = MarkedIn(kMarkVectorStart);
    if (previous && previous != object) {
      Marks_Set(kMarkVectorStart, object, nullptr, false);
      Mark(kMarkVectorEnd, previous);
    } else {
      Mark(kMarkVectorStart, object);
    }
    // After a first click there may be no end yet; the mode changes only when the vector has a
    // point at its end.
    if (MarkedIn(kMarkVectorEnd) && IsPoint(MarkedIn(kMarkVectorEnd)))
      s.words->translationMode = kTranslateMarkedVector;
  } else if (Is(object, kDistanceMeasurementGenus)) {
    // A marked vector has no use for a distance, so the mode changes first. The slot below depends
    // on the new mode: from vector mode the click fills the first distance, not the second.
    if (s.words->translationMode == kTranslateMarkedVector) s.words->translationMode = kTranslatePolar;
    Mark(s.words->translationMode == kTranslatePolar ? kMarkDistance : kMarkSecondDistance, object);
  } else if (Is(object, kAngleMeasurementGenus) || Is(object, kAngleMarkGenus)) {
    Mark(Is(object, kAngleMarkGenus) ? kMarkAngleMark : kMarkAngleMeasurement, object);
    s.words->translationMode = kTranslatePolar;
  }
}

// A new centre leaves the angle's source alone, while picking an angle also sets its marked flag;
// without that, RotationRow would keep choosing row 33 for the typed angle.
void ClickForRotation(GObj* object, TransformSettings& s) {
  if (IsPoint(object)) {
    Mark(kMarkCentre, object);
  } else if (Is(object, kAngleMarkGenus)) {
    Mark(kMarkAngleMark, object);
    s.words->markedAngle[1] = 1;
  } else {
    Mark(kMarkAngleMeasurement, object);
    s.words->markedAngle[1] = 1;
  }
}

// Straight objects shift as the vector's points do: the newest goes to slot 16 and the previous
// one to slot 17.
void ClickForDilation(GObj* object, TransformSettings& s) {
  if (IsPoint(object)) {
    Mark(kMarkCentre, object);
  } else if (object->kind == kStraightKind) {
    GObj* previous = MarkedIn(16);
    if (previous && previous != object) {
      Marks_Set(16, object, nullptr, false);
      Mark(17, previous);
    } else {
      Mark(16, object);
    }
    // One straight object makes no ratio, so the typed ratio stays in use until the second slot is
    // filled.
    if (MarkedIn(17)) s.words->markedRatio = 1;
  } else {
    // A measured ratio is complete with a single click, so the marked flag can be set at once.
    Mark(kMarkRatioValue, object);
    s.words->markedRatio = 1;
  }
}

}  // namespace

// The state is filled before the session starts, so that the callbacks find it ready. The settings
// must stay at the same address until EndTransformPicking, since the session gets that address as
// its data.
void BeginTransformPicking(TransformSettings& settings, GObj* onlySelected) {
  g_picking = TransformPicking{&settings, onlySelected, nullptr};
  BeginPickSession(&TransformPick_Accept, &TransformPick_Click, &TransformPick_Hover, nullptr,
                   reinterpret_cast<uintptr_t>(&settings));
}

void EndTransformPicking() {
  // The session ends first, so no callback can run over state that is already cleared.
  EndPickSession();
  g_picking = TransformPicking{};
}

bool TransformPick_Accept(GObj* object, int32_t, uintptr_t data) {
  const auto* settings = reinterpret_cast<const TransformSettings*>(data);
  if (!object || !settings) return false;
  // The preview's own images cannot be used to build the preview.
  if (HasDrawFlag(object, kDrawFlagGhost) && !HasFlagMark(object, kFlagMarkScriptStep)) return false;
  // Any type without a dialog, such as reflection, accepts nothing.
  switch (settings->type) {
    case kTransformTypeTranslate:
      return AcceptsForTranslation(object, *settings);
    case kTransformTypeRotate:
      return AcceptsForRotation(object, *settings);
    case kTransformTypeDilate:
      return AcceptsForDilation(object, *settings);
    default:
      return false;
  }
}

// Marks the object, rebuilds the preview from the new marks, then asks the dialog to reload. For a
// type without picking it returns before the last two steps.
void TransformPick_Click(GObj* object, GObj*, int32_t, uintptr_t data, PickHandler* result) {
  auto* settings = reinterpret_cast<TransformSettings*>(data);
  if (!object || !settings) return;
  switch (settings->type) {
    case kTransformTypeTranslate:
      ClickForTranslation(object, *settings);
      break;
    case kTransformTypeRotate:
      ClickForRotation(object, *settings);
      break;
    case kTransformTypeDilate:
      ClickForDilation(object, *settings);
      break;
    default:
      return;
  }
  // Follows the marking because the refresh chooses the row and gathers the parents from the marks
  // as they stand now.
  RefreshTransformPreview(*settings);
  if (result) *result = &ReloadDialog;
}

int32_t TransformPick_Hover(GObj*, GObj* hovered, int32_t, uintptr_t) {
  g_picking.hovered = hovered;
  return 0;
}

}  // namespace vgp
