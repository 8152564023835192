// The installed page mapping of the blocks that grow large.

#include "VGPCore/base/page_mapping.h"

#include <atomic>

namespace vgp {

namespace {

// Read by whichever thread grows a block while the program starts or stops
// its services.
std::atomic<const PageMapping*> g_mapping{nullptr};

}  // namespace

void InstallPageMapping(const PageMapping* mapping) { g_mapping.store(mapping, std::memory_order_release); }

const PageMapping* InstalledPageMapping() { return g_mapping.load(std::memory_order_acquire); }

}  // namespace vgp
