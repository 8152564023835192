#pragma once
// Walks over the caret positions of a styled-text tree for one range operation:
// the highlight of a selection, the caret rectangle, the leaf at a position,
// applying a style or an alignment, asking the style of a range, and the edits
// (removing a range, inserting a tree, splitting a line). Operations that find
// one place stop the walk at once by their result.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

enum MfsRangeOperation : int32_t {
  kRangeHighlight = 0,
  kRangeWord = 1,
  kRangeCaret = 2,
  kRangeFind = 3,
  kRangeApplyStyle = 4,
  kRangeAlign = 5,
  kRangeRemove = 6,
  kRangeInsert = 7,
  kRangeSplit = 8,
  kRangeQueryStyle = 9,
};

// What a visit answers: go on, the operation is done (stop the walk), or it
// failed (out of memory; stop the walk).
inline constexpr int kVisitContinue = 0;
inline constexpr int kVisitDone = 1;
inline constexpr int kVisitFailed = 2;

struct MfsRangeVisit;
using MfsVisitFn = int (*)(MfsNode* node, MfsRangeVisit* visit);

// What the edits carry through the walk.
//
// Removing runs the walk twice over the same tree: the first pass makes every
// node the removal will need (the empty nodes left in the place of moved nodes,
// the holders of removed parts) and changes nothing; the second takes them in
// the same order and moves the nodes. So running out of memory happens only
// while the tree is still untouched.
struct MfsEdit {
  // Operation 6.
  bool preparing = false;
  MfsNode* supplyFirst = nullptr;  // made in the first pass, chained through `next`
  MfsNode* supplyLast = nullptr;
  MfsNode* removedRow = nullptr;  // where nodes that lie wholly inside the range go
  int stopsBefore = 0;            // caret stops removed before the range's start
  // Operation 3: the row a text was cut into, so that the cut can be undone.
  MfsNode* cutRow = nullptr;
  // Operation 7: the detached tree to insert (null once it is in), and the row
  // put around the node it went next to, if one was made.
  MfsNode* insert = nullptr;
  MfsNode* wrapRow = nullptr;
  // Operation 8: whether a line may be split inside a bracket, fraction or
  // script, and the two halves of the line split so far. Both halves null after
  // a walk that is done: a column split its row in place.
  bool insideStructures = false;
  MfsNode* firstHalf = nullptr;
  MfsNode* secondHalf = nullptr;
};

struct MfsRangeVisit {
  TextDrawState state;   // style in force and pen at the node being visited
  int32_t position = 0;  // first position of the node being visited
  int32_t start = 0;
  int32_t end = 0;
  int32_t operation = kRangeHighlight;
  MfsVisitFn visitor = nullptr;      // per child; null: the child's own VisitRange
  MfsVisitFn leafVisitor = nullptr;  // operations 4, 5 and 9: called with each leaf
  void* data = nullptr;
  MfsNode** tree = nullptr;  // the root, for operations that replace nodes
  MfsEdit* edit = nullptr;   // operations 6, 7 and 8

  // Results.
  int32_t foundStart = 0;
  int32_t foundEnd = 0;
  SketchPoint caretTop{};
  SketchPoint caretBottom{};
  MfsNode* leaf = nullptr;
  bool atStart = false;
  bool wholeNodes = false;     // highlight: fill nodes wholly inside as one rectangle
  bool extendForward = false;  // word: a space selects the word after it
  bool found = false;
};

// Puts the caret after the last leaf of the node reached through line
// containers (the pen at the node's origin); the walk is done.
int CaretAfterLastLeaf(MfsNode* node, MfsRangeVisit* visit);
// The first node reached by following first children.
MfsNode* FirstMfsLeaf(MfsNode* node);

// Visits one child (the pen moved to its origin and restored after). When the
// range is being removed, a child that lies wholly inside it is moved out whole.
int VisitMfsChild(MfsNode* child, MfsRangeVisit* visit);
// Visits the tree from its root with the walk at position 0.
int VisitMfsTree(MfsNode* tree, MfsRangeVisit* visit);
// The walk over the parts of a node whose class has no walk of its own, each
// part from the position its parent's class gives it; only the first
// `partCount` children when that is not negative (the parts that have
// positions: children beyond them, read from text, have none).
int WalkMfsParts(MfsNode* node, MfsRangeVisit* visit, int partCount = -1);

// --- helpers of the edit operations, for the node classes -------------------------

// Removal: in the first pass makes the node and keeps it, in the second hands
// out the node kept then. Null only when memory runs out in the first pass. A
// node handed out in the first pass is only to be checked for null.
MfsNode* SupplyMfsNode(MfsEdit* edit, int type, int32_t userValue = 0);
MfsNode* SupplyMfsCopy(MfsEdit* edit, const MfsNode* like);  // without children
MfsNode* SupplyMfsText(MfsEdit* edit, char16_t character);
// Frees what the first pass made and the second did not take.
void FreeMfsSupply(MfsEdit* edit);
// Whether the node lies wholly inside the range being removed (the walk at its
// first position).
bool LiesInsideRemoval(const MfsNode* node, const MfsRangeVisit* visit);
// Moves the node to the end of the removed row, leaving an empty node in its
// place, so that structures keep their parts.
int RemoveWholeMfsNode(MfsNode* node, MfsRangeVisit* visit);

// Insertion: the tree goes before or after the node (a row is put around the
// node unless its parent is a row already), or into an empty line container.
int InsertNextToMfsNode(MfsNode* node, bool after, MfsRangeVisit* visit);
// The tree goes after the last leaf of the node reached through line containers.
int InsertAfterLastMfsLeaf(MfsNode* node, MfsRangeVisit* visit);

// Splitting: the halves of a split at the node's start (an empty line and a
// copy of the node) or at its end (a copy and an empty line).
int SplitMfsNodeAtEdge(const MfsNode* node, bool atStart, MfsRangeVisit* visit);
// Takes the two new halves (either may be null when memory ran out: then both
// are freed and the visit fails).
int SetMfsSplitHalves(MfsRangeVisit* visit, MfsNode* first, MfsNode* second);
// A container's halves: copies of the children before the child that holds the
// position with its first half, and its second half with copies of the children
// after it, each in a new row.
int SplitMfsContainer(MfsNode* node, MfsRangeVisit* visit);

// Widens a word range over the inline leaves before (or after) `leaf` up to the
// nearest space: the range continues through rows and style nodes of one line.
void ExtendWordBackward(const MfsNode* leaf, int32_t* start);
void ExtendWordForward(const MfsNode* leaf, int32_t* end);

// The word (or atomic leaf) around a position, or at the position before it
// when `previousPosition` is set; a double click selects it. On a space the
// range is the word before the space, or the word after it with
// `forwardOverSpace`.
void GetMfsRangeAt(MfsNode* tree, const TextDrawState& state, int position, bool previousPosition,
                   bool forwardOverSpace, int* start, int* end);
// Highlights the selection [start, end) of a laid-out tree drawn at the pen.
void DrawMfsHighlight(MfsNode* tree, const TextDrawState& state, int start, int end, bool wholeNodes);
// The caret at a position: its top and bottom points.
void GetMfsCaretRect(MfsNode* tree, const TextDrawState& state, int position, SketchPoint* top, SketchPoint* bottom);
// The leaf at a position and whether the position is at its start. A text that
// the position falls inside is cut there (a row of the two parts takes its
// place; the first part is answered). Null when memory runs out.
MfsNode* FindMfsLeafAt(MfsNode** tree, const TextDrawState& state, int position, bool* atStart);
// Gives the leaves of [start, end) the style (reduced against the style in
// force); the tree is normalised and laid out again. False when memory ran out.
bool ApplyStyleToRange(MfsNode** tree, const TextDrawState& state, int start, int end, const MfsStyle& style);
// Gives every column whose rows the range touches the alignment (0 left, 1
// centre, 2 right).
void SetColumnAlignmentInRange(MfsNode* tree, const TextDrawState& state, int start, int end, int alignment);
// The style common to the leaves of [start, end).
void GetSelectionStyle(MfsNode* tree, const TextDrawState& state, int start, int end, MfsStyle* style);

}  // namespace vgp
