// Building an iteration rule from a mapping: its parents, its iterated images and table, and its undo step.

#include "VGPCore/kinds/iteration/iteration_create.h"

#include <algorithm>
#include <new>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/iteration/iterated_image.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/tables/table_iteration.h"
#include "VGPCore/kinds/tables/table_object.h"

namespace vgp {

namespace {

// Turns a mapping of pre-images and images into an iteration rule with iterated images and, if
// asked, a table. Iteration_Create collects the dependents of the pre-images, sorts them into
// drawable objects and tabulated values, builds the rule's parents list, makes the children, and
// then sizes and recomputes everything. Visit stamps on the objects carry the result of each graph
// walk to the scan that reads it, so each walk takes a new stamp. Children are made after the rule
// because the rule is one of their parents, and they are destroyed before it.
constexpr int32_t kTextKindNumber = 0;
// Within the text kind, this row alone counts as drawable; other text is refused without asking
// IteratedImage_CanIterate.
constexpr int32_t kIteratedTextRow = 104;
// Values of this row stay out of the table even when shown and tabulable.
constexpr int32_t kUntabulatedValueRow = 87;

// Answers 1 on the first visit and 0 when the object already bears the stamp. A new stamp value
// makes all older marks stale, so nothing has to be cleared between walks.
int StampOnce(GObj* object, intptr_t stamp) {
  if (object->visitStamp == static_cast<int32_t>(stamp)) return 0;
  object->visitStamp = static_cast<int32_t>(stamp);
  return 1;
}

// The table row is tested by itself, before the flag lookup. An object whose row has no constraint
// record stays in the chain.
bool LeftOutOfChain(const GObj* object) {
  if (object->kind == kIterationRuleKind || object->kind == kIteratedImageKind) return true;
  if (object->constraint == kIterationTableRow) return true;
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  return row && (row->flags & constraint_flag::kIterationRule);
}

bool Contains(const std::vector<GObj*>& list, const GObj* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

bool Drawable(const GObj* object) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  if (!kind || kind->shape == ShapeIndex::kNone) return false;
  if (object->kind == kTextKindNumber) return object->constraint == kIteratedTextRow;
  return IteratedImage_CanIterate(object);
}

bool IsTabulated(const GObj* object) {
  return object->visibility == kObjectShown && object->constraint != kUntabulatedValueRow &&
         GenusIsA(GenusRow{object->genus}, GenusRow{kMeasurementGenus}) && Table_IsTabulable(object);
}

// Selection and screen area are dealt with while the object still exists; after DestroyObject the
// pointer must not be used.
void DestroyMade(GObj* object) {
  Selection_RemoveObject(object);
  InvalidateObject(object);
  DestroyObject(object, true, true);
}

}  // namespace

bool IterationRule_CollectDependents(const std::vector<GObj*>& preImages, std::vector<GObj*>& dependents,
                                     GObj** offender) {
  // Failure with a null offender means no sketch, no pre-images or no memory. A filled offender
  // means the mapping itself is refused.
  dependents.clear();
  if (offender) *offender = nullptr;
  Sketch* sketch = CurrentSketch();
  if (!sketch || preImages.empty()) return false;
  const int32_t stamp = NewVisitStamp(sketch);
  for (GObj* pre : preImages) VisitDescendants(&StampOnce, stamp, false, pre);
  // The walks look for descendants, so a stamped pre-image was reached from a pre-image. For
  // example, with pre-images A and B, where B is built on A, B is stamped and becomes the
  // offender.
  for (GObj* pre : preImages) {
    if (pre->visitStamp == stamp) {
      if (offender) *offender = pre;
      return false;
    }
  }
  // The stamps say which objects belong, while this scan of the sketch's list supplies the
  // construction order, which the walks alone would not guarantee.
  try {
    for (GObj* o = sketch->firstObject; o && o != kNoLink; o = o->nextInOrder) {
      if (o->visitStamp == stamp && !LeftOutOfChain(o)) dependents.push_back(o);
    }
  } catch (const std::bad_alloc&) {
    dependents.clear();
    return false;
  }
  return true;
}

// Without a depth value the mapping starts at index 0, with one at index 1, which is the offset
// IterationRule_FirstPreImage derives from the row. A null mapping entry fails the build like a
// failed append, and the partial list is freed.
ListHandle IterationRule_BuildParents(GObj* depthValue, const std::vector<GObj*>& mapping,
                                      const std::vector<GObj*>& chain) {
  ListHandle list = 0;
  bool ok = !depthValue || PointerList_Append(&list, depthValue);
  for (size_t i = 0; ok && i < mapping.size(); ++i) ok = mapping[i] && PointerList_Append(&list, mapping[i]);
  for (size_t i = 0; ok && i < chain.size(); ++i) ok = PointerList_Append(&list, chain[i]);
  if (!ok) PointerList_Free(&list);
  return list;
}

IterationOutcome Iteration_Create(const IterationRequest& request) {
  IterationOutcome out;
  const uint32_t n = request.n;
  const uint32_t m = request.m;
  // The mapping must be complete: 2 pre-images under 3 maps need 2 * (3 + 1) = 8 entries.
  if (n == 0 || m == 0 || request.mapping.size() != size_t{n} * (m + 1)) return out;
  const std::vector<GObj*> preImages(request.mapping.begin(), request.mapping.begin() + n);
  std::vector<GObj*> chain;
  GObj* offender = nullptr;
  if (!IterationRule_CollectDependents(preImages, chain, &offender)) return out;

  // What the iteration will show: iterated objects and tabulated values.
  std::vector<GObj*> iterated;
  std::vector<GObj*> values;
  for (GObj* o : chain) {
    if (Contains(preImages, o)) continue;
    if (o->visibility == kObjectShown && Drawable(o)) {
      const bool point = o->kind == kPointKind;
      // Recorded before the nonPointOnly test, so the caller learns that points were there even
      // when they are skipped.
      if (point) out.pointsFound = true;
      if (point && request.nonPointOnly) continue;
      if (!point) out.nonPointImages = true;
      iterated.push_back(o);
    } else if (IsTabulated(o)) {
      values.push_back(o);
    }
  }
  out.valuesFound = !values.empty();
  for (size_t i = n; i < request.mapping.size(); ++i) {
    if (request.mapping[i]->constraint == kPointOnPathRow) out.imagesOnPaths = true;
  }
  const bool table = request.generateTable && !values.empty();
  // The flags gathered so far still go back with the null rule, so a caller can tell what was
  // found.
  if (iterated.empty() && !table) return out;

  // The final iteration keeps only the chain its images and shown objects need.
  if (!request.preview) {
    // A new stamp is needed here, since the whole chain still bears the one from the descendant
    // walk.
    const int32_t stamp = NewVisitStamp(CurrentSketch());
    for (size_t i = n; i < request.mapping.size(); ++i) VisitAncestors(&StampOnce, stamp, true, request.mapping[i]);
    for (GObj* o : iterated) VisitAncestors(&StampOnce, stamp, true, o);
    if (table) {
      for (GObj* o : values) VisitAncestors(&StampOnce, stamp, true, o);
    }
    // What no walk up from an image, iterated object or tabulated value reached is dropped, such
    // as a point skipped by nonPointOnly that nothing else needs. Erasing keeps the order of the
    // rest.
    std::erase_if(chain, [&](const GObj* o) { return o->visitStamp != stamp; });
  }
  ListHandle parents = IterationRule_BuildParents(request.depthValue, request.mapping, chain);
  if (parents == 0) return out;
  IterationRuleCreation creation;
  creation.preImageCount = static_cast<uint16_t>(n);
  creation.mapCount = static_cast<uint16_t>(m);
  // An undefined or non-positive depth value gives depth 0; the rule is still made, with a
  // generated count of 0.
  creation.depth = request.depthValue ? IterationRule_DepthFromValue(request.depthValue, m) : request.depth;
  creation.finalOnly = request.finalOnly ? 1 : 0;
  creation.random = request.random ? 1 : 0;
  // Drawn even when random is off, so a rule switched to random later already has a seed.
  creation.seed = Random_NewRuleSeed();
  // The row must agree with the parents list: it alone tells the rule's index functions whether
  // parent 0 is a depth value.
  const int32_t row = request.depthValue ? kIterationRuleWithDepthValueRow : kIterationRuleRow;
  uint16_t flags = 0;
  GObj* rule = CreateConstrainedObject(kObjectShown, ConstraintRow{row}, parents, &creation, 0, true, false, &flags);
  if (!rule) return out;
  // Undoes a partly built iteration, last child first and the rule at the end. The flags in the
  // outcome survive; the rule and the children do not.
  const auto fail = [&]() {
    for (auto it = out.children.rbegin(); it != out.children.rend(); ++it) DestroyMade(*it);
    DestroyMade(rule);
    out.children.clear();
    out.rule = nullptr;
    return out;
  };
  try {
    for (GObj* o : iterated) {
      // The iterated object is parent 0 and the rule parent 1, the order the iterated image's
      // accessors expect. The list is freed here only while it has not yet been handed to
      // CreateConstrainedObject.
      ListHandle list = 0;
      if (!PointerList_Append(&list, o) || !PointerList_Append(&list, rule)) {
        PointerList_Free(&list);
        return fail();
      }
      GObj* image = CreateConstrainedObject(o->visibility, ConstraintRow{kIteratedImageRow}, list, nullptr, 0, true,
                                            false, &flags);
      if (!image) return fail();
      // A preview's images are drawn as ghosts and never picked as images.
      if (request.preview) SetObjectDrawFlag(image, kDrawFlagGhost, true);
      out.children.push_back(image);
    }
    if (table) {
      // The table's list has the rule first and then the values, in chain order.
      ListHandle list = 0;
      bool listed = PointerList_Append(&list, rule);
      for (size_t i = 0; listed && i < values.size(); ++i) listed = PointerList_Append(&list, values[i]);
      GObj* made = listed ? CreateConstrainedObject(kObjectShown, ConstraintRow{kIterationTableRow}, list, nullptr, 0,
                                                    true, false, &flags)
                          : nullptr;
      if (!listed) PointerList_Free(&list);
      if (!made) return fail();
      if (request.preview) SetObjectDrawFlag(made, kDrawFlagGhost, true);
      out.children.push_back(made);
    }
  } catch (const std::bad_alloc&) {
    return fail();
  }
  // The depth was fixed when the rule had no children. Setting it again gives the images their
  // samples and the table its rows, and may lower it if memory is short; the recompute must come
  // after, so that the walk has somewhere to write.
  uint32_t depth = IterationRuleOf(rule)->depth;
  IterationRule_SetDepth(rule, depth);
  RecomputeDependents(rule);
  out.rule = rule;
  if (request.preview) return out;
  // Links rule, images and table through workLink, ending in null, so that one undo record
  // starting at the rule covers them all. If recording fails, the objects are destroyed again.
  GObj* tail = rule;
  for (GObj* child : out.children) {
    tail->workLink = child;
    tail = child;
  }
  tail->workLink = nullptr;
  const UndoDescription description{kUndoCreated, kIterationDisplayCode, false, nullptr};
  if (RecordObjectChainUndo(description, kUndoCreated, rule, false) != 0) return fail();
  return out;
}

void Iteration_Destroy(GObj* rule) {
  if (!rule || rule->kind != kIterationRuleKind) return;
  // The children are copied before anything is destroyed, because destroying them while reading
  // the borrowed array could change it underfoot. The same holds for each child's own dependents,
  // which are followed one level down.
  std::vector<GObj*> children;
  size_t count = 0;
  GObj* const* list = ChildrenOf(rule, &count);
  children.assign(list, list + count);
  // Children of the children (captions tied to an iterated image) go first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    size_t grandCount = 0;
    GObj* const* grand = ChildrenOf(*it, &grandCount);
    std::vector<GObj*> dependents(grand, grand + grandCount);
    for (GObj* d : dependents) DestroyMade(d);
    DestroyMade(*it);
  }
  DestroyMade(rule);
}

}  // namespace vgp
