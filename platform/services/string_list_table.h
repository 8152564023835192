#pragma once
// The string table and the grouped string lists. Item i of list n is the string
// whose id is the first id of list n plus i.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vgp {

struct StringListRange {
  uint16_t first = 0;
  uint16_t last = 0;  // inclusive
};

class StringListTable {
 public:
  // The table compiled into the program; parsed once on first use.
  static const StringListTable& Resident();

  // Parses a list-table image (u16 count, then first and last id per list). An
  // image too short for its count is cut to the lists it holds.
  explicit StringListTable(const uint8_t* image, size_t size);

  int Count() const { return static_cast<int>(count_); }
  std::optional<StringListRange> Range(int list) const;
  // The string id of item i of list n, or nothing when either lies outside the table.
  std::optional<uint16_t> ItemId(int list, int item) const;

 private:
  const uint8_t* image_;
  size_t count_;
};

// The string with the given id, or nothing when the table has none.
std::optional<std::u16string_view> LoadStringW(uint16_t id);
// Whether the string was written for us (its sense given) rather than quoted.
bool IsWrittenString(uint16_t id);
size_t CompiledStringCount();
uint16_t CompiledStringIdAt(size_t index);

// Copies item i of list n into buffer (at most capacity - 1 characters and a
// terminating zero) and answers the number of characters copied. A list or item
// outside the table, or a missing string, answers 0 with an empty text.
size_t GetListString(int list, int item, char16_t* buffer, size_t capacity);

// Whole-text forms for code that does not need a fixed buffer.
std::u16string GetListString(int list, int item);
std::u16string LoadString(uint16_t id);

}  // namespace vgp
