#pragma once
// Captions in the sketch's default text style, templates parsed into it, and
// a tree copied through its text form (choices frozen at what they show).

#include <cstdint>
#include <string_view>

#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"

namespace vgp {

// The tree inside a style node of the default text style, unless every field
// of that style is 0; font 1 stands for the font of default style 2. Null
// (the tree freed) when memory is short.
MfsNode* WrapInDefaultStyle(MfsNode* tree);
// Parses the text, wraps it in the default style and appends it to `parent`
// (when one is given); a result of 2 or more leaves nothing behind.
int ParseStyledTemplate(std::u16string_view text, MfsNode* parent, MfsParseOptions* options, MfsNode** out = nullptr);
// A new tree read back from the tree's text, choices written as what they
// show; with `flattenColumns` columns become rows, with `stripFonts` style
// nodes lose their font and size. Null when the text does not read back.
MfsNode* ReparseMfsTree(bool flattenColumns, bool stripFonts, const MfsNode* tree);

}  // namespace vgp
