// Cloning a locus's chain for a worker, and freeing the clones.

#include "VGPCore/kinds/loci/locus_chain_copy.h"

#include <unordered_map>
#include <vector>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/kinds/loci/locus_chain.h"

namespace vgp {

namespace {

// Frees the clones made so far (entries driverIndex..upTo - 1) and the list.
void DropClones(ListHandle* list, size_t driverIndex, size_t upTo) {
  // Taken out first: freeing a clone's lists may move the list arena.
  std::vector<GObj*> made;
  size_t count = 0;
  ListItem* items = PointerList_Items(*list, &count);
  for (size_t i = driverIndex; i < upTo && i < count; ++i) made.push_back(static_cast<GObj*>(items[i]));
  PointerList_Free(list);
  // Clones were never linked into the sketch nor entered as their parents'
  // children: only their own data and records go, and the sketch's structure
  // counter stays as it was.
  for (GObj* clone : made) {
    if (const ClassDescriptor* kind = KindDescriptorOf(clone); kind && kind->destroy) kind->destroy(clone);
    ReleaseObjectRecord(clone);
  }
}

}  // namespace

bool LocusChain_CanCopy(const GObj* locus) {
  size_t last = 0;
  size_t driverIndex = 0;
  if (!Locus_ChainRange(locus, last, driverIndex)) return false;
  for (size_t i = driverIndex; i <= last; ++i) {
    const auto* entry = static_cast<const GObj*>(PointerList_At(locus->parents, i));
    const ClassDescriptor* kind = entry ? KindDescriptorOf(entry) : nullptr;
    const ConstraintRecord* row = entry ? ConstraintRecordAt(ConstraintRow{entry->constraint}) : nullptr;
    if (!kind || !kind->clone || !row || !(row->flags & constraint_flag::kLocusSupport)) return false;
  }
  return true;
}

ListHandle LocusChain_Copy(const GObj* locus) {
  size_t last = 0;
  size_t driverIndex = 0;
  if (!Locus_ChainRange(locus, last, driverIndex)) return 0;
  ListHandle list = 0;
  if (!PointerList_Clone(locus->parents, &list)) return 0;
  std::unordered_map<const GObj*, GObj*> clones;
  for (size_t i = driverIndex; i <= last; ++i) {
    auto* source = static_cast<GObj*>(PointerList_At(list, i));
    const ClassDescriptor* kind = KindDescriptorOf(source);
    GObj* clone = kind && kind->clone ? kind->clone(source) : nullptr;
    if (!clone) {
      DropClones(&list, driverIndex, i);
      return 0;
    }
    clones[source] = clone;
    size_t count = 0;
    PointerList_Items(list, &count)[i] = clone;
  }
  size_t count = 0;
  ListItem* items = PointerList_Items(list, &count);
  items[0] = items[last];
  // The clones' parents lists still name the sources: the chain's own
  // objects become their clones, the rest stay shared.
  for (size_t i = driverIndex; i <= last; ++i) {
    auto* clone = static_cast<GObj*>(PointerList_Items(list, &count)[i]);
    size_t parentCount = 0;
    ListItem* parents = PointerList_Items(clone->parents, &parentCount);
    for (size_t p = 0; p < parentCount; ++p) {
      const auto found = clones.find(static_cast<const GObj*>(parents[p]));
      if (found != clones.end()) parents[p] = found->second;
    }
  }
  return list;
}

void LocusChain_FreeCopy(const GObj* locus, ListHandle* copy) {
  if (!copy || *copy == 0) return;
  size_t last = 0;
  size_t driverIndex = 0;
  if (!Locus_ChainRange(locus, last, driverIndex)) {
    PointerList_Free(copy);
    return;
  }
  DropClones(copy, driverIndex, last + 1);
}

}  // namespace vgp
