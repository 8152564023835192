// Allocating and releasing object records at their kind's record size.

#include "VGPCore/construction/sketch/gobj.h"

#include <cstring>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/spatial_index.h"

namespace vgp {

namespace {

ObjectSizeSource g_sizeSource = nullptr;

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
  void* memory = CoreAlloc(size, kAllocZero);
  if (!memory) return nullptr;
  GObj* object = new (memory) GObj{};
  object->constraint = prototype.constraint;
  object->traced = prototype.traced;
  object->visibility = prototype.visibility;
  object->kind = kind;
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
  ObserverList_Notify(&object->observers, object, kObserverDestroyed);
  ObserverList_Close(&object->observers);
  PointerList_Free(&object->parents);
  PointerList_Free(&object->children);
  if (!object->detachedCopy) PointerList_Free(&object->parameterBlock);
  if (object->label.longLength != 0) {
    CoreFree(object->label.text.longText);
    object->label.text.longText = nullptr;
    object->label.longLength = 0;
  }
  NoteObjectReleased(object);
  object->~GObj();
  CoreFree(object);
}

}  // namespace vgp
