#pragma once
// Chooses objects by a caller's key and orders them into a nearest-next tour,
// so that keyboard traversal steps from each object to the one nearest it.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct PickOrderOps {
  // Accepts a candidate.
  bool (*filter)(GObj* object, intptr_t userData) = nullptr;
  // The key of a candidate relative to a reference object (null: none).
  double (*key)(GObj* reference, GObj* candidate, intptr_t userData) = nullptr;
  // Decides a tie: non-zero when the candidate wins over the current best.
  int (*tieBreak)(GObj* reference, GObj* candidate, GObj* best, intptr_t userData) = nullptr;
};

enum PickOrderMode : int32_t {
  kPickBest = 0,         // the best candidate
  kPickSuccessor = 1,    // the successor of the in object along the tour
  kPickLinkedChain = 2,  // the tour linked through the work links, the best first
};

// The answer object goes to inOut; false when there is no candidate.
bool PickOrdered(const PickOrderOps& ops, intptr_t userData, int32_t mode, GObj** inOut);

}  // namespace vgp
