// The Text Style command: the dialog over the current text style, and its style given to the text or the selection.

#include "VGPCore/interaction/commands/text_style_command.h"
#include "VGPCore/construction/commands/look_undo.h"

#include "VGPCore/construction/labels/object_style.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

constexpr int32_t kModifiedGroup = 4;

TextEditStyle g_textEdit;

bool TextEditOpen() {
  Sketch* sketch = CurrentSketch();
  return sketch && sketch->textEditing && ActivityRunning(activity::kTextEdit) && g_textEdit.apply;
}

// The object appearance and the styled-text style are the same eleven fields.
MfsStyle StyleOf(const ObjectAppearance& appearance) {
  MfsStyle style;
  for (int i = 0; i < kStyleFieldCount; ++i) style[i] = appearance.fields[i];
  return style;
}

ObjectAppearance AppearanceOf(const MfsStyle& style) {
  ObjectAppearance appearance;
  for (int i = 0; i < kStyleFieldCount; ++i) appearance.fields[i] = style[i];
  return appearance;
}

// The style the dialog starts from: the caret's during an edit, else that of
// the first selected object that has one; false when neither has a style.
bool StartingStyle(bool editing, MfsStyle& out) {
  if (editing) return g_textEdit.style && g_textEdit.style(out);
  Sketch* sketch = CurrentSketch();
  const GObj* first = nullptr;
  // The oldest selected object is the last in the list.
  for (const GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (TakesTextStyle(o)) first = o;
  }
  if (!first) return false;
  out = StyleOf(first->appearance);
  return true;
}

}  // namespace

void InstallTextEditStyle(const TextEditStyle& routines) { g_textEdit = routines; }
const TextEditStyle& TextEditStyleInUse() { return g_textEdit; }
bool TextStyleEditOpen() { return CurrentSketch() != nullptr && TextEditOpen(); }
bool ObjectTakesTextStyle(const GObj* object) { return object != nullptr && TakesTextStyle(object); }

void Command_TextStyle(int32_t argument) {
  if (!CurrentSketch()) return;
  const bool editing = TextEditOpen();
  TextStyleDialogRecord record;
  if (!StartingStyle(editing, record.style)) return;
  if (!Host().RunDialogOfKind(0, nullptr, kDialogTextFont, &record, kTextStyleHelpTopic)) return;
  // The dialog may have ended a text edit of its own accord.
  const bool asDefault = argument == 1;
  if (editing && TextEditOpen()) {
    g_textEdit.apply(record.style, asDefault);
  } else if (!editing) {
    LookChange looks;
    ApplyStyleToSelection(AppearanceOf(record.style), 0, !asDefault);
    looks.Commit(kStyleUndoName, kDisplayCodeFromSelection);
    MarkCommandGroupDirty(kTextStyleCommandGroup);
    Host().FlushDirtyRegion(true);
    return;
  } else {
    return;
  }
  if (CoreDocument* document = CurrentDocument()) SetDocumentModified(document, true);
  MarkCommandGroupDirty(kModifiedGroup);
  Host().FlushDirtyRegion(true);
}

}  // namespace vgp
