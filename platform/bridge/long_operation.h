#pragma once
// Work that may take long and that the user can stop. The core begins an
// operation, polls it at every step and ends it; the host decides what the
// user sees. Without an installed host nothing is shown and nothing cancels.
// Operations run on the main thread and are not nested: the continue flag,
// the wait-cursor flag and the progress window are the process's.

#include <cstdint>
#include <string>
#include <string_view>

namespace vgp {

// The list whose items name the operations (0 derivatives, 1 opening,
// 2 saving, 3 copying, 4 preparing custom tools, 5 downloading).
inline constexpr int kLongOperationTexts = 19;

struct LongOperation {
  int64_t startTick = 0;  // clock ticks when the work began
  std::u16string message;
  int32_t range = 0;  // steps of the progress bar; 0 or less: no bar
  bool cancellable = true;
  int32_t position = 0;  // the step of the latest poll
  bool shown = false;    // the wait cursor and the prompt are up
  // The progress window could not be opened: it is not tried again, and the
  // wait cursor and the prompt stand in for it.
  bool dialogFailed = false;
  void* hostData = nullptr;  // the host's progress window, while it is up
};

class LongOperationHost {
 public:
  virtual ~LongOperationHost() = default;
  // Keeps what the user sees up to date; false once the user cancelled.
  virtual bool Progress(LongOperation& operation) = 0;
  // Takes everything down again.
  virtual void End(LongOperation& operation) = 0;
};

// Starts an operation at the clock value, with its name: nothing shown, and
// the continue flag set again. The core begins its operations through
// LongOperation_Begin (construction/sketch/long_operation_begin.h), which
// reads the clock and names them from the texts list.
void LongOperation_Start(LongOperation& out, int64_t startTick, std::u16string message, int32_t range,
                         bool cancellable);
// Polled at every step of the work: false once the user cancelled.
bool LongOperation_Progress(LongOperation& operation, int32_t position = 0);
void LongOperation_End(LongOperation& operation);

// Cleared by the progress window's Cancel; set by LongOperation_Begin.
int32_t& LongOperationContinueFlag();
// Set while the wait cursor is forced; the sketch views show it meanwhile.
bool& LongOperationWaitCursor();
// True while a progress window is up and lets events through: the document
// that the work reads or writes must not close under it, nor the program quit.
bool LongOperationPassesEvents();

// Installs a host (not owned); nullptr goes back to the silent stand-in.
void InstallLongOperationHost(LongOperationHost* host);

// The program's timing of long operations over a window of the host's:
// nothing for half a second, then the wait cursor and the operation's name in
// the status bar, after a second the progress window, stepped at every poll.
class DelayedProgressHost : public LongOperationHost {
 public:
  bool Progress(LongOperation& operation) override;
  void End(LongOperation& operation) override;

 protected:
  // Whether the operation has run for the milliseconds since its start.
  virtual bool HasRunFor(const LongOperation& operation, int64_t milliseconds) = 0;
  // Opens the progress window titled with the operation's name; false when
  // it could not be made. The window's Cancel clears the continue flag.
  virtual bool ShowDelayDialog(LongOperation& operation) = 0;
  // Moves the bar and lets waiting events through.
  virtual void StepDelayDialog(LongOperation& operation, int32_t position) = 0;
  virtual void CloseDelayDialog(LongOperation& operation) = 0;
  // Forces the wait cursor on, or gives the views their own again.
  virtual void ShowWaitCursor(bool on) = 0;
};

}  // namespace vgp
