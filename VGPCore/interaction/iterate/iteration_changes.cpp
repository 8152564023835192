// Changing the depth and the random positions of the selected iterations, each edit one undo step.

#include "VGPCore/interaction/iterate/iteration_changes.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {

namespace {

// "Redefine": the rule's definition (depth, seed, random) changed.
constexpr uint16_t kRedefineUndoName = 6;

using RuleSettings = IterationSettings;

// Holds both complete states, so one record serves undo and redo without working out a difference.
// The rule is held by address and not owned.
struct RuleEdit {
  GObj* rule;
  RuleSettings before;
  RuleSettings after;
};

// Filled by position: the order must stay that of the fields of IterationSettings.
RuleSettings SettingsOf(const IterationRuleObject& r) { return {r.depth, r.seed, r.random, r.finalOnly}; }

// Writes the plain fields before the depth and the refresh, so that the single refresh at the end
// sees all four settings together. An object that is no rule is left alone.
void Apply(GObj* rule, const RuleSettings& settings) {
  IterationRuleObject* r = IterationRuleOf(rule);
  if (!r) return;
  r->seed = settings.seed;
  r->random = settings.random;
  r->finalOnly = settings.finalOnly;
  uint32_t depth = settings.depth;
  IterationRule_SetDepth(rule, depth);
  IterationRule_Refresh(rule, true);
}

// A nonzero undo restores the settings before the edit, 0 puts the later ones back.
void EditRoutine(void* data, int32_t undo) {
  const auto* edit = static_cast<const RuleEdit*>(data);
  Apply(edit->rule, undo ? edit->before : edit->after);
}

// The rule sits at a different place among the parents: second for an iterated image, first for an
// iteration table. Other objects give null and drop out in SelectedRules.
GObj* RuleOfSelected(const GObj* object) {
  if (object->kind == kIteratedImageKind) return static_cast<GObj*>(PointerList_At(object->parents, 1));
  if (object->constraint == kIterationTableRow) return static_cast<GObj*>(PointerList_At(object->parents, 0));
  return nullptr;
}

std::vector<GObj*> SelectedRules() {
  std::vector<GObj*> rules;
  const Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch ? sketch->selectionHead : nullptr; o && o != kNoLink; o = o->nextSelected) {
    GObj* rule = RuleOfSelected(o);
    if (!IterationRuleOf(rule)) continue;
    // Several images of one rule can be selected at once; without this test two of them would make
    // one "+" deepen the rule by 2.
    bool seen = false;
    for (GObj* r : rules) seen = seen || r == rule;
    if (!seen) rules.push_back(rule);
  }
  return rules;
}

// Makes the change, then compares the settings read back from the rule with those before, so the
// answer and the undo record rest on what the rule really holds. The rule must be a valid one, as
// those from SelectedRules are.
bool ChangeRule(GObj* rule, int32_t operation, int32_t amount) {
  IterationRuleObject* r = IterationRuleOf(rule);
  const RuleSettings before = SettingsOf(*r);
  if (operation == kIterationChangeDepth) {
    // Computed in 64 bits so that neither end wraps: depth 1 with amount -1 gives 0 and is
    // refused, and a depth already at UINT32_MAX stays there and ends as no change below.
    const int64_t wanted = int64_t{r->depth} + amount;
    if (wanted <= 0 || wanted == r->depth) return false;
    uint32_t depth = static_cast<uint32_t>(std::min<int64_t>(wanted, UINT32_MAX));
    IterationRule_SetDepth(rule, depth);
  } else if (operation == kIterationChangeSeed) {
    // Without saved positions there is nothing to reseed.
    if (!r->savedPositions) return false;
    // The first use only switches random positions on and keeps the seed; a new seed is drawn from
    // the next use on.
    if (!r->random) {
      r->random = 1;
    } else {
      const uint32_t seed = Random_NewRuleSeed();
      if (seed == r->seed) return false;
      r->seed = seed;
    }
  } else {
    // The property's own refresh runs (or waits for the batch to end).
    IterationRule_SetProperty(rule, operation, static_cast<uint32_t>(amount));
  }
  const RuleSettings after = SettingsOf(*r);
  if (after.depth == before.depth && after.seed == before.seed && after.random == before.random &&
      after.finalOnly == before.finalOnly) {
    return false;
  }
  // Runs only once something is known to differ, and only for the two operations that have not
  // gone through IterationRule_SetProperty.
  if (operation == kIterationChangeDepth || operation == kIterationChangeSeed) IterationRule_Refresh(rule, true);
  // A given rule still changes and still counts as changed, but leaves no undo step.
  if (!IterationRule_IsGiven(rule)) {
    const RuleEdit edit{rule, before, after};
    RecordDataUndo(sizeof edit, &edit, &EditRoutine, kRedefineUndoName);
  }
  return true;
}

// The keys act on the selection's rules, each once, whichever of their
// images or tables the key found first.
bool ChangeDepthFromKey(GObj*, int32_t by) { return Iteration_ChangeSelected(kIterationChangeDepth, by); }
bool ReseedFromKey() { return Iteration_ChangeSelected(kIterationChangeSeed, 0); }

}  // namespace

bool Iteration_ChangeSelected(int32_t operation, int32_t amount) {
  bool applied = false;
  // The list of rules is complete before the first one is changed. The |= does not short-circuit,
  // so every rule is tried even after one has succeeded.
  for (GObj* rule : SelectedRules()) applied |= ChangeRule(rule, operation, amount);
  return applied;
}

// The edit has already been made, so nothing is applied here; the later settings are read from the
// rule, and the call must therefore follow the edit.
bool Iteration_RecordSettingsUndo(GObj* rule, const IterationSettings& before) {
  const IterationRuleObject* r = IterationRuleOf(rule);
  if (!r || IterationRule_IsGiven(rule)) return false;
  const RuleSettings after = SettingsOf(*r);
  if (after.depth == before.depth && after.seed == before.seed && after.random == before.random &&
      after.finalOnly == before.finalOnly) {
    return false;
  }
  const RuleEdit edit{rule, before, after};
  return RecordDataUndo(sizeof edit, &edit, &EditRoutine, kRedefineUndoName) != 0;
}

// At depth 1 a step down is refused by ChangeRule, so the command then does nothing.
void Command_IterationDepth(int32_t argument) {
  Iteration_ChangeSelected(kIterationChangeDepth, argument == 0 ? 1 : -1);
}

// One fitting rule is enough: depths 1 and 4 together allow a decrease, though only the second
// will change.
bool Iteration_SelectionCanDecrease(bool forIncrease) {
  for (GObj* rule : SelectedRules()) {
    if (rule->constraint != kIterationRuleRow) continue;
    if (forIncrease || IterationRuleOf(rule)->depth > 1) return true;
  }
  return false;
}

// Starts from the key routines in use and replaces two of them, so that the others stay installed.
void InstallIterationCommands() {
  SketchKeyRoutines keys = SketchKeyRoutinesInUse();
  keys.changeIterationDepth = &ChangeDepthFromKey;
  keys.reseedIterations = &ReseedFromKey;
  SetSketchKeyRoutines(keys);
  CommandStateSources sources;
  sources.iterationsCanChangeDepth = &Iteration_SelectionCanDecrease;
  sources.iterationRuleForm = [](const GObj* rule) -> int32_t {
    const IterationRuleObject* r = IterationRuleOf(rule);
    if (!r) return -1;
    // 1 for a single map, 2 for any other count, -1 when the object is no rule.
    return r->mapCount == 1 ? 1 : 2;
  };
  // The form of a value's expression: free parameters are free values of the
  // form without a variable, which is what makes them iterable pre-images.
  sources.valueForm = [](const GObj* value) -> int32_t {
    // The kind is checked before the object is read as a value; null and other kinds answer -1.
    const ValueObject* v = value && value->kind == kValueKind ? ValueObjectOf(value) : nullptr;
    return v ? static_cast<int32_t>(v->expressionClass) : -1;
  };
  InstallCommandStateSources(sources);
}

// Clears just the two key routines; the command state sources stay installed.
void RemoveIterationKeys() {
  SketchKeyRoutines keys = SketchKeyRoutinesInUse();
  keys.changeIterationDepth = nullptr;
  keys.reseedIterations = nullptr;
  SetSketchKeyRoutines(keys);
}

}  // namespace vgp
