#pragma once
// Making an iteration: the rule's parents from a mapping, the objects that
// depend on the pre-images, and the rule with its iterated images and table
// as one undo step (or as a preview without one).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The undo step of a new iteration shows this display code.
inline constexpr int16_t kIterationDisplayCode = 100;

// The objects that depend on the pre-images, in construction order (objects
// of iteration rules, iterated images and iteration tables left out). False,
// with the pre-image in *offender, when a pre-image depends on another.
bool IterationRule_CollectDependents(const std::vector<GObj*>& preImages, std::vector<GObj*>& dependents,
                                     GObj** offender);

// The parents list of a rule: the depth value (when given), the (m + 1) x n
// pre-images and images of the mapping, then the chain that leads from the
// pre-images to the images. 0 when memory is short.
ListHandle IterationRule_BuildParents(GObj* depthValue, const std::vector<GObj*>& mapping,
                                      const std::vector<GObj*>& chain);

struct IterationRequest {
  std::vector<GObj*> mapping;  // n pre-images, then the n images of each map
  uint32_t n = 0;
  uint32_t m = 0;
  GObj* depthValue = nullptr;
  uint32_t depth = 3;
  bool finalOnly = false;
  bool nonPointOnly = false;
  bool generateTable = false;
  bool random = false;
  bool preview = false;
};

struct IterationOutcome {
  GObj* rule = nullptr;
  std::vector<GObj*> children;  // iterated images, then the table
  bool nonPointImages = false;
  bool pointsFound = false;
  bool valuesFound = false;
  bool imagesOnPaths = false;
};

// Builds the rule and its children and recomputes them. A preview records no
// undo and keeps the whole chain; otherwise the chain is pruned to what the
// images and iterated objects need and everything is one undo step. On any
// failure, and when nothing would be iterated, nothing is left and the rule
// is null.
IterationOutcome Iteration_Create(const IterationRequest& request);

// Destroys a rule with its children (a preview going away).
void Iteration_Destroy(GObj* rule);

}  // namespace vgp
