// The recording host bridge: each call logged as a line of text and answered from the test's scripts.

#include "support/recording_host.h"

#include "VGPCore/text/styled/mfs_print.h"
#include "platform/bridge/idle_suspension.h"
#include "platform/bridge/styled_popup_source.h"
#include "platform/drawing/picture_layer.h"
#include "platform/services/code_page_table.h"
#include "platform/services/string_list_table.h"

namespace vgp::testing {

// UTF-16 arguments pass through here before they join a line of the call log, so a test can
// compare the log with UTF-8 literals.
std::string Utf8(std::u16string_view text) { return EncodeText(kUtf8TextEncoding, text.data(), text.size(), nullptr); }

namespace {
std::string Num(long long v) { return std::to_string(v); }
}  // namespace

// ShowMessageBox and ShowMessageBoxTitled draw on this one queue, so a script lists its answers in
// the order the boxes appear, whichever of the two shows them. ShowErrorMessage takes nothing from
// it.
bool RecordingHost::NextMessageAnswer() {
  if (messageAnswers.empty()) return false;
  bool a = messageAnswers.front();
  messageAnswers.pop_front();
  return a;
}

// The answer is parsed back out of the log lines RunDialogOfKind writes, so the wording there and
// here must change together. The space that ends the prefix keeps kind 1 from matching a line of
// kind 12.
std::u16string RecordingHost::HelpLinkOfDialog(int kind) const {
  constexpr int kHelpLinkList = 21;
  const std::string prefix = "RunDialogOfKind " + std::to_string(kind) + " ";
  // Walking from the newest line backwards makes the latest dialog of the kind decide, even when
  // an earlier one had another topic.
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if (it->rfind(prefix, 0) != 0) continue;
    const size_t at = it->rfind(" help ");
    // " help " is six characters long, so "RunDialogOfKind 12 picking 0 help 7" gives topic 7. A
    // topic of 0 or below yields an empty link.
    const int topic = at == std::string::npos ? 0 : std::stoi(it->substr(at + 6));
    return topic > 0 ? GetListString(kHelpLinkList, topic) : std::u16string();
  }
  return {};
}

// The answer is settled first, then the edit, then the completion callback. Cancelled dialogs use
// up no edit: with answers yes, no, yes and two edits, the second edit goes to the third dialog.
bool RecordingHost::RunDialogOfKind(int picking, DialogCompletion callback, int kind, void* record, int helpTopic) {
  calls.push_back("RunDialogOfKind " + Num(kind) + " picking " + Num(picking) + " help " + Num(helpTopic));
  bool ok = false;
  if (!dialogAnswers.empty()) {
    ok = dialogAnswers.front();
    dialogAnswers.pop_front();
  }
  if (ok && !dialogEdits.empty()) {
    // An empty function in the queue holds a place: that dialog ends with OK and its record stays
    // as it was.
    if (dialogEdits.front()) dialogEdits.front()(kind, record);
    dialogEdits.pop_front();
  }
  // The callback comes after the edit so that it receives the record as the user left it.
  if (ok && dialogsApplyBeforeClosing && callback) callback(record, 0);
  return ok;
}

// Unlike the edits of RunDialogOfKind, a session runs whether or not the calculator ends with OK.
// Its answer is read afterwards, so a session may still add one to dialogAnswers.
bool RecordingHost::RunCalculatorDialog(int helpTopic, int captionItem) {
  calls.push_back("RunCalculatorDialog help " + Num(helpTopic) + " caption " + Num(captionItem));
  if (!calculatorSessions.empty()) {
    // The session leaves the queue before it runs, so one that opens another calculator gets the
    // next entry and not itself again.
    std::function<void()> session = std::move(calculatorSessions.front());
    calculatorSessions.pop_front();
    if (session) session();
  }
  bool ok = !dialogAnswers.empty() && dialogAnswers.front();
  if (!dialogAnswers.empty()) dialogAnswers.pop_front();
  return ok;
}

namespace {
// Logs the text the dialog opened with, not the one it returns. The text changes only on OK with
// an entry left in dialogTexts; OK without one keeps the name offered.
bool NameDialog(RecordingHost& host, const char* what, std::u16string& text, size_t capacity) {
  host.calls.push_back(std::string(what) + " " + Utf8(text));
  bool ok = !host.dialogAnswers.empty() && host.dialogAnswers.front();
  if (!host.dialogAnswers.empty()) host.dialogAnswers.pop_front();
  if (ok && !host.dialogTexts.empty()) {
    // The capacity counts UTF-16 units, and npos keeps the whole text.
    text = host.dialogTexts.front().substr(0, capacity);
    host.dialogTexts.pop_front();
  }
  return ok;
}
}  // namespace

bool RecordingHost::RunTransformationNameDialog(std::u16string& name) {
  return NameDialog(*this, "RunTransformationNameDialog", name, 254);
}

bool RecordingHost::RunToolNameDialog(std::u16string& name) {
  return NameDialog(*this, "RunToolNameDialog", name, std::u16string::npos);
}

bool RecordingHost::RunOpenFromNetworkDialog(int mode, std::u16string& text, int helpTopic, size_t capacity) {
  calls.push_back("RunOpenFromNetworkDialog mode " + Num(mode) + " help " + Num(helpTopic));
  // This adds a second, indented log line, so one call leaves two entries. A capacity of 256
  // allows 255 units; the test for 0 keeps the subtraction from wrapping round to npos, which
  // would lift the limit.
  return NameDialog(*this, "  text", text, capacity == 0 ? 0 : capacity - 1);
}

int32_t RecordingHost::ShowErrorMessage(bool answerOnly, std::u16string_view text, std::u16string_view caption,
                                        int helpValue, bool keepIdle) {
  calls.push_back("ShowErrorMessage " + std::string(answerOnly ? "ok" : "cancel") + " [" + Utf8(caption) + "] [" +
                  Utf8(text) + "] help " + Num(helpValue));
  {
    // The inner block ends the suspension before the return statement looks at the idle state: the
    // recorded value is from during the message, the returned one from after it.
    IdleSuspension suspend(keepIdle);
    idleSuspendedDuringMessages.push_back(IdleTasksSuspended());
  }
  return keepIdle ? 1 : IdleTasksSuspended();
}

bool RecordingHost::ShowMessageBox(uint8_t flags, std::u16string_view text, bool keepIdle,
                                   std::u16string_view caption) {
  calls.push_back("ShowMessageBox " + Num(flags) + " [" + Utf8(caption) + "] [" + Utf8(text) + "]");
  IdleSuspension suspend(keepIdle);
  idleSuspendedDuringMessages.push_back(IdleTasksSuspended());
  return NextMessageAnswer();
}

// Adds nothing to idleSuspendedDuringMessages, so entries there don't line up with the boxes once
// titled ones are mixed in.
bool RecordingHost::ShowMessageBoxTitled(int titleItem, std::u16string_view text, uint8_t flags) {
  calls.push_back("ShowMessageBoxTitled " + Num(titleItem) + " " + Num(flags) + " [" + Utf8(text) + "]");
  return NextMessageAnswer();
}

// Status texts stay out of the call log, so their order relative to other calls can't be read from
// it.
void RecordingHost::SetStatusText(std::u16string_view text) { statusTexts.emplace_back(text); }

void RecordingHost::InvalidateDocumentViews(HostDocument*) { calls.push_back("InvalidateDocumentViews"); }

void RecordingHost::ScrollSketchView(SketchPoint origin) {
  calls.push_back("ScrollSketchView " + Num(origin.x) + "," + Num(origin.y));
}

bool RecordingHost::GetCurrentViewPort(GraphicsPort*& port) {
  port = viewPort;
  return port != nullptr;
}

void RecordingHost::FlushDirtyRegion(bool reset) {
  calls.push_back(std::string("FlushDirtyRegion ") + (reset ? "reset" : "keep"));
}

// The callback is never run, so callers see no open documents.
void RecordingHost::ForEachOpenDocument(const std::function<void(CoreDocument*, Sketch*, intptr_t)>&, intptr_t) {
  calls.push_back("ForEachOpenDocument");
}

int RecordingHost::CheckDocumentNotOpen(std::u16string_view titleOrPath) {
  calls.push_back("CheckDocumentNotOpen " + Utf8(titleOrPath));
  return 1;
}

int RecordingHost::OpenLink(HostDocument*, std::u16string_view link) {
  calls.push_back("OpenLink " + Utf8(link));
  return 0;
}

// With an empty script nothing interrupts; false, false, true stops a loop at its third poll.
bool RecordingHost::PollUserInterrupt(int mask) {
  calls.push_back("PollUserInterrupt " + Num(mask));
  if (interruptAnswers.empty()) return false;
  bool a = interruptAnswers.front();
  interruptAnswers.pop_front();
  return a;
}

bool RecordingHost::ReadArrowKeyNudge(int16_t& dx, int16_t& dy) {
  dx = dy = 0;
  return false;
}

void RecordingHost::RefreshToolbox() { calls.push_back("RefreshToolbox"); }
// The argument is true to hide, the reverse of ShowTextFormatBar.
void RecordingHost::ShowToolbox(bool hide) {
  calls.push_back(std::string("ShowToolbox ") + (hide ? "hide" : "show"));
  toolboxVisible = !hide;
}
void RecordingHost::ShowMotionBar(bool hide) {
  calls.push_back(std::string("ShowMotionBar ") + (hide ? "hide" : "show"));
  motionBarVisible = !hide;
}
void RecordingHost::SetMotionBarControl(int index) { calls.push_back("SetMotionBarControl " + Num(index)); }
// Returns the visibility from before the call, which lets a caller restore it.
bool RecordingHost::ShowTextFormatBar(bool show) {
  bool before = formatBarVisible;
  formatBarVisible = show;
  calls.push_back(std::string("ShowTextFormatBar ") + (show ? "show" : "hide"));
  return before;
}

// An empty text is recorded too, though the call then reports failure.
bool RecordingHost::SetClipboardText(const ClipboardTextRecord& text) {
  clipboard.push_back(text);
  return !text.utf8.empty();
}

bool RecordingHost::CopySketchToClipboard(const ClipboardCopy& copy) {
  calls.push_back("CopySketchToClipboard " + Num(copy.area.left) + " " + Num(copy.area.top) + " " +
                  Num(copy.area.right) + " " + Num(copy.area.bottom) + " block " +
                  Num(static_cast<int>(copy.scriptBlock.size())));
  privateBlock = copy.scriptBlock;
  // A fresh copy counts as the program's own, whatever the test had set before.
  privateBlockOlder = false;
  copiedArea = copy.area;
  copiedText = copy.text ? copy.text->utf8 : std::string();
  return true;
}

// An empty block means nothing to paste; the caller's block is then left alone, but the older flag
// is still written.
bool RecordingHost::ReadPrivateClipboardData(std::vector<uint8_t>& block, bool& older) {
  calls.push_back("ReadPrivateClipboardData");
  older = privateBlockOlder;
  if (privateBlock.empty()) return false;
  block = privateBlock;
  return true;
}

// The readable flags decide success, not the text, so a test can offer an empty text that reads
// well.
bool RecordingHost::ReadClipboardByKind(int kind, std::u16string& unicode, std::string& bytes) {
  calls.push_back("ReadClipboardByKind " + Num(kind));
  switch (kind) {
    case 1:
      unicode = unicodeClipboard;
      return unicodeReadable;
    case 2:
      bytes = narrowClipboard;
      return narrowReadable;
    case 3:
      bytes = styledClipboard;
      return styledReadable;
    default:
      return false;
  }
}

bool RecordingHost::ChooseCustomColor(uint32_t& color) {
  calls.push_back("ChooseCustomColor " + Num(static_cast<int>(color)));
  if (chosenColors.empty()) return false;
  color = chosenColors.front();
  chosenColors.pop_front();
  return true;
}

bool RecordingHost::PasteFromClipboard(PictureImage*& out, int32_t& width, int32_t& height, const uint32_t* colorKey,
                                       int32_t& originCode) {
  calls.push_back("PasteFromClipboard");
  // The wider signed type keeps a key of 0xFFFFFFFF apart from -1, which stands for no key.
  lastPasteColorKey = colorKey ? int64_t{*colorKey} : -1;
  PictureLayer* layer = PictureLayerInUse();
  // Without a picture layer the factory isn't called at all. On failure the output arguments keep
  // their values, while the call and its key are already recorded.
  PictureImage* image = clipboardPicture && layer ? clipboardPicture() : nullptr;
  if (!image) return false;
  if (colorKey) layer->ApplyColorKey(image, *colorKey);
  out = image;
  width = layer->Width(image);
  height = layer->Height(image);
  originCode = clipboardPictureOrigin;
  return true;
}

int RecordingHost::TrackStyledTextPopup(int current, int count, SketchPoint, const void* source) {
  calls.push_back("TrackStyledTextPopup " + Num(current) + " of " + Num(count));
  styledPopupRows.clear();
  const auto* rows = static_cast<const StyledPopupSource*>(source);
  for (int i = 1; rows && rows->buildItem && i <= count; ++i) {
    MfsNode* row = rows->buildItem(rows->context, i);
    // A null row becomes an empty string, so item i is at index i - 1.
    styledPopupRows.push_back(row ? PrintMfsPlainText(row, kMfsPrintChoicesAsCurrent) : std::string());
    FreeMfsNode(row);
  }
  if (popupAnswers.empty()) return 0;
  int a = popupAnswers.front();
  popupAnswers.pop_front();
  return a;
}

bool RecordingHost::AppendCoreMenuItem(int* outId, int* counter, CoreMenu*, int kind, std::u16string_view text,
                                       bool checked, bool) {
  // Without a counter the id comes from the log's length: after four logged calls it is 5. It must
  // be taken before this call is logged.
  int id = counter ? (*counter)++ : static_cast<int>(calls.size()) + 1;
  calls.push_back("AppendCoreMenuItem " + Num(kind) + " [" + Utf8(text) + "]" + (checked ? " checked" : ""));
  // For kinds below 1 the caller gets no id, yet the counter has moved on.
  if (outId && kind >= 1) *outId = id;
  return true;
}

void RecordingHost::ApplyMenuItemState(int binding, int value, int textId, int type, int secondType, bool refreshText) {
  calls.push_back("ApplyMenuItemState " + Num(binding) + " " + Num(value) + " " + Num(textId) + " " + Num(type) + " " +
                  Num(secondType) + (refreshText ? " refresh" : ""));
}

void RecordingHost::RebuildTransformationMenu(int count) { calls.push_back("RebuildTransformationMenu " + Num(count)); }

void RecordingHost::DrawCoreFrameControl(Rect16 r, GraphicsPort*, int checkedKind, int hotOrPushed) {
  calls.push_back("DrawCoreFrameControl " + Num(r.left) + "," + Num(r.top) + "," + Num(r.right) + "," + Num(r.bottom) +
                  " " + Num(checkedKind) + " " + Num(hotOrPushed));
}

// Choices come from popupChoices, apart from the popupAnswers of the styled pop-ups. The rows are
// kept in popupMenus, as the log line holds only the position.
int RecordingHost::TrackCorePopupMenu(const std::vector<CorePopupRow>& rows, SketchPoint at) {
  popupMenus.push_back(rows);
  calls.push_back("TrackCorePopupMenu " + Num(at.x) + "," + Num(at.y));
  if (popupChoices.empty()) return 0;
  const int choice = popupChoices.front();
  popupChoices.pop_front();
  return choice;
}

}  // namespace vgp::testing
