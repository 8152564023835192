#pragma once
// Reading INI-style text (the text of resource collections) line by line into
// sections and key lines.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

// A collection line longer than this is refused: no honest collection needs
// one, and a text without line breaks would otherwise be held whole.
inline constexpr size_t kIniLineByteLimit = 64 * 1024;

enum class IniLineKind { kSection = 0, kKey = 1 };

// Called with (kSection, name, {}) or (kKey, key, value); a non-zero answer
// stops the reading with that result.
using IniLineCallback = std::function<int32_t(IniLineKind, std::u16string_view, std::u16string_view)>;

// Reads every line of the stream; 0 at the end of the data, else the first
// failing result of the stream or the callback (35 for a line over the limit).
int32_t IniReader_Parse(StreamHandle stream, const IniLineCallback& callback);

// The text without leading and trailing ASCII white space.
std::u16string_view IniReader_Trim(std::u16string_view text);
// Resolves backslash escapes in place.
void IniReader_Unescape(std::u16string& text);

}  // namespace vgp
