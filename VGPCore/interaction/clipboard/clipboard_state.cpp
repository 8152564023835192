// The clipboard's availability record and the paste command's state.

#include "VGPCore/interaction/clipboard/clipboard_state.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/menu_bindings.h"

namespace vgp {

namespace {

constexpr int32_t kPasteCommandGroup = 5;
constexpr int32_t kDrawingGenus = 63;

// Items of the command names.
constexpr int16_t kPasteItem = 219;
constexpr int16_t kPasteTextItem = 245;
constexpr int16_t kPastePictureItem = 241;
constexpr int16_t kPasteDrawingItem = 242;
constexpr int16_t kReplacePictureItem = 243;
constexpr int16_t kReplaceDrawingItem = 244;

ClipboardState g_state;

// The sketch must not be null; PasteState tests it before calling.
bool TextEditOpen(const Sketch* sketch) { return sketch->textEditing && ActivityRunning(activity::kTextEdit); }

// The one selected object, when it is a picture a paste can replace.
bool OneReplaceablePicture(const Sketch* sketch) {
  const GObj* head = sketch->selectionHead;
  return head && head != kNoLink && head->nextSelected == nullptr && head->kind == kPictureKind;
}

}  // namespace

void UpdateClipboardState(int32_t pictureGenus, const ClipboardFlags& flags) {
  // The comparison has to come before the two stores, or no change would ever be seen. A report
  // equal to the last one marks nothing.
  const bool changed = !(flags == g_state.flags) || pictureGenus != g_state.pictureGenus;
  g_state.flags = flags;
  g_state.pictureGenus = pictureGenus;
  if (changed) MarkCommandGroupDirty(kPasteCommandGroup);
}

const ClipboardState& CurrentClipboardState() { return g_state; }

void ClearClipboardTextKind(int32_t kind) {
  // The flags are changed in a copy and handed to UpdateClipboardState, which can then see the
  // difference and mark the paste group. A kind that is not listed leaves the copy equal, and
  // nothing is marked.
  ClipboardFlags flags = g_state.flags;
  if (kind == kClipboardUnicodeText) flags.unicodeText = 0;
  if (kind == kClipboardNarrowText) flags.narrowText = 0;
  if (kind == kClipboardStyledText) flags.styledText = 0;
  UpdateClipboardState(g_state.pictureGenus, flags);
}

// The cases are tried in the same order as in Command_Paste: open text edit, copied objects,
// picture. Both outputs are set even when the result is false.
bool PasteState(int16_t& display, int32_t& argument) {
  display = kPasteItem;
  argument = 0;
  const Sketch* sketch = FrontSketch();
  if (!sketch) return false;
  const ClipboardFlags& f = g_state.flags;
  if (TextEditOpen(sketch)) {
    display = kPasteTextItem;
    // While text is being edited, objects or a picture on the clipboard do not enable Paste.
    return f.styledText || f.unicodeText || f.narrowText;
  }
  if (f.constructionData) return true;
  if (!f.picture) return false;
  // The genus decides just the wording of the item; drawings and other pictures get the same
  // argument.
  const bool drawing = GenusIsA(GenusRow{g_state.pictureGenus}, GenusRow{kDrawingGenus});
  if (OneReplaceablePicture(sketch)) {
    display = drawing ? kReplaceDrawingItem : kReplacePictureItem;
    argument = 1;
  } else {
    display = drawing ? kPasteDrawingItem : kPastePictureItem;
  }
  // Added with OR so that the replace value survives: 1 without Shift becomes 0x10000001, which
  // PastePicture takes apart again. Pastes of text and of copied objects keep argument 0.
  if (!CommandShiftHeld()) argument |= kPasteWithoutShiftBit;
  return true;
}

}  // namespace vgp
