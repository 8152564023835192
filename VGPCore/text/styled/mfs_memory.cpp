// Counting styled-text allocations and the budget that makes them fail in tests.

#include "VGPCore/text/styled/mfs_memory.h"

namespace vgp::detail {

namespace {
long g_budget = -1;
long g_liveNodes = 0;
}  // namespace

long MfsLiveNodeCount() { return g_liveNodes; }
void CountMfsNode(int delta) { g_liveNodes += delta; }

bool MfsAllocationRefused() {
  if (g_budget < 0) return false;
  if (g_budget == 0) return true;
  --g_budget;
  return false;
}

void SetMfsAllocationBudget(long count) { g_budget = count; }

}  // namespace vgp::detail
