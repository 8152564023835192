// The plain text of styled-text nodes, as UTF-8.

#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/symbol_glyphs.h"
#include "VGPCore/text/styled/symbol_text.h"

namespace vgp {

namespace {

void PlainTextOf(const MfsNode* node, std::string* out, uint16_t flags) {
  const MfsNodeClass& cls = MfsClassOf(node);
  if (cls.plainText) cls.plainText(node, out, flags);
}

}  // namespace

void ChildrenPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  for (const MfsNode* c = node->firstChild; c; c = c->next) PlainTextOf(c, out, flags);
}

void ColumnPlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  const auto* column = static_cast<const MfsColumnNode*>(node);
  int index = 0;
  for (const MfsNode* row = node->firstChild; row; row = row->next, ++index) {
    PlainTextOf(row, out, flags);
    if (!row->next) break;
    const uint16_t marker = ColumnMarker(column, index);
    if (column->wrapWidth != 0 && marker != kHardBreak) {
      // A soft break that removed nothing puts nothing back.
      if (marker == kSoftBreakNoCharacter) continue;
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

void SymbolPlainTextSlot(const MfsNode* node, std::string* out, uint16_t flags) {
  const int code = static_cast<const MfsSymbolNode*>(node)->code;
  if ((flags & kMfsPrintDashAsHyphen) && code == kSymbolBar) {
    out->push_back('-');
    return;
  }
  SymbolPlainTextUtf8(code, out, (flags & kMfsPrintLongSymbols) != 0);
}

void ChoicePlainText(const MfsNode* node, std::string* out, uint16_t flags) {
  if (const MfsNode* current = CurrentChoiceItem(node)) PlainTextOf(current, out, flags);
}

}  // namespace vgp
