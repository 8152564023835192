// Blocks of the program's own data on the clipboard.

#include "platform/bridge/qt_clipboard_block.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <array>

namespace vgp {

// Both functions go through this one, so a genus marker gets the same closing zero as a block of
// text; the zero is added to a copy, never to the caller's bytes.
bool SetClipboardBlock(QMimeData& data, const char* mimeType, std::span<const uint8_t> bytes) {
  if (!mimeType) return false;
  QByteArray block(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  block.append('\0');
  data.setData(QString::fromLatin1(mimeType), block);
  return true;
}

bool SetGenusMarker(QMimeData& data, const char* mimeType, uint16_t code) {
  // Low byte first whatever the machine's byte order: 0x1234 goes out as 34 12 00.
  const std::array<uint8_t, 2> bytes{static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8)};
  return SetClipboardBlock(data, mimeType, bytes);
}

}  // namespace vgp
