#pragma once
// Styled text in memory: a tree of MfsNode records whose behaviour comes from
// one of 18 static node classes. Each class carries its operations in fixed
// slots; a missing operation is null.

#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/base/rect16.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/text/styled/text_draw_state.h"

namespace vgp {

enum MfsNodeType : int32_t {
  kMfsRow = 0,
  kMfsColumn = 1,
  kMfsRoundBracket = 2,
  kMfsSquareBracket = 3,
  kMfsCurlyBracket = 4,
  kMfsBars = 5,
  kMfsRadical = 6,
  kMfsText = 7,
  kMfsFraction = 8,
  kMfsStyleNode = 9,
  kMfsSuperscript = 10,
  kMfsSymbol = 11,
  kMfsSubscript = 12,
  kMfsEmpty = 13,
  kMfsPlaceholder = 14,
  kMfsChoice = 15,
  kMfsLegacy = 16,
  kMfsGraphic = 17,
  kMfsClassCount = 18,
};

// Class flags.
inline constexpr uint32_t kMfsLineContainer = 1;  // end-of-node lookups descend into the last child
inline constexpr uint32_t kMfsInline = 2;         // part of one line of running text
inline constexpr uint32_t kMfsStyleWrapper = 4;   // style queries descend into the last child

// Values of the dirty field.
inline constexpr int32_t kMfsClean = 0;
inline constexpr int32_t kMfsDirtySelf = 1;
inline constexpr int32_t kMfsDirtyBelow = 2;

// The user value of the empty line a line break leaves; it keeps its style.
inline constexpr int32_t kMfsEmptyLineValue = -3;

struct MfsNode {
  int32_t type = 0;
  MfsNode* firstChild = nullptr;
  MfsNode* next = nullptr;
  // The end of the child chain, kept by every link operation so that appending
  // does not walk the chain (a caption of many runs is built child by child).
  MfsNode* lastChild = nullptr;
  int32_t userValue = 0;
  int32_t dirty = 0;
  int32_t childCount = 0;  // children counted at the last layout
  MfsNode* parent = nullptr;
  int32_t changed = 0;
  // Origin relative to the parent's origin (the left end of the baseline).
  int16_t offsetX = 0;
  int16_t offsetY = 0;
  int32_t width = 0;
  int32_t overhang = 0;
  int32_t textAscent = 0;
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t positions = 0;  // caret positions inside the node
};

// Text, empty and envelope nodes. The characters are zero-terminated.
struct MfsTextNode : MfsNode {
  char16_t* chars = nullptr;
  int32_t length = 0;
  int32_t capacity = 0;  // units from chars on
  // Units before chars in its allocation: the lines that wrapping took off the
  // front of a long text, whose rest stays in place rather than being copied.
  int32_t dropped = 0;
  // The run's coverage as the port found it (a TextRunCookie): 1 to be found
  // again, reset whenever the characters change.
  uint32_t measureCache = 1;
  std::u16string_view Text() const { return chars ? std::u16string_view(chars, static_cast<size_t>(length)) : u""; }
};

struct MfsColumnNode : MfsNode {
  int32_t alignment = 0;  // 0 left, 1 centre, 2 right
  int32_t wrapWidth = 0;  // 0 none, -1 automatic
  int32_t grow = 1;
  int32_t markerCapacity = 0;
  int32_t markerCount = 0;
  uint16_t* markers = nullptr;  // per row: character removed at a soft break after it, 0 hard
};

struct MfsBracketNode : MfsNode {
  int32_t mode = 0;
  int32_t leftOffset = 0;
  int32_t metrics[6] = {};
};

struct MfsFractionNode : MfsNode {
  int32_t barThickness = 0;
  int32_t sideExtension = 0;
};

struct MfsStyleNode : MfsNode {
  MfsStyle style;
};

struct MfsSymbolNode : MfsNode {
  int32_t code = 0;
};

struct MfsChoiceItem {
  MfsNode* tree = nullptr;
  int32_t needsLayout = 1;
};

struct MfsChoiceNode : MfsNode {
  int32_t current = 0;  // 1-based, 0 shows nothing
  int32_t capacity = 0;
  int32_t count = 0;
  MfsChoiceItem* items = nullptr;
};

struct MfsGraphicNode;
using MfsGraphicLayoutFn = int (*)(MfsGraphicNode* node, TextDrawState* state);
using MfsGraphicDrawFn = void (*)(MfsGraphicNode* node, TextDrawState* state);
using MfsGraphicDescribeFn = MfsNode* (*)(const MfsGraphicNode* node);
using MfsGraphicDestroyFn = void (*)(MfsGraphicNode* node);
using MfsGraphicCloneFn = int (*)(MfsGraphicNode* copy, const MfsGraphicNode* source);

struct MfsGraphicNode : MfsNode {
  int32_t firstLineIsText = 1;
  int32_t lastLineIsText = 1;
  MfsGraphicLayoutFn layout = nullptr;
  MfsGraphicDrawFn draw = nullptr;
  MfsGraphicDescribeFn describe = nullptr;
  MfsGraphicDestroyFn destroyData = nullptr;
  MfsGraphicCloneFn cloneData = nullptr;
  unsigned char userData[16] = {};
};

struct MfsRangeVisit;
struct MfsParseState;
class MfsPrintState;
struct MfsBreakRequest;

// The operation slots, in slot order.
using MfsBaselineFn = int (*)(const MfsNode* node, int firstLine, int* yOffset, int* textAscent);
using MfsMeasureFn = int (*)(MfsNode* node, TextDrawState* state);
using MfsDrawFn = void (*)(MfsNode* node, TextDrawState* state, const Rect16* clip);
using MfsInitFn = int (*)(MfsNode* node);
using MfsDestroyFn = void (*)(MfsNode* node);
using MfsVisitRangeFn = int (*)(MfsNode* node, MfsRangeVisit* visit);
using MfsHitTestFn = int (*)(MfsNode** node, TextDrawState* state, int x, int y, int* flag);
using MfsChildOffsetFn = int (*)(const MfsNode* node, const MfsNode* child);
using MfsStyleForChildrenFn = bool (*)(const MfsNode* node, const MfsNode* child, MfsStyle* own);
using MfsNormalizeFn = MfsNode* (*)(MfsNode* node, const MfsStyle& inherited);
using MfsCreateEmptyFn = MfsNode* (*)(MfsNode** firstText, MfsNode** lastText, MfsNode** caretText, int32_t userValue);
using MfsParseFn = int (*)(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state);
using MfsPrintContentFn = void (*)(const MfsNode* node, MfsPrintState* state);
using MfsPlainTextFn = void (*)(const MfsNode* node, std::string* out, uint16_t printFlags);
using MfsCloneContentFn = int (*)(MfsNode* copy, const MfsNode* source);
using MfsNeedsBracketsFn = bool (*)(const MfsNode* node);
using MfsIsStructuralFn = bool (*)(const MfsNode* node);
using MfsBreakLineFn = bool (*)(MfsNode* node, MfsBreakRequest* request);
using MfsCountPositionsFn = void (*)(MfsNode* node);

struct MfsNodeClass {
  size_t instanceSize;  // 0 for a class no node is ever made of
  uint32_t flags;
  MfsBaselineFn baseline;
  MfsMeasureFn measure;
  MfsDrawFn draw;
  MfsInitFn init;
  MfsDestroyFn destroy;
  MfsVisitRangeFn visitRange;
  MfsHitTestFn hitTest;
  MfsChildOffsetFn childOffset;
  MfsStyleForChildrenFn styleForChildren;
  MfsNormalizeFn normalize;
  MfsCreateEmptyFn createEmpty;
  MfsParseFn parse;
  MfsPrintContentFn printContent;
  MfsPlainTextFn plainText;
  MfsCloneContentFn cloneContent;
  MfsNeedsBracketsFn needsBrackets;
  MfsIsStructuralFn isStructural;
  MfsBreakLineFn breakLine;
  MfsCountPositionsFn countPositions;
  int32_t selfLayout;  // measures its children itself (columns)
  char letter;
  // How the instance is made and released in this build.
  MfsNode* (*allocate)();
  void (*release)(MfsNode* node);
};

extern const MfsNodeClass kMfsNodeClasses[kMfsClassCount];

inline const MfsNodeClass& MfsClassOf(const MfsNode* node) { return kMfsNodeClasses[node->type]; }
inline bool MfsHasFlag(const MfsNode* node, uint32_t flag) { return (MfsClassOf(node).flags & flag) != 0; }
// Text, empty and envelope nodes share the text record.
inline bool IsMfsTextRecord(const MfsNode* node) {
  return node->type == kMfsText || node->type == kMfsEmpty || node->type == kMfsLegacy;
}
inline bool IsMfsBracket(int type) { return type >= kMfsRoundBracket && type <= kMfsRadical; }
inline bool IsMfsScript(int type) { return type == kMfsSuperscript || type == kMfsSubscript; }
// How many children a structure gives places and caret positions to (text may
// hold more, read beyond its parts); -1 for nodes that count all their children.
// A graphic node is one position whatever it holds (a boxed caption's content).
inline int MfsPartLimit(const MfsNode* node) {
  if (node->type == kMfsGraphic) return 0;
  if (IsMfsBracket(node->type)) return 1;
  if (node->type == kMfsFraction || IsMfsScript(node->type)) return 2;
  return -1;
}

// --- Tree operations -------------------------------------------------------------

// A new node of the class, appended to the parent when one is given and marked
// dirty with its ancestors; null when memory runs out or the class makes no nodes.
MfsNode* CreateMfsNode(int type, MfsNode* parent, int32_t userValue);
// Frees the node with its subtree, unlinking it from its parent.
void FreeMfsNode(MfsNode* node);
// Marks the node to be measured again and its clean ancestors to be looked
// into; answers the first ancestor that was already marked (or null).
MfsNode* MarkMfsNodeDirty(MfsNode* node);
void MarkMfsTreeDirty(MfsNode* node);
void MarkMfsNodeChanged(MfsNode* node);
// Appends the node as the last child of the parent; answers the parent, or the
// node itself when there is no parent (the first call grows a root).
MfsNode* AppendMfsSibling(MfsNode* parent, MfsNode* node);
// Puts the wrapper in the node's place and the node inside it as its only child.
void WrapMfsNode(MfsNode* node, MfsNode* wrapper);
// Puts the new child (or nothing) in the old child's place; the old child is left
// unlinked, not freed.
void ReplaceMfsChild(MfsNode* oldChild, MfsNode* newChild, MfsNode* parent);
// Puts the node's children in its place and frees the node alone.
void UnwrapMfsNode(MfsNode* node);
// A deep copy without a parent, or null (nothing left behind) when memory runs out.
MfsNode* CloneMfsTree(const MfsNode* node);
// A copy of the node's own data without children.
MfsNode* CloneMfsNodeShallow(const MfsNode* node);
// The node's box relative to the root's origin; false while any layout on the
// way is stale.
bool GetMfsNodeRect(Rect16* rect, const MfsNode* node);
MfsNode* LastMfsLeaf(MfsNode* node);
// The last node reached by following last children through line containers.
MfsNode* LastLineLeaf(MfsNode* node);
void BracketCharacters(int type, char16_t* opening, char16_t* closing);

// Small helpers over the child chain.
int MfsChildCountOf(const MfsNode* node);
MfsNode* MfsLastChild(const MfsNode* node);
MfsNode* MfsPreviousSibling(const MfsNode* node);
// Links a detached node in as the last child (or after `after`) and marks the
// parent dirty and changed, as creating it there would.
void AttachMfsChild(MfsNode* parent, MfsNode* node);
// Hands `child` to a freshly made `wrapper` as its one child and answers the
// wrapper; when the wrapper could not be made (null), the child is freed and
// the answer is null, so a caller never leaks the tree it meant to wrap.
MfsNode* NestInNewMfsNode(MfsNode* wrapper, MfsNode* child);
void InsertMfsChildAfter(MfsNode* parent, MfsNode* after, MfsNode* node);
// Unlinks the node from its parent without freeing it.
void DetachMfsNode(MfsNode* node);
// The caret index, counted from the root, at which the node's positions begin.
int MfsStartPosition(const MfsNode* node);

// The measured box values, set together; true when any of them changed.
bool SetMfsBox(MfsNode* node, int width, int overhang, int textAscent, int ascent, int descent, int positions);

}  // namespace vgp
