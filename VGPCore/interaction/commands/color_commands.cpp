// Colouring the selected objects and the Other Colour command.

#include "VGPCore/interaction/commands/color_commands.h"
#include "VGPCore/construction/commands/look_undo.h"

#include "VGPCore/construction/labels/object_style.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// Appearance fields of the colour: each component plus one.
constexpr int kRedField = 7;
constexpr int32_t kTextAppearanceClass = 1;
constexpr int32_t kValueAppearanceClass = 2;

// Both pointers stay null until InstallTextEditColor copies a set in, and a later installation
// replaces the whole set.
TextEditColor g_textEdit;

// Requires an installed apply routine, so callers may call g_textEdit.apply untested once this
// returns true. The color routine is not covered and needs its own test.
bool TextEditOpen() {
  Sketch* sketch = CurrentSketch();
  return sketch && sketch->textEditing && ActivityRunning(activity::kTextEdit) && g_textEdit.apply;
}

}  // namespace

void InstallTextEditColor(const TextEditColor& routines) { g_textEdit = routines; }

bool SelectionTakesColor() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  // The selection chain can end in null or in the kNoLink marker, so both are tested before an
  // object is read.
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (ObjectStyleTraits(o) & style_trait::kColor) return true;
  }
  return false;
}

// Writes to color only on success. With selected colours 0x0000FF and 0x00FF00, the second object
// ends the loop with false and the caller's variable keeps its old value.
bool SelectionCommonColor(ColorRef& color) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  bool any = false;
  ColorRef common = 0;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (!(ObjectStyleTraits(o) & style_trait::kColor)) continue;
    // The top byte is masked off, so objects that differ only there still count as having one
    // colour.
    const ColorRef own = o->color & 0xFFFFFFu;
    if (any && own != common) return false;
    common = own;
    any = true;
  }
  if (any) color = common;
  return any;
}

void ApplyColorToSelection(ColorRef color, bool keepDefaults) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  bool restyled = false;
  LookChange looks;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (!(ObjectStyleTraits(o) & style_trait::kColor)) continue;
    // The object is noted before anything is written to it, since its old colour is overwritten
    // just below; the commit after the loop then covers all noted objects together.
    looks.Note(o);
    SketchServicesInUse().InvalidateObject(o);
    o->color = color & 0xFFFFFFu;
    // A drawing's colour is its pixels' colour.
    if (o->kind == kPictureKind) Picture_Recolour(o, color);
    const int32_t colorClass = ObjectColorClass(o);
    // Texts and values are drawn in their caption's colour, not the object's.
    const int32_t appearanceClass = ObjectAppearanceClass(o);
    const bool caption = appearanceClass == kTextAppearanceClass || appearanceClass == kValueAppearanceClass;
    // Other objects need only o->color. A caption needs its appearance changed as well, whatever
    // its colour class.
    if (colorClass == 1 || colorClass == 2 || caption) {
      // Works on a copy so that only fields 7, 8 and 9 (red, green, blue) change and the rest of
      // the appearance is handed back as it was.
      ObjectAppearance appearance = o->appearance;
      StyleColorFields fields;
      SetColorComponents(fields, color);
      appearance.fields[kRedField] = fields.red;
      appearance.fields[kRedField + 1] = fields.green;
      appearance.fields[kRedField + 2] = fields.blue;
      GObj_SetStyle(0, o, appearance);
      restyled = true;
    }
    // The range test guards the index into colorScheme. The check runs per object, so a mixed
    // selection can set the default of several colour classes in one call.
    if (!keepDefaults && sketch->preferences.updateObjectsWithNewColor && colorClass >= 0 &&
        colorClass < kColorSchemeSize && colorClass != kNoColorClass) {
      sketch->preferences.colorScheme[colorClass] = color & 0xFFFFFFu;
    }
    SketchServicesInUse().InvalidateObject(o);
  }
  looks.Commit(kColourUndoName, kDisplayCodeFromSelection);
  MarkCommandGroupDirty(kSelectionCommandGroup);
  if (restyled) MarkCommandGroupDirty(kTextStyleCommandGroup);
  Host().FlushDirtyRegion(true);
}

// An open text edit takes precedence over the selection. Its routine expects asDefault, the
// opposite of keepDefaults, hence the negation.
void ApplyTextColour(ColorRef color, bool keepDefaults) {
  if (!CurrentSketch()) return;
  if (TextEditOpen()) {
    g_textEdit.apply(color, !keepDefaults);
    return;
  }
  ApplyColorToSelection(color, keepDefaults);
}

void Command_ChooseColor(int32_t argument) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  // Decided once, before the chooser opens, so the starting colour and the target of the chosen
  // colour belong to the same case.
  const bool text = TextEditOpen();
  ColorRef start = kNoStyleColor;
  if (text && g_textEdit.color) {
    start = g_textEdit.color();
  } else if (sketch->selectionHead && sketch->selectionHead != kNoLink) {
    // The first selected object is the oldest one, at the end of the list.
    GObj* first = sketch->selectionHead;
    while (first->nextSelected) first = first->nextSelected;
    start = first->color & 0xFFFFFFu;
  }
  ColorRef chosen = start;
  // A false result leaves everything as it was: no colour is applied and no default changes.
  if (!Host().ChooseCustomColor(chosen)) return;
  if (text) {
    g_textEdit.apply(chosen, argument == 1);
  } else {
    // Argument 1 asks for a new default, so it becomes asDefault = true for the text edit but
    // keepDefaults = false here.
    ApplyColorToSelection(chosen, argument != 1);
  }
}

}  // namespace vgp
