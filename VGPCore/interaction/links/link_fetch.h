#pragma once
// Fetching a remote link into memory while the sketches stay alive: the
// download runs on its own thread, and the main thread polls it every 100 ms
// under a cancellable progress prompt, running the due idle tasks between
// polls.

#include <cstdint>
#include <string_view>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

inline constexpr int32_t kLinkFetchPollMs = 100;
inline constexpr int32_t kLinkFetchConnectTimeoutMs = 5000;

// 0 with a readable memory stream over the downloaded bytes (the caller
// closes it); 105 when the user cancelled; else the download's error code.
// stream is 0 unless the answer is 0.
int32_t Link_Fetch(std::u16string_view url, StreamHandle& stream);

}  // namespace vgp
