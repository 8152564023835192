#pragma once
// The status-bar prompt: what a click would do, computed lazily. Requests
// only name a provider and its argument; the text is made on an idle pass
// (priority 5), so that the many identical requests of pointer moves cost a
// comparison.

#include <cstdint>
#include <string>

namespace vgp {

// (argument, out text): computes the prompt.
using StatusTextFunction = void (*)(intptr_t argument, std::u16string& text);

struct StatusProvider {
  StatusTextFunction function = nullptr;
  intptr_t argument = 0;
};

inline constexpr int32_t kStatusTaskPriority = 5;
// The standard prompts: item n of this list.
inline constexpr int kStatusPromptList = 16;
inline constexpr size_t kStatusPromptLimit = 255;

// Makes the standard provider with the code current.
void RequestStatusText(int32_t code);
// Makes a provider current (copied); with now the text is computed and shown
// at once, otherwise on the next idle pass.
void SetStatusProvider(const StatusProvider& provider, bool now);
void ClearStatusProvider(bool now);
// Whether the provider, with its argument, is the current one.
bool IsStatusProviderCurrent(const StatusProvider& provider);
// When a request changed the provider since the last call, computes the new
// text; answers whether it changed, with the cached text.
bool GetDeferredStatusText(std::u16string& text);
uint32_t GetStatusChangeCount();
// No provider and the text marked changed, without scheduling (start-up).
void ResetStatusProvider();
// Frees the cached text and drops the task (shutdown).
void FreeStatusText();

// What making a sketch current asks of the prompt: the change counter rises;
// when the task is pending it is dropped and the text answered at once.
void RaiseStatusGeneration();
bool TakePendingStatusText(std::u16string& text);

}  // namespace vgp
