// Showing and confirming result codes through the host's message boxes, and their message texts.

#include "VGPCore/document/streams/error_messages.h"

#include "VGPCore/document/streams/error_table.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/bridge/host_bridge.h"
#include "platform/bridge/idle_suspension.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns result codes into message boxes. A code is looked up in the error table, its title and
// text items are fetched as strings from the message list, and the host shows them while an
// IdleSuspension is in scope. Error_Show and Error_Confirm use the code's own text, the other two
// box functions take the caller's. Codes for success and cancellation return before any box
// appears.
std::u16string MessageString(uint16_t item) {
  char16_t buffer[kErrorTextCapacity];
  const size_t n = GetListString(kErrorMessageList, item, buffer, kErrorTextCapacity);
  return std::u16string(buffer, n);
}

}  // namespace

int32_t Error_Show(int32_t code, bool keepIdle) {
  const std::optional<ErrorEntry> message = ErrorMessageOf(code);
  if (!message) return 0;
  const std::u16string title = MessageString(message->title);
  const std::u16string text = Error_MessageText(code);
  // A named local, so it lives until the host call below has returned; an unnamed temporary would
  // be gone before the box opens.
  IdleSuspension suspension(keepIdle);
  return Host().ShowErrorMessage(message->notice == kNotice, text, title, static_cast<int>(message->helpTopic),
                                 keepIdle);
}

int32_t Error_ShowText(int32_t code, std::u16string_view text, bool keepIdle) {
  const std::optional<ErrorEntry> message = ErrorMessageOf(code);
  if (!message) return 0;
  const std::u16string title = MessageString(message->title);
  IdleSuspension suspension(keepIdle);
  return Host().ShowErrorMessage(message->notice == kNotice, text, title, static_cast<int>(message->helpTopic),
                                 keepIdle);
}

bool Error_Confirm(int32_t kind, int32_t code, bool keepIdle) {
  if (code == kResultOk) return true;
  // Cancelling counts as a refusal, so the caller stops without a second question.
  if (code == kResultCancelled) return false;
  return Error_ConfirmText(kind, code, Error_MessageText(code), keepIdle);
}

bool Error_ConfirmText(int32_t kind, int32_t code, std::u16string_view text, bool keepIdle) {
  if (code == kResultOk) return true;
  if (code == kResultCancelled) return false;
  const std::optional<ErrorEntry> message = ErrorMessageOf(code);
  // Dereferenced without a test because ErrorMessageOf is empty only for the two codes already
  // handled above.
  const std::u16string title = MessageString(message->title);
  IdleSuspension suspension(keepIdle);
  return Host().ShowMessageBox(kind == 0 ? kMessageYesNo : kMessageOkCancel, std::u16string(text), keepIdle, title);
}

std::u16string Error_MessageText(int32_t code) {
  std::u16string text;
  if (Error_GetText(code, text)) return text;
  const std::optional<ErrorEntry> generic = ErrorMessageOf(code);
  // Reached when the code has no row: ErrorMessageOf then supplies the generic entry, or nothing
  // for success and cancellation.
  return generic ? MessageString(generic->text) : std::u16string();
}

bool Error_GetText(int32_t code, std::u16string& text) {
  // Searches the table directly rather than through ErrorMessageOf, whose generic fallback would
  // hide that the code has no row.
  const ErrorEntry* row = FindErrorEntry(code);
  if (row == nullptr) return false;
  text = MessageString(row->text);
  return true;
}

}  // namespace vgp
