// Beginning, polling and ending long operations, and the program's timing of
// what the user sees of them.

#include "platform/bridge/long_operation.h"

#include <utility>

#include "platform/bridge/host_bridge.h"

namespace vgp {
namespace {

constexpr int64_t kWaitCursorAfterMilliseconds = 500;
constexpr int64_t kWindowAfterMilliseconds = 1000;

LongOperationHost* g_host = nullptr;
int32_t g_continue = 1;
bool g_waitCursor = false;
int g_windowsUp = 0;

}  // namespace

void LongOperation_Start(LongOperation& out, int64_t startTick, std::u16string message, int32_t range,
                         bool cancellable) {
  out = LongOperation{};
  out.startTick = startTick;
  out.message = std::move(message);
  out.range = range;
  out.cancellable = cancellable;
  g_continue = 1;
}

bool LongOperation_Progress(LongOperation& operation, int32_t position) {
  operation.position = position;
  if (g_host && !g_host->Progress(operation)) g_continue = 0;
  return g_continue != 0;
}

void LongOperation_End(LongOperation& operation) {
  if (g_host) g_host->End(operation);
  operation.shown = false;
}

int32_t& LongOperationContinueFlag() { return g_continue; }
bool& LongOperationWaitCursor() { return g_waitCursor; }
bool LongOperationPassesEvents() { return g_windowsUp > 0; }

void InstallLongOperationHost(LongOperationHost* host) { g_host = host; }

bool DelayedProgressHost::Progress(LongOperation& operation) {
  // Polled once an object by long reads and writes: the early polls, nearly
  // all of them, read the clock once. The window comes later than the cursor.
  static_assert(kWindowAfterMilliseconds >= kWaitCursorAfterMilliseconds);
  if (!HasRunFor(operation, kWaitCursorAfterMilliseconds)) return g_continue != 0;
  if (!operation.hostData && !operation.dialogFailed && HasRunFor(operation, kWindowAfterMilliseconds)) {
    // The window brings a wait cursor of its own.
    if (g_waitCursor) ShowWaitCursor(false);
    g_waitCursor = false;
    if (ShowDelayDialog(operation) && operation.hostData) {
      ++g_windowsUp;
    } else {
      operation.hostData = nullptr;
      operation.dialogFailed = true;
    }
    return g_continue != 0;
  }
  if (!operation.shown) Host().SetStatusText(operation.message);
  if (!g_waitCursor) {
    g_waitCursor = true;
    ShowWaitCursor(true);
  }
  operation.shown = true;
  if (operation.hostData) StepDelayDialog(operation, operation.position);
  return g_continue != 0;
}

void DelayedProgressHost::End(LongOperation& operation) {
  if (g_waitCursor) ShowWaitCursor(false);
  g_waitCursor = false;
  // The idle text comes back; the next pointer move asks for its own prompt.
  if (operation.shown) Host().SetStatusText(u"");
  if (operation.hostData) {
    CloseDelayDialog(operation);
    operation.hostData = nullptr;
    --g_windowsUp;
  }
}

}  // namespace vgp
