// Copies of trees through their text form.

#include "VGPCore/text/styled/mfs_reparse.h"

#include <string>

#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_style_node.h"

namespace vgp {

namespace {

// Style nodes of a copy lose their font and size, so that the text they print
// takes the font of wherever it is put.
void StripFonts(MfsNode* node) {
  for (MfsNode* child = node->firstChild; child; child = child->next) StripFonts(child);
  if (node->type != kMfsStyleNode) return;
  MfsStyle& style = static_cast<MfsStyleNode*>(node)->style;
  style[kStyleFont] = 0;
  style[kStyleSize] = 0;
}

}  // namespace

MfsNode* ReparseMfsTree(bool flattenColumns, bool stripFonts, const MfsNode* tree) {
  if (!tree) return nullptr;
  MfsPrintOptions print;
  print.flags = kMfsPrintChoicesAsCurrent;
  if (flattenColumns) print.flags |= kMfsPrintColumnsAsRows;
  std::u16string text;
  if (stripFonts) {
    MfsNode* stripped = CloneMfsTree(tree);
    if (!stripped) return nullptr;
    StripFonts(stripped);
    text = PrintMfs(stripped, &print);
    FreeMfsNode(stripped);
  } else {
    text = PrintMfs(tree, &print);
  }
  MfsNode* copy = nullptr;
  if (ParseMfs(nullptr, &copy, std::u16string_view(text)) > kMfsParseWarning) return nullptr;
  return copy;
}

}  // namespace vgp
