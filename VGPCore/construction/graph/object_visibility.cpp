// Hiding and showing objects with undo, and whether a hide is allowed while dependents bind the object.

#include "VGPCore/construction/graph/object_visibility.h"

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// Changes an object's visibility and keeps the hidden count, redrawing, label, undo and hide/show
// buttons in step with it. SetObjectVisibility drops calls that change nothing and passes the rest
// to SetObjectHidden, which may record a step through RecordVisibilityUndo; that treats the object
// as a chain of one and overwrites its work link. QueryHideState relies on HasBindingDependent,
// which searches down through the children.
constexpr int32_t kHiddenCountGroup = 12;

uint32_t RowFlags(const GObj* object) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  return row ? row->flags : 0;
}

}  // namespace

void SetObjectHidden(GObj* object, int32_t state, bool recordUndo) {
  NoteObjectAreaChanged(object);
  Sketch* sketch = CurrentSketch();
  // An object outside the sketch takes the new state alone: no count, no recompute and no undo
  // step.
  if (!sketch || !IsLinked(object)) {
    object->visibility = state;
    return;
  }
  SketchServices& services = SketchServicesInUse();
  if (CurrentIsFront()) services.MarkCommandGroupDirty(kHiddenCountGroup);
  // Hiding needs this call, made while the object still counts as shown; showing needs the one
  // further down, after the state and the recompute.
  services.InvalidateObject(object);
  const int32_t old = object->visibility;
  object->visibility = state;
  // Only a move into or out of the user-hidden state counts: 0 to 1 adds one, 1 to 4 takes one
  // off, 0 to 4 and 1 to 1 change nothing.
  if (old != kObjectHiddenByUser && state == kObjectHiddenByUser) ++sketch->hiddenCount;
  if (old == kObjectHiddenByUser && state != kObjectHiddenByUser) --sketch->hiddenCount;
  if (state == kObjectShown) {
    // Givens are skipped because a recompute leaves them alone. The label is not replaced here,
    // since that follows just below.
    if (object->givenIndex == -1) RecomputeObject(object, nullptr, false);
    const ClassDescriptor* row = KindDescriptorOf(object);
    if (object->label.shown && row && row->hasLabel && row->hasLabel(object)) services.RepositionLabel(object);
  }
  services.InvalidateObject(object);
  if (recordUndo) RecordVisibilityUndo(object, state == kObjectShown);
  services.SyncHideShowButtons(object);
}

void SetObjectVisibility(GObj* object, int32_t state, bool recordUndo) {
  if (object->visibility != state) SetObjectHidden(object, state, recordUndo);
}

int32_t RecordVisibilityUndo(GObj* object, bool show) {
  object->workLink = nullptr;
  const uint8_t type = show ? kUndoShown : kUndoHidden;
  const UndoDescription description{type, static_cast<int16_t>(object->genus * 2 - 2), false, nullptr};
  return RecordObjectChainUndo(description, type, object, false);
}

bool HasBindingDependent(const GObj* object) {
  size_t count = 0;
  GObj* const* children = ChildrenOf(object, &count);
  for (size_t i = 0; i < count; ++i) {
    const GObj* child = children[i];
    const uint32_t flags = RowFlags(child);
    // This flag binds whatever the child's own visibility.
    if (flags & constraint_flag::kBindsParentWhenHidden) return true;
    bool binds = (flags & constraint_flag::kBindsParent) != 0;
    if (child->constraint == kTiedTextRow && object->constraint == kIteratedImageRow) binds = true;
    // A hidden child binds only through its own dependents: if it hides a shown grandchild that
    // binds it, the answer is true. Below a child that does not bind, nothing is searched.
    if (binds && (child->visibility == kObjectShown || HasBindingDependent(child))) return true;
  }
  return false;
}

// wouldHide is written only when the answer is true, so the caller must set it beforehand.
bool QueryHideState(const GObj* object, int32_t* wouldHide) {
  // A shown object is seen now, selected or not: its caption cannot wait
  // (waiting while selected froze a dragged measurement's number).
  if (object->visibility == kObjectShown) return false;
  if (!object->detachedCopy && HasBindingDependent(object)) return false;
  *wouldHide = 1;
  return true;
}

void ReverseObjectChain(GObj** head) {
  GObj* reversed = nullptr;
  for (GObj* o = *head; o;) {
    GObj* next = o->workLink;
    o->workLink = reversed;
    reversed = o;
    o = next;
  }
  *head = reversed;
}

bool IsAnimatableObject(const GObj* object) {
  if (!object) return false;
  const GenusRow genus{object->genus};
  if (IsUnionGenus(genus)) return false;
  // A transformed picture moves as the picture it shows; a picture as the
  // points it hangs on, which its own flag tells.
  if (GenusIsA(genus, GenusRow{kTransformedPictureGenus})) {
    const auto* source = static_cast<const GObj*>(PointerList_At(object->parents, 0));
    // A transformed picture whose first parent is missing or is not a picture cannot be animated.
    return source && source->kind == kPictureKind && ObjectKindServicesInUse().PictureAnimatable(source);
  }
  if (object->kind == kPictureKind) return ObjectKindServicesInUse().PictureAnimatable(object);
  // A range test: it holds only while the parameter genera keep consecutive numbers.
  if (object->genus >= kParameterGenus && object->genus <= kAngleParameterGenus) return true;
  return GenusIsA(genus, GenusRow{kGeometricObjectGenus});
}

}  // namespace vgp
