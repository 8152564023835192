// Re-flowing the rows of a column to its wrap width. Rows that a soft break
// separated are joined again while they fit; rows as wide as the width are
// broken at a space; a row that cannot be broken makes the width grow (when the
// column may grow) and the re-flow starts again.

#include <algorithm>
#include <string_view>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_line_break.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// Each restart strictly widens the width, so the re-flow ends; the bound only
// guards against a measuring port that would not.
constexpr int kMaxRestarts = 4096;

// The style in force at the end of a row, below the column.
MfsStyle StyleAtRowEnd(const MfsNode* row, const MfsStyle& columnStyle) {
  MfsStyle style = columnStyle;
  const MfsNode* node = row;
  for (;;) {
    if (node->type == kMfsStyleNode) CombineTextStyle(static_cast<const MfsStyleNode*>(node)->style, style, style);
    if (!node->firstChild || !MfsHasFlag(node, kMfsLineContainer)) break;
    node = MfsLastChild(node);
  }
  return style;
}

int MarkerWidth(const MfsNode* previous, uint16_t marker, TextDrawState* state) {
  if (marker == kSoftBreakNoCharacter) return 0;
  TextDrawState at = *state;
  at.style = StyleAtRowEnd(previous, state->style);
  const bool other = !(at.style == state->style);
  if (other) SelectStyleFont(at);
  const char16_t ch = static_cast<char16_t>(marker);
  const int width = MeasureStyledText(at, std::u16string_view(&ch, 1));
  if (other) SelectStyleFont(*state);
  return width;
}

// Joins `part` (a row or any node, in the column or detached) to the end of
// `previous`, with the removed character between them; answers the joined row
// (which may be a new row around `previous`), or null when memory ran out.
MfsNode* JoinRows(MfsNode* previous, MfsNode* part, uint16_t marker) {
  if (previous->type != kMfsRow) {
    MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
    if (!row) return nullptr;
    WrapMfsNode(previous, row);
    previous = row;
  }
  if (marker != kSoftBreakNoCharacter && marker != kHardBreak) {
    const char16_t ch = static_cast<char16_t>(marker);
    MfsNode* leaf = LastLineLeaf(previous);
    // Back into the text it came from, so that it keeps that text's style.
    if (!(leaf->type == kMfsText && AppendTextChars(leaf, &ch, 1)) &&
        !CreateTextNode(previous, std::u16string_view(&ch, 1))) {
      return nullptr;
    }
  }
  if (part->type == kMfsRow) {
    while (MfsNode* child = part->firstChild) {
      DetachMfsNode(child);
      AttachMfsChild(previous, child);
    }
    FreeMfsNode(part);
  } else {
    DetachMfsNode(part);
    AttachMfsChild(previous, part);
  }
  return previous;
}

// Replaces `row` in the column by the two parts of a break (`before` is the
// row above it); the first part takes the break's marker. Room for the marker
// was made before the break, since a row that kept its rest cannot be put back.
void SplitRow(MfsColumnNode* column, int index, MfsNode* row, MfsNode* before, MfsBreakRequest* request) {
  InsertColumnMarker(column, index, request->marker);
  if (request->keptNode) {
    InsertMfsChildAfter(column, before, request->first);
    return;
  }
  ReplaceMfsChild(row, request->first, column);
  InsertMfsChildAfter(column, request->first, request->second);
  FreeMfsNode(row);
}

// `keep`: the row may stay as the rest of the break. Only where nothing can
// fail after the break, since a row that gave up its first line cannot be put
// back.
bool BreakRow(MfsNode* row, TextDrawState* state, int limit, bool lastFitting, bool keep, MfsBreakRequest* request) {
  *request = MfsBreakRequest{};
  request->state = *state;
  request->limit = limit;
  request->lastFitting = lastFitting;
  request->mayKeepNode = keep && (row->type == kMfsRow || row->type == kMfsText);
  return BreakMfsLine(row, request);
}

}  // namespace

void WrapColumnRows(MfsColumnNode* column, TextDrawState* state) {
  if (!ReserveColumnMarkers(column, 1)) {
    for (MfsNode* row = column->firstChild; row; row = row->next)
      if (row->dirty != kMfsClean) LayoutMfsNode(row, state);
    return;
  }
  for (int restart = 0; restart < kMaxRestarts; ++restart) {
    const int w = column->wrapWidth;
    bool again = false;
    MfsNode* previous = nullptr;
    int index = 0;
    // The rest of a long row that lost its first line: its width is known, and
    // it is measured only once it is short enough to stay.
    MfsNode* rest = nullptr;
    auto layOut = [&](MfsNode* row) {
      if (row->dirty != kMfsClean && !(row == rest && row->width >= w)) LayoutMfsNode(row, state);
    };
    for (MfsNode* row = column->firstChild; row;) {
      layOut(row);
      // Rows that a soft break separated join while they fit.
      while (previous && row) {
        const uint16_t marker = ColumnMarker(column, index - 1);
        if (marker == kHardBreak) break;
        const int markerWidth = MarkerWidth(previous, marker, state);
        if (previous->width + markerWidth + row->width < w) {
          if (row == rest) rest = nullptr;
          MfsNode* joined = JoinRows(previous, row, marker);
          if (!joined) break;
          RemoveColumnMarker(column, index - 1);
          previous = joined;
          LayoutMfsNode(previous, state);
          row = previous->next;
          if (row) layOut(row);
          continue;
        }
        // Else what fits of this row moves up.
        MfsBreakRequest request;
        const int room = w - previous->width - markerWidth;
        if (room > 0 && BreakRow(row, state, room, true, false, &request)) {
          MfsNode* joined = JoinRows(previous, request.first, marker);
          if (!joined) {
            FreeMfsNode(request.first);
            FreeMfsNode(request.second);
            break;
          }
          ReplaceMfsChild(row, request.second, column);
          FreeMfsNode(row);
          SetColumnMarker(column, index - 1, request.marker);
          previous = joined;
          LayoutMfsNode(previous, state);
          row = request.second;
          layOut(row);
        }
        break;
      }
      if (!row) break;
      // A row as wide as the width breaks: at the last space that fits, else at
      // the first space after the limit.
      if (row->width >= w && ReserveColumnMarkers(column, std::max(column->markerCount, index) + 1)) {
        MfsBreakRequest request;
        bool broken = BreakRow(row, state, w, true, true, &request);
        if (!broken && !request.outOfMemory) broken = BreakRow(row, state, w, false, true, &request);
        if (broken) {
          SplitRow(column, index, row, previous, &request);
          if (request.keptNode) {
            rest = row;
            // A text row is as wide as before less its first line (a row
            // worked out its own).
            if (row->type == kMfsText) row->width -= request.firstAdvance;
          }
          row = request.first;
          LayoutMfsNode(row, state);
        }
      }
      if (row->dirty != kMfsClean) LayoutMfsNode(row, state);
      if (row->width >= w && column->grow) {
        column->wrapWidth = row->width + 1;
        for (MfsNode* r = column->firstChild; r; r = r->next) MarkMfsNodeDirty(r);
        again = true;
        break;
      }
      previous = row;
      row = row->next;
      ++index;
    }
    if (!again) break;
  }
  for (MfsNode* row = column->firstChild; row; row = row->next)
    if (row->dirty != kMfsClean) LayoutMfsNode(row, state);
}

}  // namespace vgp
