#pragma once
// The Text Style command: the text-style dialog over the style of the text
// being edited or of the selected objects, and the chosen style applied back
// to them.

#include <cstdint>
#include <string>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

// The help topic of the dialog when the command opens it.
inline constexpr int kTextStyleHelpTopic = 33;

// What the dialog edits: the style (a field of 0 is left as it is) and a
// caption of its own (empty: the dialog's).
struct TextStyleDialogRecord {
  MfsStyle style;
  std::u16string caption;
};

// Execute 43: argument 1 also makes the style the default of what it is
// given to.
void Command_TextStyle(int32_t argument);

// What the command asks of an open text edit (the editor installs it): the
// style at its caret, and giving its selection a style.
struct TextEditStyle {
  bool (*style)(MfsStyle& out) = nullptr;
  void (*apply)(const MfsStyle& style, bool asDefault) = nullptr;
};
void InstallTextEditStyle(const TextEditStyle& routines);
const TextEditStyle& TextEditStyleInUse();
// Whether the current sketch has a text edit open that takes a style.
bool TextStyleEditOpen();
// Whether a text style goes to the object: it has one, and when its label is
// drawn apart from it, only while that label shows.
bool ObjectTakesTextStyle(const GObj* object);

}  // namespace vgp
