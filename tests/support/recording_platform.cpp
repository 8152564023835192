// The recording platform's thread start, counted for the tests.

#include "support/recording_platform.h"

namespace vgp::testing {

std::thread RecordingPlatform::StartThread(std::function<void()> body) {
  threadsStarted.fetch_add(1);
  return std::thread(std::move(body));
}

}  // namespace vgp::testing
