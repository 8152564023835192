// Classifying a selection for a tool and generalising its givens.

#include "VGPCore/interaction/custom_tools/tool_classification.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/genera_templates.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/kinds/parent_filters.h"

namespace vgp {

namespace {

// Turns the current selection into the entries of a new tool and works out how general each given
// may be. Stamps are reserved first, classification writes them into the objects' visit fields,
// and the entry builder reads them back, so no other pass may use those fields in between.
// Classification goes forward in construction order and traces back from each result to what it
// needs. The generalising step then takes the finished entries from the last one back and narrows
// each given by what the steps built on it require.
constexpr int32_t kLastPlainGenus = 76;
constexpr int32_t kOwnGenusCode = 96;
constexpr int32_t kLocusOfPointGenus = 37;
constexpr int32_t kLocusOfObjectGenus = 38;
constexpr int32_t kDerivedGenusCode = 88;

// The last object of the selection list has a null link, so a test against null would take it for
// unselected; kNoLink marks those outside the list.
bool IsSelected(const GObj* object) { return object->nextSelected != kNoLink; }

std::vector<GObj*> ParentsOf(const GObj* object) {
  size_t count = 0;
  ListItem* items = PointerList_Items(object->parents, &count);
  std::vector<GObj*> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<GObj*>(items[i]);
  return out;
}

std::vector<GObj*> SelectionInOrder(const Sketch* sketch) {
  // The list is linked from the newest selected object, so it is reversed to get the order of
  // selection.
  std::vector<GObj*> reversed;
  for (GObj* o = sketch->selectionHead; o; o = o->nextSelected) reversed.push_back(o);
  return {reversed.rbegin(), reversed.rend()};
}

// Whether every parent is in the set; the parent at the construction's
// designated position is pulled into the set when it is not.
bool ParentsInSet(GObj* object, const ToolStamps& stamps) {
  const std::vector<GObj*> parents = ParentsOf(object);
  // An object without parents cannot be a step; it can enter the tool only as a given.
  if (parents.empty()) return false;
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  const size_t pulled = row ? row->reparentPosition : kNoReparentPosition;
  for (size_t i = 0; i < parents.size(); ++i) {
    if (parents[i]->visitStamp >= stamps.selected) continue;
    if (i != pulled) return false;
  }
  // Reached only when all the other parents are in the set, so a refused object pulls nothing in.
  // The selected stamp lets MarkParents turn this parent into a given.
  if (pulled < parents.size() && parents[pulled]->visitStamp < stamps.selected) {
    parents[pulled]->visitStamp = stamps.selected;
  }
  return true;
}

// Traces back from a result with an explicit stack. A selected parent becomes a given and ends its
// branch; a derived one becomes an intermediate and is followed further. The new stamp keeps a
// shared parent from being counted twice, and derived objects that no result leads to never become
// entries.
void MarkParents(GObj* result, const ToolStamps& stamps, ToolCounts& counts) {
  std::vector<GObj*> pending{result};
  while (!pending.empty()) {
    GObj* at = pending.back();
    pending.pop_back();
    for (GObj* parent : ParentsOf(at)) {
      if (parent->visitStamp == stamps.selected) {
        parent->visitStamp = stamps.Given();
        ++counts.givens;
      } else if (parent->visitStamp == stamps.Derived()) {
        parent->visitStamp = stamps.Intermediate();
        ++counts.steps;
        pending.push_back(parent);
      }
    }
  }
}

// The genus the template asks of parent p of the object, 1 for none.
int32_t RequiredParentGenus(const GObj* object, const std::vector<GObj*>& parents, size_t p) {
  using namespace genera_template;
  // The iteration rules and buttons accept their parents one by one, each by
  // what it is to them.
  if (ParentFilterForConstraint(ConstraintRow{object->constraint}) != ParentFilterId::kNone) {
    return FilteredParentGenus(object, p);
  }
  const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{object->constraint});
  if (!record || record->generaTemplate == kNoTemplate) return kObjectGenus;
  const std::span<const uint16_t> codes = GeneraTemplate(record->generaTemplate);
  if (codes.empty()) return kObjectGenus;
  // Reading past the template yields kEnd, so a short template means no requirement instead of a
  // read outside the table.
  const auto at = [&](size_t i) -> uint16_t { return i < codes.size() ? codes[i] : uint16_t{kEnd}; };
  size_t position = 0;
  // A count variant holds two lists and chooses by the number of parents. With 2 and 4 as its next
  // two codes, two parents start at position 3 and any other number at position 7.
  if (at(0) == kCountVariant) position = parents.size() == at(1) ? 3 : static_cast<size_t>(at(2)) + 3;
  bool repeating = false;
  size_t item = 0;
  for (size_t k = 0; k <= p; ++k) {
    // Once a repeat is met, the item stays where it is. For the codes X, kRepeat, Y, where X and Y
    // are plain genera, parent 0 gets X and parents 1, 2 and onwards get Y.
    if (!repeating) {
      if (at(position) == kRepeat) {
        repeating = true;
        item = position + 1;
      } else {
        item = position;
      }
    }
    const uint16_t code = at(item);
    if (code == kStop || code == kEnd) return kObjectGenus;
    const size_t length = code == kChoice ? 3 : 1;
    if (k == p) {
      if (code == kAny) return kObjectGenus;
      if (code == kChoice) {
        const int32_t x = at(item + 1);
        // The first alternative is taken if the parent's genus falls under it; otherwise the
        // second is taken without a test.
        return GenusIsA(GenusRow{parents[p]->genus}, GenusRow{x}) ? x : at(item + 2);
      }
      if (code == kOwnGenusCode) return parents[p]->genus;
      return code < kGenusRowCount ? code : kObjectGenus;
    }
    if (!repeating) position = item + length;
  }
  return kObjectGenus;
}

// The genus a step requires of itself.
int32_t OwnRequirement(const GObj* step) {
  const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{step->constraint});
  if (!record) return 0;
  const int32_t code = RawValue(record->resultGenus);
  if (code >= 0 && code <= kLastPlainGenus) return code;
  if (record->resultGenus == kResultGenusPictureRule) return step->genus;
  // This code lies above the plain limit of 76, so Tool_GeneraliseGivens does not combine it. It
  // passes the step's genus on to the first parent instead.
  if (record->resultGenus == kResultGenusOfFirstParent) return kDerivedGenusCode;
  if (record->resultGenus == kResultGenusLocusRule) {
    const std::vector<GObj*> parents = ParentsOf(step);
    return !parents.empty() && parents[0]->kind == kPointKind ? kLocusOfPointGenus : kLocusOfObjectGenus;
  }
  return 0;
}

bool Below(int32_t a, int32_t b) { return GenusIsA(GenusRow{a}, GenusRow{b}); }

}  // namespace

// Merges a known genus with a new demand and keeps the narrower of the two. A union genus names
// its two members in the parent and representative fields of its record, so each member is tested
// on its own. The caller must handle kNoCommonType, which says that no genus was found to meet
// both.
int32_t CombineGenusRequirements(int32_t has, int32_t required) {
  if (required <= kObjectGenus || has == required) return has;
  if (has <= kObjectGenus) return required;
  const GenusRow hasRow{has};
  const GenusRow requiredRow{required};
  const bool hasUnion = IsUnionGenus(hasRow);
  const bool requiredUnion = IsUnionGenus(requiredRow);
  // Between two plain genera the larger row number wins, without a look at their ancestry: rows 12
  // and 30, if both are plain, give 30.
  if (!hasUnion && !requiredUnion) return std::max(has, required);
  if (hasUnion && requiredUnion) {
    const GenusRecord* a = GenusRecordAt(hasRow);
    const GenusRecord* b = GenusRecordAt(requiredRow);
    // Of two unions, the narrower is the one whose members both fall under the other.
    if (a && Below(RawValue(a->parent), required) && Below(RawValue(a->representative), required)) return has;
    if (b && Below(RawValue(b->parent), has) && Below(RawValue(b->representative), has)) return required;
    return kNoCommonType;
  }
  const int32_t plain = hasUnion ? required : has;
  const int32_t joined = hasUnion ? has : required;
  if (Below(plain, joined)) return plain;
  const GenusRecord* members = GenusRecordAt(GenusRow{joined});
  if (!members) return kNoCommonType;
  const int32_t first = RawValue(members->parent);
  const int32_t second = RawValue(members->representative);
  // Take a union of A and B against a plain genus P. If both members fall under P, the union
  // stays; if only A does, the demand leaves A; if neither does, there is no common type.
  const bool firstBelow = Below(first, plain);
  const bool secondBelow = Below(second, plain);
  if (firstBelow && secondBelow) return joined;
  if (firstBelow) return first;
  if (secondBelow) return second;
  return kNoCommonType;
}

ToolStamps ReserveToolStamps() {
  Sketch* sketch = CurrentSketch();
  // Other passes leave numbers in the visit fields (saving numbers the
  // objects there): cleared, so that no stale value reads as a stamp.
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) o->visitStamp = 0;
  ToolStamps stamps;
  // With the counter at 10, the selected stamp is 11 and the counter moves to 15, so the next
  // reservation starts above this one.
  stamps.selected = sketch->visitStamp + 1;
  sketch->visitStamp += 5;
  return stamps;
}

// Needs freshly reserved stamps. A selected object becomes a result when its parents are in the
// set; otherwise it keeps its stamp and becomes a given only if a result leads back to it. One
// pass is enough because construction order settles the parents before the objects built on them.
ToolCounts ClassifyToolObjects(const ToolStamps& stamps) {
  Sketch* sketch = CurrentSketch();
  ToolCounts counts;
  for (GObj* o = sketch->selectionHead; o; o = o->nextSelected) o->visitStamp = stamps.selected;
  int32_t askedAnswer = -1;  // -1 not asked yet, 0 no, 1 yes
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    const bool selected = IsSelected(o);
    if (!selected) {
      if (o->visitStamp >= stamps.selected) continue;  // pulled in already
      const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{o->constraint});
      const bool derivedKind =
          o->visibility != kObjectShown || o->defined != 0 || (row && (row->flags & constraint_flag::kCustomTool));
      if (!ParentsInSet(o, stamps)) continue;
      if (derivedKind) {
        o->visitStamp = stamps.Derived();
        continue;
      }
      // Asked at most once per call, and only when a shown but undefined object built on the set
      // was left unselected. The answer also holds for later ones: yes makes them results, no
      // leaves them out.
      if (askedAnswer < 0) askedAnswer = Error_Confirm(0, kToolAskUndefined, false) ? 1 : 0;
      if (askedAnswer == 0) continue;
    } else if (!ParentsInSet(o, stamps)) {
      continue;
    }
    o->visitStamp = stamps.Result();
    ++counts.steps;
    MarkParents(o, stamps, counts);
  }
  return counts;
}

// Entry 0 is a placeholder, so numbering starts at 1: two givens and three steps make six entries,
// with givens at 1 and 2 and steps at 3 to 5. An empty list therefore signals a lack of memory.
ToolEntries BuildToolEntries(const ToolStamps& stamps, const ToolCounts& counts) {
  Sketch* sketch = CurrentSketch();
  ToolEntries entries;
  try {
    entries.reserve(static_cast<size_t>(counts.givens + counts.steps) + 1);
    entries.emplace_back();
    for (GObj* o : SelectionInOrder(sketch)) {
      if (o->visitStamp == stamps.Given()) entries.push_back(ToolEntry{o, kObjectGenus, kEntryGiven, o->visibility});
    }
    // Givens that were pulled in are not in the selection list, so they follow the selected ones
    // in construction order.
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if (o->visitStamp == stamps.Given() && !IsSelected(o)) {
        entries.push_back(ToolEntry{o, kObjectGenus, kEntryGiven, o->visibility});
      }
    }
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if (o->visitStamp == stamps.Result()) {
        entries.push_back(ToolEntry{o, o->genus, kEntryResult, o->visibility});
      } else if (o->visitStamp == stamps.Intermediate()) {
        const int32_t visibility = o->visibility == kObjectShown ? kIntermediateWasShown : kIntermediateWasHidden;
        entries.push_back(ToolEntry{o, o->genus, kEntryIntermediate, visibility});
      }
    }
  } catch (const std::bad_alloc&) {
    return {};
  }
  return entries;
}

// The object count covers givens and steps but not entry 0, so the list must hold one element more
// than that.
void Tool_GeneraliseGivens(int32_t givenCount, int32_t objectCount, ToolEntries& entries) {
  std::unordered_map<const GObj*, size_t> entryOf;
  for (int32_t i = 1; i <= objectCount; ++i) entryOf[entries[i].object] = static_cast<size_t>(i);
  for (int32_t i = 1; i <= givenCount; ++i) entries[i].genus = kObjectGenus;
  const auto narrow = [&](size_t entry, int32_t required) {
    ToolEntry& e = entries[entry];
    if (static_cast<int32_t>(entry) > givenCount) return;  // steps keep their own type
    int32_t combined = CombineGenusRequirements(e.genus, required);
    // When the demands of several steps exclude one another, the given falls back to the effective
    // genus of its actual object.
    if (combined == kNoCommonType) combined = GetEffectiveGenus(e.object);
    e.genus = combined;
  };
  for (int32_t i = objectCount; i > givenCount; --i) {
    ToolEntry& step = entries[i];
    const int32_t own = OwnRequirement(step.object);
    if (own > kObjectGenus && own <= kLastPlainGenus) step.genus = CombineGenusRequirements(step.genus, own);
    const std::vector<GObj*> parents = ParentsOf(step.object);
    for (size_t p = 0; p < parents.size(); ++p) {
      const auto found = entryOf.find(parents[p]);
      if (found == entryOf.end()) continue;
      narrow(found->second, RequiredParentGenus(step.object, parents, p));
    }
    const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{step.object->constraint});
    // Such a step has the genus of its first parent, so whatever genus the step has is also
    // demanded of that parent.
    if (record && record->resultGenus == kResultGenusOfFirstParent && !parents.empty()) {
      const auto found = entryOf.find(parents[0]);
      if (found != entryOf.end()) narrow(found->second, step.genus);
    }
  }
}

}  // namespace vgp
