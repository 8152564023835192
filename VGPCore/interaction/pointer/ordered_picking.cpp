// The nearest-next tour over the objects a filter accepts.

#include "VGPCore/interaction/pointer/ordered_picking.h"

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

namespace {

// The candidate (stamp `candidate`) with the smallest key relative to the reference.
GObj* Nearest(Sketch* sketch, const PickOrderOps& ops, intptr_t userData, GObj* reference, int32_t candidate) {
  // The null `best` test lets the first candidate in whatever its key, so negative keys work too.
  // On equal keys the earlier object in sketch order stays unless the tie break votes for the
  // later one.
  GObj* best = nullptr;
  double bestKey = 0;
  for (GObj* object = sketch->firstObject; object; object = object->nextInOrder) {
    if (object->visitStamp != candidate) continue;
    const double key = ops.key ? ops.key(reference, object, userData) : 0.0;
    if (!best || key < bestKey ||
        (key == bestKey && ops.tieBreak && ops.tieBreak(reference, object, best, userData) != 0)) {
      best = object;
      bestKey = key;
    }
  }
  return best;
}

}  // namespace

bool PickOrdered(const PickOrderOps& ops, intptr_t userData, int32_t mode, GObj** inOut) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !inOut) return false;
  // Two fresh stamps tell unplaced candidates from objects already placed or refused. With the
  // counter at 10, candidates get 11 and the rest 12; raising the counter to 12 makes the next
  // search start above both.
  const int32_t candidate = sketch->visitStamp + 1;
  const int32_t placed = sketch->visitStamp + 2;
  sketch->visitStamp += 2;
  for (GObj* object = sketch->firstObject; object; object = object->nextInOrder) {
    object->visitStamp = (!ops.filter || ops.filter(object, userData)) ? candidate : placed;
  }
  GObj* best = Nearest(sketch, ops, userData, nullptr, candidate);
  if (mode == kPickBest || !best) {
    *inOut = best;
    return best != nullptr;
  }
  GObj* const in = *inOut;
  GObj* current = best;
  current->visitStamp = placed;
  GObj* successorOfIn = nullptr;
  // Each round scans the sketch again, so the tour costs quadratic time. Stamping the successor as
  // placed guarantees the end, and the last object of a chain gets a null work link.
  while (current) {
    GObj* next = Nearest(sketch, ops, userData, current, candidate);
    if (next) next->visitStamp = placed;
    if (mode == kPickLinkedChain) current->workLink = next;
    if (mode == kPickSuccessor && current == in) successorOfIn = next;
    current = next;
  }
  // The last object (or an absent one) wraps round to the best.
  *inOut = mode == kPickSuccessor ? (successorOfIn ? successorOfIn : best) : best;
  return true;
}

}  // namespace vgp
