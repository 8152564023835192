// The headless host bridge that stands in while no shell runs, and the installed bridge.

#include "platform/bridge/host_bridge.h"

#include <atomic>

#include "platform/bridge/dialog_runners.h"

namespace vgp {

namespace {

// Stands in while no shell runs (command-line tools, tests that install nothing).
class HeadlessHostBridge final : public HostBridge {
 public:
  bool RunDialogOfKind(int, DialogCompletion, int, void*, int) override { return false; }
  bool RunCalculatorDialog(int, int) override { return false; }
  bool RunTransformationNameDialog(std::u16string&) override { return false; }
  // A registered name routine answers as the dialog would (a command-line
  // maker of tool documents names its tools so); none is a cancelled dialog.
  bool RunToolNameDialog(std::u16string& name) override {
    // The runner edits name in place, and its answer is passed on unchanged.
    const ToolNameDialogRunner* runner = FindToolNameDialog();
    return runner != nullptr && (*runner)(name);
  }
  bool RunOpenFromNetworkDialog(int, std::u16string&, int, size_t) override { return false; }
  int32_t ShowErrorMessage(bool, std::u16string_view, std::u16string_view, int, bool) override { return 0; }
  bool ShowMessageBox(uint8_t, std::u16string_view, bool, std::u16string_view) override { return false; }
  bool ShowMessageBoxTitled(int, std::u16string_view, uint8_t) override { return false; }
  void SetStatusText(std::u16string_view) override {}
  void InvalidateDocumentViews(HostDocument*) override {}
  void ScrollSketchView(SketchPoint) override {}
  // The port is cleared as well, so a caller is not left holding an earlier pointer.
  bool GetCurrentViewPort(GraphicsPort*& port) override {
    port = nullptr;
    return false;
  }
  void FlushDirtyRegion(bool) override {}
  void ForEachOpenDocument(const std::function<void(CoreDocument*, Sketch*, intptr_t)>&, intptr_t) override {}
  // 1 means the title is free, which fits a bridge that has no open documents to compare with.
  int CheckDocumentNotOpen(std::u16string_view) override { return 1; }
  int OpenLink(HostDocument*, std::u16string_view) override { return 403; }
  bool PollUserInterrupt(int) override { return false; }
  bool IsPrimaryButtonDown() override { return false; }
  bool IsPrimaryButtonPressed() override { return false; }
  SketchPoint GetMouseInSketch() override { return {}; }
  bool ReadArrowKeyNudge(int16_t& dx, int16_t& dy) override {
    dx = dy = 0;
    return false;
  }
  void RefreshToolbox() override {}
  void ShowToolbox(bool) override {}
  void ShowMotionBar(bool) override {}
  bool IsMotionBarVisible() override { return false; }
  void SetMotionBarControl(int) override {}
  bool ShowTextFormatBar(bool) override { return false; }
  bool SetClipboardText(const ClipboardTextRecord&) override { return false; }
  int TrackStyledTextPopup(int, int, SketchPoint, const void*) override { return 0; }
  // outId may be null; otherwise it receives 0, and the counter does not advance because no item
  // was added.
  bool AppendCoreMenuItem(int* outId, int*, CoreMenu*, int, std::u16string_view, bool, bool) override {
    if (outId) *outId = 0;
    return false;
  }
  void ApplyMenuItemState(int, int, int, int, int, bool) override {}
  void RebuildTransformationMenu(int) override {}
  void DrawCoreFrameControl(Rect16, GraphicsPort*, int, int) override {}
};

HeadlessHostBridge gHeadless;
// Null selects gHeadless in Host().
std::atomic<HostBridge*> gInstalled{nullptr};

}  // namespace

// Bit 0 is tested first and hides the Yes and No bits: 0x0F gives OK and Cancel, while 0x0E gives
// Yes, No and Cancel. Yes and No need both their bits, so 0x04 alone falls through to OK.
MessageButtonSet MessageButtonsFromFlags(uint8_t flags) {
  if (flags & 0x01) return (flags & 0x02) ? MessageButtonSet::kOkCancel : MessageButtonSet::kOk;
  if ((flags & 0x0C) == 0x0C) return (flags & 0x02) ? MessageButtonSet::kYesNoCancel : MessageButtonSet::kYesNo;
  return MessageButtonSet::kOk;
}

// Returns a reference to one shared flag, so callers can save it, set it and put the old value
// back, as IdleSuspension does.
int32_t& IdleTasksSuspended() {
  static int32_t flag = 0;
  return flag;
}

// The acquire load pairs with the release store in InstallHostBridge, so a thread that sees a new
// bridge also sees what was written to it before installation. The result stays a valid reference
// even when nothing is installed.
HostBridge& Host() {
  HostBridge* b = gInstalled.load(std::memory_order_acquire);
  return b != nullptr ? *b : gHeadless;
}

// Only the pointer is stored, so the bridge must outlive its time here; install nullptr or another
// bridge before destroying it. References already obtained from Host() still refer to the earlier
// bridge.
void InstallHostBridge(HostBridge* bridge) { gInstalled.store(bridge, std::memory_order_release); }

}  // namespace vgp
