#pragma once
// Work that may take long and that the user can stop. The core polls the
// record while it works; the host shows its message with a way to cancel once
// the work has run for a second, and answers whether to go on. Without an
// installed host nothing is shown and nothing cancels.

#include <cstdint>
#include <string>

namespace vgp {

struct LongOperation {
  int64_t startTick = 0;  // clock ticks when the work began
  std::u16string message;
  double low = 0;
  double high = 1;
  bool shown = false;        // the host's window is up
  bool continueFlag = true;  // cleared for good once the user cancels
  void* hostData = nullptr;  // the host's window, while shown
};

class LongOperationHost {
 public:
  virtual ~LongOperationHost() = default;
  // Keeps the window up to date; false once the user cancelled.
  virtual bool Progress(LongOperation& operation) = 0;
  // Takes the window down.
  virtual void End(LongOperation& operation) = 0;
};

// Polled at every step of the work: false once the user cancelled.
bool LongOperation_Progress(LongOperation& operation);
void LongOperation_End(LongOperation& operation);

// Installs a host (not owned); nullptr goes back to the silent stand-in.
void InstallLongOperationHost(LongOperationHost* host);

}  // namespace vgp
