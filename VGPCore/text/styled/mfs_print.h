#pragma once
// Writing a styled-text tree as MFS text, in a shorter variant, or as plain
// text. Any subtree prints as if it were a root.

#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Print flags.
inline constexpr uint16_t kMfsPrintPlain = 0x01;             // plain text instead of MFS
inline constexpr uint16_t kMfsPrintNoStyles = 0x02;          // style nodes left out, their content kept
inline constexpr uint16_t kMfsPrintColumnsAsRows = 0x04;     // columns written as rows
inline constexpr uint16_t kMfsPrintChoicesAsCurrent = 0x08;  // choices written as their current alternative
inline constexpr uint16_t kMfsPrintQuoted = 0x10;            // texts in quotes where possible
inline constexpr uint16_t kMfsPrintLost = 0x20;              // out: 8-bit output lost characters
inline constexpr uint16_t kMfsPrintLongSymbols = 0x40;       // plain text: spelled-out symbol names
inline constexpr uint16_t kMfsPrintDashAsHyphen = 0x80;      // plain text: en dash and drawn minus as "-"
inline constexpr uint16_t kMfsPrintWrapWidths = 0x100;  // a wrapping column writes its width without soft breaks too
// plain text: symbols as the characters drawn, not their typed names, and
// letters under a bar, arrow, arc or hat followed by the combining mark that
// draws it
inline constexpr uint16_t kMfsPrintAsShown = 0x200;

struct MfsPrintOptions;

// The output of one print: MFS text as UTF-16, or as 8-bit text in an encoding.
// Syntactic characters are ASCII in both; text contents are converted.
class MfsPrintState {
 public:
  MfsPrintState(MfsPrintOptions* options, std::u16string* wide);
  MfsPrintState(MfsPrintOptions* options, std::string* narrow);

  MfsPrintOptions* options() const { return options_; }
  bool wide() const { return wide_ != nullptr; }
  void Ascii(std::string_view text);
  void Ascii(char c);
  // Upper-case digits, no leading zeros: 0 writes nothing.
  void Hex(uint32_t value);
  // Raw units of the output's own form.
  void Units(std::u16string_view units);
  void Bytes(std::string_view bytes);

 private:
  MfsPrintOptions* options_;
  std::u16string* wide_ = nullptr;
  std::string* narrow_ = nullptr;
};

// Maps a style's font index to the number written after P.
using MfsPrintFontCallback = uint32_t (*)(int fontIndex, MfsPrintOptions* options);
// Writes a node itself and answers true, or answers false to let it be printed.
using MfsPrintNodeCallback = bool (*)(const MfsNode* node, MfsPrintState* out, MfsPrintOptions* options);

struct MfsPrintOptions {
  MfsPrintFontCallback font = nullptr;
  MfsPrintNodeCallback node = nullptr;
  uint16_t flags = 0;
  int32_t encoding = 8;  // 8: UTF-16 output; else 8-bit output in that encoding
  void* userData = nullptr;
};

// MFS text as UTF-16 (null options: no callbacks, no flags). With the plain flag
// the plain text, as UTF-16.
std::u16string PrintMfs(const MfsNode* node, MfsPrintOptions* options = nullptr);
// MFS text as 8-bit text in options->encoding (null options: the fallback
// encoding 3); the lost flag is set in the options when characters did not
// convert. With the plain flag the plain text, as UTF-8.
std::string PrintMfsNarrow(const MfsNode* node, MfsPrintOptions* options);
// The plain text of a tree as UTF-8.
std::string PrintMfsPlainText(const MfsNode* node, uint16_t flags);
// Writes a node whole into an output (for node callbacks and nested trees).
void PrintMfsNode(const MfsNode* node, MfsPrintState* out);

}  // namespace vgp
