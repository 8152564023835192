#pragma once
// The state of one parse, shared by the class parsers.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VGPCore/text/styled/mfs_parse.h"

namespace vgp {

struct MfsParseState {
  MfsParseOptions* options = nullptr;
  // Exactly one of the two inputs is set.
  std::u16string_view wide;
  std::string_view narrow;
  bool isWide = true;
  size_t pos = 0;
  size_t end = 0;
  int depth = 0;

  bool AtEnd() const { return pos >= end; }
  // The unit at i as it stands (bytes widened one by one); -1 past the end.
  int Unit(size_t i) const {
    if (i >= end) return -1;
    return isWide ? static_cast<int>(wide[i]) : static_cast<int>(static_cast<unsigned char>(narrow[i]));
  }
  // The unit at the read position as a syntactic character: a UTF-16 unit of 256
  // or above reads as 0; -1 past the end.
  int Peek() const { return PeekAt(pos); }
  int PeekAt(size_t i) const {
    const int u = Unit(i);
    return u >= 256 ? 0 : u;
  }
  bool Take(int c) {
    if (Peek() != c) return false;
    ++pos;
    return true;
  }
  size_t Remaining() const { return pos < end ? end - pos : 0; }
  MfsPlaceholderContent Content(size_t from, size_t count) const;
};

// A hexadecimal number read up to the first other character; no digits read as
// 0. `overflow` is set when it did not fit in 32 bits (the value then wraps).
uint32_t ReadMfsHex(MfsParseState* state, bool* overflow = nullptr);

// Reads a node with the shared rules: "<", the class letter, the class parser,
// ">". The node is created under the parent.
int ParseMfsNode(MfsParseState* state, MfsNode** node, MfsNode* parent);
// Reads a node without a parent; on failure nothing is left behind.
int ParseDetachedMfsNode(MfsParseState* state, MfsNode** node);
// The child parser shared by rows, brackets, fractions and scripts.
int ParseMfsChildren(MfsParseState* state, MfsNode* node);

// Characters of a text content: copied from UTF-16 input, converted from 8-bit
// input (setting the lossy flag when they do not all convert).
std::u16string MfsContentText(MfsParseState* state, size_t from, size_t count);

// Combines results: failures win, then a warning.
inline int CombineMfsResults(int a, int b) { return a > b ? a : b; }

}  // namespace vgp
