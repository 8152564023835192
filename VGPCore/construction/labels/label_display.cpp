// Showing and hiding object labels, with polygons named by their vertices.

#include "VGPCore/construction/labels/label_display.h"

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/look_watch.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// Switches labels on and off while keeping name, size, placement and redraw in step.
// ShowObjectLabel is the centre: it names an object that lacks a proper name, measures and places
// the text, then sets the flag, and the other showing routines end up in it. Small polygons leave
// this path and hand the request to their vertices when those names are simple enough.
// IsLabelVisible applies the same polygon rule when asked what shows.
constexpr int32_t kSmallPolygonVertices = 7;
constexpr int32_t kModifiedGroup = 4;

uint32_t RowFlags(const GObj* object) {
  const ConstraintRecord* row =
      object->constraint == kFreeRow ? nullptr : ConstraintRecordAt(ConstraintRow{object->constraint});
  return row ? row->flags : 0;
}

GObj* ParentAt(const GObj* object, size_t i) { return static_cast<GObj*>(PointerList_At(object->parents, i)); }

// The vertices of a polygon: its parents less a closing repeat of the first.
size_t VertexCount(const GObj* polygon) {
  // Parents A, B, C, A give 3. The loop stops at one, so a list that repeats a single point still
  // counts 1.
  size_t count = PointerList_Count(polygon->parents);
  while (count > 1 && ParentAt(polygon, count - 1) == ParentAt(polygon, 0)) --count;
  return count;
}

bool IsSmallPolygon(const GObj* object) {
  return object->constraint == kPolygonRow && VertexCount(object) < kSmallPolygonVertices;
}

// A small polygon that shows its vertices' names in place of its own.
bool NamedByVertices(const GObj* object) {
  return IsSmallPolygon(object) && object->label.level < kLabelLevelMeasured && !object->label.shown;
}

bool IsVisible(const GObj* object) { return object->visibility == kObjectShown; }

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

bool KindHasLabel(const GObj* object) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  return row && row->hasLabel && row->hasLabel(object);
}

// This test can change the sketch: a vertex with a negative level is given a name on the way, even
// if a later vertex then fails. Names below the user level pass unread; of the others "A", "B2"
// and "C'" pass, while "AB" and "A12" fail.
bool VertexLabelsAreSimple(GObj* polygon) {
  const size_t count = VertexCount(polygon);
  for (size_t i = 0; i < count; ++i) {
    GObj* vertex = ParentAt(polygon, i);
    if (!IsVisible(vertex)) return false;
    if (vertex->label.level < 0) GenerateObjectLabel(vertex, kLabelLevelSequence20, nullptr, false, false);
    if (vertex->label.level < kLabelLevelUser) continue;
    const std::u16string_view name = LabelTextOf(vertex);
    if (name.size() == 1) continue;
    if (name.size() == 2 && IsAsciiLetter(name[0]) && ((name[1] >= u'0' && name[1] <= u'9') || name[1] == u'\'')) {
      continue;
    }
    return false;
  }
  return true;
}

void ShowObjectLabel(GObj* object, bool show, const SketchPoint* position, bool redraw) {
  NoteLookChange(object);
  // When a vertex fails the test, the polygon falls through and is handled with a label of its
  // own.
  if (NamedByVertices(object)) {
    if (VertexLabelsAreSimple(object)) {
      const size_t count = VertexCount(object);
      for (size_t i = 0; i < count; ++i) ShowObjectLabel(ParentAt(object, i), show, position, redraw);
      return;
    }
  }
  const bool visible = IsVisible(object);
  // The area the label covers now must be invalidated before the naming and placing below change
  // its extent.
  if (visible && redraw && object->label.shown) InvalidateLabel(object);
  // A point whose hidden label had been placed is placed anew when shown.
  const bool pointReplaced =
      object->kind == kPointKind && !object->label.shown && object->label.parameter != kLabelNotPlaced;
  // This has to read the level before the naming below can raise it, or an object without a proper
  // name would miss its default appearance.
  if (show && ObjectAppearanceClass(object) == 0) {
    if (pointReplaced) {
      object->label.parameter = kLabelNotPlaced;
    } else if (object->label.level < kLabelLevelMeasured || object->label.parameter == kLabelNotPlaced) {
      ApplyDefaultAppearance(object);
    }
  }
  // Hidden objects are named too, although measuring and placing are left out for them.
  if (show && object->label.level < kLabelLevelMeasured) {
    GenerateObjectLabel(object, kLabelLevelMeasured, nullptr, true, false);
  }
  if (show && visible) {
    MeasureLabel(object);
    if (position && !pointReplaced) {
      // A click at (100, 50) with a 30 by 12 label gives (69, 37) before rounding; a negative size
      // counts as 0.
      const int32_t w = object->labelWidth > 0 ? object->labelWidth : 0;
      const int32_t h = object->labelHeight > 0 ? object->labelHeight : 0;
      SetLabelFromPoint(object, SketchPoint{RoundSketchCoordinate(position->x - 1.0 - w),
                                            RoundSketchCoordinate(position->y - 1.0 - h)});
    }
  }
  const int32_t wanted = show ? 1 : 0;
  const bool becameShown = show && !object->label.shown;
  // Asking for the state the label already has leaves the document unmarked. The area is noted
  // before the flag changes, while the object still has its old look.
  if (object->label.shown != wanted) {
    NoteObjectAreaChanged(object);
    object->label.shown = wanted;
    if (CoreDocument* document = CurrentDocument()) {
      ObjectKindServicesInUse().MarkDocumentChanged(document);
      if (CurrentIsFront()) SketchServicesInUse().MarkCommandGroupDirty(kModifiedGroup);
    }
  }
  if (show && visible) RepositionLabel(object);
  if (becameShown && visible && redraw) InvalidateLabel(object);
}

void ShowLabelIfWanted(GObj* object) {
  const SketchDefaults* preferences = GetCurrentPreferences();
  if (!preferences || !preferences->textOptions[kLabelAllNewPointsOption]) return;
  if (object->kind != kPointKind || !IsVisible(object)) return;
  ShowObjectLabel(object, true, nullptr, true);
}

bool IsLabelVisible(const GObj* object) {
  if (object->label.shown) return true;
  if (!NamedByVertices(object)) return false;
  const size_t count = VertexCount(object);
  for (size_t i = 0; i < count; ++i) {
    const GObj* vertex = ParentAt(object, i);
    if (!IsVisible(vertex) || !vertex->label.shown) return false;
  }
  // Without this test a polygon with no parents would count as labelled, since the loop finds
  // nothing to refuse.
  return count > 0;
}

bool IsLabelFromParents(const GObj* object) {
  const int32_t level = object->label.level;
  if (level == kLabelLevelComposed || level == kLabelLevelDefault) return true;
  if (level != kLabelLevelSerial) return false;
  // A serial name counts only if it is composed from parents that all have at least automatic
  // names; one parent below that makes the answer false.
  const bool composed =
      (RowFlags(object) & naming_flag::kComposedFromParents) || (IsSmallPolygon(object) && !object->label.shown);
  if (!composed) return false;
  const size_t count = PointerList_Count(object->parents);
  for (size_t i = 0; i < count; ++i) {
    if (ParentAt(object, i)->label.level < kLabelLevelAutomatic) return false;
  }
  return true;
}

void ShowParentLabels(GObj* object) {
  const size_t count = PointerList_Count(object->parents);
  const size_t first = (RowFlags(object) & naming_flag::kFirstParentUnnamed) ? 1 : 0;
  for (size_t i = first; i < count; ++i) {
    GObj* parent = ParentAt(object, i);
    const bool derived = (RowFlags(parent) & naming_flag::kComposedFromParents) || IsSmallPolygon(parent);
    // A derived parent without a proper name is opened up into its own parents, so the labels
    // shown are those its name would be built from. Once it has reached the measured level it
    // shows its own label instead, provided its kind has one.
    if (derived && parent->label.level < kLabelLevelMeasured) {
      ShowParentLabels(parent);
    } else if (KindHasLabel(parent)) {
      ShowObjectLabel(parent, true, nullptr, true);
    }
  }
}

}  // namespace vgp
