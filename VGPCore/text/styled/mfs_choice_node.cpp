// Choice nodes: one of several alternative trees, shown as one caret position.

#include "VGPCore/text/styled/mfs_choice_node.h"

#include <algorithm>
#include <limits>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// Holds several alternative trees in an array of its own and presents the one picked by a 1-based
// index, 0 meaning none. The alternatives are outside the child list, so the slots here free,
// clone, lay out and draw them explicitly. Measuring flags every alternative as needing layout and
// clears the flag of the current one; drawing checks that flag and lays out a tree that was picked
// or added since. Whatever the alternative contains, the node counts one caret position, or none
// while nothing is shown.
constexpr int kChoiceGrowth = 5;

MfsChoiceNode* AsChoice(MfsNode* node) { return static_cast<MfsChoiceNode*>(node); }
const MfsChoiceNode* AsChoice(const MfsNode* node) { return static_cast<const MfsChoiceNode*>(node); }

// Makes room for at least `needed` alternatives; false when memory runs out.
bool ReserveChoiceItems(MfsChoiceNode* choice, int needed) {
  if (needed <= choice->capacity) return true;
  if (choice->capacity > std::numeric_limits<int>::max() / 2) return false;
  // The room doubles (at least kChoiceGrowth more): a text with many options
  // would copy its alternatives once per few options added otherwise.
  const int capacity = std::max({needed, choice->capacity + kChoiceGrowth, choice->capacity * 2});
  // With room for 5, a sixth item asks for max(6, 10, 10) = 10. The old array stays in place until
  // the new one exists, so a failure leaves the node as it was.
  MfsChoiceItem* items = MfsNewArray<MfsChoiceItem>(static_cast<size_t>(capacity));
  if (!items) return false;
  std::copy_n(choice->items, choice->count, items);
  delete[] choice->items;
  choice->items = items;
  choice->capacity = capacity;
  return true;
}

}  // namespace

int AddChoiceItem(MfsNode* node, MfsNode* tree) {
  MfsChoiceNode* choice = AsChoice(node);
  // The limit is tested first because count + 1 would overflow at the largest int.
  if (choice->count == std::numeric_limits<int>::max() || !ReserveChoiceItems(choice, choice->count + 1)) return 0;
  choice->items[choice->count] = {tree, 1};
  return ++choice->count;
}

void RemoveChoiceItem(int n, MfsNode* node) {
  MfsChoiceNode* choice = AsChoice(node);
  if (n < 1 || n > choice->count) return;
  FreeMfsNode(choice->items[n - 1].tree);
  // n is 1-based, so items[n] is the first one behind the gap: removing 1 of 3 moves items[1] to
  // [0] and items[2] to [1].
  for (int i = n; i < choice->count; ++i) choice->items[i - 1] = choice->items[i];
  --choice->count;
  // The shift can put another tree under the remembered index, so the choice is dropped even when
  // a different alternative was removed.
  if (choice->current != 0) {
    choice->current = 0;
    MarkMfsNodeDirty(node);
  }
}

void SetChoiceIndex(MfsNode* node, int n) {
  MfsChoiceNode* choice = AsChoice(node);
  choice->current = n >= 0 && n <= choice->count ? n : 0;
  MarkMfsNodeDirty(node);
}

// Null also comes back for a selected alternative whose tree is null, so callers test the result
// and not the index.
MfsNode* CurrentChoiceItem(const MfsNode* node) {
  const MfsChoiceNode* choice = AsChoice(node);
  if (choice->current < 1 || choice->current > choice->count) return nullptr;
  return choice->items[choice->current - 1].tree;
}

int ChoiceInit(MfsNode* node) {
  MfsChoiceNode* choice = AsChoice(node);
  choice->items = MfsNewArray<MfsChoiceItem>(kChoiceGrowth);
  if (!choice->items) return 0;
  choice->capacity = kChoiceGrowth;
  return 1;
}

void ChoiceDestroy(MfsNode* node) {
  MfsChoiceNode* choice = AsChoice(node);
  for (int i = 0; i < choice->count; ++i) FreeMfsNode(choice->items[i].tree);
  delete[] choice->items;
  choice->items = nullptr;
  choice->count = choice->capacity = 0;
}

int ChoiceClone(MfsNode* copy, const MfsNode* source) {
  const MfsChoiceNode* from = AsChoice(source);
  // Reserving the full count first means the appends below need not grow the array again.
  if (!ReserveChoiceItems(AsChoice(copy), from->count)) return 0;
  for (int i = 0; i < from->count; ++i) {
    // A null alternative is copied as null, which keeps the numbering and so the meaning of
    // current.
    MfsNode* tree = from->items[i].tree ? CloneMfsTree(from->items[i].tree) : nullptr;
    if (from->items[i].tree && !tree) return 0;
    if (AddChoiceItem(copy, tree) == 0) {
      // Trees already added belong to the copy; only the one that could not be added is still
      // owned here.
      FreeMfsNode(tree);
      return 0;
    }
  }
  AsChoice(copy)->current = from->current;
  return 1;
}

int ChoiceBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent) {
  const MfsNode* current = CurrentChoiceItem(node);
  if (!current) {
    *textAscent = 0;
    return 1;
  }
  const MfsNodeClass& cls = MfsClassOf(current);
  if (!cls.baseline) {
    *textAscent = current->textAscent;
    return 0;
  }
  return cls.baseline(current, firstLine, yOffset, textAscent);
}

int ChoiceMeasure(MfsNode* node, TextDrawState* state) {
  MfsChoiceNode* choice = AsChoice(node);
  for (int i = 0; i < choice->count; ++i) choice->items[i].needsLayout = 1;
  MfsNode* current = CurrentChoiceItem(node);
  if (!current) return SetMfsBox(node, 0, 0, 0, 0, 0, 0);
  // Everything in the alternative is laid out anew, since sizes left from an earlier layout may
  // belong to another style.
  MarkMfsTreeDirty(current);
  LayoutMfsTree(current, *state);
  SelectStyleFont(*state);  // the alternative's layout may leave another font selected
  choice->items[choice->current - 1].needsLayout = 0;
  // With zero offsets the alternative shares the node's origin, and its box is passed on as the
  // node's own.
  current->offsetX = 0;
  current->offsetY = 0;
  return SetMfsBox(node, current->width, current->overhang, current->textAscent, current->ascent, current->descent, 1);
}

void ChoiceDraw(MfsNode* node, TextDrawState* state, const Rect16* clip) {
  MfsChoiceNode* choice = AsChoice(node);
  MfsNode* current = CurrentChoiceItem(node);
  if (!current) return;
  if (choice->items[choice->current - 1].needsLayout) {
    MarkMfsTreeDirty(current);
    LayoutMfsTree(current, *state);
    choice->items[choice->current - 1].needsLayout = 0;
  }
  DrawMfsTree(current, *state, clip);
  SelectStyleFont(*state);
}

bool ChoiceNeedsBrackets(const MfsNode* node) {
  const MfsNode* current = CurrentChoiceItem(node);
  if (!current) return false;
  const MfsNodeClass& cls = MfsClassOf(current);
  return cls.needsBrackets && cls.needsBrackets(current);
}

// Gives the same count as ChoiceMeasure without needing a layout.
void ChoiceCountPositions(MfsNode* node) { node->positions = CurrentChoiceItem(node) ? 1 : 0; }

}  // namespace vgp
