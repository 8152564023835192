// The recent-font list.

#include "VGPCore/text/captions/recent_fonts.h"

#include <algorithm>
#include <array>
#include <list>

namespace vgp {

namespace {

// Keeps one process-wide list of used fonts, each entry stamped from a growing counter. Touching a
// known font only renews its stamp; a new one takes a free slot or the slot with the lowest stamp,
// marks the order stale and tells the observers. Reading by position sorts slot numbers on demand,
// so the entries themselves never move.
struct FontObserver {
  void* data;
  FontListCallback callback;
};

struct RecentFonts {
  std::array<RecentFontEntry, kRecentFontCount> entries{};
  size_t count = 0;
  uint32_t counter = 0;
  bool sorted = false;
  // Slot numbers by ascending sortValue, valid only while `sorted` is true.
  std::array<size_t, kRecentFontCount> view{};
  std::list<FontObserver> observers;
};

RecentFonts& Fonts() {
  static RecentFonts fonts;
  return fonts;
}

}  // namespace

size_t RecentFontList_Touch(std::u16string_view faceName, int32_t sortValue, int32_t fontIndex) {
  RecentFonts& f = Fonts();
  for (size_t i = 0; i < f.count; ++i) {
    if (f.entries[i].fontIndex == fontIndex) {
      // The font index alone decides the match; the stored name and sort value stay, so the sorted
      // order still holds.
      f.entries[i].stamp = ++f.counter;
      return f.count;
    }
  }
  size_t slot = f.count;
  if (f.count < kRecentFontCount) {
    ++f.count;
  } else {
    slot = 0;
    for (size_t i = 1; i < f.count; ++i)
      if (f.entries[i].stamp < f.entries[slot].stamp) slot = i;
  }
  RecentFontEntry& entry = f.entries[slot];
  entry.stamp = ++f.counter;
  entry.sortValue = sortValue;
  entry.fontIndex = fontIndex;
  // Cuts a long name to 255 units, leaving room for the closing zero.
  const size_t n = std::min(faceName.size(), kFaceNameCapacity - 1);
  std::copy_n(faceName.data(), n, entry.faceName);
  entry.faceName[n] = 0;
  f.sorted = false;
  // An observer may remove itself while told.
  for (auto it = f.observers.begin(); it != f.observers.end();) {
    const FontObserver observer = *it++;
    observer.callback(observer.data, fontIndex);
  }
  return f.count;
}

const RecentFontEntry* RecentFontList_At(size_t i) {
  RecentFonts& f = Fonts();
  if (i >= f.count) return nullptr;
  if (!f.sorted) {
    for (size_t k = 0; k < f.count; ++k) f.view[k] = k;
    // Insertion sort keeps entries of equal value in slot order.
    for (size_t k = 1; k < f.count; ++k) {
      const size_t slot = f.view[k];
      size_t j = k;
      // Sort values 30, 10, 20 in slots 0 to 2 give the view 1, 2, 0.
      while (j > 0 && f.entries[f.view[j - 1]].sortValue > f.entries[slot].sortValue) {
        f.view[j] = f.view[j - 1];
        --j;
      }
      f.view[j] = slot;
    }
    f.sorted = true;
  }
  return &f.entries[f.view[i]];
}

size_t RecentFontList_Count() { return Fonts().count; }

// Observers stay registered and are not told.
void RecentFontList_Clear() {
  RecentFonts& f = Fonts();
  f.entries = {};
  f.count = 0;
  f.counter = 0;
  f.sorted = false;
}

void* AddFontListObserver(void* data, FontListCallback callback) {
  RecentFonts& f = Fonts();
  // List elements keep their address while others come and go, so the address can serve as the
  // handle.
  f.observers.push_front(FontObserver{data, callback});
  return &f.observers.front();
}

void RemoveFontListObserver(void* handle) {
  Fonts().observers.remove_if([handle](const FontObserver& o) { return &o == handle; });
}

}  // namespace vgp
