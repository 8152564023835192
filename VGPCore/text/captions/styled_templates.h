#pragma once
// Captions in the sketch's default text style, and templates parsed into it.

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
// A placeholder callback's answer for the node it made: the node in the
// placeholder's place, under the parent when it has none yet; out of memory
// when the node could not be made.
int PlacePlaceholderNode(MfsNode** out, MfsNode* node, MfsNode* parent);

}  // namespace vgp
