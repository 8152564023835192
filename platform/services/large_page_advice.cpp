// Advice to the machine on backing large blocks of memory with large pages.

#include "platform/services/large_page_advice.h"

#include <sys/mman.h>

#include <atomic>

namespace vgp {

namespace {

// Read by whichever thread takes a new block while the program starts or
// stops the services.
std::atomic<LargePageAdvice> g_advice{nullptr};

}  // namespace

void InstallLargePageAdvice(LargePageAdvice advice) { g_advice.store(advice, std::memory_order_release); }

void AdviseLargePages(void* block, size_t bytes) {
  if (const LargePageAdvice advice = g_advice.load(std::memory_order_acquire)) advice(block, bytes);
}

void SystemLargePageAdvice(void* block, size_t bytes) {
#if defined(MADV_HUGEPAGE)
  (void)madvise(block, bytes, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace vgp
