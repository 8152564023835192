// Queuing an error message for the next idle pass.

#include "VGPCore/text/captions/deferred_error_message.h"

#include <new>

#include "VGPCore/base/deferred_callbacks.h"
#include "VGPCore/text/captions/template_text.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// The title and text are copied into one heap block that passes through the callback queue as an
// untyped pointer. QueueDeferredError owns the block until the queue accepts it; after that
// ShowDeferredMessage shows it and frees it.
constexpr int32_t kErrorHelpValue = 54;

struct DeferredMessage {
  char16_t title[kDeferredTitleCapacity] = {};
  char16_t text[kDeferredTextCapacity] = {};
  int32_t style = 0;
  int32_t dialogValue = kErrorHelpValue;
  int32_t dialogFlag = 1;
  int32_t result = 1;
};

int32_t ShowDeferredMessage(void* data, int32_t mode) {
  auto* message = static_cast<DeferredMessage*>(data);
  // Only mode 0 opens the box, but the block is freed in every mode, so the callback must run once
  // per message.
  if (mode == 0) {
    Host().ShowErrorMessage(message->result != 0, message->text, message->title, message->dialogValue,
                            message->dialogFlag != 0);
  }
  delete message;
  return 1;
}

}  // namespace

bool QueueDeferredError(std::u16string_view title, std::u16string_view text) {
  auto* message = new (std::nothrow) DeferredMessage;
  if (!message) return false;
  // The fields start empty: appending cuts each text to its field.
  AppendWideString(0, message->title, kDeferredTitleCapacity, title, nullptr);
  AppendWideString(0, message->text, kDeferredTextCapacity, text, nullptr);
  // A refused block has no other owner, so it is freed here.
  if (!QueueDeferredCallback(&ShowDeferredMessage, message)) {
    delete message;
    return false;
  }
  return true;
}

}  // namespace vgp
