/*
 * Turns result codes into error messages shown by the host, and gives callers the installed
 * lifecycle services or, when none are installed, a plain built-in set.
 */
#include "VGPCore/construction/core_lifecycle_services.h"

#include <string>

#include "VGPCore/construction/core_allocator.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kMessageList = 9;
constexpr int kOutOfMemoryTitleItem = 0;
constexpr int kOutOfMemoryTextItem = 1;
constexpr int kGenericErrorTitleItem = 6;
constexpr int kGenericErrorTextItem = 7;
// A result that the user chose, such as a cancelled download: nothing to say.
constexpr int32_t kErrSilent = 105;

// Neither this nor NoHash looks at its arguments, so a block's contents never affect their
// answers.
int KeepApart(const void*, const void*) { return 0; }
uint32_t NoHash(const void*) { return 0; }
void FreeBlock(void* block) { CoreFree(block); }

CoreLifecycleServices g_plainServices;
CoreLifecycleServices* g_services = nullptr;

}  // namespace

int32_t CoreLifecycleServices::ShowError(int32_t code, bool keepIdle) {
  if (code == 0 || code == kErrSilent) return 0;
  // Every other code shares items 6 and 7, so the message never tells which code it was.
  const bool outOfMemory = code == kErrOutOfMemory;
  const std::u16string title =
      GetListString(kMessageList, outOfMemory ? kOutOfMemoryTitleItem : kGenericErrorTitleItem);
  const std::u16string text = GetListString(kMessageList, outOfMemory ? kOutOfMemoryTextItem : kGenericErrorTextItem);
  return Host().ShowErrorMessage(true, text, title, 0, keepIdle);
}

SharedDataRoutines CoreLifecycleServices::PictureTableRoutines() { return {KeepApart, NoHash, FreeBlock}; }

CoreLifecycleServices& CoreLifecycleServicesInUse() { return g_services ? *g_services : g_plainServices; }

// Only the pointer is kept, so the object must outlive its use here; null brings the plain set
// back.
void InstallCoreLifecycleServices(CoreLifecycleServices* services) { g_services = services; }

}  // namespace vgp
