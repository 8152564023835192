#pragma once
// Walks over the caret positions of a styled-text tree for one range operation:
// the highlight of a selection, the caret rectangle, the leaf at a position,
// applying a style or an alignment, asking the style of a range. Operations that
// find one place stop the walk at once by their result.

#include <cstdint>

#include "VGPCore/construction/rect16.h"
#include "VGPCore/text/mfs_node.h"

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

// Visits one child (the pen moved to its origin and restored after).
int VisitMfsChild(MfsNode* child, MfsRangeVisit* visit);
// Visits the tree from its root with the walk at position 0.
int VisitMfsTree(MfsNode* tree, MfsRangeVisit* visit);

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
