// Reading MFS text: the shared node rules and the class contents of every letter
// but the column's (whose soft-break records live with the column).

#include "VGPCore/text/styled/mfs_parse.h"

#include <new>
#include <string>

#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_parse_state.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// Reads MFS text into a node tree by recursive descent. The entry points wrap wide or narrow input
// in an MfsParseState, and ParseMfsNode takes '<' and a class letter, lets that class's parse slot
// read the content, then takes '>'. Slots call back into ParseMfsNode for nested nodes, sharing
// the read position, depth and options through the state. Results above kMfsParseWarning are
// failures, on which a slot frees what it made before returning.
int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Classes without a parse slot are passed over, so their letter cannot select them.
int FindClassOfLetter(int letter) {
  for (int i = 0; i < kMfsClassCount; ++i)
    if (kMfsNodeClasses[i].letter == letter && kMfsNodeClasses[i].parse) return i;
  return -1;
}

// Scans from the read position to the next unit equal to `close`; the content
// lies between. False (nothing consumed) when the input ends first.
bool ScanTo(MfsParseState* state, int close, size_t* from, size_t* count) {
  size_t i = state->pos;
  while (i < state->end && state->Unit(i) != close) ++i;
  // There is no escape, so content cannot hold its own closing unit. With the read position at 5
  // and the close at 9, the content is 4 units from 5 and reading resumes at 10.
  if (i >= state->end) return false;
  *from = state->pos;
  *count = i - state->pos;
  state->pos = i + 1;
  return true;
}

// A counted content: hexadecimal n, "x", n units.
bool ReadCounted(MfsParseState* state, size_t* from, size_t* count) {
  bool overflow = false;
  const uint32_t n = ReadMfsHex(state, &overflow);
  // The count is hexadecimal, so "10x" announces 16 units. The position is not put back on
  // refusal; both callers then give up with a syntax error.
  if (!state->Take('x') || overflow || n > state->Remaining()) return false;
  *from = state->pos;
  *count = n;
  state->pos += n;
  return true;
}

// Input after the root's closing '>' is not looked at. A failed parse can still hand back a node
// when only that '>' was missing, so it is freed here.
int ParseWithState(MfsParseState* state, MfsNode** root) {
  MfsNode* node = nullptr;
  const int result = ParseMfsNode(state, &node, nullptr);
  if (result > kMfsParseWarning) {
    FreeMfsNode(node);
    *root = nullptr;
    return result;
  }
  *root = node;
  return result;
}

}  // namespace

MfsPlaceholderContent MfsParseState::Content(size_t from, size_t count) const {
  MfsPlaceholderContent content;
  content.wide = isWide;
  if (isWide)
    content.units = wide.substr(from, count);
  else
    content.bytes = narrow.substr(from, count);
  return content;
}

// Without a digit the value is 0 and nothing is consumed. The flag is only ever set, not cleared,
// so one flag can cover several numbers.
uint32_t ReadMfsHex(MfsParseState* state, bool* overflow) {
  uint32_t value = 0;
  for (int d = HexValue(state->Peek()); d >= 0; d = HexValue(state->Peek())) {
    // Tested before the shift: FFFFFFFF passes, as its first seven digits give exactly the bound,
    // while a ninth digit after 10000000 is flagged.
    if (value > 0x0FFFFFFFu && overflow) *overflow = true;
    value = value * 16 + static_cast<uint32_t>(d);
    ++state->pos;
  }
  return value;
}

std::u16string MfsContentText(MfsParseState* state, size_t from, size_t count) {
  if (state->isWide) return std::u16string(state->wide.substr(from, count));
  int lossy = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(state->narrow.data() + from);
  std::u16string text = DecodeText(state->options->encoding, bytes, count, &lossy);
  // Bytes that decode to nothing count as lossy too. The mark goes into the shared options and is
  // not cleared here, so it covers the whole parse.
  if (lossy || (count > 0 && text.empty())) state->options->lossy = 1;
  return text;
}

int ParseMfsNode(MfsParseState* state, MfsNode** node, MfsNode* parent) {
  *node = nullptr;
  // Bounds the recursion, since each nested node costs several stack frames.
  if (state->depth >= kMfsMaxParseDepth) return kMfsParseTooDeep;
  if (!state->Take('<')) return kMfsParseSyntax;
  const int type = FindClassOfLetter(state->Peek());
  if (type < 0) return kMfsParseSyntax;
  ++state->pos;
  ++state->depth;
  const int result = kMfsNodeClasses[type].parse(type, node, parent, state);
  --state->depth;
  if (result > kMfsParseWarning) {
    *node = nullptr;
    return result;
  }
  // Here the node stays in `*node` despite the error. If it has a parent it is freed along with
  // it; otherwise the caller that asked for a detached node must free it.
  if (!state->Take('>')) return kMfsParseSyntax;
  return result;
}

// On success the caller owns the node; on failure it gets null and has nothing to release.
int ParseDetachedMfsNode(MfsParseState* state, MfsNode** node) {
  const int result = ParseMfsNode(state, node, nullptr);
  if (result > kMfsParseWarning) {
    FreeMfsNode(*node);
    *node = nullptr;
  }
  return result;
}

// Children are linked to the node as they are read, so on failure those already read go when the
// caller frees the node.
int ParseMfsChildren(MfsParseState* state, MfsNode* node) {
  int result = kMfsParseOk;
  while (state->Peek() == '<') {
    MfsNode* child = nullptr;
    const int r = ParseMfsNode(state, &child, node);
    if (r > kMfsParseWarning) return r;
    result = CombineMfsResults(result, r);
  }
  return result;
}

int ParseMfsGenericNode(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state) {
  MfsNode* node = CreateMfsNode(classIndex, parent, 0);
  if (!node) return kMfsParseNoMemory;
  const int result = ParseMfsChildren(state, node);
  if (result > kMfsParseWarning) {
    // Freeing also unlinks the node from its parent, so the parent's chain stays valid for its own
    // cleanup.
    FreeMfsNode(node);
    return result;
  }
  *out = node;
  return result;
}

int TextParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state) {
  size_t from = 0;
  size_t count = 0;
  const int quote = state->Peek();
  if (quote == '"' || quote == '\'') {
    ++state->pos;
    if (!ScanTo(state, quote, &from, &count)) return kMfsParseSyntax;
  } else if (!ReadCounted(state, &from, &count)) {
    return kMfsParseSyntax;
  }
  std::u16string chars;
  // Decoding comes before the node is made, so an exception leaves no node behind and becomes an
  // ordinary result code.
  try {
    chars = MfsContentText(state, from, count);
  } catch (const std::bad_alloc&) {
    return kMfsParseNoMemory;
  }
  MfsNode* node = CreateMfsNode(classIndex, parent, 0);
  if (!node) return kMfsParseNoMemory;
  if (!SetTextNodeChars(node, chars.data(), chars.size())) {
    FreeMfsNode(node);
    return kMfsParseNoMemory;
  }
  *out = node;
  return kMfsParseOk;
}

int EmptyParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState*) {
  MfsNode* node = CreateMfsNode(classIndex, parent, 0);
  if (!node) return kMfsParseNoMemory;
  *out = node;
  return kMfsParseOk;
}

int SymbolParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state) {
  // A number too large for its field is refused: read modulo 2^32 it would be
  // another symbol, and print back as other text.
  bool overflow = false;
  const uint32_t code = ReadMfsHex(state, &overflow);
  if (overflow) return kMfsParseSyntax;
  MfsNode* node = CreateMfsNode(classIndex, parent, 0);
  if (!node) return kMfsParseNoMemory;
  static_cast<MfsSymbolNode*>(node)->code = static_cast<int32_t>(code);
  *out = node;
  return kMfsParseOk;
}

int StyleNodeParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state) {
  MfsNode* node = CreateMfsNode(classIndex, parent, 0);
  if (!node) return kMfsParseNoMemory;
  MfsStyle& style = static_cast<MfsStyleNode*>(node)->style;
  // Each field is a letter followed by a hexadecimal number that ends at the first other unit:
  // G12H3 reads 0x12 for G and 3 for H. A letter that names no field has its number read and
  // dropped.
  for (int c = state->Peek(); c >= 0 && c != '<' && c != '>'; c = state->Peek()) {
    ++state->pos;
    bool overflow = false;
    uint32_t value = ReadMfsHex(state, &overflow);
    if (overflow) {
      FreeMfsNode(node);
      return kMfsParseSyntax;
    }
    const int field = MfsStyleFieldOfLetter(static_cast<char16_t>(c));
    // Font numbers in the text go through the callback first, so the node stores the number it
    // answers.
    if (field == kStyleFont && state->options->font)
      value = static_cast<uint32_t>(state->options->font(value, state->options));
    // Values are cut to 16 signed bits, so FFFF is stored as -1.
    if (field >= 0) style[field] = static_cast<int16_t>(value);
  }
  const int result = ParseMfsChildren(state, node);
  if (result > kMfsParseWarning) {
    FreeMfsNode(node);
    return result;
  }
  *out = node;
  return result;
}

int PlaceholderParse(int, MfsNode** out, MfsNode* parent, MfsParseState* state) {
  size_t from = state->pos;
  size_t count = 0;
  const int c = state->Peek();
  if (c == '>') {
    // empty content
  } else if (c == '\'' || c == '"') {
    ++state->pos;
    if (!ScanTo(state, c, &from, &count)) return kMfsParseSyntax;
  } else if (c == '[') {
    ++state->pos;
    if (!ScanTo(state, ']', &from, &count)) return kMfsParseSyntax;
  } else if (c >= 0 && state->PeekAt(state->pos + 1) == '>') {
    count = 1;
    ++state->pos;
  } else if (!ReadCounted(state, &from, &count)) {
    return kMfsParseSyntax;
  }
  MfsParseOptions* options = state->options;
  // Without a callback the place is kept by an empty node, and the warning lets the parse go on.
  if (!options->placeholder) {
    MfsNode* empty = CreateMfsNode(kMfsEmpty, parent, 0);
    if (!empty) return kMfsParseNoMemory;
    *out = empty;
    return kMfsParseWarning;
  }
  MfsNode* node = nullptr;
  const int result = options->placeholder(&node, state->Content(from, count), parent, options);
  if (result > kMfsParseWarning) {
    FreeMfsNode(node);
    return result;
  }
  if (!node) {
    // The place must hold a node; a callback that made none leaves an empty one.
    node = CreateMfsNode(kMfsEmpty, parent, 0);
    if (!node) return kMfsParseNoMemory;
  } else if (parent && !node->parent) {
    AttachMfsChild(parent, node);
  }
  *out = node;
  return result;
}

int ChoiceParse(int classIndex, MfsNode** out, MfsNode* parent, MfsParseState* state) {
  bool overflow = false;
  const uint32_t current = ReadMfsHex(state, &overflow);
  uint32_t reference = 0;
  if (state->Take('x')) reference = ReadMfsHex(state, &overflow);
  if (overflow) return kMfsParseSyntax;
  MfsNode* node = CreateMfsNode(classIndex, parent, static_cast<int32_t>(reference));
  if (!node) return kMfsParseNoMemory;
  int result = kMfsParseOk;
  while (state->Peek() == '<') {
    MfsNode* alternative = nullptr;
    // Alternatives are parsed without a parent because they live in the item array, not in the
    // child chain.
    const int r = ParseDetachedMfsNode(state, &alternative);
    if (r > kMfsParseWarning) {
      FreeMfsNode(node);
      return r;
    }
    result = CombineMfsResults(result, r);
    // After a refusal the alternative still belongs to this function, so it is freed apart from
    // the choice.
    if (AddChoiceItem(node, alternative) == 0) {
      FreeMfsNode(alternative);
      FreeMfsNode(node);
      return kMfsParseNoMemory;
    }
  }
  auto* choice = static_cast<MfsChoiceNode*>(node);
  // Can be checked only once the alternatives are counted. With three of them, 0 to 3 are
  // accepted; the unsigned comparison also stops large values from turning negative.
  if (current > static_cast<uint32_t>(choice->count)) {
    FreeMfsNode(node);
    return kMfsParseSyntax;
  }
  choice->current = static_cast<int32_t>(current);
  *out = node;
  return result;
}

// The content is a kind unit, a hexadecimal length, one separator if the length is not 0, and that
// many payload units. Only kind 'P' has its payload read; for other kinds it is skipped. The
// envelope makes no node of its own: what it holds takes its place.
int EnvelopeParse(int, MfsNode** out, MfsNode* parent, MfsParseState* state) {
  const int kind = state->Peek();
  if (kind < 0) return kMfsParseSyntax;
  ++state->pos;
  bool overflow = false;
  const uint32_t n = ReadMfsHex(state, &overflow);
  if (overflow) return kMfsParseSyntax;
  if (n != 0) {
    // One separator unit, whatever it is ("x" when this program writes one).
    if (state->AtEnd()) return kMfsParseSyntax;
    ++state->pos;
  }
  // Checked before the position moves, so the payload always lies within the input.
  if (n > state->Remaining()) return kMfsParseSyntax;
  const size_t payload = state->pos;
  state->pos += n;

  MfsNode* kept = nullptr;
  int result = kMfsParseOk;
  if (kind == 'P') {
    // The copy ends at the payload's end, so a malformed node inside cannot read beyond it. It
    // keeps the current depth and the same options, while the outer position already stands after
    // the payload.
    MfsParseState inner = *state;
    inner.pos = payload;
    inner.end = payload + n;
    while (inner.Peek() == '<') {
      MfsNode* node = nullptr;
      const int r = ParseDetachedMfsNode(&inner, &node);
      // Lack of memory and excessive depth fail the whole parse, whereas a syntax error only ends
      // the payload and keeps the last node read.
      if (r == kMfsParseNoMemory || r == kMfsParseTooDeep) {
        FreeMfsNode(kept);
        return r;
      }
      if (r > kMfsParseWarning) break;  // the rest of the payload is dropped
      // Each good node replaces the one before, so the last one wins.
      FreeMfsNode(kept);
      kept = node;
      result = CombineMfsResults(result, r);
    }
  }
  // Nodes after the payload must still be well formed, but they are thrown away.
  while (state->Peek() == '<') {
    MfsNode* discarded = nullptr;
    const int r = ParseDetachedMfsNode(state, &discarded);
    if (r > kMfsParseWarning) {
      FreeMfsNode(kept);
      return r;
    }
    FreeMfsNode(discarded);
    result = CombineMfsResults(result, r);
  }
  if (!kept) {
    kept = CreateMfsNode(kMfsEmpty, nullptr, 0);
    if (!kept) return kMfsParseNoMemory;
  }
  // Linked last, so no failure above leaves anything in the parent.
  if (parent) AttachMfsChild(parent, kept);
  *out = kept;
  return result;
}

int ParseMfs(MfsParseOptions* options, MfsNode** root, std::u16string_view text) {
  MfsParseOptions defaults;
  MfsParseState state;
  state.options = options ? options : &defaults;
  state.wide = text;
  state.isWide = true;
  state.end = text.size();
  return ParseWithState(&state, root);
}

int ParseMfs(MfsParseOptions* options, MfsNode** root, std::string_view bytes) {
  MfsParseOptions defaults;
  defaults.encoding = kFallbackTextEncoding;
  MfsParseOptions* used = options ? options : &defaults;
  if (used->encoding == kMfsWideEncoding) {
    std::u16string units;
    try {
      units.reserve(bytes.size() / 2);
      // Units are stored low byte first and an odd last byte is ignored: 41 00 42 gives the single
      // unit 0x0041.
      for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    } catch (const std::bad_alloc&) {
      *root = nullptr;
      return kMfsParseNoMemory;
    }
    return ParseMfs(used, root, std::u16string_view(units));
  }
  MfsParseState state;
  state.options = used;
  state.narrow = bytes;
  state.isWide = false;
  state.end = bytes.size();
  return ParseWithState(&state, root);
}

int ParseMfsPrefix(MfsParseOptions* options, MfsNode** root, std::string_view bytes, size_t* consumed) {
  MfsParseOptions defaults;
  defaults.encoding = kFallbackTextEncoding;
  MfsParseOptions* used = options ? options : &defaults;
  MfsParseState state;
  state.options = used;
  // Declared outside the branch because the state only views these units, which must last until
  // parsing ends.
  std::u16string units;
  if (used->encoding == kMfsWideEncoding) {
    try {
      units.reserve(bytes.size() / 2);
      for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    } catch (const std::bad_alloc&) {
      *root = nullptr;
      return kMfsParseNoMemory;
    }
    state.wide = units;
    state.isWide = true;
    state.end = units.size();
  } else {
    state.narrow = bytes;
    state.isWide = false;
    state.end = bytes.size();
  }
  const int result = ParseWithState(&state, root);
  // The position counts units, so wide input doubles it: 12 units are reported as 24 bytes. On
  // failure `consumed` is not written.
  if (result <= kMfsParseWarning && consumed) *consumed = state.isWide ? 2 * state.pos : state.pos;
  return result;
}

namespace {

int ArgumentPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                        MfsParseOptions* options) {
  if (content.size() != 1 || content.at(0) != u'A') return kMfsParseSyntax;
  auto** argument = static_cast<MfsNode**>(options->userData);
  // The first placeholder takes the argument and clears the slot, so one node cannot end up in two
  // places; later ones get an empty node.
  if (*argument) {
    *out = *argument;
    *argument = nullptr;
    return kMfsParseOk;
  }
  *out = CreateMfsNode(kMfsEmpty, parent, 0);
  return *out ? kMfsParseOk : kMfsParseNoMemory;
}

MfsNode* ParseWithArgument(std::u16string_view text, MfsNode** argument) {
  MfsParseOptions options;
  options.encoding = kMfsWideEncoding;
  options.placeholder = ArgumentPlaceholder;
  MfsNode* pending = argument ? *argument : nullptr;
  // Ownership passes here whatever the outcome, and the caller's pointer is cleared to show it.
  if (argument) *argument = nullptr;
  options.userData = &pending;
  MfsNode* tree = nullptr;
  const int result = ParseMfs(&options, &tree, text);
  // Stricter than the other entry points: a mere warning also discards the tree, together with an
  // argument already placed in it.
  if (result != kMfsParseOk) {
    FreeMfsNode(tree);
    tree = nullptr;
  }
  // Still set only when no placeholder took the argument.
  FreeMfsNode(pending);
  return tree;
}

}  // namespace

MfsNode* ParseMfsWithArgument(std::u16string_view text, MfsNode** argument) {
  return ParseWithArgument(text, argument);
}

}  // namespace vgp
