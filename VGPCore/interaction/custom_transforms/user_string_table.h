#pragma once
// A caller-owned table of named entries that a list control edits in place:
// the custom-transformation editor hands the transformations' names this way.
// The list writes renames, deletions and moves straight into the table and
// tells the caller of selection changes and new names through the callbacks.

#include <cstddef>
#include <cstdint>

namespace vgp {

inline constexpr size_t kUserStringUnits = 256;  // a name slot: 255 units and a terminator

struct UserStringTable {
  int32_t count = 0;
  int32_t current = 0;                            // 1-based index of the selected entry, 0 for none
  intptr_t* values = nullptr;                     // one per entry: the caller's handle of the entry
  char16_t (*names)[kUserStringUnits] = nullptr;  // one zero-terminated name per entry
  int32_t editable = 0;
  int32_t reorderable = 0;
  void* userData = nullptr;
  // After every selection change, with the selected entry's value or 0.
  void (*onSelect)(intptr_t value, void* userData) = nullptr;
  // Before a new name is stored; 0 means the (possibly rewritten) buffer is
  // used instead of the typed text.
  int32_t (*checkName)(intptr_t value, char16_t* name, void* userData) = nullptr;
};

// Copies text into a name slot, cut to 255 units without splitting a
// surrogate pair, and terminates it.
void UserStringTable_CopyName(char16_t* slot, const char16_t* text, size_t length);

}  // namespace vgp
