#pragma once
// The six most recently used fonts that the font menu and the format bar show, in the
// order of the system font list.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

inline constexpr size_t kRecentFontCount = 6;
inline constexpr size_t kFaceNameCapacity = 256;

struct RecentFontEntry {
  uint32_t stamp = 0;
  int32_t sortValue = 0;
  int32_t fontIndex = 0;
  char16_t faceName[kFaceNameCapacity] = {};
};

// Records a use of the font; a new font (appended, or evicting the least
// recently used of six) tells the observers. Answers the count.
size_t RecentFontList_Touch(std::u16string_view faceName, int32_t sortValue, int32_t fontIndex);
// Entry i in ascending sort value; null outside the list.
const RecentFontEntry* RecentFontList_At(size_t i);
size_t RecentFontList_Count();
void RecentFontList_Clear();

using FontListCallback = void (*)(void* data, int32_t fontIndex);
// Adds an observer told when a font enters the list; answers its handle.
void* AddFontListObserver(void* data, FontListCallback callback);
void RemoveFontListObserver(void* handle);

}  // namespace vgp
