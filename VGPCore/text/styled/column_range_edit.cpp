// A column's part in the edits: removing a range across its rows and splitting
// one of its rows in two.

#include <algorithm>
#include <vector>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_slots.h"

namespace vgp {

namespace {

// The rows with their first positions and counts, read before anything moves.
struct RowSpan {
  MfsNode* row;
  int start;
  int count;
  int end() const { return start + count; }
};

std::vector<RowSpan> RowSpans(MfsNode* column, int position) {
  std::vector<RowSpan> spans;
  for (MfsNode* row = column->firstChild; row; row = row->next) {
    spans.push_back({row, position, row->positions});
    position += row->positions + 1;
  }
  return spans;
}

// The first row whose positions reach `position` (the last row past them).
size_t RowHolding(const std::vector<RowSpan>& spans, int position) {
  for (size_t k = 0; k < spans.size(); ++k)
    if (position <= spans[k].end()) return k;
  return spans.size() - 1;
}

MfsNode* NthChild(MfsNode* node, size_t n) {
  MfsNode* child = node->firstChild;
  while (child && n-- > 0) child = child->next;
  return child;
}

// A new line of the removed column: a row with an empty node, so that it keeps
// its height while nothing else is in it.
MfsNode* SupplyRemovedLine(MfsEdit* edit, MfsNode* removedColumn) {
  MfsNode* line = SupplyMfsNode(edit, kMfsRow);
  MfsNode* empty = line ? SupplyMfsNode(edit, kMfsEmpty) : nullptr;
  if (!empty) return nullptr;
  if (!edit->preparing) {
    AttachMfsChild(line, empty);
    AttachMfsChild(removedColumn, line);
  }
  return line;
}

// The empty line a split at the end of a row adds: it keeps the style the row
// ends in (copies of the style nodes on the way to its last leaf around it).
MfsNode* EmptyLineAfter(const MfsNode* row) {
  std::vector<const MfsNode*> styles;
  for (const MfsNode* n = row; n && MfsHasFlag(n, kMfsLineContainer); n = MfsLastChild(n))
    if (n->type == kMfsStyleNode) styles.push_back(n);
  MfsNode* line = CreateMfsNode(kMfsEmpty, nullptr, kMfsEmptyLineValue);
  for (size_t i = styles.size(); line && i-- > 0;) {
    MfsNode* copy = CloneMfsNodeShallow(styles[i]);
    if (copy)
      AttachMfsChild(copy, line);
    else
      FreeMfsNode(line);
    line = copy;
  }
  return line;
}

}  // namespace

int RemoveColumnRange(MfsNode* node, MfsRangeVisit* visit) {
  auto* column = static_cast<MfsColumnNode*>(node);
  MfsEdit* edit = visit->edit;
  const std::vector<RowSpan> spans = RowSpans(node, visit->position);
  if (spans.empty()) return kVisitContinue;
  const size_t first = RowHolding(spans, visit->start);
  const size_t last = RowHolding(spans, visit->end);
  if (first == last) {
    visit->position = spans[first].start;
    return VisitMfsChild(spans[first].row, visit);
  }

  // The range takes the row breaks from `first` to `last`: the removed rows make
  // a column of their own, and the rest of the first and the last row one row.
  MfsNode* removedColumn = SupplyMfsNode(edit, kMfsColumn);
  MfsNode* line = removedColumn ? SupplyRemovedLine(edit, removedColumn) : nullptr;
  if (!line) return kVisitFailed;
  MfsNode* outer = edit->removedRow;
  if (!edit->preparing) {
    static_cast<MfsColumnNode*>(removedColumn)->alignment = column->alignment;
    AttachMfsChild(outer, removedColumn);
  }
  const bool wraps = column->wrapWidth != 0;
  int result = kVisitContinue;
  for (size_t k = first; k <= last && result == kVisitContinue; ++k) {
    const RowSpan& span = spans[k];
    edit->removedRow = line;
    if (k == first || k == last) {
      if (visit->start < span.end() && span.start < visit->end) {
        visit->position = span.start;
        result = VisitMfsChild(span.row, visit);
      }
    } else if (!edit->preparing) {
      DetachMfsNode(span.row);
      AttachMfsChild(line, span.row);
    }
    if (result != kVisitContinue || k == last) continue;
    const uint16_t marker = wraps ? ColumnMarker(column, static_cast<int>(k)) : kHardBreak;
    if (marker == kHardBreak) {
      line = SupplyRemovedLine(edit, removedColumn);
      if (!line) result = kVisitFailed;
    } else if (marker != kSoftBreakNoCharacter) {
      // A soft break only wrapped one line: the removed text keeps it as the
      // character it took away.
      MfsNode* character = SupplyMfsText(edit, static_cast<char16_t>(marker));
      if (!character)
        result = kVisitFailed;
      else if (!edit->preparing)
        AttachMfsChild(line, character);
    }
  }
  edit->removedRow = outer;
  if (result != kVisitContinue) return result;

  MfsNode* merged = SupplyMfsNode(edit, kMfsRow);
  if (!merged) return kVisitFailed;
  if (edit->preparing) return kVisitContinue;
  MfsNode* before = NthChild(node, first);
  MfsNode* after = before->next;
  ReplaceMfsChild(before, merged, node);
  DetachMfsNode(after);
  AttachMfsChild(merged, before);
  AttachMfsChild(merged, after);
  if (wraps)
    for (size_t k = first; k < last; ++k) RemoveColumnMarker(column, static_cast<int>(first));
  return kVisitContinue;
}

int SplitColumnLine(MfsNode* node, MfsRangeVisit* visit) {
  auto* column = static_cast<MfsColumnNode*>(node);
  MfsEdit* edit = visit->edit;
  const std::vector<RowSpan> spans = RowSpans(node, visit->position);
  const int position = visit->start;
  if (spans.empty()) {
    // A column without rows: two empty lines.
    MfsNode* first = CreateMfsNode(kMfsEmpty, nullptr, kMfsEmptyLineValue);
    MfsNode* second = first ? CreateMfsNode(kMfsEmpty, nullptr, kMfsEmptyLineValue) : nullptr;
    if (!second) {
      FreeMfsNode(first);
      return kVisitFailed;
    }
    AttachMfsChild(node, first);
    AttachMfsChild(node, second);
    return kVisitDone;
  }
  const size_t k = RowHolding(spans, position);
  const RowSpan& span = spans[k];
  const bool wraps = column->wrapWidth != 0;
  // Room for the new marker first, so that nothing fails once the rows change.
  if (wraps && !ReserveColumnMarkers(column, std::max(column->markerCount, static_cast<int>(k) + 1) + 1))
    return kVisitFailed;
  MfsNode* before = span.row;
  MfsNode* after = nullptr;
  if (position >= span.end()) {
    // At the end of a row: an empty line after it.
    after = EmptyLineAfter(before);
    if (!after) return kVisitFailed;
    InsertMfsChildAfter(node, before, after);
  } else {
    visit->position = span.start;
    const int result = VisitMfsChild(span.row, visit);
    if (result != kVisitDone || !edit->firstHalf) return result;
    before = edit->firstHalf;
    after = edit->secondHalf;
    edit->firstHalf = edit->secondHalf = nullptr;
    ReplaceMfsChild(span.row, before, node);
    InsertMfsChildAfter(node, before, after);
    FreeMfsNode(span.row);
  }
  // A hard break between the two; the second keeps the break that followed.
  if (wraps) InsertColumnMarker(column, static_cast<int>(k), kHardBreak);
  return kVisitDone;
}

}  // namespace vgp
