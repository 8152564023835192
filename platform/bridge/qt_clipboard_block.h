#pragma once
// A block of the program's own data as it goes on the clipboard: the bytes
// followed by one zero byte, so that a reader that takes the block for text
// finds its end. The styled text and the picture genus markers go through it.

#include <cstdint>
#include <span>

class QMimeData;

namespace vgp {

// Sets the block under the MIME type; false (and the data unchanged) for a
// null type.
bool SetClipboardBlock(QMimeData& data, const char* mimeType, std::span<const uint8_t> bytes);

// The genus marker of a copied picture: the genus code as a little-endian
// u16, then the closing zero.
bool SetGenusMarker(QMimeData& data, const char* mimeType, uint16_t code);

}  // namespace vgp
