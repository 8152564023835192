#pragma once
// The custom transformations of a sketch page: named point maps, each from a
// pre-image point to an image point built from it, kept in menu order on the
// sketch. Each node watches its two points. A point taken out of the sketch
// (a delete, a cut, a merge, an undone construction) takes the node off the
// list, but the step that took the point keeps it for Undo, so the node waits
// with the place it had: when both points are back it returns to that place,
// and when either is destroyed (the step is dropped) it is freed.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VGPCore/base/observer_list.h"

namespace vgp {

struct GObj;
struct Sketch;

// A name holds at most this many UTF-16 units (255) and its terminator.
inline constexpr size_t kTransformationNameUnits = 256;
inline constexpr size_t kTransformationNameLimit = kTransformationNameUnits - 1;
// The Transform menu's numbered items and their update group.
inline constexpr uint32_t kFirstTransformationCommand = 3201;
inline constexpr int32_t kMaxTransformationItems = 256;
inline constexpr int32_t kTransformationCommandGroup = 16;

struct CustomTransformation {
  CustomTransformation* next = nullptr;
  char16_t name[kTransformationNameUnits] = {};
  GObj* preImage = nullptr;
  GObj* image = nullptr;
  ObserverEntry* preImageWatch = nullptr;
  ObserverEntry* imageWatch = nullptr;
  // Off the list while a point is out of the sketch: the index it left, or
  // -1 when it is listed.
  int32_t waitingAt = -1;
};

// A new unlisted node with the two points and the name cut to 255 units on a
// character boundary; null when memory is short.
CustomTransformation* CustomTransformation_New(GObj* preImage, GObj* image, std::u16string_view name);
// Frees an unlisted node whose watches are not registered.
void CustomTransformation_Free(CustomTransformation* node);

// The sketch's list head (null when it has none).
CustomTransformation* CustomTransformations(const Sketch* sketch);
int32_t CountCustomTransformations(const Sketch* sketch);
// Node n of the sketch counted from 0, null past the end.
CustomTransformation* CustomTransformationAt(const Sketch* sketch, int32_t n);
// The name of transformation n of the current sketch into a buffer of 256
// units; an empty text when there is none.
void GetCustomTransformationName(int32_t n, char16_t* buffer);
// The node of the current sketch with exactly this name (first 255 units), or null.
CustomTransformation* FindCustomTransformationByName(std::u16string_view name);

// Appends the node to the current sketch's list, registers its watches and
// schedules the command-state refresh. False (nothing added) when a watch
// cannot be registered.
bool AddCustomTransformation(CustomTransformation* node);
// With unlink the node leaves the current sketch's list (a node not found
// there stays where it is); the watches are cancelled and the node freed.
// Also frees a node waiting for its points.
void RemoveCustomTransformation(CustomTransformation* node, bool unlink);
// Relinks the current sketch's list in the given order (every node once).
void RelinkCustomTransformations(CustomTransformation* const* nodes, size_t count);

}  // namespace vgp
