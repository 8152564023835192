// The deferred status-bar prompt and its idle task.

#include "VGPCore/interaction/status_prompt.h"

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Keeps one current prompt provider and turns it into status-bar text only when the text is
// wanted. A request that changes the provider marks the text as changed and either queues the idle
// task or shows the text at once. Both ways go through GetDeferredStatusText, which runs the
// provider once per change and caches what it wrote. All functions share the single g_prompt,
// whose change counter also rises for requests that change nothing.
struct StatusPromptState {
  StatusProvider current;
  bool hasProvider = false;
  bool changed = true;
  std::u16string text;
  uint32_t changeCount = 0;
  IdleTask task;
};

StatusPromptState g_prompt;

void StandardPrompt(intptr_t code, std::u16string& text) {
  text = GetListString(kStatusPromptList, static_cast<int>(code));
  if (text.size() > kStatusPromptLimit) text.resize(kStatusPromptLimit);
}

int32_t RunStatusTask(IdleTask*, int32_t) {
  std::u16string text;
  if (GetDeferredStatusText(text)) Host().SetStatusText(text);
  return 0;
}

// A task already pending is kept, so several changes before the idle pass cost one computation,
// for the last provider. With now the pending task is removed first, as its work is done here.
void Schedule(bool now) {
  if (!now) {
    if (!g_prompt.task.active) IdleTask_Add(&g_prompt.task, &RunStatusTask, kStatusTaskPriority);
    return;
  }
  if (g_prompt.task.active) IdleTask_Remove(&g_prompt.task);
  std::u16string text;
  if (GetDeferredStatusText(text)) Host().SetStatusText(text);
}

}  // namespace

void RequestStatusText(int32_t code) { SetStatusProvider(StatusProvider{&StandardPrompt, code}, false); }

void SetStatusProvider(const StatusProvider& provider, bool now) {
  ++g_prompt.changeCount;
  // Function and argument must both match; the same function with another code is a new prompt.
  if (g_prompt.hasProvider && g_prompt.current.function == provider.function &&
      g_prompt.current.argument == provider.argument) {
    return;
  }
  g_prompt.current = provider;
  g_prompt.hasProvider = true;
  g_prompt.changed = true;
  Schedule(now);
}

void ClearStatusProvider(bool now) {
  ++g_prompt.changeCount;
  if (!g_prompt.hasProvider) return;
  g_prompt.hasProvider = false;
  g_prompt.current = {};
  g_prompt.changed = true;
  Schedule(now);
}

bool IsStatusProviderCurrent(const StatusProvider& provider) {
  return g_prompt.hasProvider && g_prompt.current.function == provider.function &&
         g_prompt.current.argument == provider.argument;
}

bool GetDeferredStatusText(std::u16string& text) {
  const bool changed = g_prompt.changed;
  if (changed) {
    g_prompt.text.clear();
    // Cleared before the provider runs, so a change the provider itself requests stays marked for
    // the next call.
    g_prompt.changed = false;
    if (g_prompt.hasProvider && g_prompt.current.function) {
      g_prompt.current.function(g_prompt.current.argument, g_prompt.text);
    }
  }
  // The cached text is handed out even when nothing changed; only the return value tells the two
  // cases apart.
  text = g_prompt.text;
  return changed;
}

uint32_t GetStatusChangeCount() { return g_prompt.changeCount; }

void ResetStatusProvider() {
  g_prompt.hasProvider = false;
  g_prompt.current = {};
  g_prompt.changed = true;
}

void FreeStatusText() {
  if (g_prompt.task.active) IdleTask_Remove(&g_prompt.task);
  g_prompt.text = std::u16string();
}

void RaiseStatusGeneration() { ++g_prompt.changeCount; }

// True means that a task was pending, not that the text differs. Without one, the caller's string
// is left untouched.
bool TakePendingStatusText(std::u16string& text) {
  if (!g_prompt.task.active) return false;
  IdleTask_Remove(&g_prompt.task);
  GetDeferredStatusText(text);
  return true;
}

}  // namespace vgp
