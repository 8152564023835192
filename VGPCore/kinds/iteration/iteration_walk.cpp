// The iteration rule's solver: frames of saved states, the depth-first walk and the restoring steps.

#include "VGPCore/kinds/iteration/iteration_walk.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/iteration/iterated_image.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/parameter_driver.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/tables/table_iteration.h"
#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

namespace {

// While set, AllocateFrames returns false before asking for memory, so SolveRule leaves before the
// seed, a pre-image or an image is changed by the walk.
bool g_failAllocations = false;

// The state a walk changes of a pre-image or image: a point's place, or a
// value's number and its validity word, with the defined flag and bounds.
struct SavedState {
  int32_t defined = 0;
  double first = 0;
  double second = 0;
  int32_t valid = 0;
  Rect16 bounds;
};

// For anything but a point only first and valid are read, and second stays 0.
SavedState Save(const GObj* object) {
  SavedState state;
  state.defined = object->defined;
  state.bounds = object->bounds;
  if (const PointObject* point = AsPoint(object)) {
    state.first = point->x;
    state.second = point->y;
  } else {
    ReadParameterDriver(object, state.first, state.valid);
  }
  return state;
}

// The target must be the same sort of object as the one saved, because first is an x for a point
// and a number otherwise. Carry keeps to this by pairing pre-image i with image i.
void Restore(GObj* object, const SavedState& state) {
  if (PointObject* point = AsPoint(object)) {
    point->x = state.first;
    point->y = state.second;
  } else {
    WriteParameterDriver(object, state.first, state.valid, static_cast<int16_t>(state.defined));
  }
  // Set after the value is written, so both end as saved whatever the write above did to them.
  object->defined = static_cast<int16_t>(state.defined);
  object->bounds = state.bounds;
}

struct Walk {
  GObj* rule = nullptr;
  uint32_t n = 0;
  uint32_t m = 0;
  uint32_t depth = 0;
  std::vector<GObj*> preImages;
  std::vector<GObj*> images;    // map k's image i at k x n + i
  std::vector<bool> shifting;   // per map: an image is a pre-image of a lower index
  std::vector<GObj*> chain;     // recomputed at every step (givens left out)
  std::vector<GObj*> onPaths;   // images that are points on paths
  std::vector<GObj*> iterated;  // iterated image children
  std::vector<TableObject*> tables;
  // Frame 0 keeps the pre-images' starting states, frame 1 is Carry's buffer, and map k of level
  // L, k from 1, has frame (m - 1) x L + 1 + k. With m = 3, level 0 uses frames 2 and 3, level 1
  // uses 4 and 5, and depth 2 needs 6 frames.
  SavedState* frames = nullptr;  // ((m - 1) x depth + 2) x n entries
  bool randomPositions = false;
  // Counts samples over the whole walk, not within a level, so each application gets its own table
  // row.
  int32_t step = 0;

  SavedState* Frame(size_t index) { return frames + index * n; }

  void Carry(uint32_t map) {
    GObj* const* mapImages = images.data() + size_t{map} * n;
    if (shifting[map]) {
      // Saving all images before writing matters when pre-images A, B have images C, A: copied one
      // by one, A would take C's state and then pass it on to B in place of its own.
      SavedState* buffer = Frame(1);
      for (uint32_t i = 0; i < n; ++i) buffer[i] = Save(mapImages[i]);
      for (uint32_t i = 0; i < n; ++i) Restore(preImages[i], buffer[i]);
    } else {
      for (uint32_t i = 0; i < n; ++i) {
        GObj* to = preImages[i];
        // An object that is its own image already has the right state.
        if (to == mapImages[i]) continue;
        const ClassDescriptor* kind = KindDescriptorOf(to);
        // A kind with its own way of copying a value state is preferred; Save and Restore carry
        // only the fields of SavedState.
        if (kind && kind->copyValueState) {
          kind->copyValueState(to, mapImages[i]);
        } else {
          Restore(to, Save(mapImages[i]));
        }
      }
    }
  }

  // Runs after Carry, so a newly picked place belongs to this step's image and reaches the
  // pre-image when a later step carries it over.
  void Randomise(uint32_t map) {
    if (!randomPositions) return;
    for (uint32_t i = 0; i < n; ++i) {
      GObj* image = images[size_t{map} * n + i];
      if (image->constraint != kPointOnPathRow) continue;
      GObj* path = static_cast<GObj*>(PointerList_At(image->parents, 0));
      const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
      // An image whose path is absent or cannot pick a random point keeps the place it has.
      if (!methods || !methods->randomPoint) continue;
      const Rect16 visible = CurrentVisibleRect();
      const RandomPathPoint picked = methods->randomPoint(path, true, &visible, true);
      WriteParameterBlock(image, picked.block, methods->parameterWords);
      // The image is brought in line with its new block here, before Apply recomputes the chain
      // that may be built on it.
      RecomputeObjectsQuietly(&image, 1);
    }
  }

  void Sample(uint32_t level) {
    for (GObj* image : iterated) IteratedImage_TakeSample(image);
    // SolveRule holds a SamplingScope of its own during the walk, which is why the limit is 2 here
    // while its test for the outermost solve, made before that scope opens, is against 0.
    if (SamplingDepth() < 2) {
      // Row 0 belongs to the pre-images' own state, so the first application writes row 1 with
      // level 1.
      for (TableObject* table : tables) Table_SetIterationRow(table, step + 1, static_cast<int32_t>(level) + 1);
    }
    ++step;
  }

  // The order matters: Carry reads the images as the last step left them, the chain is then
  // recomputed from the moved pre-images, and the sample comes last to see the result.
  void Apply(uint32_t map, uint32_t level) {
    Carry(map);
    Randomise(map);
    if (!chain.empty()) RecomputeObjectsQuietly(chain.data(), chain.size());
    Sample(level);
  }

  // Visits the tree depth first, sampling a node before its subtree. Two maps at depth 3 make 2 +
  // 4 + 8 = 14 applications. Recursion goes no deeper than the rule's depth, and a single map does
  // not recurse at all.
  void Run(uint32_t level) {
    if (m == 1) {
      // One map: a loop, however deep.
      for (uint32_t l = level; l < depth; ++l) Apply(0, l);
      return;
    }
    // Applying map 0 and walking its subtree changes the images of the other maps, so those are
    // saved first. Map 0 runs before anything has changed, which is why a level needs only m - 1
    // frames. Each level has its own, as the callers' frames are still needed when the recursion
    // returns.
    if (level < depth) {
      for (uint32_t k = 1; k < m; ++k) {
        SavedState* frame = Frame(size_t{m - 1} * level + 1 + k);
        for (uint32_t i = 0; i < n; ++i) frame[i] = Save(images[size_t{k} * n + i]);
      }
    }
    for (uint32_t k = 0; k < m; ++k) {
      if (k > 0) {
        const SavedState* frame = Frame(size_t{m - 1} * level + 1 + k);
        // Gives map k the image states found on entering this level, not those left behind by the
        // subtree of map k - 1.
        for (uint32_t i = 0; i < n; ++i) Restore(images[size_t{k} * n + i], frame[i]);
      }
      Apply(k, level);
      if (level + 1 < depth) Run(level + 1);
    }
  }
};

// The bytes of the parameter blocks of all images on paths.
size_t PathImageBytes(const Walk& walk) { return walk.onPaths.size() * sizeof(ParameterBlock); }

bool AllocateFrames(Walk& walk) {
  if (g_failAllocations) return false;
  // 64-bit arithmetic throughout: n, m and depth may come from a file.
  const uint64_t frames = uint64_t{walk.m - 1} * walk.depth + 2;
  // With m = 3, depth 4 and n = 2 there are 10 frames and 20 entries. The highest frame Run uses
  // is (m - 1) x depth + 1, here 9.
  const uint64_t entries = frames * walk.n;
  // Dividing the limit, rather than multiplying the count, tests the byte size without the product
  // wrapping in size_t.
  if (entries == 0 || entries > SIZE_MAX / sizeof(SavedState)) return false;
  void* block = CoreAlloc(static_cast<size_t>(entries) * sizeof(SavedState));
  if (!block) return false;
  walk.frames = static_cast<SavedState*>(block);
  // The block is raw memory, so every entry is constructed before Save's results are assigned to
  // it.
  for (uint64_t i = 0; i < entries; ++i) new (walk.frames + i) SavedState();
  return true;
}

// Splits the parents by position: n pre-images from first, then n images for each map, then the
// chain. With first = 1, n = 2 and m = 2 the pre-images are parents 1-2, the images 3-6, and the
// chain starts at 7.
bool Gather(Walk& walk, GObj* rule, GObj* const* parents, size_t count) {
  const IterationRuleObject* r = IterationRuleOf(rule);
  walk.rule = rule;
  walk.n = r->preImageCount;
  walk.m = r->mapCount;
  walk.depth = r->depth;
  const size_t first = IterationRule_FirstPreImage(rule);
  const uint64_t chainStart = first + uint64_t{walk.n} * (walk.m + 1ull);
  // A parents list too short for the rule's counts is refused here, before the ranges below are
  // formed from it.
  if (walk.n == 0 || walk.m == 0 || chainStart > count) return false;
  // The lists grow on the heap; running out of memory becomes a plain false, and SolveRule returns
  // before the walk starts.
  try {
    walk.preImages.assign(parents + first, parents + first + walk.n);
    walk.images.assign(parents + first + walk.n, parents + chainStart);
    walk.shifting.assign(walk.m, false);
    for (uint32_t k = 0; k < walk.m; ++k) {
      for (uint32_t i = 1; i < walk.n; ++i) {
        // Only lower indexes count, because Carry writes pre-images in ascending order: when image
        // i is read, just those before i have been overwritten.
        for (uint32_t j = 0; j < i; ++j) {
          if (walk.images[size_t{k} * walk.n + i] == walk.preImages[j]) walk.shifting[k] = true;
        }
      }
    }
    for (size_t i = chainStart; i < count; ++i) {
      if (parents[i]->givenIndex < 0) walk.chain.push_back(parents[i]);
    }
    for (GObj* image : walk.images) {
      if (image->constraint == kPointOnPathRow) walk.onPaths.push_back(image);
    }
    size_t childCount = 0;
    GObj* const* children = ChildrenOf(rule, &childCount);
    for (size_t i = 0; i < childCount; ++i) {
      if (children[i]->kind == kIteratedImageKind) walk.iterated.push_back(children[i]);
      if (children[i]->constraint == kIterationTableRow) walk.tables.push_back(TableObjectOf(children[i]));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void UpdateSavedPositions(IterationRuleObject& r, size_t bytes) {
  // A buffer of the right size is reused. After a failed allocation the pointer is null and the
  // size 0, so the next solve that needs bytes tries again.
  if (bytes == r.savedPositionBytes && (bytes == 0 || r.savedPositions)) return;
  CoreFree(r.savedPositions);
  r.savedPositions = nullptr;
  r.savedPositionBytes = 0;
  if (bytes == 0) return;
  r.savedPositions = static_cast<uint8_t*>(CoreAlloc(bytes));
  if (r.savedPositions) r.savedPositionBytes = bytes;
}

void SolveRule(GObj* rule, GObj* const* parents, size_t count) {
  IterationRuleObject* r = IterationRuleOf(rule);
  if (!r) return;
  // Read before the scope below opens, since the scope is this solve's own.
  const bool outermost = SamplingDepth() == 0;
  SamplingScope sampling;
  // IterationRule_SolveWithDepthValue stores its depth straight into the record, so such a rule
  // goes through IterationRule_SetDepth here even when nested. Gather reads the depth only
  // afterwards.
  if (outermost || rule->constraint == kIterationRuleWithDepthValueRow) {
    uint32_t depth = r->depth;
    IterationRule_SetDepth(rule, depth);
  }
  rule->bounds = kEmptyRect16;
  rule->defined = 0;
  size_t childCount = 0;
  ChildrenOf(rule, &childCount);
  // With no children there is nothing to sample, so the walk is left out.
  if (childCount == 0) return;
  Walk walk;
  if (!Gather(walk, rule, parents, count)) return;
  UpdateSavedPositions(*r, PathImageBytes(walk));
  if (!AllocateFrames(walk)) return;
  const bool positions = r->savedPositions != nullptr;
  // Random picks overwrite the images' parameter blocks, so they are allowed only when there is a
  // buffer to put the blocks back from.
  walk.randomPositions = positions && r->random != 0;
  const uint32_t savedSeed = Random_GetSeed();
  if (positions) {
    // Starting from the rule's own seed makes repeated solves draw from the same sequence. The
    // generator's previous seed comes back after the walk.
    Random_SetSeed(r->seed);
    auto* blocks = reinterpret_cast<ParameterBlock*>(r->savedPositions);
    for (size_t i = 0; i < walk.onPaths.size(); ++i) ReadParameterBlock(walk.onPaths[i], blocks[i]);
  }
  for (GObj* image : walk.iterated) IteratedImage_BeginWalk(image);
  // Frame 0 is filled before the first Carry overwrites the pre-images.
  for (uint32_t i = 0; i < walk.n; ++i) walk.frames[i] = Save(walk.preImages[i]);
  if (SamplingDepth() < 2) {
    // Step 0 is the pre-images' own state; every image adds a step.
    const int32_t rows = static_cast<int32_t>(std::min<uint32_t>(r->generatedCount, INT32_MAX - 3)) + 1;
    // The rows include the pre-images' one: a generated count of 14 gives 15 rows.
    for (TableObject* table : walk.tables) {
      Table_SetIterationRows(table, rows);
      Table_SetIterationRow(table, 0, 0);
    }
  }
  if (walk.depth > 0) walk.Run(0);
  // With a single map the walk ends on its last image, so the final point can be read directly.
  // This must come before the pre-images are restored.
  if (walk.m == 1) {
    for (GObj* image : walk.iterated) {
      IteratedImageObject* record = IteratedImageOf(image);
      const GObj* iterated = IteratedImage_Object(image);
      if (record && iterated && iterated->kind == kPointKind) {
        record->lastDefined = iterated->defined;
        record->lastPoint = PointPosition(iterated);
      }
    }
  }
  // Restored ahead of the images on paths and the chain, so that both are recomputed from the
  // original pre-images.
  for (uint32_t i = 0; i < walk.n; ++i) Restore(walk.preImages[i], walk.frames[i]);
  for (GObj* image : walk.iterated) {
    const GObj* iterated = IteratedImage_Object(image);
    const ClassDescriptor* kind = iterated ? KindDescriptorOf(iterated) : nullptr;
    // Only bounded kinds take their extent from the samples; the others keep the one they have.
    if (kind && !kind->isUnbounded) image->extent = IteratedImageOf(image)->sampleBounds;
  }
  CoreFree(walk.frames);
  walk.frames = nullptr;
  if (positions) {
    const auto* blocks = reinterpret_cast<const ParameterBlock*>(r->savedPositions);
    // Undoes Randomise: block i belongs to onPaths[i], the same order in which the blocks were
    // read before the walk.
    for (size_t i = 0; i < walk.onPaths.size(); ++i) {
      GObj* image = walk.onPaths[i];
      GObj* path = static_cast<GObj*>(PointerList_At(image->parents, 0));
      const PathMethods* methods = path ? PathMethodsOf(path) : nullptr;
      WriteParameterBlock(image, blocks[i], methods ? methods->parameterWords : 4);
      RecomputeObjectsQuietly(&image, 1);
    }
    Random_SetSeed(savedSeed);
  }
  // Runs last, once everything the chain may depend on has been put back.
  if (!walk.chain.empty()) RecomputeObjectsQuietly(walk.chain.data(), walk.chain.size());
}

}  // namespace

void IterationWalk_FailAllocationsForTesting(bool fail) { g_failAllocations = fail; }

void IterationRule_Solve(GObj* rule, GObj* const* parents, size_t count) { SolveRule(rule, parents, count); }

void IterationRule_SolveWithDepthValue(GObj* rule, GObj* const* parents, size_t count) {
  IterationRuleObject* r = IterationRuleOf(rule);
  if (!r) return;
  // The depth value is the first parent, and the map count takes part in turning it into a depth.
  const uint32_t depth = count > 0 ? IterationRule_DepthFromValue(parents[0], r->mapCount) : 0;
  // Only the field is written here; SolveRule passes it through IterationRule_SetDepth before
  // gathering the walk.
  if (depth != r->depth) r->depth = depth;
  SolveRule(rule, parents, count);
}

}  // namespace vgp
