#pragma once
// What the clipboard holds, as the shell reports it whenever the clipboard
// changes, and what the Paste command would do with it: the item's text, its
// argument and whether it is enabled.

#include <cstdint>

namespace vgp {

// What is available on the clipboard (each 0 or 1).
struct ClipboardFlags {
  int32_t constructionData = 0;  // the program's own copied objects
  int32_t unicodeText = 0;
  int32_t narrowText = 0;  // 8-bit text in the system's code page
  int32_t styledText = 0;  // the program's styled-text form
  int32_t picture = 0;     // a picture or drawing
  friend bool operator==(const ClipboardFlags&, const ClipboardFlags&) = default;
};

struct ClipboardState {
  ClipboardFlags flags;
  int32_t pictureGenus = 0;  // the genus the pictured objects would take
};

// The kinds of text a paste into a text edit reads.
enum ClipboardTextKind : int32_t {
  kClipboardUnicodeText = 1,
  kClipboardNarrowText = 2,
  kClipboardStyledText = 3,
};

// Stores what the shell reports; a change (the genus included) marks the
// paste command's group for refresh.
void UpdateClipboardState(int32_t pictureGenus, const ClipboardFlags& flags);
const ClipboardState& CurrentClipboardState();
// Forgets one kind of text after reading it failed, so that Paste greys
// until the clipboard changes again.
void ClearClipboardTextKind(int32_t kind);

// The paste command's state: the display item and argument, and whether it
// is enabled (state handler 18 asks it through the command-state sources).
bool PasteState(int16_t& display, int32_t& argument);

// The bit the argument of a picture paste carries when Shift was not held.
inline constexpr int32_t kPasteWithoutShiftBit = 1 << 28;

}  // namespace vgp
