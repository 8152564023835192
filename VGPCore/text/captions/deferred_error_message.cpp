// Queuing an error message for the next idle pass.

#include "VGPCore/text/captions/deferred_error_message.h"

#include <algorithm>
#include <new>

#include "VGPCore/base/deferred_callbacks.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

constexpr int32_t kErrorHelpValue = 54;

struct DeferredMessage {
  char16_t title[kDeferredTitleCapacity] = {};
  char16_t text[kDeferredTextCapacity] = {};
  int32_t style = 0;
  int32_t dialogValue = kErrorHelpValue;
  int32_t dialogFlag = 1;
  int32_t result = 1;
};

void CopyCut(char16_t* field, size_t capacity, std::u16string_view text) {
  const size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, field);
  field[n] = 0;
}

int32_t ShowDeferredMessage(void* data, int32_t mode) {
  auto* message = static_cast<DeferredMessage*>(data);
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
  CopyCut(message->title, kDeferredTitleCapacity, title);
  CopyCut(message->text, kDeferredTextCapacity, text);
  if (!QueueDeferredCallback(&ShowDeferredMessage, message)) {
    delete message;
    return false;
  }
  return true;
}

}  // namespace vgp
