#pragma once
// Objects handed on as one chain through their work links, the form the undo
// records and the flash take them in.

#include <span>
#include <vector>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Chains the objects in the given order through their work links; answers
// the head (null for none).
inline GObj* ChainByWorkLink(std::span<GObj* const> objects) {
  GObj* head = nullptr;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    (*it)->workLink = head;
    head = *it;
  }
  return head;
}

// A copy of the object's parents, which stays good when the list arena moves.
inline std::vector<GObj*> ParentsCopy(const GObj* object) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(object, &count);
  return std::vector<GObj*>(parents, parents + count);
}

}  // namespace vgp
