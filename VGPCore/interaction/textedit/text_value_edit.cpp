// A parameter's side of an in-place value edit.

#include "VGPCore/interaction/textedit/text_value_edit.h"

#include <string>

#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/interaction/textedit/parameter_field_order.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/boxed_caption.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/objects/parameter_edit.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {

namespace {

// The field's frame and inset: 5 across, 3 down.
constexpr int kFieldInsetX = 5;
// Taken off both sides: a field 40 wide and 20 high leaves an edit box of 30 by 14.
constexpr int kFieldInsetY = 3;

// Null when the parameter has no value part or no caption references; each caller tests for it.
MfsNode* FieldNode(GObj* parameter) {
  const ValuePart* part = ValuePartOf(parameter);
  return part && part->captionReferences ? part->captionReferences->At(kValueStepperPart) : nullptr;
}

// The caption is laid out again around the field, and both the old and the
// new box are drawn afresh.
void Relayout(GObj* parameter) {
  SketchServicesInUse().InvalidateObject(parameter);
  LayoutValueCaption(parameter);
  SketchServicesInUse().InvalidateObject(parameter);
}

}  // namespace

// Every check comes before the first change, and box and tree are written only on success. The
// caller then holds the tree until FinishValueEdit frees it.
bool PrepareValueEdit(GObj* parameter, Rect16* box, MfsNode** tree) {
  if (!ParameterShowsEditField(parameter)) return false;
  MfsNode* field = FieldNode(parameter);
  Rect16 rect;
  // A stored size already in use marks a running edit, so a second one is refused until
  // FinishValueEdit gives the field its content size back.
  if (!field || InlineObjectUsesStoredSize(field) ||
      !Text_ReferenceRect(static_cast<int32_t>(kValueStepperPart), parameter, rect)) {
    return false;
  }
  const std::u16string text = BuildParameterEditText(parameter);
  if (text.empty()) return false;
  MfsNode* made = PlainTextToMfs(text);
  if (!made) return false;
  SketchServicesInUse().InvalidateObject(parameter);
  *box = Rect16{static_cast<int16_t>(rect.left + kFieldInsetX), static_cast<int16_t>(rect.top + kFieldInsetY),
                static_cast<int16_t>(rect.right - kFieldInsetX), static_cast<int16_t>(rect.bottom - kFieldInsetY)};
  *tree = made;
  // The box keeps its present size until the editor gives it its own.
  SetInlineObjectStoredSize(field, field->ascent - kFieldInsetY, field->descent - kFieldInsetY,
                            field->width - 2 * kFieldInsetX);
  return true;
}

void FitValueEditField(GObj* parameter, const MfsNode* tree) {
  MfsNode* field = FieldNode(parameter);
  if (!field || !tree || !InlineObjectUsesStoredSize(field)) return;
  // The overhang is added so the field covers what reaches past the tree's width: width 30 with
  // overhang 2 gives 32.
  SetInlineObjectStoredSize(field, tree->ascent, tree->descent, tree->width + tree->overhang);
  Relayout(parameter);
}

bool FinishValueEdit(GObj* parameter, MfsNode* tree, bool commit) {
  // The content size is restored before the value is set and the caption laid out, otherwise the
  // number would be placed in the editor's box.
  if (MfsNode* field = FieldNode(parameter); field && InlineObjectUsesStoredSize(field)) {
    UseInlineObjectContentSize(field);
  }
  bool set = true;
  if (commit) {
    MfsPrintOptions options;
    options.flags = kMfsPrintPlain;
    // A null tree commits as empty text.
    const std::u16string text = tree ? PrintMfs(tree, &options) : std::u16string();
    // Only a failed commit makes the result false; a cancelled edit answers true.
    set = CommitParameterEditText(parameter, text) != 0;
  }
  // Freed on both paths, after printing has read it, so the caller must not use the tree again.
  FreeMfsNode(tree);
  Relayout(parameter);
  return set;
}

}  // namespace vgp
