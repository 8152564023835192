// The shared cache of the intersections of path pairs, linked into the objects it belongs to.

#include "VGPCore/kinds/paths/path_intersection_cache.h"

#include <algorithm>

#include "VGPCore/base/core_allocator.h"

namespace vgp {

namespace {

// Keeps one computed intersection list per ordered pair of objects and recomputes it when either
// object's recompute count has moved on. An entry owns its list, its stamps and one node per
// object, and each node sits in that object's own linked list. Lookup starts from the first
// object's list, and freeing an object's cache takes its entries out of the partners' lists too.
constexpr int32_t kPairSize = 2;

// Searching the first object's list is enough, since an entry is linked into the lists of all its
// objects. The order counts: (a, b) and (b, a) are separate entries.
PathIntersectionCacheEntry* FindEntry(GObj* const* objects, int32_t n) {
  for (PathIntersectionCacheNode* node = ObjectIntersectionEntries(objects[0]); node; node = node->next) {
    PathIntersectionCacheEntry* e = node->entry;
    if (e->count == n && std::equal(objects, objects + n, e->objects)) return e;
  }
  return nullptr;
}

// The object must be the one whose list holds the node, because removing the first node rewrites
// that object's list head.
void Unlink(PathIntersectionCacheNode& node, GObj* object) {
  if (node.previous) {
    node.previous->next = node.next;
  } else {
    ObjectSidePartsOf(object).intersectionEntries = node.next;
  }
  if (node.next) node.next->previous = node.previous;
}

void FreeEntry(PathIntersectionCacheEntry* e) {
  // Unlinking comes first: the nodes lie inside the entry's own array, and neighbours would
  // otherwise point into freed memory.
  for (int32_t i = 0; i < e->count; ++i) Unlink(e->nodes[i], e->objects[i]);
  CoreDelete(e->data);
  CoreFree(e->stamps);
  CoreFree(e->objects);
  CoreFree(e->nodes);
  CoreFree(e);
}

PathIntersectionCacheEntry* MakeEntry(GObj* const* objects, int32_t n) {
  auto* e = static_cast<PathIntersectionCacheEntry*>(CoreAlloc(sizeof(PathIntersectionCacheEntry)));
  if (!e) return nullptr;
  *e = {};
  e->objects = static_cast<GObj**>(CoreAlloc(sizeof(GObj*) * static_cast<size_t>(n)));
  e->nodes =
      static_cast<PathIntersectionCacheNode*>(CoreAlloc(sizeof(PathIntersectionCacheNode) * static_cast<size_t>(n)));
  if (!e->objects || !e->nodes) {
    CoreFree(e->objects);
    CoreFree(e->nodes);
    CoreFree(e);
    return nullptr;
  }
  e->count = n;
  // Linking starts only after every allocation has succeeded, so the failure path above has
  // nothing to unlink.
  for (int32_t i = 0; i < n; ++i) {
    e->objects[i] = objects[i];
    PathIntersectionCacheNode& node = e->nodes[i];
    ObjectSideParts& side = ObjectSidePartsOf(objects[i]);
    node = {e, i, nullptr, side.intersectionEntries};
    if (node.next) node.next->previous = &node;
    side.intersectionEntries = &node;
  }
  return e;
}

}  // namespace

const IntersectionList* GetPathIntersections(GObj* first, GObj* second) {
  if (!first || !second) return nullptr;
  GObj* const objects[kPairSize] = {first, second};
  PathIntersectionCacheEntry* e = FindEntry(objects, kPairSize);
  if (!e && !(e = MakeEntry(objects, kPairSize))) return nullptr;
  bool stale = false;
  if (!e->data) {
    e->stamps = static_cast<uint32_t*>(CoreAlloc(sizeof(uint32_t) * kPairSize));
    if (!e->stamps) return nullptr;
    e->data = CoreNew<IntersectionList>();
    if (!e->data) {
      // Stamps and data are either both set or both null. The entry stays linked without data, and
      // the next call tries again.
      CoreFree(e->stamps);
      e->stamps = nullptr;
      return nullptr;
    }
    // Fresh data is computed even for objects whose stamps still read 0.
    stale = true;
  }
  // Once stale is true the stamps are no longer read, which matters for a fresh array that hasn't
  // been filled yet.
  for (int32_t i = 0; i < kPairSize; ++i)
    stale = stale || e->stamps[i] != static_cast<uint32_t>(objects[i]->recomputeCount);
  if (stale) {
    ComputePathIntersections(first, second, *e->data);
    for (int32_t i = 0; i < kPairSize; ++i) e->stamps[i] = static_cast<uint32_t>(objects[i]->recomputeCount);
  }
  // The entry keeps ownership: a later call may rewrite the list, and freeing either object's
  // cache destroys it.
  return e->data;
}

// The list head is read again each round because FreeEntry removes the node just used along with
// its entry.
void FreeObjectIntersectionCache(GObj* object) {
  if (!object) return;
  while (PathIntersectionCacheNode* node = ObjectIntersectionEntries(object)) FreeEntry(node->entry);
}

int32_t IntersectionCount(GObj* first, GObj* second) {
  const IntersectionList* list = GetPathIntersections(first, second);
  return list ? list->count : -1;
}

bool FindIntersectionNear(GObj* first, GObj* second, PointD point, PointD& out) {
  const IntersectionList* list = GetPathIntersections(first, second);
  if (!list) return false;
  const int32_t i = NearestIntersection(*list, point);
  if (i < 0) return false;
  out = {list->entries[i].x, list->entries[i].y};
  return true;
}

}  // namespace vgp
