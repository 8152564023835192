// The font table of the stream being written or read.

#include "VGPCore/document/streams/stream_font_slots.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

// Null means no table is open, unlike an open but empty one. An entry's index is its slot number,
// so entries are only appended.
std::unique_ptr<std::vector<int16_t>> g_slots;

}  // namespace

bool OpenStreamFontSlots() {
  try {
    g_slots = std::make_unique<std::vector<int16_t>>();
  } catch (const std::bad_alloc&) {
    // A failed allocation throws before the assignment, so a table opened earlier would otherwise
    // stay in use.
    g_slots.reset();
    return false;
  }
  return true;
}

void CloseStreamFontSlots() { g_slots.reset(); }

bool StreamFontSlotsOpen() { return g_slots != nullptr; }

int32_t FindFontSlot(int16_t font) {
  if (!g_slots) return -1;
  const auto found = std::find(g_slots->begin(), g_slots->end(), font);
  return found == g_slots->end() ? -1 : static_cast<int32_t>(found - g_slots->begin());
}

int32_t AddFontSlot(int16_t font, int32_t& slot) {
  // Also -1 when no table is open; the append below then fails and slot stays -1.
  slot = FindFontSlot(font);
  if (slot >= 0) return kResultOk;
  if (const int32_t error = AppendFontSlot(font); error != kResultOk) return error;
  slot = static_cast<int32_t>(g_slots->size() - 1);
  return kResultOk;
}

// Duplicates are kept, each taking a slot; lookups find the first.
int32_t AppendFontSlot(int16_t font) {
  if (!g_slots || g_slots->size() >= kMaxFontSlots) return kResultOutOfMemory;
  try {
    g_slots->push_back(font);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  return kResultOk;
}

int16_t FontToSlot(int16_t font) {
  const int32_t slot = FindFontSlot(font);
  // With fonts {5, 9}, 9 gives 1, while 7 comes back unchanged.
  return slot < 0 ? font : static_cast<int16_t>(slot);
}

int16_t SlotToFont(int16_t slot) {
  if (!g_slots || slot < 0 || static_cast<size_t>(slot) >= g_slots->size()) return slot;
  return (*g_slots)[static_cast<size_t>(slot)];
}

// The view points into the table: appending, reopening or closing can leave it dangling.
std::span<const int16_t> StreamFontSlots() {
  return g_slots ? std::span<const int16_t>(*g_slots) : std::span<const int16_t>();
}

}  // namespace vgp
