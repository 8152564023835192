#pragma once
// Allocation for styled-text trees. Every node, character buffer and array of
// the engine is allocated here, so that running out of memory is an ordinary
// result (null) and the tests can make the n-th allocation fail.

#include <cstddef>
#include <new>

namespace vgp {

namespace detail {
// True when the next allocation is to fail (consumes one unit of the budget).
bool MfsAllocationRefused();
// Lets `count` more allocations succeed and refuses the rest; -1 for no limit.
void SetMfsAllocationBudget(long count);
// Nodes allocated and not yet released (a leak check for tests and fuzzing).
long MfsLiveNodeCount();
void CountMfsNode(int delta);
}  // namespace detail

template <typename T>
T* MfsNew() {
  if (detail::MfsAllocationRefused()) return nullptr;
  return new (std::nothrow) T();
}

template <typename T>
T* MfsNewArray(size_t count) {
  if (detail::MfsAllocationRefused()) return nullptr;
  return new (std::nothrow) T[count]();
}

}  // namespace vgp
