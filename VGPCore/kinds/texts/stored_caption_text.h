#pragma once
// Reading the caption text that texts, measurements and value objects store in
// their class data: styled text in current files, plain text in the oldest.

#include <cstdint>
#include <string>

#include "VGPCore/document/streams/record_transfer.h"

namespace vgp {

struct MfsNode;
struct MfsParseOptions;
struct MfsPrintOptions;

// Files of these versions keep captions as plain text, not styled text.
inline constexpr int32_t kLastPlainCaptionFileVersion = 2;

// Fonts inside a stored caption go by their slot in the stream's font table,
// so that the caption names the same family wherever it is opened.
void UseStoredFontSlots(MfsPrintOptions& options);
void UseStoredFontSlots(MfsParseOptions& options);

// The caption tree of a stored text (out is null after a failure): 0; 9 when
// some characters had no equivalent; 12 (objects dropped) for text that does
// not parse, or out of memory. The parse flags are those of styled text
// (a text keeps the wrap width its columns were written with).
int32_t ParseStoredCaption(const std::string& text, const FormatDescriptor& format, MfsNode*& out,
                           uint16_t parseFlags = 0);

}  // namespace vgp
