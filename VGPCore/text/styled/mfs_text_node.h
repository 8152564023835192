#pragma once
// Text and symbol leaves: setting their content and building them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Sets the characters of a text node; the same characters again change nothing
// (no relayout). False when memory runs out (the node keeps its text).
bool SetTextNodeChars(MfsNode* node, const char16_t* units, size_t count);
// The same from 8-bit text, each byte one unit (callers pass ASCII).
bool SetTextNodeAscii(MfsNode* node, const char* bytes, size_t count);
bool SetTextNodeAsciiZ(MfsNode* node, const char* bytes);
bool AppendTextChars(MfsNode* node, const char16_t* units, size_t count);
// Keeps the first `count` characters (no allocation).
void TruncateTextNode(MfsNode* node, size_t count);

// New text nodes (appended to the parent when one is given); null with nothing
// left behind when memory runs out.
MfsNode* CreateTextNode(MfsNode* parent, std::u16string_view text);
MfsNode* CreateAsciiTextNode(MfsNode* parent, const char* text);
MfsNode* CreateQueryTextNode(MfsNode* parent, int32_t userValue);

MfsNode* CreateSymbolNode(MfsNode* parent, int32_t userValue, int32_t code);

// The text of a text, empty or envelope node (empty for other nodes).
std::u16string_view MfsNodeText(const MfsNode* node);

}  // namespace vgp
