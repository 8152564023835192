#pragma once
// Error messages raised where a modal box must not open at once (inside a
// tool's pointer handling, during an operation that holds state): a copy of
// the title and text waits in the deferred-callback queue and is shown by the
// error dialog on the next idle pass.

#include <string_view>

namespace vgp {

inline constexpr size_t kDeferredTitleCapacity = 256;
inline constexpr size_t kDeferredTextCapacity = 1024;

// Queues the message (title cut to 255 characters, text to 1023); false when
// memory is short and the message is lost.
bool QueueDeferredError(std::u16string_view title, std::u16string_view text);

}  // namespace vgp
