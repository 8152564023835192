#pragma once
// A host bridge for tests: every call is recorded as one line of text, and the
// answers of dialogs, message boxes, pop-ups and interrupt polls come from
// scripts that a test fills beforehand (an empty script answers "no").

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/bridge/host_bridge.h"

namespace vgp::testing {

std::string Utf8(std::u16string_view text);

class RecordingHost : public HostBridge {
 public:
  // Scripted answers, consumed front first.
  std::deque<bool> dialogAnswers;
  std::deque<bool> messageAnswers;
  std::deque<int> popupAnswers;
  std::deque<bool> interruptAnswers;
  // Names that the name dialogs hand back when they answer OK.
  std::deque<std::u16string> dialogTexts;
  // A dialog may apply its record through the completion callback before it
  // closes, as the real ones do on Apply.
  bool dialogsApplyBeforeClosing = false;
  // What the user enters into the next dialogs of RunDialogOfKind that end
  // with OK: each edits the dialog's record (given its kind), front first.
  std::deque<std::function<void(int kind, void* record)>> dialogEdits;
  // What the user does in the next calculators, front first: each runs while
  // the calculator is open, before it answers from dialogAnswers, and works
  // on the core's calculator model as the calculator window would.
  std::deque<std::function<void()>> calculatorSessions;

  std::vector<std::string> calls;
  // The help link (an item of the help-link list) that the last dialog of
  // this kind would open from its Help button; empty when there was none.
  std::u16string HelpLinkOfDialog(int kind) const;
  std::vector<std::u16string> statusTexts;
  std::vector<ClipboardTextRecord> clipboard;
  std::vector<int32_t> idleSuspendedDuringMessages;
  bool primaryButtonDown = false;
  // The picture the next pastes read from the clipboard (made anew for each
  // read; none when unset or when it answers null) and its origin code.
  std::function<PictureImage*()> clipboardPicture;
  int32_t clipboardPictureOrigin = 78;
  // The colour key the last paste was handed, or -1 for none.
  int64_t lastPasteColorKey = -1;
  SketchPoint mouse{};

  bool RunDialogOfKind(int picking, DialogCompletion callback, int kind, void* record, int helpTopic) override;
  bool RunCalculatorDialog(int helpTopic, int captionItem) override;
  bool RunTransformationNameDialog(std::u16string& name) override;
  bool RunToolNameDialog(std::u16string& name) override;
  bool RunOpenFromNetworkDialog(int mode, std::u16string& text, int helpTopic, size_t capacity) override;

  int32_t ShowErrorMessage(bool answerOnly, std::u16string_view text, std::u16string_view caption, int helpValue,
                           bool keepIdle) override;
  bool ShowMessageBox(uint8_t flags, std::u16string_view text, bool keepIdle, std::u16string_view caption) override;
  bool ShowMessageBoxTitled(int titleItem, std::u16string_view text, uint8_t flags) override;
  void SetStatusText(std::u16string_view text) override;

  void InvalidateDocumentViews(HostDocument* document) override;
  void ScrollSketchView(SketchPoint origin) override;
  bool GetCurrentViewPort(GraphicsPort*& port) override;
  void FlushDirtyRegion(bool reset) override;
  void ForEachOpenDocument(const std::function<void(CoreDocument*, Sketch*, intptr_t)>& callback,
                           intptr_t value) override;
  int CheckDocumentNotOpen(std::u16string_view titleOrPath) override;
  int OpenLink(HostDocument* document, std::u16string_view link) override;

  bool PollUserInterrupt(int mask) override;
  bool IsPrimaryButtonDown() override { return primaryButtonDown; }
  bool IsPrimaryButtonPressed() override { return primaryButtonDown; }
  SketchPoint GetMouseInSketch() override { return mouse; }
  bool ReadArrowKeyNudge(int16_t& dx, int16_t& dy) override;

  void RefreshToolbox() override;
  void ShowToolbox(bool hide) override;
  void ShowMotionBar(bool hide) override;
  bool IsMotionBarVisible() override { return motionBarVisible; }
  void SetMotionBarControl(int index) override;
  bool ShowTextFormatBar(bool show) override;

  bool SetClipboardText(const ClipboardTextRecord& text) override;
  bool CopySketchToClipboard(const ClipboardCopy& copy) override;
  bool ReadPrivateClipboardData(std::vector<uint8_t>& block, bool& older) override;
  bool ReadClipboardByKind(int kind, std::u16string& unicode, std::string& bytes) override;
  bool ChooseCustomColor(uint32_t& color) override;
  bool PasteFromClipboard(PictureImage*& out, int32_t& width, int32_t& height, const uint32_t* colorKey,
                          int32_t& originCode) override;

  // The program's own clipboard: what the last copy put there (a paste reads
  // it back), and whether it counts as the older program's.
  std::vector<uint8_t> privateBlock;
  bool privateBlockOlder = false;
  Rect16 copiedArea;
  std::string copiedText;  // UTF-8 of the text beside the last copy
  // Text by kind for a paste into a text edit (1 Unicode, 2 8-bit, 3 styled);
  // a kind without an entry cannot be read.
  std::u16string unicodeClipboard;
  std::string narrowClipboard;
  std::string styledClipboard;
  bool unicodeReadable = false;
  bool narrowReadable = false;
  bool styledReadable = false;
  // The colours the chooser answers with (none: cancelled).
  std::deque<uint32_t> chosenColors;

  // The plain text of each row of the last styled pop-up, built from its source.
  std::vector<std::string> styledPopupRows;
  int TrackStyledTextPopup(int current, int count, SketchPoint at, const void* source) override;
  bool AppendCoreMenuItem(int* outId, int* counter, CoreMenu* menu, int kind, std::u16string_view text, bool checked,
                          bool ownerDrawn) override;
  void ApplyMenuItemState(int binding, int value, int textId, int type, int secondType, bool refreshText) override;
  void RebuildTransformationMenu(int count) override;
  void DrawCoreFrameControl(Rect16 rect, GraphicsPort* port, int checkedKind, int hotOrPushed) override;
  // Pop-up menus asked for, and the row each answers (1-based; none left: 0).
  int TrackCorePopupMenu(const std::vector<CorePopupRow>& rows, SketchPoint at) override;
  std::vector<std::vector<CorePopupRow>> popupMenus;
  std::deque<int> popupChoices;
  // The floating windows the placement of balloons avoids.
  std::vector<Rect16> CoveringWindowRects() override { return coveringWindows; }
  std::vector<Rect16> coveringWindows;

  GraphicsPort* viewPort = nullptr;
  bool motionBarVisible = false;
  bool formatBarVisible = false;
  bool toolboxVisible = true;

 private:
  bool NextMessageAnswer();
};

// Installs a RecordingHost for the life of the object.
class ScopedRecordingHost : public RecordingHost {
 public:
  ScopedRecordingHost() { InstallHostBridge(this); }
  ~ScopedRecordingHost() override { InstallHostBridge(nullptr); }
  ScopedRecordingHost(const ScopedRecordingHost&) = delete;
  ScopedRecordingHost& operator=(const ScopedRecordingHost&) = delete;
};

}  // namespace vgp::testing
