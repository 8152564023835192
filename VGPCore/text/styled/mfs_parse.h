#pragma once
// Reading MFS text into a styled-text tree. A node is "<", its class letter, its
// class content, its child nodes and ">"; numbers are hexadecimal. Text comes as
// UTF-16 or as 8-bit characters in a named text encoding; every syntactic
// character is ASCII.

#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Parse results.
inline constexpr int kMfsParseOk = 0;
inline constexpr int kMfsParseWarning = 1;  // a placeholder without callback, an unknown alignment, ...
inline constexpr int kMfsParseNoMemory = 2;
inline constexpr int kMfsParseSyntax = 3;
// Nodes nested deeper than kMfsMaxParseDepth: refused before the stack runs out.
inline constexpr int kMfsParseTooDeep = 4;

inline constexpr int kMfsMaxParseDepth = 200;

// Parse flags.
inline constexpr uint16_t kMfsParseKeepWrapWidth = 0x01;     // keep the stored wrap width of a column
inline constexpr uint16_t kMfsParseIgnoreRowMarkers = 0x02;  // drop the soft-break markers of columns

// The content of a placeholder, in the input's own form: UTF-16 units, or the
// bytes of 8-bit input.
struct MfsPlaceholderContent {
  bool wide = true;
  std::u16string_view units;
  std::string_view bytes;
  size_t size() const { return wide ? units.size() : bytes.size(); }
  // Unit i as a character (bytes widened one by one).
  char16_t at(size_t i) const { return wide ? units[i] : static_cast<char16_t>(static_cast<unsigned char>(bytes[i])); }
};

struct MfsParseOptions;
// Builds the node that takes a placeholder's place (under the parent when one is
// given) and answers a parse result; a result above 1 ends the parse.
using MfsPlaceholderCallback = int (*)(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                                       MfsParseOptions* options);
// Maps the number after a style's P to a font index.
using MfsParseFontCallback = int (*)(uint32_t number, MfsParseOptions* options);

inline constexpr int kMfsWideEncoding = 8;  // the encoding number of UTF-16 input and output

struct MfsParseOptions {
  MfsPlaceholderCallback placeholder = nullptr;
  MfsParseFontCallback font = nullptr;
  int32_t encoding = kMfsWideEncoding;
  int32_t lossy = 0;  // out: 8-bit text contents did not all convert
  uint16_t flags = 0;
  void* userData = nullptr;
};

// Reads one node from the start of UTF-16 text (anything after its ">" is
// ignored). Null options: no callbacks, no flags. On success (0 or 1) *root holds
// the tree; on any other result *root is null and nothing is left behind.
int ParseMfs(MfsParseOptions* options, MfsNode** root, std::u16string_view text);
// The same from 8-bit text in options->encoding (null options: the fallback
// encoding 3, no callbacks); encoding 8 reads the bytes as UTF-16LE.
int ParseMfs(MfsParseOptions* options, MfsNode** root, std::string_view bytes);

// As ParseMfs on 8-bit text, for input that holds more after the node: sets
// *consumed to the bytes the node took (on success only).
int ParseMfsPrefix(MfsParseOptions* options, MfsNode** root, std::string_view bytes, size_t* consumed);

// Parses UTF-16 text such as a string-list frame whose only placeholder "<%A>"
// takes the given tree (a second one gets an empty node). Any result but 0
// gives null. The argument is taken over in every case (used or freed) and
// *argument cleared.
MfsNode* ParseMfsWithArgument(std::u16string_view text, MfsNode** argument);

}  // namespace vgp
