// Text leaves (and the empty and envelope nodes that share their record):
// content, measuring, drawing, caret stops and line breaking.

#include "VGPCore/text/styled/mfs_text_node.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "VGPCore/base/line_break_rules.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_line_break.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/overscore_decorations.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// Room for 16 more characters and the terminator, so that typing rarely
// reallocates.
constexpr size_t kSpareUnits = 17;

MfsTextNode* AsText(MfsNode* node) { return static_cast<MfsTextNode*>(node); }
const MfsTextNode* AsText(const MfsNode* node) { return static_cast<const MfsTextNode*>(node); }

bool FitsLength(size_t count) {
  return count <= static_cast<size_t>(std::numeric_limits<int32_t>::max()) - kSpareUnits;
}

void ContentChanged(MfsTextNode* text) {
  text->measureCache = 1;
  MarkMfsNodeDirty(text);
}

// The characters' allocation begins before chars when lines were taken off.
void FreeChars(MfsTextNode* text) {
  delete[](text->chars ? text->chars - text->dropped : nullptr);
  text->chars = nullptr;
  text->dropped = 0;
}

// Takes the first n units off the text (n < length) without moving the rest,
// so that wrapping a long text line by line costs its lines, not its length
// at every line. The room is given back once it outgrows twice what is left,
// which keeps both the copying and the waste in proportion.
void DropTextFront(MfsTextNode* text, size_t n) {
  text->chars += n;
  text->dropped += static_cast<int32_t>(n);
  text->length -= static_cast<int32_t>(n);
  text->capacity -= static_cast<int32_t>(n);
  const size_t length = static_cast<size_t>(text->length);
  if (static_cast<size_t>(text->dropped) > 2 * length + kSpareUnits) {
    if (char16_t* buffer = MfsNewArray<char16_t>(length + kSpareUnits)) {
      std::memcpy(buffer, text->chars, (length + 1) * sizeof(char16_t));
      FreeChars(text);
      text->chars = buffer;
      text->capacity = static_cast<int32_t>(length + kSpareUnits);
    }
  }
  ContentChanged(text);
}

MfsNode* NewTextPart(const MfsNode* like, std::u16string_view chars) {
  if (chars.empty()) return CreateMfsNode(kMfsEmpty, nullptr, 0);
  MfsNode* part = CreateMfsNode(kMfsText, nullptr, like->userValue);
  if (part && !SetTextNodeChars(part, chars.data(), chars.size())) {
    FreeMfsNode(part);
    return nullptr;
  }
  return part;
}

// Cuts the text strictly inside: a row of the two parts takes its place and the
// node keeps the first part. Null when memory runs out (nothing changed).
MfsNode* CutText(MfsNode* node, int at, MfsRangeVisit* visit) {
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  MfsNode* rest = row ? NewTextPart(node, AsText(node)->Text().substr(static_cast<size_t>(at))) : nullptr;
  if (!rest) {
    FreeMfsNode(row);
    return nullptr;
  }
  MfsNode* parent = node->parent;
  if (parent)
    ReplaceMfsChild(node, row, parent);
  else if (visit->tree && *visit->tree == node)
    *visit->tree = row;
  TruncateTextNode(node, static_cast<size_t>(at));
  AttachMfsChild(row, node);
  AttachMfsChild(row, rest);
  return row;
}

}  // namespace

bool SetTextNodeChars(MfsNode* node, const char16_t* units, size_t count) {
  if (node->type != kMfsText || !FitsLength(count)) return false;
  MfsTextNode* text = AsText(node);
  if (text->chars && static_cast<size_t>(text->length) == count && std::equal(units, units + count, text->chars)) {
    return true;
  }
  char16_t* buffer = MfsNewArray<char16_t>(count + kSpareUnits);
  if (!buffer) return false;
  if (count) std::memcpy(buffer, units, count * sizeof(char16_t));
  buffer[count] = 0;
  FreeChars(text);
  text->chars = buffer;
  text->length = static_cast<int32_t>(count);
  text->capacity = static_cast<int32_t>(count + kSpareUnits);
  ContentChanged(text);
  return true;
}

bool SetTextNodeAscii(MfsNode* node, const char* bytes, size_t count) {
  std::u16string units(count, u'\0');
  for (size_t i = 0; i < count; ++i) units[i] = static_cast<unsigned char>(bytes[i]);
  return SetTextNodeChars(node, units.data(), count);
}

bool SetTextNodeAsciiZ(MfsNode* node, const char* bytes) { return SetTextNodeAscii(node, bytes, std::strlen(bytes)); }

bool AppendTextChars(MfsNode* node, const char16_t* units, size_t count) {
  if (node->type != kMfsText) return false;
  MfsTextNode* text = AsText(node);
  const size_t length = static_cast<size_t>(text->length);
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) || !FitsLength(length + count)) return false;
  if (!text->chars || length + count + 1 > static_cast<size_t>(text->capacity)) {
    char16_t* buffer = MfsNewArray<char16_t>(length + count + kSpareUnits);
    if (!buffer) return false;
    if (length) std::memcpy(buffer, text->chars, length * sizeof(char16_t));
    FreeChars(text);
    text->chars = buffer;
    text->capacity = static_cast<int32_t>(length + count + kSpareUnits);
  }
  if (count) std::memcpy(text->chars + length, units, count * sizeof(char16_t));
  text->length = static_cast<int32_t>(length + count);
  text->chars[text->length] = 0;
  ContentChanged(text);
  return true;
}

void TruncateTextNode(MfsNode* node, size_t count) {
  if (node->type != kMfsText) return;
  MfsTextNode* text = AsText(node);
  if (!text->chars || count >= static_cast<size_t>(text->length)) return;
  text->length = static_cast<int32_t>(count);
  text->chars[count] = 0;
  ContentChanged(text);
}

MfsNode* CreateTextNode(MfsNode* parent, std::u16string_view text) {
  MfsNode* node = CreateMfsNode(kMfsText, nullptr, 0);
  if (!node) return nullptr;
  if (!SetTextNodeChars(node, text.data(), text.size())) {
    FreeMfsNode(node);
    return nullptr;
  }
  if (parent) AttachMfsChild(parent, node);
  return node;
}

MfsNode* CreateAsciiTextNode(MfsNode* parent, const char* text) {
  MfsNode* node = CreateMfsNode(kMfsText, nullptr, 0);
  if (!node) return nullptr;
  if (!SetTextNodeAsciiZ(node, text)) {
    FreeMfsNode(node);
    return nullptr;
  }
  if (parent) AttachMfsChild(parent, node);
  return node;
}

MfsNode* CreateQueryTextNode(MfsNode* parent, int32_t userValue) {
  MfsNode* node = CreateTextNode(parent, u"?");
  if (node) node->userValue = userValue;
  return node;
}

MfsNode* CreateSymbolNode(MfsNode* parent, int32_t userValue, int32_t code) {
  MfsNode* node = CreateMfsNode(kMfsSymbol, parent, userValue);
  if (node) static_cast<MfsSymbolNode*>(node)->code = code;
  return node;
}

std::u16string_view MfsNodeText(const MfsNode* node) {
  return IsMfsTextRecord(node) ? AsText(node)->Text() : std::u16string_view();
}

// --- slots ------------------------------------------------------------------------

int TextBaseline(const MfsNode* node, int, int*, int* textAscent) {
  *textAscent = node->textAscent;
  return 1;
}

int TextMeasure(MfsNode* node, TextDrawState* state) {
  const PortFontMetrics metrics = StateFontMetrics(*state);
  const std::u16string_view text = AsText(node)->Text();
  if (text.empty()) return SetMfsBox(node, 0, 0, metrics.ascent, metrics.ascent, metrics.descent, 0);
  const int width = MeasureStyledText(*state, text, &AsText(node)->measureCache);
  const int overhang = state->style[kStyleSlant] == 2 ? metrics.ascent / 8 + 1 : 0;
  const int ascent = metrics.ascent + DecorationExtraHeight(state->style, width);
  return SetMfsBox(node, width, overhang, metrics.ascent, ascent, metrics.descent, static_cast<int>(text.size()));
}

void TextDraw(MfsNode* node, TextDrawState* state, const Rect16*) {
  const std::u16string_view text = AsText(node)->Text();
  if (text.empty()) return;
  DrawStyledText(*state, text, &AsText(node)->measureCache);
  DrawDecoration(*state, node->ascent, node->width);
}

void TextDestroy(MfsNode* node) {
  MfsTextNode* text = AsText(node);
  FreeChars(text);
  text->length = text->capacity = 0;
}

int TextHitTest(MfsNode** node, TextDrawState* state, int x, int, int*) {
  return FitStyledText(*state, AsText(*node)->Text(), x, &AsText(*node)->measureCache);
}

int TextClone(MfsNode* copy, const MfsNode* source) {
  const std::u16string_view text = AsText(source)->Text();
  if (!AsText(source)->chars) return 1;
  return SetTextNodeChars(copy, text.data(), text.size()) ? 1 : 0;
}

bool TextNeedsBrackets(const MfsNode* node) {
  for (char16_t c : AsText(node)->Text())
    if (c == u' ' || c == u'+' || c == u'-' || c == u'/' || c == u'*' || c == u'<' || c == u'>' || c == u'!')
      return true;
  return false;
}

void TextCountPositions(MfsNode* node) { node->positions = AsText(node)->length; }

bool TextBreakLine(MfsNode* node, MfsBreakRequest* request) {
  const std::u16string_view text = AsText(node)->Text();
  // The places a line may end, in order: at a space, which the break takes
  // out, or between East Asian characters, which keep every character.
  struct Place {
    size_t end;    // the first part is text[0, end)
    bool atSpace;  // the rest begins after the space
  };
  auto prefixWidth = [&](const Place& p) {
    return p.end == 0 ? 0 : MeasureStyledText(request->state, text.substr(0, p.end));
  };
  // The places are gathered only as far as the line reaches: prefixes only
  // grow, so one is measured at the 1st, 2nd, 4th, 8th ... place until one
  // reaches the limit. A long text is then scanned and measured about as far
  // as its first line goes, not to its end at every line.
  std::vector<Place> places;
  size_t below = 0;  // places [0, below) are known to stay under the limit
  size_t probe = 1;
  bool reached = false;
  for (size_t i = 0; i < text.size() && !reached; ++i) {
    if (text[i] == u' ') {
      places.push_back({i, true});
    } else if (MayBreakWithoutSpace(text, i)) {
      places.push_back({i, false});
    } else {
      continue;
    }
    if (places.size() < probe) continue;
    if (prefixWidth(places.back()) >= request->limit) {
      reached = true;
    } else {
      below = places.size();
      probe *= 2;
    }
  }
  if (places.empty()) return false;
  // Between the last place known to stay under and the one that reached it,
  // halving finds the first place whose first part reaches the limit.
  size_t low = below;
  size_t high = reached ? places.size() - 1 : places.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (prefixWidth(places[mid]) < request->limit) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  // low: the first place whose first part reaches the limit.
  size_t chosen = low;
  if (request->lastFitting) {
    if (low == 0) return false;
    chosen = low - 1;
  } else if (low == places.size()) {
    return false;
  }
  const Place place = places[chosen];
  const size_t restStart = place.atSpace ? place.end + 1 : place.end;
  // A text that may stay keeps its rest in place (the caller then knows the
  // rest's width from firstAdvance).
  const bool keep = request->mayKeepNode && restStart < text.size();
  MfsNode* first = NewTextPart(node, text.substr(0, place.end));
  MfsNode* second = first && !keep ? NewTextPart(node, text.substr(restStart)) : nullptr;
  if (!first || (!keep && !second)) {
    FreeMfsNode(first);
    request->outOfMemory = true;
    return false;
  }
  request->marker = place.atSpace ? uint16_t{u' '} : kSoftBreakNoCharacter;
  request->firstAdvance = MeasureStyledText(request->state, text.substr(0, restStart));
  if (keep) {
    DropTextFront(AsText(node), restStart);
    second = node;
    request->keptNode = true;
  }
  request->first = first;
  request->second = second;
  return true;
}

int TextVisitRange(MfsNode* node, MfsRangeVisit* visit) {
  MfsTextNode* text = AsText(node);
  const int length = text->length;
  const int from = std::clamp(visit->start - visit->position, 0, length);
  const int to = std::clamp(visit->end - visit->position, 0, length);
  TextDrawState& state = visit->state;
  switch (visit->operation) {
    case kRangeHighlight: {
      if (to <= from) return kVisitContinue;
      SelectStyleFont(state);
      const std::u16string_view chars = text->Text();
      const int left = state.penX + MeasureStyledText(state, chars.substr(0, static_cast<size_t>(from)));
      const int right = state.penX + MeasureStyledText(state, chars.substr(0, static_cast<size_t>(to)));
      FillHighlightRect(state, Rect16{static_cast<int16_t>(left), static_cast<int16_t>(state.penY - node->ascent),
                                      static_cast<int16_t>(right), static_cast<int16_t>(state.penY + node->descent)});
      return kVisitContinue;
    }
    case kRangeWord: {
      const std::u16string_view chars = text->Text();
      if (chars.empty()) return kVisitContinue;
      const size_t at = static_cast<size_t>(std::min(from, length - 1));
      size_t first = 0;
      size_t last = chars.size();
      bool backward = true;
      bool forward = true;
      if (chars[at] == u' ' && visit->extendForward) {
        // The word after the space.
        first = at + 1;
        backward = false;
        const size_t space = chars.find(u' ', first);
        if (space != std::u16string_view::npos) last = space;
      } else {
        const size_t before = at == 0 ? std::u16string_view::npos : chars.rfind(u' ', at - 1);
        if (before != std::u16string_view::npos) first = before + 1;
        if (chars[at] == u' ') {
          // Only backward: the word before the space.
          last = at;
          forward = false;
        } else {
          const size_t space = chars.find(u' ', at);
          if (space != std::u16string_view::npos) last = space;
        }
      }
      visit->foundStart = visit->position + static_cast<int32_t>(first);
      visit->foundEnd = visit->position + static_cast<int32_t>(last);
      if (backward && first == 0) ExtendWordBackward(node, &visit->foundStart);
      if (forward && last == chars.size()) ExtendWordForward(node, &visit->foundEnd);
      visit->found = true;
      return kVisitDone;
    }
    case kRangeCaret: {
      SelectStyleFont(state);
      const int x = state.penX + MeasureStyledText(state, text->Text().substr(0, static_cast<size_t>(from)));
      visit->caretTop = {static_cast<int16_t>(x), static_cast<int16_t>(state.penY - node->textAscent)};
      visit->caretBottom = {static_cast<int16_t>(x), static_cast<int16_t>(state.penY + node->descent)};
      AdjustCaretForStyle(state.style, &visit->caretTop, &visit->caretBottom);
      visit->found = true;
      return kVisitDone;
    }
    case kRangeFind:
    case kRangeInsert: {
      const bool inserting = visit->operation == kRangeInsert && visit->edit;
      if (from == 0 || from >= length || node->type != kMfsText) {
        if (inserting) return InsertNextToMfsNode(node, from > 0, visit);
        visit->leaf = node;
        visit->atStart = from == 0;
        visit->found = true;
        return kVisitDone;
      }
      MfsNode* row = CutText(node, from, visit);
      if (!row) return kVisitFailed;
      if (visit->edit) visit->edit->cutRow = row;
      if (inserting) {
        InsertMfsChildAfter(row, node, visit->edit->insert);
        visit->edit->insert = nullptr;
      }
      visit->leaf = node;
      visit->atStart = false;
      visit->found = true;
      return kVisitDone;
    }
    case kRangeSplit: {
      if (!visit->edit) return kVisitContinue;
      if (from == 0 && length > 0) return SplitMfsNodeAtEdge(node, true, visit);
      if (from >= length) return SplitMfsNodeAtEdge(node, false, visit);
      const std::u16string_view chars = text->Text();
      MfsNode* first = NewTextPart(node, chars.substr(0, static_cast<size_t>(from)));
      MfsNode* second = first ? NewTextPart(node, chars.substr(static_cast<size_t>(from))) : nullptr;
      return SetMfsSplitHalves(visit, first, second);
    }
    case kRangeApplyStyle:
    case kRangeAlign:
    case kRangeQueryStyle:
      return visit->leafVisitor ? visit->leafVisitor(node, visit) : kVisitContinue;
    default:
      return kVisitContinue;
  }
}

}  // namespace vgp
