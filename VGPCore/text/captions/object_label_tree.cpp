// Building, measuring and drawing the styled text of object labels.

#include "VGPCore/text/captions/object_label_tree.h"

#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/typed_text_mfs.h"
#include "VGPCore/text/styled/default_text_styles.h"
#include "VGPCore/text/styled/mfs_layout.h"

namespace vgp {

namespace {

// Brings a measured size into the stored range: 40000 becomes 32767 and -3 becomes 0. A measured
// width is thus never -1, the mark BuildLabelMfs sets for an unknown size.
int16_t ClampToShort(int32_t v) {
  if (v > INT16_MAX) return INT16_MAX;
  if (v < 0) return 0;
  return static_cast<int16_t>(v);
}

}  // namespace

bool LabelsInItalic(const GObj* object) {
  const SketchDefaults* preferences = GetCurrentPreferences();
  if (!preferences || !preferences->textOptions[kItalicLabelsOption]) return false;
  const int32_t appearanceClass = ObjectAppearanceClass(object);
  return appearanceClass == 0 || appearanceClass == 2 || appearanceClass == 5;
}

void BuildLabelMfs(GObj* object) {
  const std::u16string_view text = GetLabelText(object, 0);
  const bool italic = LabelsInItalic(object);
  char16_t shortcut = 0;
  // Only a button whose label is at user level takes a key from its text; for other objects the
  // parser is asked for none.
  const bool wantsShortcut = object->kind == kButtonKind && object->label.level == kLabelLevelUser;
  // The key goes with the label: a label rewritten without "&" leaves the
  // button without a key.
  if (wantsShortcut) Button_ClearShortcutKey(object);
  MfsNode* tree = LabelTextToMfs(text, nullptr, wantsShortcut ? &shortcut : nullptr, italic);
  if (tree && shortcut != 0 && !Button_SetShortcutKey(shortcut, object)) {
    // A key the button refuses is not underlined as if it worked.
    FreeMfsNode(tree);
    tree = LabelTextToMfs(text, nullptr, nullptr, italic);
  }
  if (!tree) return;
  FreeMfsNode(object->label.tree);
  object->label.tree = tree;
  // The area is reported while the old size is still stored; only then does -1 mark the width as
  // unknown. Keep this order, as DrawObjectLabel does when it stores a new size.
  NoteObjectAreaChanged(object);
  object->labelWidth = -1;
}

MfsNode* ObjectLabelMfs(GObj* object) {
  if (!object->label.tree) BuildLabelMfs(object);
  return object->label.tree;
}

MfsNode* CloneObjectLabel(GObj* object) {
  MfsNode* tree = ObjectLabelMfs(object);
  return tree ? CloneMfsTree(tree) : nullptr;
}

// Puts the object's own fields over the default style of its appearance class. A class outside the
// style table uses entry 0.
MfsStyle ObjectLabelStyle(const GObj* object) {
  MfsStyle own;
  for (int i = 0; i < kStyleFieldCount; ++i) own[i] = object->appearance.fields[i];
  MfsStyle base;
  const int32_t appearanceClass = ObjectAppearanceClass(object);
  GetDefaultTextStyle(base, appearanceClass >= 0 && appearanceClass < kDefaultTextStyleCount ? appearanceClass : 0);
  MfsStyle out;
  CombineTextStyle(own, base, out);
  // A font set on the object itself wins over whatever the combination chose; 0 means that none is
  // set.
  if (own[kStyleFont] != 0) out[kStyleFont] = own[kStyleFont];
  return out;
}

void DrawObjectLabel(GObj* object, GraphicsPort* port, int x, int y, bool measuring, float opacity) {
  MfsNode* tree = ObjectLabelMfs(object);
  if (!tree) {
    if (measuring) object->labelWidth = object->labelHeight = 0;
    return;
  }
  ScopedMeasuringPort measuringPort;
  GraphicsPort* used = port ? port : measuringPort.Port();
  if (!used) {
    if (measuring) object->labelWidth = object->labelHeight = 0;
    return;
  }
  TextDrawState state;
  state.port = used;
  state.style = ObjectLabelStyle(object);
  state.alpha = opacity;
  LayoutMfsTree(tree, state);
  // A call without a port measures even when the flag is false, since there is nothing to draw on.
  if (measuring || !port) {
    NoteObjectAreaChanged(object);
    object->labelWidth = ClampToShort(tree->offsetX + tree->width);
    object->labelHeight = ClampToShort(tree->ascent + tree->descent);
  } else {
    state.penX = static_cast<int16_t>(x);
    // y is the top edge but the pen stands on the baseline: with y 100 and an ascent of 12 the pen
    // goes to 112.
    state.penY = static_cast<int16_t>(y + tree->ascent);
    DrawMfsTree(tree, state, nullptr);
  }
  // Printing lays the label out at the output scale; the screen needs it back.
  if (GetMfsPrintScale().active) MarkMfsTreeDirty(tree);
}

void LayoutObjectLabel(GObj* object) {
  // A label without a tree needs no mark, because ObjectLabelMfs builds a fresh one when it is
  // next asked for.
  if (object->label.tree) MarkMfsTreeDirty(object->label.tree);
  LayoutLabel(object);
}

}  // namespace vgp
