// The selection as a clipboard script.

#include "VGPCore/interaction/custom_tools/clipboard_script.h"

#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/sketch_stream.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/interaction/custom_tools/tool_entries.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"

namespace vgp {

namespace {

// Turns the current sketch's selection into a tool stream. The selection is first grown by
// descendants, then a work queue spreads stamps along parent and child links until the objects
// needed are sorted into givens and steps. These become entries, givens before steps, from which a
// temporary tool sketch is built, saved to a memory stream and destroyed. The stamps and queue
// marks live in the sketch's own objects, so they are cleared before the pass and again after it.
bool IsSelected(const GObj* object) { return object->nextSelected != kNoLink; }

// The selection, the oldest selected object first.
std::vector<GObj*> SelectionInOrder() {
  std::vector<GObj*> reversed;
  for (GObj* o = CurrentSketch()->selectionHead; o; o = o->nextSelected) reversed.push_back(o);
  return {reversed.rbegin(), reversed.rend()};
}

template <class Visit>
void ForEachListed(ListHandle list, Visit&& visit) {
  size_t count = 0;
  ListItem* items = PointerList_Items(list, &count);
  // The items are copied first: a visit may add to the sketch's lists and
  // move the arena.
  std::vector<GObj*> copy(count);
  for (size_t i = 0; i < count; ++i) copy[i] = static_cast<GObj*>(items[i]);
  for (GObj* o : copy) visit(o);
}

void GrowByDescendants(bool allDescendants) {
  std::vector<GObj*> stack;
  // The loop runs over a copy, because Selection_Add changes the list being read. A child is
  // selected before it is pushed, so one reached by two paths is expanded once. Without
  // allDescendants a defined child stops the walk along that branch.
  for (GObj* selected : SelectionInOrder()) {
    stack.push_back(selected);
    while (!stack.empty()) {
      GObj* at = stack.back();
      stack.pop_back();
      ForEachListed(at->children, [&](GObj* child) {
        if (IsSelected(child) || !(allDescendants || child->defined == 0)) return;
        Selection_Add(child);
        stack.push_back(child);
      });
    }
  }
}

// The three stamps of the classification and the queue they feed. An object
// is queued again when its stamp changes after it was taken from the queue,
// so that what it passes on is never lost.
struct ScriptClassifier {
  // Set to three consecutive rising numbers. Stamp calls only ever raise an object's number, so an
  // object is queued at most twice and the run ends.
  int32_t descendant = 0;
  int32_t given = 0;
  int32_t step = 0;
  std::vector<GObj*> queue;

  bool HasStamp(const GObj* o) const { return o->visitStamp >= descendant && o->visitStamp <= step; }
  void Stamp(GObj* o, int32_t stamp) {
    o->visitStamp = stamp;
    if (o->workLink == nullptr) {
      o->workLink = o;  // waiting in the queue
      queue.push_back(o);
    }
  }
  void Run() {
    // Indexed, because Stamp appends to the queue during the loop.
    for (size_t head = 0; head < queue.size(); ++head) {
      GObj* o = queue[head];
      o->workLink = nullptr;
      ForEachListed(o->children, [&](GObj* child) {
        if (!HasStamp(child))
          Stamp(child, descendant);
        else if (child->visitStamp == given)
          Stamp(child, step);
      });
      if (o->visitStamp == given) {
        // A segment selected alone does not stand alone: it becomes a step and its two end points
        // become givens. A selected midpoint stays a given unless one of its parents is stamped.
        const bool standsAlone = o->constraint == kFreeRow || o->kind == kPointKind || o->kind == kPictureKind;
        bool stampedParent = false;
        ForEachListed(o->parents, [&](GObj* parent) { stampedParent = stampedParent || HasStamp(parent); });
        if (!standsAlone || stampedParent) o->visitStamp = step;
      }
      if (o->visitStamp == step) {
        ForEachListed(o->parents, [&](GObj* parent) {
          if (!HasStamp(parent))
            Stamp(parent, given);
          else if (parent->visitStamp == descendant)
            Stamp(parent, step);
        });
      }
    }
  }
};

}  // namespace

int32_t BuildClipboardScript(bool allDescendants, std::vector<uint8_t>& data, Rect16& bounds) {
  // Cleared first, so an early return or a later failure leaves no old data with the caller.
  data.clear();
  bounds = Rect16{};
  Sketch* sketch = CurrentSketch();
  if (!sketch) return kResultInternal;
  if (!sketch->selectionHead) return kToolNothingToDefine;

  GrowByDescendants(allDescendants);

  // Other passes leave numbers in the visit fields (saving numbers the
  // objects there): they are cleared so that no stale value reads as a stamp.
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) o->visitStamp = 0;
  ScriptClassifier classifier;
  classifier.descendant = sketch->visitStamp + 1;
  classifier.given = sketch->visitStamp + 2;
  classifier.step = sketch->visitStamp + 3;
  sketch->visitStamp += 3;
  // Stamp takes a set link to mean already waiting, so a leftover one would keep its object out of
  // the queue.
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) o->workLink = nullptr;
  const std::vector<GObj*> selection = SelectionInOrder();
  for (GObj* o : selection) classifier.Stamp(o, classifier.given);
  classifier.Run();

  // Entry 0 is a placeholder; the real entries start at 1, hence the minus one in both counts.
  ToolEntries entries(1);
  const auto addGiven = [&](GObj* o) {
    entries.push_back(ToolEntry{o, o->kind == kPointKind ? kPointGenus : o->genus, kEntryGiven, o->visibility});
  };
  // Givens the user did not select come first, in sketch order, then the selected ones, oldest
  // selection first.
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (o->visitStamp == classifier.given && !IsSelected(o)) addGiven(o);
  }
  for (GObj* o : selection) {
    if (o->visitStamp == classifier.given) addGiven(o);
  }
  const auto givenCount = static_cast<int32_t>(entries.size() - 1);
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (o->visitStamp != classifier.step) continue;
    // Steps that were not selected are only intermediate, so they go in hidden.
    entries.push_back(
        ToolEntry{o, o->genus, kEntryResult, IsSelected(o) ? o->visibility : int32_t{kObjectHiddenByUser}});
  }
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    o->visitStamp = 0;
    o->workLink = nullptr;
  }
  sketch->visitStamp = 0;
  const auto objectCount = static_cast<int32_t>(entries.size() - 1);

  bounds = ComputeObjectsExtent(true, true, false);

  Sketch* tool = nullptr;
  int32_t result = BuildToolSketch(entries, givenCount, objectCount, true, &tool);
  if (result == kResultOk) {
    StreamHandle handle = 0;
    result = Stream_OpenMemory(0, true, handle);
    if (result == kResultOk) {
      result = SketchFile_SaveTool(handle, tool, kSaveCurrent);
      // A code that is neither success nor failure still lets the contents be taken, and is
      // returned with them.
      if (IsFailure(result)) {
        Stream_CloseMemory(handle);
      } else {
        std::vector<uint8_t> contents;
        if (Stream_TakeContents(handle, contents) != kResultOk) {
          Stream_CloseMemory(handle);
          result = kResultOutOfMemory;
        } else {
          data.swap(contents);
        }
      }
    }
    Sketch_Destroy(tool);
  }

  // Reached after a failed build too, so the undefined descendants added above do not stay
  // selected.
  if (!allDescendants) {
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if (o->defined == 0 && IsSelected(o)) Selection_RemoveObject(o);
    }
  }
  return result;
}

}  // namespace vgp
