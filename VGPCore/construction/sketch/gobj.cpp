// Allocating and releasing object records at their kind's record size, and
// the side parts that only a few objects have.

#include "VGPCore/construction/sketch/gobj.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/object_record_pool.h"
#include "VGPCore/construction/sketch/spatial_index.h"

namespace vgp {

namespace {

ObjectSizeSource g_sizeSource = nullptr;

// The side parts by object; an object is here only while hasSideParts is 1.
// The table is locked because the bands of a picture locus recompute their
// own copies of a chain on worker threads; the parts themselves are never
// moved, so a caller uses them without the lock.
struct SidePartsTable {
  std::mutex lock;
  std::unordered_map<const GObj*, ObjectSideParts> parts;
};

SidePartsTable& SideParts() {
  static SidePartsTable table;
  return table;
}

constexpr size_t kRecordUnit = 8;

}  // namespace

void SetObjectSizeSource(ObjectSizeSource source) { g_sizeSource = source; }

size_t ObjectRecordSize(int32_t kind) {
  if (kind < 0 || kind >= kObjectKindCount || !g_sizeSource) return 0;
  return g_sizeSource(kind);
}

GObj* CreateObjectRecord(int32_t kind, const GObj& prototype) {
  const size_t size = ObjectRecordSize(kind);
  if (size < sizeof(GObj)) return nullptr;
  // The whole record starts zeroed, so that no field the header or the kind
  // sets later is ever read uninitialised.
  void* memory = PoolAllocRecord(size);
  if (!memory) return nullptr;
  GObj* object = new (memory) GObj{};
  const size_t units = (size + kRecordUnit - 1) / kRecordUnit;
  object->recordUnits = size <= kLargestPooledRecord ? static_cast<uint16_t>(units) : 0;
  object->constraint = prototype.constraint;
  object->traced = prototype.traced;
  object->visibility = prototype.visibility;
  object->kind = static_cast<int8_t>(kind);
  object->layerOrder = prototype.layerOrder;
  object->opacity = prototype.opacity;
  std::memcpy(object->style, prototype.style, sizeof(object->style));
  object->flags = prototype.flags;
  object->color = prototype.color;
  object->previousInOrder = kNoLink;
  object->nextInOrder = kNoLink;
  object->nextSelected = kNoLink;
  object->previousInCategory = kNoLink;
  object->nextInCategory = kNoLink;
  object->reservedWord1 = -1;
  object->givenIndex = -1;
  object->handlesFlag = 1;
  return object;
}

void ReleaseObjectRecord(GObj* object) {
  if (!object) return;
  NotifyObjectObservers(object, kObserverDestroyed);
  PointerList_Free(&object->parents);
  PointerList_Free(&object->children);
  if (!object->detachedCopy) PointerList_Free(&object->parameterBlock);
  if (object->label.longLength != 0) {
    CoreFree(object->label.text.longText);
    object->label.text.longText = nullptr;
    object->label.longLength = 0;
  }
  FreeObjectRecord(object);
}

void FreeObjectRecord(GObj* object) {
  if (!object) return;
  NoteObjectReleased(object);
  if (ObjectSideParts* side = FindObjectSideParts(object)) {
    ObserverList_Close(&side->observers);
    SidePartsTable& table = SideParts();
    std::lock_guard<std::mutex> hold(table.lock);
    table.parts.erase(object);
    object->hasSideParts = 0;
  }
  const size_t size = object->recordUnits != 0 ? object->recordUnits * kRecordUnit : kLargestPooledRecord + 1;
  object->~GObj();
  PoolFreeRecord(object, size);
}

ObjectSideParts& ObjectSidePartsOf(GObj* object) {
  SidePartsTable& table = SideParts();
  std::lock_guard<std::mutex> hold(table.lock);
  object->hasSideParts = 1;
  return table.parts[object];
}

ObjectSideParts* FindObjectSideParts(const GObj* object) {
  if (!object->hasSideParts) return nullptr;
  SidePartsTable& table = SideParts();
  std::lock_guard<std::mutex> hold(table.lock);
  const auto found = table.parts.find(object);
  return found == table.parts.end() ? nullptr : &found->second;
}

void NotifyObjectObservers(GObj* object, int32_t event) {
  if (ObjectSideParts* side = FindObjectSideParts(object)) ObserverList_Notify(&side->observers, object, event);
}

}  // namespace vgp
