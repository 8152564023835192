// The default-style wrapper of captions and copies of trees through their text.

#include "VGPCore/text/captions/styled_templates.h"

#include <string>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/text/styled/default_text_styles.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_style_node.h"

namespace vgp {

namespace {

constexpr int32_t kDefaultTextStyle = 2;
constexpr int16_t kDefaultFontNumber = 1;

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

MfsNode* WrapInDefaultStyle(MfsNode* tree) {
  if (!tree) return nullptr;
  const ObjectAppearance appearance = Style_GetDefault(kDefaultTextStyle);
  MfsStyle style;
  bool any = false;
  for (int i = 0; i < kStyleFieldCount; ++i) {
    style[i] = appearance.fields[i];
    any = any || style[i] != 0;
  }
  if (!any) return tree;
  if (style[kStyleFont] == kDefaultFontNumber) {
    MfsStyle fallback;
    GetDefaultTextStyle(fallback, kDefaultTextStyle);
    style[kStyleFont] = fallback[kStyleFont];
  }
  MfsNode* wrapper = CreateStyleNode(nullptr, style, 0);
  if (!wrapper) {
    FreeMfsNode(tree);
    return nullptr;
  }
  AttachMfsChild(wrapper, tree);
  return wrapper;
}

int ParseStyledTemplate(std::u16string_view text, MfsNode* parent, MfsParseOptions* options, MfsNode** out) {
  if (out) *out = nullptr;
  MfsNode* tree = nullptr;
  const int result = ParseMfs(options, &tree, text);
  if (result > kMfsParseWarning) return result;
  tree = WrapInDefaultStyle(tree);
  if (!tree) return kMfsParseNoMemory;
  if (parent) AttachMfsChild(parent, tree);
  if (out) *out = tree;
  return result;
}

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
