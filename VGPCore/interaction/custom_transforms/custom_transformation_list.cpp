// The custom-transformation list of a sketch, its nodes and their watches.

#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"

#include <new>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/base/wide_strings.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"

namespace vgp {

namespace {

// Keeps a sketch's custom transformations in a singly linked list and follows the fate of their
// two points. AddCustomTransformation watches both points and appends the node; their events then
// reach OnPointEvent, which takes the node off, puts it back or frees it. A node taken off keeps
// its old place in waitingAt, and its watches stay on so that it can return. Changes go to the
// current sketch, so the node's own sketch has to be current.
CustomTransformation*& Head(Sketch* sketch) {
  return reinterpret_cast<CustomTransformation*&>(sketch->customTransformations);
}

void ScheduleRefresh() { SketchServicesInUse().MarkCommandGroupDirty(kTransformationCommandGroup); }

int32_t IndexInList(Sketch* sketch, const CustomTransformation* node) {
  int32_t index = 0;
  for (CustomTransformation* n = sketch ? Head(sketch) : nullptr; n; n = n->next, ++index) {
    if (n == node) return index;
  }
  return -1;
}

// The menu never offers a map whose points are gone. A point taken out by a
// step of the history may come back with Undo (or Redo), and the map with it,
// in its place and under its name: the document must read as it did. Undo
// and Redo give points back in the reverse order of their taking, so each
// waiting node finds the list as it left it.
void TakeOff(Sketch* sketch, CustomTransformation* node, int32_t index) {
  // The walk has no end test: the node must be in the list, which the caller has checked by
  // finding its index.
  CustomTransformation** at = &Head(sketch);
  while (*at != node) at = &(*at)->next;
  *at = node->next;
  node->next = nullptr;
  // From A, B, C, taking B and then C stores 1 for both. Putting back C gives A, C, and then B
  // gives A, B, C.
  node->waitingAt = index;
  if (sketch == FrontSketch()) ScheduleRefresh();
}

void PutBack(Sketch* sketch, CustomTransformation* node) {
  CustomTransformation** at = &Head(sketch);
  // Stops at the end of a shorter list, where the node is then appended.
  for (int32_t i = 0; i < node->waitingAt && *at; ++i) at = &(*at)->next;
  node->next = *at;
  *at = node;
  node->waitingAt = -1;
  if (sketch == FrontSketch()) ScheduleRefresh();
}

void OnPointEvent(void* subject, void* data, int32_t event) {
  if (subject == nullptr) return;
  auto* node = static_cast<CustomTransformation*>(data);
  Sketch* sketch = CurrentSketch();
  switch (event) {
    case kObserverUnlinked:
      // When the second point goes too, the node is already off the list, so the place stored
      // first is kept.
      if (const int32_t index = IndexInList(sketch, node); index >= 0) TakeOff(sketch, node, index);
      return;
    case kObserverLinked:
      // Both points must be back; the first to return leaves the node waiting.
      if (sketch && node->waitingAt >= 0 && IsLinked(node->preImage) && IsLinked(node->image)) PutBack(sketch, node);
      return;
    case kObserverDestroyed:
      // A waiting node is already off the list and needs no unlinking. Removal retires both
      // watches, so the other point's end cannot reach the freed node.
      if (node->waitingAt >= 0) {
        RemoveCustomTransformation(node, false);
      } else if (IndexInList(sketch, node) >= 0) {
        RemoveCustomTransformation(node, true);
      }
      return;
    default:
      return;
  }
}

}  // namespace

// The node belongs to the caller until AddCustomTransformation succeeds. Null means short memory.
CustomTransformation* CustomTransformation_New(GObj* preImage, GObj* image, std::u16string_view name) {
  void* memory = CoreAlloc(sizeof(CustomTransformation), 0);
  if (!memory) return nullptr;
  auto* node = new (memory) CustomTransformation{};
  node->preImage = preImage;
  node->image = image;
  const std::u16string_view cut = WideCutAtCharacter(name, kTransformationNameLimit);
  cut.copy(node->name, cut.size());
  node->name[cut.size()] = 0;
  return node;
}

// Counterpart of the placement new above: the destructor is run by hand before the memory goes
// back. It neither unlinks the node nor retires its watches.
void CustomTransformation_Free(CustomTransformation* node) {
  if (!node) return;
  node->~CustomTransformation();
  CoreFree(node);
}

CustomTransformation* CustomTransformations(const Sketch* sketch) {
  return sketch ? static_cast<CustomTransformation*>(sketch->customTransformations) : nullptr;
}

int32_t CountCustomTransformations(const Sketch* sketch) {
  int32_t n = 0;
  for (CustomTransformation* node = CustomTransformations(sketch); node; node = node->next) ++n;
  return n;
}

CustomTransformation* CustomTransformationAt(const Sketch* sketch, int32_t n) {
  if (n < 0) return nullptr;
  CustomTransformation* node = CustomTransformations(sketch);
  for (; node && n > 0; --n) node = node->next;
  return node;
}

void GetCustomTransformationName(int32_t n, char16_t* buffer) {
  // Emptied first, so an n without a node yields an empty name. The buffer needs room for
  // kTransformationNameLimit + 1 units.
  buffer[0] = 0;
  const CustomTransformation* node = CustomTransformationAt(CurrentSketch(), n);
  if (!node) return;
  size_t i = 0;
  for (; i < kTransformationNameLimit && node->name[i] != 0; ++i) buffer[i] = node->name[i];
  buffer[i] = 0;
}

CustomTransformation* FindCustomTransformationByName(std::u16string_view name) {
  // Cut the same way as stored names, so an overlong name still finds its node. With equal names
  // the first in the list wins.
  const std::u16string_view wanted = WideCutAtCharacter(name, kTransformationNameLimit);
  for (CustomTransformation* node = CustomTransformations(CurrentSketch()); node; node = node->next) {
    if (std::u16string_view(node->name) == wanted) return node;
  }
  return nullptr;
}

bool AddCustomTransformation(CustomTransformation* node) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !node || !node->preImage || !node->image) return false;
  node->preImageWatch = ObserverList_Add(ObjectObservers(node->preImage), node, &OnPointEvent);
  node->imageWatch =
      node->preImageWatch ? ObserverList_Add(ObjectObservers(node->image), node, &OnPointEvent) : nullptr;
  if (!node->imageWatch) {
    // The node stays with the caller on failure, so no watch may go on pointing to it.
    if (node->preImageWatch) ObserverList_Retire(node->preImageWatch);
    node->preImageWatch = nullptr;
    return false;
  }
  node->next = nullptr;
  CustomTransformation** at = &Head(sketch);
  while (*at) at = &(*at)->next;
  *at = node;
  ScheduleRefresh();
  return true;
}

// Pass unlink as false only for a node already off the list; otherwise the list would keep a
// pointer to freed memory.
void RemoveCustomTransformation(CustomTransformation* node, bool unlink) {
  if (!node) return;
  Sketch* sketch = CurrentSketch();
  if (unlink && sketch) {
    for (CustomTransformation** at = &Head(sketch); *at; at = &(*at)->next) {
      if (*at == node) {
        *at = node->next;
        break;
      }
    }
  }
  if (node->preImageWatch) ObserverList_Retire(node->preImageWatch);
  if (node->imageWatch) ObserverList_Retire(node->imageWatch);
  CustomTransformation_Free(node);
  if (sketch && sketch == FrontSketch()) ScheduleRefresh();
}

// Rebuilds the list in the order of the array. Nodes must be non-null and distinct: A, B, A would
// end as A alone. A node left out drops off the list but is neither freed nor unwatched, and a
// count of 0 empties the list.
void RelinkCustomTransformations(CustomTransformation* const* nodes, size_t count) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  CustomTransformation** at = &Head(sketch);
  for (size_t i = 0; i < count; ++i) {
    *at = nodes[i];
    at = &nodes[i]->next;
  }
  *at = nullptr;
  ScheduleRefresh();
}

}  // namespace vgp
