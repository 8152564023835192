// Looking up strings and string-list items in the compiled string table.

#include "platform/services/string_list_table.h"

#include <algorithm>

#include "platform/services/code_page_table.h"
#include "platform/services/compiled_resources.h"

namespace vgp {

namespace {

// Low byte first: 0x34 0x12 reads as 0x1234. Going byte by byte, it needs no alignment of the
// image.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A binary search, so kStrings must stay sorted by ascending id. lower_bound stops at the first id
// not below the key, which may be a larger one; hence the second test.
const resources::CompiledString* FindString(uint16_t id) {
  const auto* begin = resources::kStrings;
  const auto* end = resources::kStrings + resources::kStringCount;
  const auto* it =
      std::lower_bound(begin, end, id, [](const resources::CompiledString& s, uint16_t key) { return s.id < key; });
  if (it == end || it->id != id) return nullptr;
  return it;
}

// The capacity includes the terminating zero: a text of 10 characters in a buffer of 4 gives 3
// characters and the zero. A null buffer or capacity 0 is left untouched.
size_t CopyTerminated(std::u16string_view text, char16_t* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

}  // namespace

// Keeps the pointer and copies nothing, so the image must outlive the table.
StringListTable::StringListTable(const uint8_t* image, size_t size) : image_(image), count_(0) {
  // Also protects the subtraction below, where size - 2 would wrap for a smaller size.
  if (image == nullptr || size < 2) return;
  // An image of 12 bytes that claims 5 lists holds (12 - 2) / 4 = 2, and 2 is kept.
  count_ = std::min<size_t>(ReadU16(image), (size - 2) / 4);
}

const StringListTable& StringListTable::Resident() {
  static const StringListTable table(resources::kStringListTableImage, resources::kStringListTableImageSize);
  return table;
}

std::optional<StringListRange> StringListTable::Range(int list) const {
  if (list < 0 || static_cast<size_t>(list) >= count_) return std::nullopt;
  // Skips the count, then 4 bytes per list: list 3 has its first id at byte 14 and its last at
  // byte 16.
  const uint8_t* p = image_ + 2 + 4 * static_cast<size_t>(list);
  return StringListRange{ReadU16(p), ReadU16(p + 2)};
}

std::optional<uint16_t> StringListTable::ItemId(int list, int item) const {
  auto range = Range(list);
  // The difference is taken as int and may be negative. For ids 100 to 104, item 4 gives 104 and
  // item 5 nothing; a range whose last id is below its first has no items.
  if (!range || item < 0 || item > range->last - range->first) return std::nullopt;
  return static_cast<uint16_t>(range->first + item);
}

// The view points into the string pool and its end is given by the length alone; do not rely on a
// terminating zero.
std::optional<std::u16string_view> LoadStringW(uint16_t id) {
  const auto* s = FindString(id);
  if (s == nullptr) return std::nullopt;
  return std::u16string_view(resources::kStringPool + s->offset, s->length);
}

bool IsWrittenString(uint16_t id) {
  const auto* s = FindString(id);
  return s != nullptr && s->written != 0;
}

size_t CompiledStringCount() { return resources::kStringCount; }

uint16_t CompiledStringIdAt(size_t index) {
  return index < resources::kStringCount ? resources::kStrings[index].id : 0;
}

size_t GetListString(int list, int item, char16_t* buffer, size_t capacity) {
  // Done before any lookup, so that each failing return below leaves a terminated, empty text.
  if (buffer != nullptr && capacity > 0) buffer[0] = 0;
  auto id = StringListTable::Resident().ItemId(list, item);
  if (!id) return 0;
  auto text = LoadStringW(*id);
  if (!text) return 0;
  return CopyTerminated(*text, buffer, capacity);
}

std::u16string GetListString(int list, int item) {
  auto id = StringListTable::Resident().ItemId(list, item);
  if (!id) return {};
  auto text = LoadStringW(*id);
  return text ? std::u16string(*text) : std::u16string();
}

// A missing id and an empty string look the same here; LoadStringW tells them apart.
std::u16string LoadString(uint16_t id) {
  auto text = LoadStringW(id);
  return text ? std::u16string(*text) : std::u16string();
}

}  // namespace vgp
