// The plain text of styled-text nodes, as UTF-8.

#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/symbol_glyphs.h"
#include "VGPCore/text/styled/symbol_text.h"

namespace vgp {

namespace {

// Gathers the readable text of a tree by letting each node's class append to one shared UTF-8
// string, in the order of the children. PlainTextOf dispatches through the class table, and a
// class without a plain-text function adds nothing. Containers pass the work on to their children,
// while texts and symbols append characters. The print flags go down unchanged, so one set governs
// the whole subtree. Columns add separators between rows, and a style node can mark the letters
// collected beneath it.
void PlainTextOf(const MfsNode* node, std::string* out, uint16_t flags) {
  const MfsNodeClass& cls = MfsClassOf(node);
  if (cls.plainText) cls.plainText(node, out, flags);
}

// The combining marks that draw a decoration over the letters before them,
// by the decoration field (2 bar, 3 right arrow, 4 both arrows, 5 arc, 6 hat).
char16_t DecorationMark(int16_t decoration) {
  switch (decoration) {
    case 2:
      return u'\u0305';
    case 3:
      return u'\u20D7';
    case 4:
      return u'\u20E1';
    case 5:
      return u'\u0311';
    case 6:
      return u'\u0302';
    default:
      return 0;
  }
}

// Each character of UTF-8 text followed by the mark; blanks stay bare.
void AppendMarked(std::string* out, const std::string& text, char16_t mark) {
  std::string markUtf8;
  AppendUtf8(&markUtf8, std::u16string_view(&mark, 1));
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes the character takes, so that no mark lands inside it:
    // 0xE2 gives 3. A stray continuation byte counts as 1, which keeps the loop moving.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    out->append(text, i, length);
    if (lead != ' ' && lead != '\r' && lead != '\n') out->append(markUtf8);
    i += length;
  }
}

}  // namespace

void StyleNodePlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  const char16_t mark =
      (flags & kMfsPrintAsShown) ? DecorationMark(static_cast<const MfsStyleNode*>(node)->style[kStyleDecoration]) : 0;
  if (mark == 0) return ChildrenPlainText(node, out, flags);
  // Collected apart from the output, since text written before this node must not receive its
  // mark.
  std::string inner;
  ChildrenPlainText(node, &inner, flags);
  AppendMarked(out, inner, mark);
}

void ChildrenPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  for (const MfsNode* c = node->firstChild; c; c = c->next) PlainTextOf(c, out, flags);
}

void ColumnPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  const auto* column = static_cast<const MfsColumnNode*>(node);
  int index = 0;
  for (const MfsNode* row = node->firstChild; row; row = row->next, ++index) {
    PlainTextOf(row, out, flags);
    if (!row->next) break;
    // Marker `index` belongs to the break between row `index` and the row after it; the last row
    // has already left the loop.
    const uint16_t marker = ColumnMarker(column, index);
    if (column->wrapWidth != 0 && marker != kHardBreak) {
      // A soft break that removed nothing puts nothing back.
      if (marker == kSoftBreakNoCharacter) continue;
      // A marker below 256 is itself the character to put back, so 45 gives a hyphen; a larger one
      // gives a space.
      const char16_t ch = marker >= 256 ? u' ' : static_cast<char16_t>(marker);
      AppendUtf8(out, std::u16string_view(&ch, 1));
    } else if (flags & kMfsPrintColumnsAsRows) {
      out->push_back(' ');
    } else {
      out->append("\r\n");
    }
  }
}

void TextPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  const std::u16string_view text = MfsNodeText(node);
  if (!(flags & kMfsPrintDashAsHyphen)) {
    AppendUtf8(out, text);
    return;
  }
  std::u16string copy(text);
  for (char16_t& c : copy)
    if (c == u'\u2013') c = u'-';
  AppendUtf8(out, copy);
}

// The hyphen flag is tested first and so wins over the as-shown flag. A code without a drawn
// character falls through to its typed name.
void SymbolPlainTextSlot(const MfsNode* node, std::string* out, uint16_t flags) {
  const int code = static_cast<const MfsSymbolNode*>(node)->code;
  if ((flags & kMfsPrintDashAsHyphen) && code == kSymbolBar) {
    out->push_back('-');
    return;
  }
  if (flags & kMfsPrintAsShown) {
    if (const char16_t shown = SymbolUnicode(code)) {
      AppendUtf8(out, std::u16string_view(&shown, 1));
      return;
    }
  }
  SymbolPlainTextUtf8(code, out, (flags & kMfsPrintLongSymbols) != 0);
}

// Only the current alternative contributes; without one, nothing is written.
void ChoicePlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  if (const MfsNode* current = CurrentChoiceItem(node)) PlainTextOf(current, out, flags);
}

}  // namespace vgp
