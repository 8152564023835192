// Parsing stored caption texts.

#include "VGPCore/kinds/texts/stored_caption_text.h"

#include <string_view>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_font_slots.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// Turns the caption text of a document into a caption tree and supplies the font callbacks that
// both printing and parsing of stored captions use. The two callbacks are inverses in purpose: one
// maps a font to its stream slot for writing, the other a slot to a font for reading.
// ParseStoredCaption picks plain or styled reading by file version and installs the reading
// callback before it parses.
uint32_t SlotOfFont(int font, MfsPrintOptions*) {
  return static_cast<uint32_t>(static_cast<int32_t>(FontToSlot(static_cast<int16_t>(font))));
}

int FontOfSlot(uint32_t slot, MfsParseOptions*) { return SlotToFont(static_cast<int16_t>(slot)); }

}  // namespace

void UseStoredFontSlots(MfsPrintOptions& options) { options.font = SlotOfFont; }

void UseStoredFontSlots(MfsParseOptions& options) { options.font = FontOfSlot; }

int32_t ParseStoredCaption(const std::string& text, const FormatDescriptor& format, MfsNode*& out,
                           uint16_t parseFlags) {
  out = nullptr;
  // Version 2 is still read as plain text, version 3 as styled text.
  if (format.fileVersion <= kLastPlainCaptionFileVersion) {
    // Plain text in the document's code page, shown as it stands: "<" and
    // the like are characters, not styled text.
    int lossy = 0;
    const std::u16string wide =
        DecodeText(format.textEncoding, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &lossy);
    out = CreateTextNode(nullptr, wide);
    if (!out) return kResultOutOfMemory;
    return lossy ? kResultTextLost : kResultOk;
  }
  MfsParseOptions options;
  options.encoding = format.textEncoding;
  options.flags = parseFlags;
  UseStoredFontSlots(options);
  const int parsed = ParseMfs(&options, &out, std::string_view(text));
  if (parsed == kMfsParseNoMemory) return kResultOutOfMemory;
  // A failed parse may leave part of a tree behind. It is freed and the pointer cleared, so that
  // the caller holds nothing dangling. Warnings do not come here and keep their tree.
  if (parsed > kMfsParseWarning) {
    FreeMfsNode(out);
    out = nullptr;
    return kResultObjectsDropped;
  }
  return options.lossy ? kResultTextLost : kResultOk;
}

}  // namespace vgp
