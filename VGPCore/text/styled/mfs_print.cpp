// Writing MFS text: the walk over the tree (without recursion, so that a deep
// tree cannot exhaust the stack) and the class contents.

#include "VGPCore/text/styled/mfs_print.h"

#include <vector>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/services/code_page_table.h"

namespace vgp {

// Writes a tree as MFS text in UTF-16 or 8-bit form, or turns to the plain-text functions when the
// plain flag is set. PrintMfsNode keeps a stack of frames: OpenNode writes the bracket, letter and
// content of a node, and CloseNode its end once no child is left. MfsPrintState hides which of two
// strings takes the output; it only points to that string, which must outlive it. Class content
// functions write through the same state, and trees outside the child list, such as choice
// alternatives, enter PrintMfsNode again with a stack of their own.
MfsPrintState::MfsPrintState(MfsPrintOptions* options, std::u16string* wide) : options_(options), wide_(wide) {}
MfsPrintState::MfsPrintState(MfsPrintOptions* options, std::string* narrow) : options_(options), narrow_(narrow) {}

void MfsPrintState::Ascii(std::string_view text) {
  if (wide_)
    for (char c : text) wide_->push_back(static_cast<char16_t>(c));
  else
    narrow_->append(text);
}

void MfsPrintState::Ascii(char c) { Ascii(std::string_view(&c, 1)); }

// Digits are found lowest first and written backwards: 0x1F4 is stored as 4, F, 1. Eight places
// hold any 32-bit value. Nothing is written for 0, which ReadMfsHex reads back as 0.
void MfsPrintState::Hex(uint32_t value) {
  char digits[8];
  int n = 0;
  for (; value != 0; value >>= 4) digits[n++] = "0123456789ABCDEF"[value & 0xF];
  while (n > 0) Ascii(digits[--n]);
}

// Has no effect on 8-bit output, as Bytes has none on UTF-16 output, so a caller must choose by
// wide() first.
void MfsPrintState::Units(std::u16string_view units) {
  if (wide_) wide_->append(units);
}

void MfsPrintState::Bytes(std::string_view bytes) {
  if (narrow_) narrow_->append(bytes);
}

namespace {

// A node that was opened and whose children are still being written. The flags record how it was
// opened, so that CloseNode can write the matching end.
struct Frame {
  const MfsNode* node;
  const MfsNode* next;  // the child to write next
  bool columnAsRow;
  bool skippedStyle;  // a style node left out: no brackets of its own
  bool rowWrapper;    // ... that had several children, written inside a row
};

// Opens a node; answers true when its children are to be written (a frame was
// pushed), false when the node is complete.
bool OpenNode(const MfsNode* node, MfsPrintState* out, std::vector<Frame>* stack) {
  MfsPrintOptions* options = out->options();
  const uint16_t flags = options->flags;
  if ((flags & kMfsPrintNoStyles) && node->type == kMfsStyleNode) {
    // Whatever the number of children, exactly one node must come out here, so that the parent
    // keeps its child count. A single child can stand for the style node by itself.
    const int children = MfsChildCountOf(node);
    if (children == 0) {
      out->Ascii("<0>");
      return false;
    }
    // Several children would print as several nodes where one was read; a row
    // keeps them one node.
    if (children > 1) out->Ascii("<H");
    stack->push_back({node, node->firstChild, false, true, children > 1});
    return true;
  }
  if ((flags & kMfsPrintChoicesAsCurrent) && node->type == kMfsChoice) {
    const auto* choice = static_cast<const MfsChoiceNode*>(node);
    // `current` counts from 1: with 3 alternatives, 2 picks items[1]. A number out of range or an
    // empty alternative still writes one node in the choice's place.
    if (choice->current >= 1 && choice->current <= choice->count && choice->items[choice->current - 1].tree)
      PrintMfsNode(choice->items[choice->current - 1].tree, out);
    else
      out->Ascii("<0>");
    return false;
  }
  // Asked only after the two flag cases above, so the callback does not see a style node that is
  // left out or a choice replaced by its alternative.
  if (options->node && options->node(node, out, options)) return false;
  if (node->type == kMfsGraphic) {
    const auto* graphic = static_cast<const MfsGraphicNode*>(node);
    // The description is a tree made for this call; it is freed here once written.
    MfsNode* description = graphic->describe ? graphic->describe(graphic) : nullptr;
    if (description) {
      PrintMfsNode(description, out);
      FreeMfsNode(description);
    } else {
      out->Ascii("<0>");
    }
    return false;
  }
  const bool columnAsRow = (flags & kMfsPrintColumnsAsRows) && node->type == kMfsColumn;
  out->Ascii('<');
  out->Ascii(columnAsRow ? 'H' : MfsClassOf(node).letter);
  const MfsNodeClass& cls = MfsClassOf(node);
  // The alignment letter belongs to a column and is left out when the column is written as a row.
  if (!columnAsRow && cls.printContent) cls.printContent(node, out);
  // A childless node gets no frame and never reaches CloseNode, so its end is written here in the
  // same form.
  if (!node->firstChild) {
    if (node->type == kMfsColumn && !columnAsRow) PrintColumnRowMarkers(node, out);
    out->Ascii('>');
    return false;
  }
  stack->push_back({node, node->firstChild, columnAsRow, false, false});
  return true;
}

// Mirrors OpenNode: a style node that was left out closes only the row opened around its children,
// and a column written as a row gets no markers.
void CloseNode(const Frame& frame, MfsPrintState* out) {
  if (frame.skippedStyle) {
    if (frame.rowWrapper) out->Ascii('>');
    return;
  }
  if (frame.node->type == kMfsColumn && !frame.columnAsRow) PrintColumnRowMarkers(frame.node, out);
  out->Ascii('>');
}

}  // namespace

void PrintMfsNode(const MfsNode* node, MfsPrintState* out) {
  std::vector<Frame> stack;
  if (!OpenNode(node, out, &stack)) return;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next) {
      const MfsNode* child = top.next;
      // Must happen before OpenNode, which may push a frame and so move the stack's storage,
      // leaving `top` dangling. The loop then fetches the top frame afresh.
      top.next = child->next;
      // Rows joined into one row are kept apart by a text of one space, in the counted form: 1, x,
      // the space.
      if (top.columnAsRow && child != top.node->firstChild) out->Ascii("<T1x >");
      OpenNode(child, out, &stack);
      continue;
    }
    // Copied, because pop_back destroys the frame that `top` refers to.
    const Frame done = top;
    stack.pop_back();
    CloseNode(done, out);
  }
}

std::u16string PrintMfs(const MfsNode* node, MfsPrintOptions* options) {
  MfsPrintOptions defaults;
  MfsPrintOptions* used = options ? options : &defaults;
  std::u16string text;
  if (!node) return text;
  if (used->flags & kMfsPrintPlain) {
    const std::string plain = PrintMfsPlainText(node, used->flags);
    return DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), nullptr);
  }
  MfsPrintState out(used, &text);
  PrintMfsNode(node, &out);
  return text;
}

std::string PrintMfsNarrow(const MfsNode* node, MfsPrintOptions* options) {
  MfsPrintOptions defaults;
  defaults.encoding = kFallbackTextEncoding;
  MfsPrintOptions* used = options ? options : &defaults;
  std::string text;
  if (!node) return text;
  if (used->flags & kMfsPrintPlain) return PrintMfsPlainText(node, used->flags);
  MfsPrintState out(used, &text);
  PrintMfsNode(node, &out);
  return text;
}

std::string PrintMfsPlainText(const MfsNode* node, uint16_t flags) {
  std::string text;
  if (!node) return text;
  const MfsNodeClass& cls = MfsClassOf(node);
  if (cls.plainText) cls.plainText(node, &text, flags);
  return text;
}

// --- class contents ---------------------------------------------------------------

namespace {

template <typename Units>
bool Contains(const Units& units, char quote) {
  for (auto u : units)
    if (u == static_cast<decltype(u)>(quote)) return true;
  return false;
}

// Takes the first form that can be read back without escapes: single quotes, double quotes, then a
// counted text, which may hold both. With the quoted flag, it's comes out in double quotes;
// without it, as 4xit's. The count is in units of the output, so bytes for 8-bit text.
template <typename Units, typename Write>
void WriteTextContent(MfsPrintState* out, const Units& units, Write write) {
  // Hex writes no digit for 0, so the counted form would be a bare x; quotes are used here even
  // without the flag.
  if (units.empty()) {
    out->Ascii("''");
  } else if ((out->options()->flags & kMfsPrintQuoted) && !Contains(units, '\'')) {
    out->Ascii('\'');
    write(units);
    out->Ascii('\'');
  } else if ((out->options()->flags & kMfsPrintQuoted) && !Contains(units, '"')) {
    out->Ascii('"');
    write(units);
    out->Ascii('"');
  } else {
    out->Hex(static_cast<uint32_t>(units.size()));
    out->Ascii('x');
    write(units);
  }
}

}  // namespace

void TextPrintContent(const MfsNode* node, MfsPrintState* out) {
  const std::u16string_view chars = MfsNodeText(node);
  if (out->wide()) {
    WriteTextContent(out, chars, [&](std::u16string_view u) { out->Units(u); });
    return;
  }
  int lost = 0;
  // Encoded before the form is chosen, since the count and the search for quotes must match the
  // bytes written.
  const std::string bytes = EncodeText(out->options()->encoding, chars.data(), chars.size(), &lost);
  // Set in the caller's options and not cleared in this print code, so it adds up over all texts
  // and stays set if the same options are used again.
  if (lost) out->options()->flags |= kMfsPrintLost;
  WriteTextContent(out, std::string_view(bytes), [&](std::string_view b) { out->Bytes(b); });
}

void StyleNodePrintContent(const MfsNode* node, MfsPrintState* out) {
  const MfsStyle& style = static_cast<const MfsStyleNode*>(node)->style;
  MfsPrintOptions* options = out->options();
  for (int i = 0; i < kStyleFieldCount; ++i) {
    // A field of 0 is unset and leaves no trace in the text. Others go through int32_t, so a value
    // of -1 is written as FFFFFFFF.
    if (style[i] == 0) continue;
    out->Ascii(kMfsStyleLetters[i]);
    if (i == kStyleFont && options->font)
      out->Hex(options->font(style[i], options));
    else
      out->Hex(static_cast<uint32_t>(static_cast<int32_t>(style[i])));
  }
}

void SymbolPrintContent(const MfsNode* node, MfsPrintState* out) {
  out->Hex(static_cast<uint32_t>(static_cast<const MfsSymbolNode*>(node)->code));
}

// The alternatives hang in `items`, not in the child list, so they are written here and not by the
// walk. A current number of 2 with user value 16 starts the content as 2x10.
void ChoicePrintContent(const MfsNode* node, MfsPrintState* out) {
  const auto* choice = static_cast<const MfsChoiceNode*>(node);
  out->Hex(static_cast<uint32_t>(choice->current));
  if (node->userValue != 0) {
    out->Ascii('x');
    out->Hex(static_cast<uint32_t>(node->userValue));
  }
  for (int i = 0; i < choice->count; ++i)
    if (choice->items[i].tree) PrintMfsNode(choice->items[i].tree, out);
}

// Any alignment other than 0 and 2 is written as C. The row markers are not part of this content;
// they follow the rows.
void ColumnPrintContent(const MfsNode* node, MfsPrintState* out) {
  const int alignment = static_cast<const MfsColumnNode*>(node)->alignment;
  out->Ascii(alignment == 0 ? 'L' : alignment == 2 ? 'R' : 'C');
}

}  // namespace vgp
