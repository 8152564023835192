// The property group of iterations: the depth, whether only the final
// iteration shows, and where points on paths go. The page's edits reach the
// rule at once, so the iteration redraws while the user types; cancel puts
// the rule back as the sheet found it, and OK records the change as one undo
// step.

#include <algorithm>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/iterate/iteration_changes.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

namespace {

bool KnownMode(int32_t mode) { return mode >= kPropGather && mode <= kPropCancel; }

struct RuleAtGather {
  GObj* rule = nullptr;
  uint32_t depth = 0;
  uint32_t finalOnly = 0;
  uint32_t random = 0;
  uint32_t seed = 0;
} g_atGather;

int32_t DepthLimit(const IterationRuleObject& rule) {
  const int64_t limit = std::clamp<int64_t>(MaximumIterationCount(), 1, INT32_MAX);
  return IterationDepthLimit(rule.mapCount, static_cast<int32_t>(limit));
}

// Random positions mean something only where images sit on paths.
bool OffersRandom(const IterationRuleObject& rule) { return rule.savedPositions != nullptr; }

void PutBack(const RuleAtGather& at) {
  IterationRuleObject* r = IterationRuleOf(at.rule);
  if (!r) return;
  IterationRule_SetProperty(at.rule, kIterationBeginBatch, 0);
  if (r->depth != at.depth) IterationRule_SetProperty(at.rule, kIterationDepth, at.depth);
  IterationRule_SetProperty(at.rule, kIterationFinalOnly, at.finalOnly);
  IterationRule_SetProperty(at.rule, kIterationRandom, at.random);
  IterationRule_SetProperty(at.rule, kIterationEndBatch, 0);
  // A seed of 0 would ask the rule for a new one: it is put back directly.
  if (r->seed != at.seed) {
    r->seed = at.seed;
    IterationRule_Refresh(at.rule, true);
  }
}

}  // namespace

GObj* IterationRuleOfObject(GObj* object) {
  if (!object) return nullptr;
  GObj* rule = nullptr;
  if (object->kind == kIterationRuleKind) rule = object;
  if (object->kind == kIteratedImageKind) rule = static_cast<GObj*>(PointerList_At(object->parents, 1));
  if (object->constraint == kIterationTableRow) rule = static_cast<GObj*>(PointerList_At(object->parents, 0));
  return IterationRuleOf(rule) ? rule : nullptr;
}

int32_t IterationGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  GObj* rule = IterationRuleOfObject(object);
  IterationRuleObject* r = IterationRuleOf(rule);
  if (!r) return 0;
  if (mode == kPropGather) {
    g_atGather = {rule, r->depth, r->finalOnly, r->random, r->seed};
    const bool fixed = rule->constraint != kIterationRuleWithDepthValueRow;
    f[kIterateDepth] = {0, fixed ? kPropFieldEnabled : kPropFieldDisabled, 0, {.integer = r->depth}, DepthLimit(*r), 1};
    f[kIterateFinalOnly] = {0, kPropFieldEnabled, 0, {.integer = r->finalOnly ? 1 : 0}, 1, 0};
    const uint16_t random = OffersRandom(*r) ? kPropFieldEnabled : kPropFieldHidden;
    f[kIterateRandom] = {0, random, 0, {.integer = r->random ? 1 : 0}, 1, 0};
    f[kIterateNewPositions] = {0, random, 0, {.integer = 0}, 1, 0};
    return 0;
  }
  if (g_atGather.rule == rule) {
    if (mode == kPropCancel) PutBack(g_atGather);
    // The edits reached the rule as they were made; OK makes them one step
    // the user can take back.
    if (mode == kPropApply && !InToolScriptMode()) {
      Iteration_RecordSettingsUndo(rule, {g_atGather.depth, g_atGather.seed, g_atGather.random, g_atGather.finalOnly});
    }
  }
  g_atGather = {};
  return 0;
}

bool IterationGroup_Update(GObj* object, PropertyField* f) {
  GObj* rule = IterationRuleOfObject(object);
  IterationRuleObject* r = IterationRuleOf(rule);
  if (!r || !f) return false;
  bool reload = false;
  IterationRule_SetProperty(rule, kIterationBeginBatch, 0);
  if (f[kIterateDepth].state == kPropFieldEnabled) {
    // A count the edit cannot hold yet (empty, or beyond the limit) is kept
    // within the limits; the rule may lower it further.
    const auto wanted = static_cast<uint32_t>(
        std::clamp<int64_t>(f[kIterateDepth].value.integer, 1, std::max(f[kIterateDepth].upper, 1)));
    IterationRule_SetProperty(rule, kIterationDepth, wanted);
    reload = r->depth != f[kIterateDepth].value.integer;
    f[kIterateDepth].value.integer = r->depth;
  }
  IterationRule_SetProperty(rule, kIterationFinalOnly, f[kIterateFinalOnly].value.integer != 0 ? 1 : 0);
  if (f[kIterateRandom].state != kPropFieldHidden) {
    IterationRule_SetProperty(rule, kIterationRandom, f[kIterateRandom].value.integer != 0 ? 1 : 0);
    if (f[kIterateNewPositions].value.integer != 0) {
      IterationRule_SetProperty(rule, kIterationSeed, 0);
      f[kIterateNewPositions].value.integer = 0;
      reload = true;
    }
  }
  IterationRule_SetProperty(rule, kIterationEndBatch, 0);
  return reload;
}

}  // namespace vgp
