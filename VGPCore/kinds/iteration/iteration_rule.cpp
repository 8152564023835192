// The iteration rule's record: its parents, generated count, depth and properties.

#include "VGPCore/kinds/iteration/iteration_rule.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/tables/table_iteration.h"
#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

namespace {

// Maintains the iteration rule's record and keeps its depth, its generated count and the size of
// its children in step. Initialisation bounds the depth before children exist;
// IterationRule_SetDepth later lowers it until the count fits the maximum and the children can be
// resized. Property changes go through IterationRule_Refresh, which recomputes, redraws or, during
// a batch, remembers the request. The batch state, failure counter and resizer are globals shared
// by all rules, so batches cannot nest.
constexpr int64_t kFallbackMaximum = 100'000;
// After this many failed allocations in a row the depth drops straight to 2.
constexpr int32_t kFailuresBeforeShortcut = 2;

// Sketch-wide state of the depth setting and of an open property batch.
int32_t g_failures = 0;
bool g_batchOpen = false;
bool g_batchRefresh = false;
bool g_batchFullRefresh = false;
// The last rule that asked for a refresh in the batch, used when the closing call names none. Just
// one is held, so a batch should cover a single rule.
GObj* g_batchRule = nullptr;

// While this is null, resizing skips the iterated images and counts as successful.
IteratedImageResizer g_resizer = nullptr;

// Stops at the first child that cannot be resized, leaving earlier ones at the new size; the
// caller then retries all of them with a smaller count, so they end up equal.
bool ResizeChildren(GObj* rule, uint32_t count) {
  size_t children = 0;
  GObj* const* list = ChildrenOf(rule, &children);
  for (size_t i = 0; i < children; ++i) {
    GObj* child = list[i];
    if (child->kind == kIteratedImageKind) {
      if (g_resizer && !g_resizer(child, count)) return false;
    } else if (child->constraint == kIterationTableRow && SamplingDepth() < 2) {
      // The table gets one row more than the count, 40 rows for 39 images; the cap keeps the sum
      // within int32_t.
      const int32_t rows = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX - 3)) + 1;
      if (!Table_SetIterationRows(TableObjectOf(child), rows)) return false;
    }
  }
  return true;
}

}  // namespace

// The cast relies on the header being the record's first member. Other kinds and null give null,
// which the functions below use as their validity test.
IterationRuleObject* IterationRuleOf(GObj* object) {
  return object && object->kind == kIterationRuleKind ? reinterpret_cast<IterationRuleObject*>(object) : nullptr;
}
const IterationRuleObject* IterationRuleOf(const GObj* object) {
  return object && object->kind == kIterationRuleKind ? reinterpret_cast<const IterationRuleObject*>(object) : nullptr;
}

// A zero or negative preference falls back to the constant, so the limit is always positive and,
// like limit + 1, fits the uint32_t casts made later.
int64_t MaximumIterationCount() {
  const int32_t preference = GlobalPreferences().maximumIterationSamples;
  return preference > 0 ? preference : kFallbackMaximum;
}

int64_t IterationGeneratedCount(uint32_t mapCount, uint32_t depth, int64_t limit) {
  if (mapCount == 0 || depth == 0) return 0;
  if (mapCount == 1) return depth > limit ? limit + 1 : depth;
  // Three maps at depth 3 give 3 + 9 + 27 = 39. Leaving as soon as the limit is passed also keeps
  // power from overflowing, however large the depth.
  int64_t sum = 0;
  int64_t power = 1;
  for (uint32_t k = 1; k <= depth; ++k) {
    power *= mapCount;
    sum += power;
    if (sum > limit || power > limit) return limit + 1;
  }
  return sum;
}

uint32_t IterationRule_DepthFromValue(const GObj* value, uint32_t mapCount) {
  double number = 0;
  if (!value || !value->defined || !ReadParentValue(value, number)) return 0;
  // Written as !(number > 0) so that zero and negatives both answer 0. A value of 0.5 passes but
  // truncates to 0, and 7.9 gives 7.
  if (!std::isfinite(number) || !(number > 0)) return 0;
  const double limit = static_cast<double>(MaximumIterationCount());
  // Compared as a double first, because converting a number too large for uint32_t is undefined.
  // The sum over several maps is not tested here; that happens when the rule takes the depth.
  uint32_t depth = number > limit ? static_cast<uint32_t>(limit) : static_cast<uint32_t>(number);
  if (mapCount > 1 && depth > kDeepestBranchingDepth) depth = kDeepestBranchingDepth;
  return depth;
}

size_t IterationRule_FirstPreImage(const GObj* rule) {
  return rule && rule->constraint == kIterationRuleWithDepthValueRow ? 1 : 0;
}

bool IterationRule_CountsFit(ConstraintRow row, const IterationRuleCreation& data, size_t parentCount) {
  const uint64_t first = RawValue(row) == kIterationRuleWithDepthValueRow ? 1 : 0;
  // Widened to 64 bits because 16-bit operands promote to int, which 65535 * 65536 would exceed.
  // Parents beyond the needed number are the chain.
  const uint64_t needed = first + uint64_t{data.preImageCount} * (data.mapCount + 1ull);
  return data.preImageCount != 0 && data.mapCount != 0 && needed <= parentCount;
}

// With a depth value, 2 pre-images and 3 maps, the pre-images sit at 1 and 2, the images at 3 to
// 8, and the chain starts at 1 + 2 * 4 = 9.
size_t IterationRule_ChainStart(const GObj* rule) {
  const IterationRuleObject* r = IterationRuleOf(rule);
  if (!r) return 0;
  return IterationRule_FirstPreImage(rule) + size_t{r->preImageCount} * (size_t{r->mapCount} + 1);
}

GObj* IterationRule_Parent(const GObj* rule, size_t index) {
  return rule ? static_cast<GObj*>(PointerList_At(rule->parents, index)) : nullptr;
}

int32_t IterationRule_ParentGenus(const GObj* rule, size_t index) {
  const IterationRuleObject* r = IterationRuleOf(rule);
  if (!r) return kObjectGenus;
  const size_t first = IterationRule_FirstPreImage(rule);
  if (index < first) return kMeasurementGenus;
  if (index >= IterationRule_ChainStart(rule)) return kObjectGenus;
  // The answer depends on the parent now in place: points ask for points, and everything else, a
  // null parent included, asks for a value.
  const GObj* parent = IterationRule_Parent(rule, index);
  if (parent && GenusIsA(GenusRow{parent->genus}, GenusRow{kPointGenus})) return kPointGenus;
  return kMeasurementGenus;
}

bool IterationRule_IsGiven(const GObj* rule) { return rule && rule->givenIndex >= 0; }

void SetIteratedImageResizer(IteratedImageResizer resizer) { g_resizer = resizer; }

void IterationRules_RefreshAfterReading(Sketch* sketch) {
  if (!sketch) return;
  // Rules are gathered first so that no recompute runs while the sketch's list is being walked.
  std::vector<GObj*> rules;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (o->kind == kIterationRuleKind) rules.push_back(o);
  }
  for (GObj* rule : rules) IterationRule_Refresh(rule, true);
}

int32_t IterationRule_FailureCount() { return g_failures; }

int IterationRule_SetDepth(GObj* rule, uint32_t& depth) {
  IterationRuleObject* r = IterationRuleOf(rule);
  if (!r) return 0;
  const uint32_t asked = depth;
  // Lowers the depth by count alone, before any allocation. Two maps asked for depth 20 under a
  // limit of 100,000 end at 15, since 2 + ... + 2^15 = 65,534 and one level more makes 131,070.
  const int64_t limit = MaximumIterationCount();
  while (depth > 1 && IterationGeneratedCount(r->mapCount, depth, limit) > limit) --depth;
  int64_t count = IterationGeneratedCount(r->mapCount, depth, limit);
  // A given's children are not resized; it just stores its depth and count.
  if (!IterationRule_IsGiven(rule)) {
    while (!ResizeChildren(rule, static_cast<uint32_t>(count))) {
      ++g_failures;
      if (depth == 0) break;
      // If resizing keeps failing from depth 10, the tries go 9, 8, then 2, 1 and 0. The break at
      // 0 is needed because the unsigned depth would wrap.
      depth = g_failures > kFailuresBeforeShortcut && depth > 2 ? 2 : depth - 1;
      count = IterationGeneratedCount(r->mapCount, depth, limit);
    }
  }
  r->generatedCount = static_cast<uint32_t>(count);
  r->depth = depth;
  // The counter measures failures within one call, so the next call must start from zero.
  g_failures = 0;
  return depth == asked ? 1 : 0;
}

void IterationRule_Refresh(GObj* rule, bool full) {
  if (!rule || IterationRule_IsGiven(rule)) return;
  if (g_batchOpen) {
    g_batchRefresh = true;
    // A full request sticks: one of them makes the whole batch end in a recompute, whatever
    // lighter requests follow.
    g_batchFullRefresh = g_batchFullRefresh || full;
    g_batchRule = rule;
    return;
  }
  if (full) {
    RecomputeDependents(rule);
    return;
  }
  // Enough when the samples stay valid and only the choice of which to show has changed, as with
  // the final-only flag.
  size_t count = 0;
  GObj* const* children = ChildrenOf(rule, &count);
  for (size_t i = 0; i < count; ++i) InvalidateObject(children[i]);
}

int IterationRule_SetProperty(GObj* rule, int32_t property, uint32_t value) {
  // The batch calls come before the rule check, so they also work with a null rule.
  if (property == kIterationBeginBatch) {
    g_batchOpen = true;
    g_batchRefresh = g_batchFullRefresh = false;
    g_batchRule = nullptr;
    return 1;
  }
  if (property == kIterationEndBatch) {
    // Must be closed before the refresh below, which would otherwise just be remembered again.
    g_batchOpen = false;
    GObj* target = rule ? rule : g_batchRule;
    if (g_batchRefresh && target) IterationRule_Refresh(target, g_batchFullRefresh);
    g_batchRefresh = g_batchFullRefresh = false;
    g_batchRule = nullptr;
    return 1;
  }
  IterationRuleObject* r = IterationRuleOf(rule);
  if (!r) return 0;
  switch (property) {
    case kIterationDepth: {
      if (value == r->depth) return 0;
      uint32_t depth = value;
      // The result may be lower than asked, even the old depth: two maps at 15, asked for 16 under
      // 100,000, return to 15. The refresh still runs and the answer is 1.
      IterationRule_SetDepth(rule, depth);
      IterationRule_Refresh(rule, true);
      return 1;
    }
    case kIterationFinalOnly: {
      const uint32_t flag = value ? 1 : 0;
      if (flag == r->finalOnly) return 0;
      r->finalOnly = flag;
      IterationRule_Refresh(rule, false);
      return 1;
    }
    case kIterationSeed: {
      const uint32_t seed = value ? value : Random_NewRuleSeed();
      if (seed == r->seed) return 0;
      r->seed = seed;
      // The seed is always stored, but only a random rule with saved positions of images on paths
      // needs a new walk for it.
      if (r->random && r->savedPositions) IterationRule_Refresh(rule, true);
      return 1;
    }
    case kIterationRandom: {
      const uint32_t flag = value ? 1 : 0;
      if (flag == r->random) return 0;
      r->random = flag;
      if (r->savedPositions) IterationRule_Refresh(rule, true);
      return 1;
    }
    default:
      return 0;
  }
}

int IterationRule_Init(GObj* object, void* creationData) {
  if (!object) return 1;
  IterationRuleObject* r = IterationRuleOf(object);
  if (!r) return 0;
  IterationRuleCreation data;
  if (creationData) data = *static_cast<const IterationRuleCreation*>(creationData);
  r->preImageCount = data.preImageCount;
  r->mapCount = data.mapCount;
  r->finalOnly = data.finalOnly ? 1 : 0;
  r->random = data.random ? 1 : 0;
  r->seed = data.seed;
  // Cleared before the count check can refuse the record, so IterationRule_Destroy never meets an
  // unset pointer. Missing creation data leaves both counts at 0, which that check refuses.
  r->savedPositions = nullptr;
  r->savedPositionBytes = 0;
  // The walk would read past a list too short for its counts.
  if (!IterationRule_CountsFit(ConstraintRow{object->constraint}, data, PointerList_Count(object->parents))) return 0;
  // Bounds depth and count without resizing anything. Several maps are first capped at 20 and then
  // lowered until their sum fits; one map needs a single comparison.
  const int64_t limit = MaximumIterationCount();
  uint32_t depth = data.depth;
  if (r->mapCount < 2) {
    if (depth > limit) depth = static_cast<uint32_t>(limit);
  } else {
    if (depth > kDeepestBranchingDepth) depth = kDeepestBranchingDepth;
    while (depth > 1 && IterationGeneratedCount(r->mapCount, depth, limit) > limit) --depth;
  }
  r->depth = depth;
  r->generatedCount = static_cast<uint32_t>(IterationGeneratedCount(r->mapCount, depth, limit));
  return 1;
}

void IterationRule_Destroy(GObj* object) {
  IterationRuleObject* r = IterationRuleOf(object);
  if (!r) return;
  CoreFree(r->savedPositions);
  // Clearing pointer and size keeps the record from naming the freed block.
  r->savedPositions = nullptr;
  r->savedPositionBytes = 0;
}

}  // namespace vgp
