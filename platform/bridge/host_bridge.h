#pragma once
// The host bridge: everything the core asks of the windows around it. The core
// never creates a window; it asks here for dialogs by kind, messages, the status
// line, the views of a document, the state of the pointer and keys, the bars, the
// clipboard and its pop-up menus. The shell installs the Qt implementation; tests
// install a recording fake with scripted answers.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "VGPCore/base/rect16.h"

namespace vgp {

class GraphicsPort;
struct CoreMenu;      // a pop-up menu the core fills through AppendCoreMenuItem
struct HostDocument;  // the shell's document behind a core document
struct CoreDocument;  // the core's record of an open document
struct Sketch;
struct PictureImage;  // the installed picture layer's picture

// Dialog kinds: the number by which the core asks for a dialog.
enum DialogKind : int32_t {
  kDialogTranslate = 0,
  kDialogRotate = 1,
  kDialogDilate = 2,
  kDialogObjectProperties = 4,
  kDialogPreferences = 5,
  kDialogTextFont = 6,
  kDialogPlotPoint = 7,
  kDialogPlotValue = 8,
  kDialogPlotCurve = 9,
  kDialogNewParameter = 11,
  kDialogColorizeOne = 12,
  kDialogColorizeThree = 13,
  kDialogDocumentOptions = 14,
  kDialogIterate = 15,
  kDialogTableAdd = 16,
  kDialogTableRemove = 17,
  kDialogPlotData = 18,
  kDialogLabelMultiple = 19,
  kDialogMissingGivens = 20,
  kDialogCustomTransformation = 21,
  kDialogPreferencesAdvanced = 22,
};

// Called by a dialog when its values are to be applied to the core; the record
// is the one handed to RunDialogOfKind.
using DialogCompletion = std::function<int(void* record, int reason)>;

// Button flags of a message (a byte): see ShowMessageBox.
enum MessageButtons : uint8_t {
  kMessageOk = 0x01,
  kMessageOkCancel = 0x03,
  kMessageYesNo = 0x0C,
  kMessageYesNoCancel = 0x0E,
};

// PollUserInterrupt masks.
enum InterruptMask : int {
  kInterruptKey = 1,
  kInterruptClick = 2,
  kInterruptEscape = 4,
};

// Text handed to the clipboard: UTF-8 with an optional narrow fallback.
struct ClipboardTextRecord {
  std::string utf8;
  std::string fallback;  // empty when none
  std::string styled;    // styled text (MFS, UTF-8) under the program's own type; empty when none
};

// A copy for the clipboard: the area whose picture the shell renders, the
// block of copied objects (empty: none) and a text to put beside them.
struct ClipboardCopy {
  Rect16 area;
  std::vector<uint8_t> scriptBlock;
  const ClipboardTextRecord* text = nullptr;
};

// One row of a core pop-up menu: a separator, or a text that may be checked.
struct CorePopupRow {
  std::u16string text;
  bool separator = false;
  bool checked = false;
};
inline constexpr size_t kCoveringWindowLimit = 9;

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // --- dialogs by kind -----------------------------------------------------------
  // Runs the modal dialog of a kind over a record; true when it ended with OK.
  // Kinds without a dialog answer false.
  virtual bool RunDialogOfKind(int picking, DialogCompletion callback, int kind, void* record, int helpTopic) = 0;
  virtual bool RunCalculatorDialog(int helpTopic, int captionItem) = 0;
  // name: at most 254 characters come back.
  virtual bool RunTransformationNameDialog(std::u16string& name) = 0;
  virtual bool RunToolNameDialog(std::u16string& name) = 0;
  virtual bool RunOpenFromNetworkDialog(int mode, std::u16string& text, int helpTopic, size_t capacity) = 0;

  // --- messages, errors and status text ----------------------------------------------
  // The error dialog: one OK (answerOnly) or Cancel button and Help. Answers the
  // restored idle-suspended flag.
  virtual int32_t ShowErrorMessage(bool answerOnly, std::u16string_view text, std::u16string_view caption,
                                   int helpValue, bool keepIdle) = 0;
  // A plain box whose buttons come from the flags; true for OK or Yes.
  virtual bool ShowMessageBox(uint8_t flags, std::u16string_view text, bool keepIdle, std::u16string_view caption) = 0;
  // A box titled by an item of string list 9.
  virtual bool ShowMessageBoxTitled(int titleItem, std::u16string_view text, uint8_t flags) = 0;
  // Pane 0 of the status bar; an empty view shows the idle text.
  virtual void SetStatusText(std::u16string_view text) = 0;

  // --- documents, views and idle ------------------------------------------------------
  virtual void InvalidateDocumentViews(HostDocument* document) = 0;
  virtual void ScrollSketchView(SketchPoint origin) = 0;
  virtual bool GetCurrentViewPort(GraphicsPort*& port) = 0;
  // Redraws the current sketch's dirty rectangle in every view of its document;
  // with reset the rectangle is emptied afterwards.
  virtual void FlushDirtyRegion(bool reset) = 0;
  virtual void ForEachOpenDocument(const std::function<void(CoreDocument*, Sketch*, intptr_t)>& callback,
                                   intptr_t value) = 0;
  // 1 when no open document has the title or path (compared without case), else 0.
  virtual int CheckDocumentNotOpen(std::u16string_view titleOrPath) = 0;
  // Opens a link for the core; 0, 403 (the link failed) or 105 (nothing to report).
  virtual int OpenLink(HostDocument* document, std::u16string_view link) = 0;

  // --- pointer and keys ----------------------------------------------------------------
  virtual bool PollUserInterrupt(int mask) = 0;
  virtual bool IsPrimaryButtonDown() = 0;
  virtual bool IsPrimaryButtonPressed() = 0;
  virtual SketchPoint GetMouseInSketch() = 0;
  virtual bool ReadArrowKeyNudge(int16_t& dx, int16_t& dy) = 0;

  // --- bars ----------------------------------------------------------------------------
  virtual void RefreshToolbox() = 0;
  virtual void ShowToolbox(bool hide) = 0;
  virtual void ShowMotionBar(bool hide) = 0;
  virtual bool IsMotionBarVisible() = 0;
  virtual void SetMotionBarControl(int index) = 0;
  // Answers the visibility before the call.
  virtual bool ShowTextFormatBar(bool show) = 0;

  // --- clipboard text --------------------------------------------------------------------
  virtual bool SetClipboardText(const ClipboardTextRecord& text) = 0;

  // --- the program's own clipboard data ----------------------------------------------------
  // Empties the clipboard and fills it with the copy: the block of copied
  // objects under the program's own type, the text beside it. False when the
  // clipboard could not be filled (it is then left as it was).
  virtual bool CopySketchToClipboard(const ClipboardCopy& copy) {
    (void)copy;
    return false;
  }
  // The block of copied objects as it lies on the clipboard, whole; older
  // when it came under the older program's type. False when there is none.
  virtual bool ReadPrivateClipboardData(std::vector<uint8_t>& block, bool& older) {
    (void)block;
    older = false;
    return false;
  }
  // Text of a kind (1 Unicode, into unicode; 2 8-bit, and 3 the styled-text
  // form, into bytes). False when the clipboard holds none of that kind.
  virtual bool ReadClipboardByKind(int kind, std::u16string& unicode, std::string& bytes) {
    (void)kind;
    (void)unicode;
    (void)bytes;
    return false;
  }
  // The picture on the clipboard for a paste, read through the picture layer:
  // the last of the pictures it offers (image files, the program's own PNG,
  // other image data; Alt held keeps the pixel size). The origin code is 78,
  // or 98 under the drawing marker. With a colour key (COLORREF) a picture
  // without transparency loses the key's colour. False when there is none.
  // (A picture the core already holds never comes here.)
  virtual bool PasteFromClipboard(PictureImage*& out, int32_t& width, int32_t& height, const uint32_t* colorKey,
                                  int32_t& originCode) {
    (void)out;
    (void)width;
    (void)height;
    (void)colorKey;
    (void)originCode;
    return false;
  }
  // The colour chooser, started at the colour; true with the chosen colour
  // (red in the low byte) on OK.
  virtual bool ChooseCustomColor(uint32_t& color) {
    (void)color;
    return false;
  }

  // --- menus for the core ------------------------------------------------------------------
  // A pop-up of styled-text items 1..count with the current item under the
  // pointer; the chosen item (1-based) or 0.
  virtual int TrackStyledTextPopup(int current, int count, SketchPoint at, const void* source) = 0;
  // Kind 0 separator, 1 and 2 grayed, 3 and others enabled. The id comes from
  // the counter (which then advances) or is the menu's item count + 1.
  virtual bool AppendCoreMenuItem(int* outId, int* counter, CoreMenu* menu, int kind, std::u16string_view text,
                                  bool checked, bool ownerDrawn) = 0;
  virtual void ApplyMenuItemState(int binding, int value, int textId, int type, int secondType, bool refreshText) = 0;
  virtual void RebuildTransformationMenu(int count) = 0;
  virtual void DrawCoreFrameControl(Rect16 rect, GraphicsPort* port, int checkedKind, int hotOrPushed) = 0;
  // A plain pop-up menu at a point of the current sketch; the chosen row
  // (1-based, separators counted) or 0 when none was chosen.
  virtual int TrackCorePopupMenu(const std::vector<CorePopupRow>& rows, SketchPoint at) {
    (void)rows;
    (void)at;
    return 0;
  }
  // The program's own windows that float over the current sketch's view, in
  // sketch coordinates (at most kCoveringWindowLimit).
  virtual std::vector<Rect16> CoveringWindowRects() { return {}; }
};

// Which buttons a message's flag byte asks for: bit 0 with bit 1 gives OK and
// Cancel, bit 0 alone OK; without bit 0, bits 2 and 3 give Yes and No, with bit 1
// also Cancel; anything else OK.
enum class MessageButtonSet { kOk, kOkCancel, kYesNo, kYesNoCancel };
MessageButtonSet MessageButtonsFromFlags(uint8_t flags);

// Set while a message is up so that no scheduled work runs underneath a
// question; shared with the idle driver. Main thread only.
int32_t& IdleTasksSuspended();

// The bridge in force: the installed one, else a silent stand-in that answers
// every question with "no" (a dialog cancelled, a box answered No, no view).
HostBridge& Host();
// Installs a bridge (not owned); nullptr goes back to the stand-in.
void InstallHostBridge(HostBridge* bridge);

}  // namespace vgp
