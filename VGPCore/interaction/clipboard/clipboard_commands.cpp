// Copy, cut and paste of the sketch's objects and of the text being edited.

#include "VGPCore/interaction/clipboard/clipboard_commands.h"

#include <algorithm>
#include <vector>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/link_button_pages.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/text_conversion.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/clipboard/clipboard_block.h"
#include "VGPCore/interaction/clipboard/clipboard_state.h"
#include "VGPCore/interaction/clipboard/paste_placement.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "VGPCore/interaction/commands/table_commands.h"
#include "VGPCore/interaction/custom_tools/clipboard_script.h"
#include "VGPCore/interaction/pictures/picture_target.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/code_page_table.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Results below 20 do not stop a copy or a paste and bring up no message; only from 20 on is a
// result handled as a failure.
constexpr int32_t kFirstFailure = 20;
constexpr int16_t kExtentMargin = 10;
constexpr SketchPoint kNoOffset{kNoPasteCoordinate, kNoPasteCoordinate};

// Set by CopySelection from the bounds of a script copy. Only x is tested for the "none" value, so
// x and y have to be replaced together.
SketchPoint g_copyOffset = kNoOffset;
TextEditClipboard g_textEdit;

bool TextEditOpen() {
  Sketch* sketch = CurrentSketch();
  return sketch && sketch->textEditing && ActivityRunning(activity::kTextEdit);
}

bool OnePictureAlone(const Sketch* sketch) {
  const GObj* head = sketch->selectionHead;
  return head && head->nextSelected == nullptr && head->kind == kPictureKind;
}

// After a new copy the next paste must not step on from the paste before it. The source sketch is
// reset by itself too, so it is covered even if the walk over the open documents does not reach
// it.
void ForgetPastePositions(Sketch* source) {
  if (source) source->lastPastePosition = kNoOffset;
  Host().ForEachOpenDocument(
      [](CoreDocument* document, Sketch* sketch, intptr_t) {
        if (sketch) sketch->lastPastePosition = kNoOffset;
        for (int32_t i = 0; document && i < document->pageCount; ++i) {
          if (Sketch* page = GetPage(document, i)) page->lastPastePosition = kNoOffset;
        }
      },
      0);
}

// The selection's extent grown by a margin. What lies beyond the window's
// edge was copied all the same: the pictures hold it too.
Rect16 CopiedArea() {
  Rect16 area = ComputeSelectionExtent(true);
  // An empty extent is returned before the margin is applied, since growing it would make an area
  // out of nothing. Otherwise the negative inset widens each side: left 100 and right 200 become
  // 90 and 210.
  if (RectIsEmpty(area)) return area;
  Rect16_InsetSaturating(area, -kExtentMargin, -kExtentMargin);
  return area;
}

void PasteText() {
  const ClipboardFlags& flags = CurrentClipboardState().flags;
  // One kind is tried per paste, styled text first, then Unicode, then 8-bit. When a read fails
  // its flag is cleared, so the next paste goes on to the next kind that is still flagged.
  const int32_t kind = flags.styledText    ? kClipboardStyledText
                       : flags.unicodeText ? kClipboardUnicodeText
                       : flags.narrowText  ? kClipboardNarrowText
                                           : 0;
  if (kind == 0) return;
  std::u16string text;
  std::string bytes;
  if (!Host().ReadClipboardByKind(kind, text, bytes)) {
    Platform().MessageBeep(0);
    ClearClipboardTextKind(kind);
    return;
  }
  if (kind == kClipboardNarrowText) {
    const int encoding = EncodingOfSystemCodePage(Platform().SystemCodePage());
    if (!ConvertTextFromCodePage(text, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), encoding,
                                 nullptr)) {
      // The read itself worked here, so the flag of the narrow text stays set, unlike after a
      // failed read.
      Platform().MessageBeep(0);
      return;
    }
  } else if (kind == kClipboardStyledText) {
    // The styled-text form is 8-bit text.
    text.assign(bytes.begin(), bytes.end());
  }
  if (g_textEdit.insert) g_textEdit.insert(text, kind == kClipboardStyledText);
}

// A picture on the clipboard replaces the one selected picture (argument 1),
// or becomes a new picture, hung on the selected points when there are any.
void PastePicture(int32_t argument) {
  // The argument is 0 or 1 with bit 28 possibly added by PasteState. 0x10000001 gives pasteOptions
  // true and, with the bit masked off, the 1 that asks for a replacement.
  const bool pasteOptions = (argument & kPasteWithoutShiftBit) != 0;
  GObj* target = nullptr;
  GObj* picture = nullptr;
  // The selection is looked at again here. When no target is found, the picture is inserted as a
  // new one even though the argument asked for a replacement.
  if ((argument & ~kPasteWithoutShiftBit) == 1 && Picture_FindTarget(nullptr, &target, &picture)) {
    Picture_ReplaceFromSource(pasteOptions, picture, nullptr);
  } else if (!Picture_Insert(pasteOptions, nullptr, nullptr, kPlaceOnSelection)) {
    Platform().MessageBeep(0);
  }
  Host().FlushDirtyRegion(true);
}

}  // namespace

// The two pointers are copied, so the caller's struct need not outlive the call. Installing a
// default-made struct takes the routines out again, because both are tested for null before use.
void InstallTextEditClipboard(const TextEditClipboard& routines) { g_textEdit = routines; }

bool GetCopyOffset(SketchPoint& out) {
  if (g_copyOffset.x == kNoPasteCoordinate) return false;
  out = g_copyOffset;
  return true;
}

void CopySelection(bool cut) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  if (TextEditOpen()) {
    if (g_textEdit.copy) g_textEdit.copy(cut);
    // The latest copy is now text, so the offset of an earlier object copy no longer applies.
    g_copyOffset = kNoOffset;
    return;
  }
  if (!sketch->selectionHead) return;
  ClipboardCopy copy;
  ClipboardTextRecord tableText;
  // A picture selected alone skips this branch: its script block stays empty, no table text is
  // set, and the host gets just the area to copy.
  if (!OnePictureAlone(sketch)) {
    // A table alone also goes as its text, for programs that take no objects;
    // it is read before the script's descendants join the selection.
    const bool tableAlone = Table_SelectionClipboardText(tableText);
    // Page links travel as page indexes, which the paste turns back into
    // the ids of its own document's pages.
    LinkButtons_MapPages(sketch, sketch->document, true);
    std::vector<uint8_t> stream;
    Rect16 bounds;
    const int32_t result = BuildClipboardScript(cut, stream, bounds);
    // Leaving here comes before the host is called, so the earlier copy offset and paste positions
    // stand and a cut deletes nothing.
    if (result >= kFirstFailure) {
      Error_Show(result, false);
      return;
    }
    copy.scriptBlock = MakeClipboardScriptBlock(bounds, stream);
    g_copyOffset = SketchPoint{bounds.left, bounds.top};
    // The record is a local of this function, declared outside the branch so that the pointer is
    // still good when the host is called below. It must not be kept after that call.
    if (tableAlone) copy.text = &tableText;
  } else {
    g_copyOffset = kNoOffset;
  }
  ForgetPastePositions(sketch);
  // This has to follow ForgetPastePositions, which clears the source sketch too. With the copy's
  // corner at (100, 50) as its last position, the first paste into the same sketch aims at (120,
  // 70), clear of the original.
  if (g_copyOffset.x != kNoPasteCoordinate) sketch->lastPastePosition = g_copyOffset;
  copy.area = CopiedArea();
  Host().CopySketchToClipboard(copy);
  // The deletion comes last because the copied area is measured from the selection and the host
  // copies from the sketch while the objects are still there.
  if (cut) Command_Delete(0);
}

void Command_Copy(int32_t) { CopySelection(false); }
void Command_Cut(int32_t) { CopySelection(true); }

void Command_Paste(int32_t argument) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  if (TextEditOpen()) {
    PasteText();
    return;
  }
  // Copied objects win over a picture when both are flagged. The argument matters to the picture
  // branch alone.
  if (!CurrentClipboardState().flags.constructionData) {
    if (CurrentClipboardState().flags.picture) PastePicture(argument);
    return;
  }
  std::vector<uint8_t> block;
  bool older = false;
  if (!Host().ReadPrivateClipboardData(block, older)) {
    Platform().MessageBeep(0);
    return;
  }
  Rect16 bounds;
  std::span<const uint8_t> stream;
  int32_t result = SplitClipboardScriptBlock(block, bounds, stream);
  // The bounds and the stream are set only when the split returned 0, so a malformed block goes
  // straight to the message. A code such as 39 is shown as 457, while 100 for short memory is
  // shown as it is.
  if (result == 0) result = PasteFromBuffer(stream, bounds, older);
  if (result >= kFirstFailure) Error_Show(PasteFailureMessage(result), false);
  // Flushed after a failure as well, since a copy error partway leaves the objects made before it
  // in the sketch.
  Host().FlushDirtyRegion(true);
}

}  // namespace vgp
