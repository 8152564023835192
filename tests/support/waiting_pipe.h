#pragma once
// A named pipe (FIFO) for tests of code that must never wait on one: opening
// a pipe for reading waits until someone opens it for writing. The call under
// test runs on a thread of its own; when it has not returned within a
// generous limit, the pipe is opened for writing once so that the stuck open
// returns, and the test fails instead of hanging for ever. The limit guards
// against the hang only; it measures nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

namespace vgp::testing {

inline constexpr std::chrono::seconds kWaitingPipeLimit{30};

// Makes a pipe at path; false when the system refuses.
inline bool MakeWaitingPipe(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

// Runs call; true when it returned by itself. A stuck call is set free
// through the pipe before this returns, so the thread never outlives it.
inline bool ReturnsWithoutWaitingOnPipe(const std::string& pipe, const std::function<void()>& call) {
  std::future<void> done = std::async(std::launch::async, call);
  if (done.wait_for(kWaitingPipeLimit) == std::future_status::ready) {
    done.get();
    return true;
  }
  // A writer that opens and closes at once: the reader's open returns and
  // its read sees the end of the data.
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
  done.get();
  return false;
}

}  // namespace vgp::testing
