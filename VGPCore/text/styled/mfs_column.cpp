// Columns: the class operations, the soft-break markers and the wrap-width
// helpers. The re-flow itself and the text record of the markers have their own
// files.

#include "VGPCore/text/styled/mfs_column.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp {

namespace {

// Stacks child rows as lines, aligns them and keeps one marker per row for the break after it.
// ColumnMeasure re-flows a wrapping column, or lays out just the dirty rows of another, then adds
// up the sizes and places each row. Caret positions are the rows' own plus one for each break
// between rows, and the hit test, child offsets and range visits all rely on that count. The
// wrap-width helpers change the width through SetTextWrapWidth and lay the tree out again, because
// a width of -1 is resolved only while measuring.
constexpr int kMarkerGrowth = 32;

MfsColumnNode* AsColumn(MfsNode* node) { return static_cast<MfsColumnNode*>(node); }
const MfsColumnNode* AsColumn(const MfsNode* node) { return static_cast<const MfsColumnNode*>(node); }

void MarkRowsDirty(MfsNode* column) {
  for (MfsNode* row = column->firstChild; row; row = row->next) MarkMfsNodeDirty(row);
  MarkMfsNodeDirty(column);
}

}  // namespace

// --- markers ----------------------------------------------------------------------

uint16_t ColumnMarker(const MfsColumnNode* column, int row) {
  // The array may be shorter than the row list; a row without an entry reads as a hard break.
  if (row < 0 || row >= column->markerCount || !column->markers) return 0;
  return column->markers[row];
}

// A column without an array gets one even for a count of 0, so success means markers is not null.
bool ReserveColumnMarkers(MfsColumnNode* column, int count) {
  if (column->markers && count <= column->markerCapacity) return true;
  // The room doubles (at least kMarkerGrowth more): wrapping a long text adds
  // a marker a line, and would copy them all every few lines otherwise.
  if (column->markerCapacity > std::numeric_limits<int>::max() / 2) return false;
  // The first array holds 32 unless more are needed; after that the steps are 64, 128 and so on.
  const int capacity =
      std::max({count, kMarkerGrowth, column->markerCapacity + kMarkerGrowth, column->markerCapacity * 2});
  uint16_t* markers = MfsNewArray<uint16_t>(static_cast<size_t>(capacity));
  if (!markers) return false;
  if (column->markers && column->markerCount > 0)
    std::memcpy(markers, column->markers, static_cast<size_t>(column->markerCount) * sizeof(uint16_t));
  delete[] column->markers;
  column->markers = markers;
  column->markerCapacity = capacity;
  return true;
}

// Rows skipped on the way become hard breaks: with 2 markers, setting row 4 first fills entries 2,
// 3 and 4 with 0, then overwrites entry 4 and leaves a count of 5.
bool SetColumnMarker(MfsColumnNode* column, int row, uint16_t marker) {
  if (row < 0 || !ReserveColumnMarkers(column, row + 1)) return false;
  while (column->markerCount <= row) column->markers[column->markerCount++] = 0;
  column->markers[row] = marker;
  return true;
}

// Later markers move up by one, so {a, b} with x inserted at 1 becomes {a, x, b}. A row past the
// end is reached by padding with hard breaks, and the count then ends at row + 1.
bool InsertColumnMarker(MfsColumnNode* column, int row, uint16_t marker) {
  if (row < 0) return false;
  const int count = std::max(column->markerCount, row) + 1;
  if (!ReserveColumnMarkers(column, count)) return false;
  while (column->markerCount < row) column->markers[column->markerCount++] = 0;
  // Source and target overlap, which memmove allows and memcpy does not.
  std::memmove(column->markers + row + 1, column->markers + row,
               static_cast<size_t>(column->markerCount - row) * sizeof(uint16_t));
  column->markers[row] = marker;
  ++column->markerCount;
  return true;
}

// A row past the array needs no work, as it has no entry to close up.
void RemoveColumnMarker(MfsColumnNode* column, int row) {
  if (row < 0 || row >= column->markerCount) return;
  std::memmove(column->markers + row, column->markers + row + 1,
               static_cast<size_t>(column->markerCount - row - 1) * sizeof(uint16_t));
  --column->markerCount;
}

void FreeColumnMarkers(MfsColumnNode* column) {
  delete[] column->markers;
  column->markers = nullptr;
  column->markerCapacity = 0;
  column->markerCount = 0;
}

// --- slots ------------------------------------------------------------------------

int ColumnInit(MfsNode* node) {
  MfsColumnNode* column = AsColumn(node);
  column->alignment = 0;
  column->wrapWidth = 0;
  column->grow = 1;
  return 1;
}

void ColumnDestroy(MfsNode* node) { FreeColumnMarkers(AsColumn(node)); }

int ColumnClone(MfsNode* copy, const MfsNode* source) {
  MfsColumnNode* to = AsColumn(copy);
  const MfsColumnNode* from = AsColumn(source);
  to->alignment = from->alignment;
  to->wrapWidth = from->wrapWidth;
  to->grow = from->grow;
  // Markers matter only to a wrapping column. At least one place is reserved, so the copy has an
  // array even when the count is 0.
  if (from->wrapWidth != 0 && from->markers) {
    if (!ReserveColumnMarkers(to, std::max(1, from->markerCount))) return 0;
    if (from->markerCount > 0)
      std::memcpy(to->markers, from->markers, static_cast<size_t>(from->markerCount) * sizeof(uint16_t));
    to->markerCount = from->markerCount;
  }
  return 1;
}

// Only a single row can answer for the column's baseline; with several rows, or none, the answer
// is 0 along with the column's own text ascent.
int ColumnBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent) {
  if (node->firstChild && !node->firstChild->next) return ContainerBaseline(node, firstLine, yOffset, textAscent);
  *textAscent = node->textAscent;
  return 0;
}

int ColumnMeasure(MfsNode* node, TextDrawState* state) {
  MfsColumnNode* column = AsColumn(node);
  const bool wrapped = column->wrapWidth > 0;
  if (wrapped) {
    WrapColumnRows(column, state);
  } else {
    for (MfsNode* row = node->firstChild; row; row = row->next)
      if (row->dirty != kMfsClean) LayoutMfsNode(row, state);
  }
  int width = 0;
  int overhang = 0;
  int height = 0;
  int positions = 0;
  int rows = 0;
  for (const MfsNode* row = node->firstChild; row; row = row->next) {
    // The overhang comes from the widest row, the first one on a tie. Testing rows == 0 lets a
    // first row of width 0 supply it too.
    if (row->width > width || rows == 0) {
      width = std::max(width, row->width);
      overhang = row->overhang;
    }
    height += row->ascent + row->descent;
    positions += row->positions;
    ++rows;
  }
  // A wrapping column is at least as wide as its wrap width, so short lines are aligned within
  // that width and not within the longest line.
  if (wrapped) width = std::max(width, column->wrapWidth);
  // Each break between rows is a position: rows of 3, 4 and 2 positions give 9 + 2 = 11.
  if (rows > 0) positions += rows - 1;
  // The column's baseline is that of its first row; the rest of the height counts as descent.
  const int ascent = node->firstChild ? node->firstChild->ascent : 0;
  // An automatic width is settled here: a widest row of 120 gives 121, and later measures wrap at
  // that. This pass did not wrap, since wrapped was worked out while the width was still -1.
  if (column->wrapWidth == -1) column->wrapWidth = width + 1;
  int y = 0;
  const MfsNode* previous = nullptr;
  for (MfsNode* row = node->firstChild; row; row = row->next) {
    // Offsets run from baseline to baseline: a descent of 3 followed by an ascent of 12 moves the
    // next row down by 15.
    if (previous) y += previous->descent + row->ascent;
    row->offsetY = static_cast<int16_t>(y);
    const int spare = width - row->width;
    // Alignment 1 centres, 2 sets right, anything else left: a row of 60 in a width of 100 starts
    // at 20, 40 or 0.
    row->offsetX = static_cast<int16_t>(column->alignment == 1 ? spare / 2 : column->alignment == 2 ? spare : 0);
    previous = row;
  }
  node->childCount = rows;
  return SetMfsBox(node, width, overhang, ascent, ascent, height - ascent, positions);
}

// Picks the row by height, then lets that row's class answer within its own frame. The positions
// of the rows above and their breaks are added to the answer.
int ColumnHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag) {
  MfsNode* row = (*node)->firstChild;
  if (!row) return 0;
  int before = 0;
  // The walk stops at the last row, so a point below the text belongs to it; a point above the
  // text stays with the first row.
  while (row->next && row->offsetY + row->descent < y) {
    before += row->positions + 1;
    row = row->next;
  }
  const int rx = x - row->offsetX;
  const int cx = std::clamp(rx, 0, std::max(0, row->width));
  // The flag is written only when the point lies beside the row: 1 to the right, 0 to the left.
  if (cx != rx) *flag = rx > row->width ? 1 : 0;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  const int cy = std::clamp(y - row->offsetY, -row->ascent, std::max(-row->ascent, row->descent));
  const MfsNodeClass& cls = MfsClassOf(row);
  if (!cls.hitTest) return before;
  TextDrawState rowState = *state;
  rowState.penX = MovePen(state->penX, row->offsetX);
  rowState.penY = MovePen(state->penY, row->offsetY);
  // The row's hit test receives a local pointer, so a node it stores there does not replace the
  // caller's column.
  MfsNode* answering = row;
  return before + cls.hitTest(&answering, &rowState, cx, cy, flag);
}

int ColumnChildOffset(const MfsNode* node, const MfsNode* child) {
  int offset = MfsStartPosition(node);
  // After rows of 3 and 4 positions, the third row starts 3 + 1 + 4 + 1 = 9 past the column's
  // start.
  for (const MfsNode* row = node->firstChild; row && row != child; row = row->next) offset += row->positions + 1;
  return offset;
}

void ColumnCountPositions(MfsNode* node) {
  int positions = 0;
  int rows = 0;
  for (const MfsNode* row = node->firstChild; row; row = row->next, ++rows) positions += row->positions;
  // An empty column has 0 positions; the formula alone would give -1.
  node->positions = rows > 0 ? positions + rows - 1 : 0;
}

// Walks the rows with visit->position at the start of each one, and passes the visit to the rows
// the range touches. Removing and splitting change the row list itself, so they leave for
// functions of their own before the walk. A position exactly at a break belongs to no row's inside
// and is settled per operation.
int ColumnVisitRange(MfsNode* node, MfsRangeVisit* visit) {
  if (visit->operation == kRangeAlign && visit->data) {
    AsColumn(node)->alignment = *static_cast<const int*>(visit->data);
    MarkMfsNodeDirty(node);
  }
  if (visit->edit && visit->operation == kRangeRemove && visit->start < visit->end)
    return RemoveColumnRange(node, visit);
  if (visit->edit && visit->operation == kRangeSplit) return SplitColumnLine(node, visit);
  const bool empty = visit->start == visit->end;
  for (MfsNode* row = node->firstChild; row; row = row->next) {
    const int rowStart = visit->position;
    // An empty range may still enter a row that starts where it ends. With 3 positions in the
    // first row the second starts at 4: a caret at 4 reaches it, while the range 2 to 4 stops
    // before it.
    if (empty ? rowStart > visit->end : rowStart >= visit->end) break;
    const int rowEnd = rowStart + row->positions;
    if (visit->start < rowEnd) {
      const int result = VisitMfsChild(row, visit);
      if (result != kVisitContinue) return result;
    } else if (visit->start == rowEnd && row->next) {
      // The position between two rows.
      if (visit->operation == kRangeCaret) {
        // The caret is found relative to the row, so the pen moves to the row's origin and is put
        // back for the caller.
        TextDrawState saved = visit->state;
        visit->state.penX = MovePen(saved.penX, row->offsetX);
        visit->state.penY = MovePen(saved.penY, row->offsetY);
        const int result = CaretAfterLastLeaf(row, visit);
        visit->state = saved;
        return result;
      }
      if (visit->operation == kRangeFind) {
        // The position belongs to the next row.
        visit->position = rowEnd;
        // The result is filled in before the next row is visited, so a row without positions still
        // leaves a found leaf.
        visit->leaf = FirstMfsLeaf(row->next);
        visit->atStart = true;
        visit->found = true;
        if (row->next->positions > 0) {
          const int result = VisitMfsChild(row->next, visit);
          if (result != kVisitContinue) return result;
        }
        return kVisitDone;
      }
      // Inserting at a row break: after the last leaf of the row before it.
      if (visit->operation == kRangeInsert && visit->edit) return InsertAfterLastMfsLeaf(row, visit);
    }
    visit->position = rowEnd + 1;
  }
  return kVisitContinue;
}

// Makes at most one rewrite per call: a lone row replaces a column that does not wrap, a style
// shared by all rows moves above the column, or one nested column is dissolved into this one. The
// answer may be another node, which the caller has to use in place of the old one.
MfsNode* ColumnNormalize(MfsNode* node, const MfsStyle&) {
  MfsColumnNode* column = AsColumn(node);
  MfsNode* first = node->firstChild;
  if (first && !first->next && column->wrapWidth == 0) {
    // The row is detached first so that it is no longer part of the column being freed.
    DetachMfsNode(first);
    FreeMfsNode(node);
    return first;
  }
  // A style common to every row goes above the column.
  const MfsStyleNode* model = nullptr;
  bool common = first != nullptr;
  for (const MfsNode* row = first; row && common; row = row->next) {
    // A style node without children would leave no row behind once unwrapped, so it rules the move
    // out.
    if (row->type != kMfsStyleNode || !row->firstChild) {
      common = false;
    } else if (model && !(static_cast<const MfsStyleNode*>(row)->style == model->style)) {
      common = false;
    } else {
      model = static_cast<const MfsStyleNode*>(row);
    }
  }
  if (common && model) {
    // If the copy cannot be made, the rows keep their styles and the next rewrite is tried.
    if (MfsNode* above = CloneMfsNodeShallow(model)) {
      for (MfsNode* row = node->firstChild; row;) {
        // The next row is read now because unwrapping takes this one out of the list.
        MfsNode* next = row->next;
        // A style node holding several nodes keeps them one row.
        if (row->firstChild && row->firstChild->next) {
          if (MfsNode* holder = CreateMfsNode(kMfsRow, nullptr, 0)) {
            while (row->firstChild) {
              MfsNode* c = row->firstChild;
              DetachMfsNode(c);
              AttachMfsChild(holder, c);
            }
            AttachMfsChild(row, holder);
          }
        }
        // If no holder could be made, the row still has several children here and simply keeps its
        // style node.
        if (row->firstChild && !row->firstChild->next) UnwrapMfsNode(row);
        row = next;
      }
      AttachMfsChild(above, node);
      MarkMfsNodeChanged(node);
      return above;
    }
  }
  // Nested columns give up their rows to this one.
  int index = 0;
  for (MfsNode* row = node->firstChild; row; row = row->next, ++index) {
    MfsNode* styled = nullptr;
    MfsNode* nested = nullptr;
    if (row->type == kMfsColumn) {
      nested = row;
    } else if (row->type == kMfsStyleNode && row->firstChild && !row->firstChild->next &&
               row->firstChild->type == kMfsColumn) {
      styled = row;
      nested = row->firstChild;
    }
    if (!nested || !nested->firstChild) continue;
    MfsColumnNode* inner = AsColumn(nested);
    const int innerRows = MfsChildCountOf(nested);
    // Style copies and marker room are obtained before any row moves, so running out of memory
    // leaves the rows and markers unchanged.
    std::vector<MfsNode*> copies;
    bool ok =
        column->wrapWidth == 0 || ReserveColumnMarkers(column, std::max(column->markerCount, index + 1) + innerRows);
    for (int i = 0; ok && styled && i < innerRows; ++i) {
      MfsNode* copy = CloneMfsNodeShallow(styled);
      if (!copy) ok = false;
      copies.push_back(copy);
    }
    if (!ok) {
      for (MfsNode* c : copies) FreeMfsNode(c);
      continue;
    }
    if (column->wrapWidth != 0) {
      // The marker after the nested column must end up after its last row. With outer markers {A,
      // B}, the nested column at index 0 and three inner rows marked {p, q}, the result is {p, q,
      // A, B}; an inner column that does not wrap gives hard breaks for p and q.
      const uint16_t after = ColumnMarker(column, index);
      SetColumnMarker(column, index, inner->wrapWidth != 0 ? ColumnMarker(inner, 0) : kHardBreak);
      for (int i = 1; i < innerRows; ++i)
        InsertColumnMarker(column, index + i,
                           i == innerRows - 1      ? after
                           : inner->wrapWidth != 0 ? ColumnMarker(inner, i)
                                                   : kHardBreak);
      // With one inner row the loop above does not run, so the outer marker overwritten at index
      // is put back.
      if (innerRows == 1) SetColumnMarker(column, index, after);
    }
    // Each row goes in after the previous one, which keeps their order. The old row serves as the
    // first anchor and is freed when its column is empty.
    MfsNode* anchor = row;
    int i = 0;
    while (nested->firstChild) {
      MfsNode* inner_row = nested->firstChild;
      DetachMfsNode(inner_row);
      MfsNode* placed = inner_row;
      if (styled) {
        AttachMfsChild(copies[static_cast<size_t>(i)], inner_row);
        placed = copies[static_cast<size_t>(i)];
      }
      InsertMfsChildAfter(node, anchor, placed);
      anchor = placed;
      ++i;
    }
    FreeMfsNode(row);
    MarkMfsNodeChanged(node);
    return node;
  }
  return node;
}

// --- wrap-width helpers -----------------------------------------------------------

MfsColumnNode* FindColumnNode(MfsNode* tree) {
  while (tree && tree->type == kMfsStyleNode) tree = tree->firstChild;
  return tree && tree->type == kMfsColumn ? AsColumn(tree) : nullptr;
}

bool SetTextWrapWidth(MfsNode** tree, int grow, int wrapWidth) {
  MfsColumnNode* column = FindColumnNode(*tree);
  if (!column) {
    MfsNode* made = CreateMfsNode(kMfsColumn, nullptr, 0);
    if (!made) return false;
    MfsNode* old = *tree;
    if (old) {
      // Read before wrapping, because the old root has a parent afterwards.
      const bool wasRoot = !old->parent;
      WrapMfsNode(old, made);
      if (wasRoot) *tree = made;
    } else {
      *tree = made;
    }
    column = AsColumn(made);
  }
  // An unchanged setting leaves the rows clean and saves a new layout.
  if (column->wrapWidth == wrapWidth && column->grow == grow) return true;
  // Room is made before the fields change, so a failure keeps the previous width and grow flag.
  if (wrapWidth != 0 && !ReserveColumnMarkers(column, 1)) return false;
  column->wrapWidth = wrapWidth;
  column->grow = grow;
  // Without markers the existing breaks read as hard; the rows are not joined again here.
  if (wrapWidth == 0) FreeColumnMarkers(column);
  MarkRowsDirty(column);
  return true;
}

int RefitTextWidth(MfsNode** tree, const TextDrawState& state, bool keepSingleLine) {
  LayoutMfsTree(*tree, state);
  MfsColumnNode* column = FindColumnNode(*tree);
  if (!column || column->wrapWidth == 0) return 0;
  const int before = column->wrapWidth;
  if (keepSingleLine && column->firstChild && !column->firstChild->next)
    SetTextWrapWidth(tree, 0, 0);
  else
    SetTextWrapWidth(tree, 1, -1);
  // This layout turns -1 into a real width, so it has to come before after is read.
  LayoutMfsTree(*tree, state);
  const int after = column->wrapWidth;
  // When the width goes from 200 to 121, a right-aligned column shifts by 79 and a centred one by
  // 39.
  if (column->alignment == 2) return before - after;
  if (column->alignment == 1) return (before - after) / 2;
  return 0;
}

bool AutoWrapWidth(const TextDrawState& state, MfsNode** tree) {
  LayoutMfsTree(*tree, state);
  const MfsNode* root = *tree;
  const float x = root->positions < 401 ? 5.0f : 4.0f;
  const float area = static_cast<float>(root->ascent + root->descent) * static_cast<float>(root->width);
  // Finds a box of the same area that is x times as wide as high: one line of 900 by 20 has an
  // area of 18000, and 5 * sqrt(3600) gives a width of 300, for a height of 60.
  const int width = static_cast<int>(x * std::sqrt(area / x) + 0.5f);
  return ApplyWrapWidth(tree, state, width);
}

// Wraps at the width, tidies the tree, then shrinks the column to its longest line. Asked for 300
// with a longest line of 270, it ends at 271 and answers true.
bool ApplyWrapWidth(MfsNode** tree, const TextDrawState& state, int width) {
  // 0 and -1 have meanings of their own as wrap widths, so the least real width is 1.
  width = std::max(1, width);
  if (!SetTextWrapWidth(tree, 1, width)) return false;
  LayoutMfsTree(*tree, state);
  *tree = NormalizeMfsTree(*tree, &state.style);
  RefitTextWidth(tree, state, false);
  LayoutMfsTree(*tree, state);
  // Looked up again because normalizing may have changed the tree.
  const MfsColumnNode* column = FindColumnNode(*tree);
  return column && column->wrapWidth > 0 && column->wrapWidth < width;
}

}  // namespace vgp
