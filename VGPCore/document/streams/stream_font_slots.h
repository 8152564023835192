#pragma once
// The font table of the sketch stream being written or read. Styles name a
// font by its place in this machine's font list, which differs from machine to
// machine, so a stream names each font once, in a table of slots, and the
// styled texts inside it refer to a font by its slot. The table exists only
// while one stream is written or read, on the main thread; the kinds' stored
// captions convert their fonts through it.

#include <cstdint>
#include <span>

namespace vgp {

inline constexpr int32_t kMaxFontSlots = 32768;

// An empty table in place of any other; false without memory.
bool OpenStreamFontSlots();
void CloseStreamFontSlots();
bool StreamFontSlotsOpen();

// -1 when the font has no slot, or no table is open.
int32_t FindFontSlot(int16_t font);
// The font's slot, appended when new: 0, or 100 when the table is full,
// cannot grow or is not open.
int32_t AddFontSlot(int16_t font, int32_t& slot);
// The next slot as a stream names it, whether or not an earlier slot holds
// the same font: 0, or 100.
int32_t AppendFontSlot(int16_t font);

// The conversions of the fonts inside stored styled text; without a table, or
// outside it, each answers its argument.
int16_t FontToSlot(int16_t font);
int16_t SlotToFont(int16_t slot);

// The slots as they stand (empty without a table).
std::span<const int16_t> StreamFontSlots();

}  // namespace vgp
