// The default-style wrapper of captions and styled templates.

#include "VGPCore/text/captions/styled_templates.h"

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/text/styled/default_text_styles.h"
#include "VGPCore/text/styled/mfs_style_node.h"

namespace vgp {

namespace {

// Parses template text into a node tree and puts that tree inside a style node carrying the
// default text style. The parser runs first, then the wrapper, and the result is attached to the
// parent last, so a failed step leaves the parent unchanged. The placeholder helper hands back one
// node and attaches it if it has no parent yet.
constexpr int32_t kDefaultTextStyle = 2;
constexpr int16_t kDefaultFontNumber = 1;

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
  // Tested on the stored fields, before the font is swapped; the caller gets its own tree back
  // with no style node around it.
  if (!any) return tree;
  if (style[kStyleFont] == kDefaultFontNumber) {
    MfsStyle fallback;
    GetDefaultTextStyle(fallback, kDefaultTextStyle);
    style[kStyleFont] = fallback[kStyleFont];
  }
  return NestInNewMfsNode(CreateStyleNode(nullptr, style, 0), tree);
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

int PlacePlaceholderNode(MfsNode** out, MfsNode* node, MfsNode* parent) {
  if (!node) return kMfsParseNoMemory;
  if (parent && !node->parent) AttachMfsChild(parent, node);
  *out = node;
  return kMfsParseOk;
}

}  // namespace vgp
