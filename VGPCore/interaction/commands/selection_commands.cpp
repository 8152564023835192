// Commands on the selected objects as they are: visibility, delete, selection, marks, traces, labels, styles, layers.

#include "VGPCore/interaction/commands/selection_commands.h"
#include "VGPCore/construction/commands/look_undo.h"

#include <algorithm>
#include <vector>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/labels/object_style.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/commands/angle_points.h"
#include "VGPCore/interaction/commands/label_multiple_command.h"
#include "VGPCore/interaction/commands/object_flash.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Runs the menu commands that act on the selected objects, and a few that go through the sketch's
// whole object list. The commands copy the selection with Selected or test each object's selection
// link, then change the objects. Undo is recorded either for an object chain built by Chain or
// through a LookChange, which is opened before the first change and committed after the last.
// Delete and select all give way to an open text edit and call the routines kept in g_textEdit
// instead.
constexpr int32_t kStyleGroup = 7;
constexpr int32_t kLayeredCategory = 1;
constexpr int32_t kLineGenus = 12;
constexpr int32_t kAnglePointsMarkArgument = 10;
constexpr int32_t kShowAllBlinkMode = kFlashFadeIn;

// Both routines are null until an editor installs them, so each use tests its pointer first.
TextEditCommands g_textEdit;
DeleteConfirmation g_deleteConfirmation = &ConfirmStopPlaybackForDelete;

bool TextEditOpen() {
  Sketch* sketch = CurrentSketch();
  return sketch && sketch->textEditing && ActivityRunning(activity::kTextEdit);
}

// The selected objects, oldest first.
std::vector<GObj*> Selected() {
  std::vector<GObj*> out;
  Sketch* sketch = CurrentSketch();
  if (!sketch) return out;
  // New selections go in at the head, so the list is read out backwards: a head C followed by B
  // and A gives A, B, C. The walk stops at null as well as at kNoLink, the value that objects
  // outside the selection hold in nextSelected.
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) out.push_back(o);
  return {out.rbegin(), out.rend()};
}

// The chain runs through a link stored in the objects themselves, so a later chain can overwrite
// it. Build it right before the call that uses it.
GObj* Chain(const std::vector<GObj*>& objects) { return ChainByWorkLink(objects); }

bool CanSelect(const GObj* o) {
  // A kind without a descriptor row, or whose row has no drawSelected, cannot be selected by the
  // commands that ask here.
  const ClassDescriptor* row = KindDescriptorOf(o);
  return row && row->drawSelected;
}

// The coordinate system an object belongs to: itself, or the nearest one
// among its ancestors (axes, grids and plotted objects are built on one).
GObj* SystemOf(GObj* object) {
  // Climbs one generation a turn, at most 64. A parent that is itself a coordinate system is taken
  // first, whichever place it has among the parents; without one the climb goes on through the
  // first parent alone. An object without parents ends it with null.
  for (int depth = 0; object && depth < 64; ++depth) {
    if (GenusIsA(GenusRow{object->genus}, GenusRow{kCoordinateSystemGenus})) return object;
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    GObj* next = nullptr;
    for (size_t i = 0; i < count && !next; ++i) {
      if (GenusIsA(GenusRow{parents[i]->genus}, GenusRow{kCoordinateSystemGenus})) next = parents[i];
    }
    object = next ? next : (count > 0 ? parents[0] : nullptr);
  }
  return nullptr;
}

}  // namespace

void InstallTextEditCommands(const TextEditCommands& commands) { g_textEdit = commands; }
void SetDeleteConfirmation(DeleteConfirmation routine) {
  // Null never gets stored, so Command_Delete can call the routine without testing it.
  g_deleteConfirmation = routine ? routine : &ConfirmStopPlaybackForDelete;
}

void Command_Hide(int32_t) {
  std::vector<GObj*> objects = Selected();
  if (objects.empty()) return;
  // The objects were copied before this call empties the selection. The routine handed to the
  // flash keeps its own copy, since it records the hiding only once the fade is over.
  Selection_Clear();
  FlashObjects(kFlashFadeOut, Chain(objects), false, [objects] {
    // The blink's idle passes may have chained other objects meanwhile.
    RecordObjectChainUndo(UndoDescription{kUndoHidden, kDisplayCodeFromSelection, false, nullptr}, kUndoHidden,
                          Chain(objects), true);
  });
}

void Command_ShowAllHidden(int32_t) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  std::vector<GObj*> hidden;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    // Objects that are out of sight for any reason other than the user's own hiding are left as
    // they are.
    if (o->visibility == kObjectHiddenByUser) hidden.push_back(o);
  }
  if (hidden.empty()) return;
  Selection_Clear();
  // The record comes before the flash here, the reverse of hiding, where it waits for the fade to
  // end. A result other than 0 ends the command without a flash.
  if (RecordObjectChainUndo(UndoDescription{kUndoShown, kDisplayCodeFromSelection, false, nullptr}, kUndoShown,
                            Chain(hidden), true) != 0) {
    return;
  }
  FlashObjects(kShowAllBlinkMode, Chain(hidden), false);
}

void Command_Delete(int32_t) {
  // Stopping comes first, so the text test below sees only an edit that is still running
  // afterwards. That edit takes the command even when no routine is installed, so no object is
  // deleted while text is being edited.
  StopActivitiesExcept(kKeepWhileDeleting);
  if (TextEditOpen()) {
    if (g_textEdit.deleteSelection) g_textEdit.deleteSelection();
    return;
  }
  if (!g_deleteConfirmation()) return;
  // Read after the confirmation, so the objects deleted are those selected once the question has
  // been answered.
  std::vector<GObj*> objects = Selected();
  if (objects.empty()) return;
  if (DeleteObjects(Chain(objects)) != 0) {
    Platform().MessageBeep(0);
    return;
  }
  Host().FlushDirtyRegion(true);
}

void Command_ClearSelection(int32_t argument) { Command_Delete(argument); }

void Command_SelectAll(int32_t genus) {
  if (TextEditOpen()) {
    if (g_textEdit.selectAll) g_textEdit.selectAll();
    return;
  }
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    // A nextSelected other than kNoLink means the object is selected already, so it is not added
    // twice.
    if (o->nextSelected != kNoLink || !IsDefinedAndShown(o) || !CanSelect(o)) continue;
    if (!GenusIsA(GenusRow{o->genus}, GenusRow{genus})) continue;
    // Choosing all lines leaves out the axes even when they pass the genus test.
    if (genus == kLineGenus && o->kind == kAxisKind) continue;
    Selection_Add(o);
  }
}

void Command_SelectParentsOrChildren(int32_t children) {
  std::vector<GObj*> objects = Selected();
  // The copy above has to come first, because the relatives are added to this same selection while
  // the loop runs.
  Selection_Clear();
  for (GObj* o : objects) {
    size_t count = 0;
    GObj* const* related = children ? ChildrenOf(o, &count) : ParentsOf(o, &count);
    // An object without relatives stays selected itself. One that has relatives drops out, even if
    // none of them can be selected, unless it is a relative of another object in the copy.
    if (count == 0) {
      Selection_Add(o);
      continue;
    }
    for (size_t i = 0; i < count; ++i) {
      if (IsDefinedAndShown(related[i]) && CanSelect(related[i])) Selection_Add(related[i]);
    }
  }
}

void Command_Mark(int32_t firstSlot) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  int32_t slot = firstSlot;
  if (firstSlot == kAnglePointsMarkArgument) {
    // Has to run before the selection is read below, so that the points it leaves selected are the
    // ones marked.
    if (StraightsToAnglePoints() != 0) {
      Platform().MessageBeep(0);
      return;
    }
    slot = kMarkAngleByPoints + 1;
  }
  std::vector<GObj*> objects = Selected();
  if (slot == kMarkCoordinateSystem) {
    Selection_Clear();
    // Only the object selected first decides the system. The selection is gone by now, whether or
    // not a system is found.
    GObj* system = objects.empty() ? nullptr : SystemOf(objects.front());
    if (system) Marks_Set(kMarkCoordinateSystem, system, nullptr, true);
    return;
  }
  for (GObj* o : objects) {
    if (slot >= kMarkSlotCount) break;
    // A slot that refuses an object is offered to the next one, and the refused object stays
    // selected. With A, B and C from slot 3, if A is refused, B takes 3 and C is tried on 4,
    // unless slot 3 is flagged as the last of its group, which ends the run.
    if (!Marks_Set(slot, o, nullptr, true)) continue;
    Selection_RemoveObject(o);
    if (MarkSlotRowAt(slot).flags & mark_flag::kGroupLast) break;
    ++slot;
  }
}

void Command_ToggleTrace(int32_t) {
  std::vector<GObj*> traceable;
  bool allTraced = true;
  for (GObj* o : Selected()) {
    // Objects without this trait neither change nor count towards allTraced.
    if (!(ObjectStyleTraits(o) & style_trait::kInteriorOutline)) continue;
    traceable.push_back(o);
    if (!o->traced) allTraced = false;
  }
  if (traceable.empty()) return;
  LookChange looks;
  for (GObj* o : traceable) {
    looks.Note(o);
    const bool switchedOn = !allTraced && !o->traced;
    // All the objects end up alike. If one of three is traced, allTraced is false and all three
    // become traced; the next call finds them all traced and turns all three off.
    o->traced = allTraced ? 0 : 1;
    // Only an object going from off to on is invalidated, not one that was traced before or is
    // being switched off.
    if (switchedOn) SketchServicesInUse().InvalidateObject(o);
  }
  looks.Commit(kStyleUndoName, kDisplayCodeFromSelection);
  MarkCommandGroupDirty(kSelectionCommandGroup);
}

void Command_ToggleLabels(int32_t show) {
  LookChange looks;
  // Labels that take new letters take them in the order the objects were
  // made, not in the order they happened to be selected.
  Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch ? sketch->firstObject : nullptr; o; o = o->nextInOrder) {
    if (o->nextSelected != kNoLink && KindHasLabel(o)) ShowObjectLabel(o, show != 0, nullptr, true);
  }
  looks.Commit(kLabelUndoName, kDisplayCodeFromSelection);
  MarkCommandGroupDirty(kSelectionCommandGroup);
  MarkCommandGroupDirty(kTextStyleCommandGroup);
}

void Command_SetLineOrPointStyle(int32_t argument) {
  constexpr int32_t kFamilyMask = 0xC0;
  constexpr int32_t kShiftVariant = 0x100;
  // The argument packs the style value in its low six bits, the family in the next two and the
  // Shift variant in 0x100. So 0x83 is value 3 of family 0x80: it sets field 1 to 3 and also the
  // default in slot 0, while 0x183 sets the field and leaves the default.
  const int32_t entry = argument & 0x3F;
  const int32_t family = argument & kFamilyMask;
  // Family → the trait that says a kind uses the field, the field, and the
  // default of new objects it sets.
  uint32_t trait = style_trait::kPointShape;
  // The objects' style array and currentStyles order their slots differently, so each family needs
  // both indexes: line style is field 1 but default 0, thickness is field 0 but default 1.
  int32_t field = 2;
  int32_t defaultSlot = 2;
  if (family == 0x80) {
    trait = style_trait::kLineStyle;
    field = 1;
    defaultSlot = 0;
  } else if (family == 0xC0) {
    trait = style_trait::kThickness;
    field = 0;
    defaultSlot = 1;
  } else if (family != 0) {
    return;
  }
  LookChange looks;
  for (GObj* o : Selected()) {
    if (!(ObjectStyleTraits(o) & trait)) continue;
    looks.Note(o);
    o->style[field] = entry;
    SketchServicesInUse().InvalidateObject(o);
  }
  looks.Commit(kStyleUndoName, kDisplayCodeFromSelection);
  // This happens even when no selected object took the style, so the command can set the default
  // for new objects with nothing selected.
  if (!(argument & kShiftVariant)) GlobalPreferences().currentStyles[defaultSlot] = entry;
  MarkCommandGroupDirty(kStyleGroup);
}

void Command_ChangeLayer(int32_t back) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  GObj* first = sketch->categoryLists[kLayeredCategory];
  if (!first) return;
  std::vector<GObj*> moving;
  bool anyOther = false;
  int32_t high = 0;
  int32_t low = 0;
  GObj* o = first;
  // The category list is a ring, so the walk ends on coming back to its first object, which the do
  // loop has already counted.
  do {
    if (o->nextSelected != kNoLink) {
      moving.push_back(o);
    } else {
      // The bounds cover only the objects that stay. The first of them sets both bounds outright,
      // so the starting zeros never count as layers.
      high = anyOther ? std::max(high, o->layerOrder) : o->layerOrder;
      low = anyOther ? std::min(low, o->layerOrder) : o->layerOrder;
      anyOther = true;
    }
    o = o->nextInCategory;
  } while (o != first);
  if (moving.empty() || !anyOther) return;
  LookChange looks;
  for (GObj* m : moving) looks.Note(m);
  if (back) {
    // Going backwards keeps the moving objects in their order. With the others on layers 4 to 7
    // and A before B moving, B gets 3 and A gets 2; moving to the front gives A 8 and B 9.
    for (size_t i = moving.size(); i-- > 0;) {
      // The object leaves the list before its layer changes and goes back in afterwards, so it is
      // placed by the new number.
      RemoveFromCategoryList(moving[i]);
      moving[i]->layerOrder = --low;
      InsertIntoCategoryList(moving[i]);
    }
  } else {
    for (GObj* m : moving) {
      RemoveFromCategoryList(m);
      m->layerOrder = ++high;
      InsertIntoCategoryList(m);
    }
  }
  for (GObj* m : moving) SketchServicesInUse().InvalidateObject(m);
  looks.Commit(kStyleUndoName, kDisplayCodeFromSelection);
  MarkCommandGroupDirty(kSelectionCommandGroup);
}

void Command_ChangeResolution(int32_t fewer) {
  for (GObj* o : Selected()) {
    if (o->kind != kPointArrayKind) continue;
    // Invalidated before and after the step, because the samples may cover a different area once
    // their number changes.
    SketchServicesInUse().InvalidateObject(o);
    PointArray_StepSampleCount(o, fewer == 0);
    SketchServicesInUse().InvalidateObject(o);
  }
}

void Command_LabelObjects(int32_t) {
  constexpr int kQuestionList = 17;
  constexpr int kQuestionTitle = 144;
  constexpr int kQuestionText = 145;
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  const std::vector<GObj*> objects = Selected();
  if (objects.empty()) {
    if (Host().ShowMessageBox(kMessageYesNo, GetListString(kQuestionList, kQuestionText), false,
                              GetListString(kQuestionList, kQuestionTitle))) {
      LookChange looks;
      InitAutoLabelSequences(sketch);
      // No object is selected in this branch, so the undo entry takes no display code from the
      // selection.
      looks.Commit(kLabelUndoName, kNoDisplayCode);
    }
  } else if (objects.size() > 1) {
    LookChange looks;
    LabelMultipleObjects();
    looks.Commit(kLabelUndoName, kDisplayCodeFromSelection);
  } else {
    GObj* object = objects.front();
    // A label already on view skips this block, so opening the properties adds no undo step for
    // it.
    if (KindHasLabel(object) && !object->label.shown) {
      LookChange looks;
      ShowObjectLabel(object, true, nullptr, true);
      looks.Commit(kLabelUndoName, kDisplayCodeFromSelection);
    }
    // The properties open on the object's label page, through the sheet's own
    // run: the dialog reads its groups, never the bare object.
    ShowObjectProperties(false, object, kPropLabel, nullptr);
  }
  MarkCommandGroupDirty(kSelectionCommandGroup);
  MarkCommandGroupDirty(kTextStyleCommandGroup);
}

}  // namespace vgp
