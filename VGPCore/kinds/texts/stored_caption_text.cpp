// Parsing stored caption texts.

#include "VGPCore/kinds/texts/stored_caption_text.h"

#include <string_view>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp {

int32_t ParseStoredCaption(const std::string& text, const FormatDescriptor& format, MfsNode*& out) {
  out = nullptr;
  if (format.fileVersion <= kLastPlainCaptionFileVersion) {
    out = CreateAsciiTextNode(nullptr, text.c_str());
    return out ? kResultOk : kResultOutOfMemory;
  }
  MfsParseOptions options;
  options.encoding = format.textEncoding;
  const int parsed = ParseMfs(&options, &out, std::string_view(text));
  if (parsed == kMfsParseNoMemory) return kResultOutOfMemory;
  if (parsed > kMfsParseWarning) {
    FreeMfsNode(out);
    out = nullptr;
    return kResultObjectsDropped;
  }
  return options.lossy ? kResultTextLost : kResultOk;
}

}  // namespace vgp
