// List upkeep runs on every object creation, deletion and re-parenting: the
// children and parent lists of a sketch are appended to and removed from in
// the arena while a construction is built, edited and undone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"

namespace {

using vgp::ListHandle;

vgp::ListItem Item(uintptr_t n) { return reinterpret_cast<vgp::ListItem>(n); }

// A fresh block made current for one benchmark run.
class ScopedArena {
 public:
  ScopedArena() {
    vgp::PointerListArena_Create(&block_);
    previous_ = vgp::PointerListArena_Swap(block_);
  }
  ~ScopedArena() {
    vgp::PointerListArena_Free();
    vgp::PointerListArena_Swap(previous_);
  }

 private:
  vgp::PointerListArena* block_ = nullptr;
  vgp::PointerListArena* previous_ = nullptr;
};

// One list grown from empty to n items (a point with n dependents), then freed.
void BM_AppendToOneList(benchmark::State& state) {
  ScopedArena arena;
  const int64_t n = state.range(0);
  for (auto _ : state) {
    ListHandle list = 0;
    for (int64_t i = 0; i < n; ++i) vgp::PointerList_Append(&list, Item(static_cast<uintptr_t>(i + 1)));
    benchmark::DoNotOptimize(list);
    vgp::PointerList_Free(&list);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AppendToOneList)->Arg(8)->Arg(1024)->Arg(100000)->Arg(1000000);

// A chain of n objects, each with a parent list of one and a children list of
// one: the lists a long dependent chain keeps.
void BM_BuildChainLists(benchmark::State& state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    ScopedArena arena;
    std::vector<ListHandle> children(static_cast<size_t>(n), 0);
    ListHandle parents = 0;
    for (int64_t i = 1; i < n; ++i) {
      parents = 0;
      vgp::PointerList_Append(&parents, Item(static_cast<uintptr_t>(i)));
      vgp::PointerList_Append(&children[static_cast<size_t>(i - 1)], Item(static_cast<uintptr_t>(i + 1)));
    }
    benchmark::DoNotOptimize(parents);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BuildChainLists)->Arg(10000)->Arg(1000000);

// Deleting and undoing a dependent: the child leaves its parent's list (the
// last item moves into its place) and is appended again.
void BM_RemoveAndAppendChild(benchmark::State& state) {
  ScopedArena arena;
  const int64_t n = state.range(0);
  ListHandle list = 0;
  for (int64_t i = 0; i < n; ++i) vgp::PointerList_Append(&list, Item(static_cast<uintptr_t>(i + 1)));
  uintptr_t next = 1;
  for (auto _ : state) {
    vgp::PointerList_Remove(list, Item(next), false);
    vgp::PointerList_Append(&list, Item(next));
    next = next % static_cast<uintptr_t>(n) + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RemoveAndAppendChild)->Arg(4)->Arg(64)->Arg(4096);

// Many small lists allocated and freed in a fragmented block (first fit over
// the free chunks, merging on every free).
void BM_SmallListChurn(benchmark::State& state) {
  ScopedArena arena;
  const size_t live = static_cast<size_t>(state.range(0));
  std::vector<ListHandle> lists(live, 0);
  for (size_t i = 0; i < live; ++i) vgp::PointerList_Alloc(2 + i % 6, &lists[i], true);
  size_t at = 0;
  for (auto _ : state) {
    vgp::PointerList_Free(&lists[at]);
    vgp::PointerList_Alloc(2 + (at * 7) % 6, &lists[at], true);
    at = (at * 31 + 17) % live;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmallListChurn)->Arg(64)->Arg(4096);

}  // namespace
