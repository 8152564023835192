// Function notation captions.

#include "VGPCore/text/captions/function_notation_caption.h"

#include "VGPCore/text/captions/typed_text_mfs.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp {

bool BuildFunctionNotationCaption(std::u16string_view name, std::u16string_view argument, bool italic, MfsNode* parent,
                                  bool withEquals, MfsNode** out) {
  if (out) *out = nullptr;
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return false;
  MfsNode* bracket = nullptr;
  const bool ok = LabelTextToMfs(name, row, nullptr, italic) && (bracket = CreateMfsNode(kMfsRoundBracket, row, 0)) &&
                  LabelTextToMfs(argument, bracket, nullptr, italic) && (!withEquals || CreateTextNode(row, u" = "));
  if (!ok) {
    FreeMfsNode(row);
    return false;
  }
  if (parent) AttachMfsChild(parent, row);
  if (out) *out = row;
  return true;
}

}  // namespace vgp
