// A column in MFS text: its alignment letter, its rows, and the record of its
// soft breaks written after the rows:
//
//   "<F1" n "x" payload [nested record] ">"
//   payload = "x" wrap-width "x" marker-character "x" row-bits "x"
//
// (numbers in hexadecimal; n counts the payload's units). The row bits are one
// hexadecimal digit per group of four rows, the first row of a group on bit 8; a
// bit is set when that row's marker is the record's character. One record covers
// each marker character, the smallest outermost.
//
// Reading is tolerant: the separator after n may be any unit, the payload's
// leading "x" may be missing, and a count that does not end on ">" or "<" is
// replaced by the end that the payload's own fields give.

#include <algorithm>
#include <set>
#include <string>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_parse_state.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_slots.h"

namespace vgp {

namespace {

int HexDigitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool AtRowMarkerRecord(const MfsParseState* state) {
  return state->Peek() == '<' && state->PeekAt(state->pos + 1) == 'F' && state->PeekAt(state->pos + 2) == '1';
}

struct RecordFields {
  uint32_t wrapWidth = 0;
  uint32_t marker = 0;
  std::string rowBits;  // hexadecimal digits
  size_t end = 0;       // the position after the fields
};

// Reads the payload's fields from `from` up to `limit`.
RecordFields ReadFields(const MfsParseState* outer, size_t from, size_t limit) {
  MfsParseState state = *outer;
  state.pos = from;
  state.end = limit;
  RecordFields fields;
  state.Take('x');
  fields.wrapWidth = ReadMfsHex(&state);
  state.Take('x');
  fields.marker = ReadMfsHex(&state);
  state.Take('x');
  for (int c = state.Peek(); HexDigitValue(c) >= 0; c = state.Peek()) {
    fields.rowBits.push_back(static_cast<char>(c));
    ++state.pos;
  }
  state.Take('x');
  fields.end = state.pos;
  return fields;
}

}  // namespace

int ReadColumnRowMarkers(MfsParseState* state, MfsColumnNode* column, bool first) {
  if (state->depth >= kMfsMaxParseDepth) return kMfsParseTooDeep;
  state->pos += 3;  // "<F1"
  bool overflow = false;
  const uint32_t n = ReadMfsHex(state, &overflow);
  if (overflow) return kMfsParseSyntax;
  if (n != 0) {
    if (state->AtEnd()) return kMfsParseSyntax;
    ++state->pos;  // the separator, "x" as written
  }
  const size_t payload = state->pos;
  const auto closes = [&](size_t at) {
    const int c = state->PeekAt(at);
    return c == '>' || c == '<';
  };
  RecordFields fields;
  size_t after = payload + n;
  if (n <= state->Remaining() && closes(after)) {
    fields = ReadFields(state, payload, after);
  } else {
    // A count that does not end the payload: the fields say where it ends.
    fields = ReadFields(state, payload, state->end);
    after = fields.end;
    if (!closes(after)) return kMfsParseSyntax;
  }
  const int32_t wrapWidth = static_cast<int32_t>(fields.wrapWidth);
  if (wrapWidth == 0) return kMfsParseSyntax;
  const uint16_t flags = state->options->flags;
  if (!(flags & kMfsParseIgnoreRowMarkers)) {
    if (first && !ReserveColumnMarkers(column, 1)) return kMfsParseNoMemory;
    const int rows = MfsChildCountOf(column);
    for (size_t group = 0; group < fields.rowBits.size(); ++group) {
      const int bits = HexDigitValue(fields.rowBits[group]);
      for (int k = 0; k < 4; ++k) {
        const int row = static_cast<int>(group) * 4 + k;
        if ((bits & (8 >> k)) && row < rows && !SetColumnMarker(column, row, static_cast<uint16_t>(fields.marker)))
          return kMfsParseNoMemory;
      }
    }
  }
  column->wrapWidth = (flags & kMfsParseKeepWrapWidth) ? wrapWidth : -1;
  state->pos = after;
  if (state->Peek() == '<') {
    if (!AtRowMarkerRecord(state)) return kMfsParseSyntax;
    ++state->depth;
    const int result = ReadColumnRowMarkers(state, column, false);
    --state->depth;
    if (result > kMfsParseWarning) return result;
  }
  if (!state->Take('>')) return kMfsParseSyntax;
  return kMfsParseOk;
}

int ColumnParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state) {
  MfsNode* node = CreateMfsNode(classIndex, parent, 0);
  if (!node) return kMfsParseNoMemory;
  auto* column = static_cast<MfsColumnNode*>(node);
  int result = kMfsParseOk;
  const int letter = state->Peek();
  if (letter < 0) {
    FreeMfsNode(node);
    return kMfsParseSyntax;
  }
  ++state->pos;
  if (letter == 'L') {
    column->alignment = 0;
  } else if (letter == 'R') {
    column->alignment = 2;
  } else {
    column->alignment = 1;
    if (letter != 'C') result = kMfsParseWarning;
  }
  bool firstRecord = true;
  while (state->Peek() == '<') {
    int r;
    if (AtRowMarkerRecord(state)) {
      r = ReadColumnRowMarkers(state, column, firstRecord);
      firstRecord = false;
    } else {
      MfsNode* row = nullptr;
      r = ParseMfsNode(state, &row, node);
    }
    if (r > kMfsParseWarning) {
      FreeMfsNode(node);
      return r;
    }
    result = CombineMfsResults(result, r);
  }
  *out = node;
  return result;
}

void PrintColumnRowMarkers(const MfsNode* node, MfsPrintState* out) {
  const auto* column = static_cast<const MfsColumnNode*>(node);
  if (column->wrapWidth == 0) return;
  const int rows = MfsChildCountOf(node);
  std::set<uint16_t> characters;
  for (int row = 0; row < rows; ++row)
    if (uint16_t m = ColumnMarker(column, row)) characters.insert(m);
  if (characters.empty()) {
    // A width the text keeps as its own is written with no row marked.
    if (!(out->options() && (out->options()->flags & kMfsPrintWrapWidths)) || column->wrapWidth < 0) return;
    characters.insert(u' ');
  }
  for (uint16_t c : characters) {
    std::string payload = "x";
    MfsPrintState ascii(out->options(), &payload);
    ascii.Hex(static_cast<uint32_t>(column->wrapWidth));
    payload.push_back('x');
    ascii.Hex(c);
    payload.push_back('x');
    for (int group = 0; group * 4 < rows; ++group) {
      int bits = 0;
      for (int k = 0; k < 4; ++k)
        if (ColumnMarker(column, group * 4 + k) == c && group * 4 + k < rows) bits |= 8 >> k;
      payload.push_back("0123456789ABCDEF"[bits]);
    }
    payload.push_back('x');
    out->Ascii("<F1");
    out->Hex(static_cast<uint32_t>(payload.size()));
    out->Ascii('x');
    out->Ascii(payload);
  }
  for (size_t i = 0; i < characters.size(); ++i) out->Ascii('>');
}

}  // namespace vgp
