// The system's page mapping over mmap, mremap and munmap.

#include "platform/services/system_page_mapping.h"

#include <sys/mman.h>
#include <unistd.h>

namespace vgp {

namespace {

// A block that grows large is written through soon after it grows: backed
// by large pages where the kernel can, it faults in a large page at a time.
void AdviseLarge(void* range, size_t bytes) {
#if defined(MADV_HUGEPAGE)
  (void)madvise(range, bytes, MADV_HUGEPAGE);
#else
  (void)range;
  (void)bytes;
#endif
}

void* MapRange(size_t bytes) {
  void* range = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (range == MAP_FAILED) return nullptr;
  AdviseLarge(range, bytes);
  return range;
}

void* RemapRange(void* range, size_t oldBytes, size_t newBytes) {
  void* moved = mremap(range, oldBytes, newBytes, MREMAP_MAYMOVE);
  if (moved == MAP_FAILED) return nullptr;
  AdviseLarge(moved, newBytes);
  return moved;
}

void UnmapRange(void* range, size_t bytes) { (void)munmap(range, bytes); }

size_t PageGranule() {
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<size_t>(page) : size_t{4096};
}

}  // namespace

const PageMapping* SystemPageMapping() {
  static const PageMapping mapping{PageGranule(), &MapRange, &RemapRange, &UnmapRange};
  return &mapping;
}

}  // namespace vgp
