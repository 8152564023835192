// The current text style and changes of its fields, for the edit or the selection.

#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/construction/commands/look_undo.h"

#include "VGPCore/construction/labels/object_style.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/commands/text_style_command.h"
#include "VGPCore/interaction/menu_bindings.h"

namespace vgp {

namespace {

// Reads the current text style and applies changes to it, for the open text edit if there is one
// and otherwise for the selected objects that take a text style. ApplyTextStyleField joins the
// other two functions: it reads the style to decide whether to set or clear a field, then hands a
// change of that field to ApplyTextFont.
constexpr int32_t kModifiedGroup = 4;

}  // namespace

namespace {
constexpr int16_t kUnsetStyleSizeDrawn = 12;
}  // namespace

bool GetCurrentTextStyle(MfsStyle& out) {
  Sketch* sketch = CurrentSketch();
  if (sketch == nullptr) return false;
  if (TextStyleEditOpen()) {
    const TextEditStyle& edit = TextEditStyleInUse();
    return edit.style != nullptr && edit.style(out);
  }
  bool any = false;
  MfsStyle common;
  for (const GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (!ObjectTakesTextStyle(o)) continue;
    for (int i = 0; i < kStyleFieldCount; ++i) {
      // An unset size draws at 12: shown as 12, it stays apart from sizes
      // that differ, which leave the field 0.
      int16_t value = o->appearance.fields[i];
      if (i == kStyleSize && value == 0) value = kUnsetStyleSizeDrawn;
      if (!any) {
        common[i] = value;
      } else if (common[i] != value) {
        // Once 0, a field stays 0 whatever follows. Sizes unset, 12 and 14 read as 12, 12 and 14,
        // so the third makes the size 0.
        common[i] = 0;
      }
    }
    any = true;
  }
  // Without an object that takes a text style, the caller's style is left untouched.
  if (any) out = common;
  return any;
}

bool ApplyTextFont(const MfsStyle& change, int32_t sizeStep, bool keepDefaults) {
  Sketch* sketch = CurrentSketch();
  if (sketch == nullptr) return false;
  if (TextStyleEditOpen()) {
    const TextEditStyle& edit = TextEditStyleInUse();
    MfsStyle style = change;
    // The edit takes whole styles: a size step is worked out from the caret's size.
    if (sizeStep != 0 && edit.style != nullptr) {
      MfsStyle caret;
      // If the caret's size is not above 0, the step is dropped and the rest of the change still
      // goes through.
      if (edit.style(caret) && caret[kStyleSize] > 0)
        style[kStyleSize] = static_cast<int16_t>(FontSize_Step(caret[kStyleSize], sizeStep));
    }
    edit.apply(style, !keepDefaults);
  } else {
    LookChange looks;
    ObjectAppearance fields;
    for (int i = 0; i < kStyleFieldCount; ++i) fields.fields[i] = change[i];
    // When no selected object takes the change, this returns before the commit.
    if (!ApplyStyleChangeToSelection(fields, sizeStep, keepDefaults)) return false;
    looks.Commit(kStyleUndoName, kDisplayCodeFromSelection);
    return true;
  }
  if (CoreDocument* document = CurrentDocument()) SetDocumentModified(document, true);
  MarkCommandGroupDirty(kModifiedGroup);
  return true;
}

bool ApplyTextStyleField(int16_t value, int field, bool keepDefaults) {
  if (field < 0 || field >= kStyleFieldCount) return false;
  MfsStyle current;
  if (!GetCurrentTextStyle(current)) return false;
  MfsStyle change;
  // Choosing a value twice switches it off: with value 5, a field reading 5 is set to 1, while one
  // reading 3, or 0 for mixed, is set to 5.
  change[field] = current[field] == value ? int16_t{1} : value;
  return ApplyTextFont(change, 0, keepDefaults);
}

}  // namespace vgp
