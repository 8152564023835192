#pragma once
// Cut, Copy and Paste of the sketch: the selection copied as a script block
// onto the clipboard (through the host, which owns the clipboard), and a
// block read back and pasted in view. With a text edit open they work on
// its text instead.

#include <cstdint>
#include <string>

#include "VGPCore/base/rect16.h"

namespace vgp {

// Copies the selection (cut: and deletes it afterwards). Nothing selected,
// nothing happens.
void CopySelection(bool cut);
void Command_Copy(int32_t argument);   // execute 54
void Command_Cut(int32_t argument);    // execute 53
void Command_Paste(int32_t argument);  // execute 55

// The offset of the last copied selection's bounds from its sketch's origin;
// false when none was kept.
bool GetCopyOffset(SketchPoint& out);

// What Copy and Paste ask of an open text edit; the editor installs them.
struct TextEditClipboard {
  void (*copy)(bool cut) = nullptr;
  // Inserts text at the caret; styled: the text is the styled-text form.
  void (*insert)(const std::u16string& text, bool styled) = nullptr;
};
void InstallTextEditClipboard(const TextEditClipboard& routines);

}  // namespace vgp
