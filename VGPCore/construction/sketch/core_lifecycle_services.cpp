// The plain answers of the start-up and shutdown services, and their installation.

#include "VGPCore/construction/sketch/core_lifecycle_services.h"

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

namespace {

// Answers "not equal" for every pair, even a block and itself, so the constant hash below cannot
// make two blocks count as one.
int KeepApart(const void*, const void*) { return 0; }
uint32_t NoHash(const void*) { return 0; }
void FreeBlock(void* block) { CoreFree(block); }

SharedDataRoutines g_pictureRoutines;
void (*g_freePictureRegistry)() = nullptr;

CoreLifecycleServices g_plainServices;
CoreLifecycleServices* g_services = nullptr;

}  // namespace

bool CoreLifecycleServices::CreateStreamTable() { return StreamTable_Create(); }
void CoreLifecycleServices::FreeStreamTable() { StreamTable_Destroy(); }

int32_t CoreLifecycleServices::ShowError(int32_t code, bool keepIdle) { return Error_Show(code, keepIdle); }

// The qualifier is needed: unqualified, the name would find this member and call itself without
// end.
void CoreLifecycleServices::ScaleStyleMetrics(double scale) { vgp::ScaleStyleMetrics(scale); }

SharedDataRoutines CoreLifecycleServices::PictureTableRoutines() {
  // All three routines or none: with equal and hash set but free null, the whole plain trio is
  // answered, never a mixture.
  if (g_pictureRoutines.equal && g_pictureRoutines.hash && g_pictureRoutines.free) return g_pictureRoutines;
  return {KeepApart, NoHash, FreeBlock};
}

void CoreLifecycleServices::FreePictureRegistry() {
  // Core_Shutdown calls this before undoing its stages, while the picture table still exists.
  if (g_freePictureRegistry) g_freePictureRegistry();
}

void SetPictureTableSource(const SharedDataRoutines& routines, void (*freeRegistry)()) {
  // Start-up reads the routines when it creates the picture table, so set them before
  // Core_Startup.
  g_pictureRoutines = routines;
  g_freePictureRegistry = freeRegistry;
}

CoreLifecycleServices& CoreLifecycleServicesInUse() { return g_services ? *g_services : g_plainServices; }

void InstallCoreLifecycleServices(CoreLifecycleServices* services) { g_services = services; }

}  // namespace vgp
