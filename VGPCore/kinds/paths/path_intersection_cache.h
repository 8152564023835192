#pragma once
// The intersections of a pair of paths, computed once per change of either
// path and shared by every intersection point of the pair. Each entry is
// linked into the node list of every object it belongs to, so that an object
// being destroyed frees the entries it is part of.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/paths/path_intersections.h"

namespace vgp {

struct PathIntersectionCacheEntry;

// One object's link to an entry.
struct PathIntersectionCacheNode {
  PathIntersectionCacheEntry* entry;
  int32_t position;  // of the object in the entry's list
  PathIntersectionCacheNode* previous;
  PathIntersectionCacheNode* next;
};

struct PathIntersectionCacheEntry {
  int32_t count;
  GObj** objects;
  PathIntersectionCacheNode* nodes;  // one per object
  uint32_t* stamps;                  // the objects' update stamps when last computed; null until computed
  IntersectionList* data;            // null until computed
};

// The intersections of the ordered pair, computed when missing or when either
// object was recomputed since; null when memory runs out.
const IntersectionList* GetPathIntersections(GObj* first, GObj* second);

// Frees every entry that holds the object (the sketch does this when it
// destroys an object).
void FreeObjectIntersectionCache(GObj* object);

// The number of cached intersections of the pair; -1 when it cannot be had.
int32_t IntersectionCount(GObj* first, GObj* second);

// The nearest cached intersection of the pair to the point; false when there
// is none.
bool FindIntersectionNear(GObj* first, GObj* second, PointD point, PointD& out);

}  // namespace vgp
