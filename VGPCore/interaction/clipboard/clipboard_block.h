#pragma once
// The block of copied objects as it lies on the clipboard under the
// program's own type: a u32 header length (always 8), the header (the
// bounds of the copied objects as four signed 16-bit sketch coordinates:
// left, top, right, bottom), then the sketch stream of the copied objects to
// the end of the block. All little-endian. The block travels between running
// programs, so a block read back is checked before anything trusts it.

#include <cstdint>
#include <span>
#include <vector>

#include "VGPCore/base/rect16.h"

namespace vgp {

inline constexpr uint32_t kClipboardHeaderLength = 8;
inline constexpr size_t kClipboardBlockMinimum = 4 + kClipboardHeaderLength;
// A block too short for its header, or whose header length is not 8: the
// data is damaged.
inline constexpr int32_t kErrClipboardBlockMalformed = 39;
// What a paste that could not read the block tells the user: the clipboard's
// contents could not be read (they are no file, whatever the reader said).
inline constexpr int32_t kErrClipboardUnreadable = 457;

// The code a failed paste of a block is shown with: a failure of reading the
// block (codes 20 to 99: damaged, cut short, of another version) becomes
// kErrClipboardUnreadable; memory and the program's own refusals keep theirs.
int32_t PasteFailureMessage(int32_t result);

std::vector<uint8_t> MakeClipboardScriptBlock(const Rect16& bounds, std::span<const uint8_t> stream);

// The bounds and the stream of a block; 0, or kErrClipboardBlockMalformed
// (the outputs untouched).
int32_t SplitClipboardScriptBlock(std::span<const uint8_t> block, Rect16& bounds, std::span<const uint8_t>& stream);

}  // namespace vgp
