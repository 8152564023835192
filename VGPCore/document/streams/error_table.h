#pragma once
// The message of every result code that the user may see: a title and a text
// (items of string list 9), an optional help topic and the kind of its single
// button.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vgp {

inline constexpr int kErrorMessageList = 9;
inline constexpr uint16_t kErrorMessageFirstId = 4144;  // the first string of list 9

enum ErrorButton : uint32_t {
  kRefusal = 0,  // one button labelled Cancel
  kNotice = 1,   // one OK button
};

struct ErrorEntry {
  uint32_t code;
  uint16_t title;      // item of string list 9
  uint16_t text;       // item of string list 9
  uint32_t helpTopic;  // 0: no Help button
  uint32_t notice;     // an ErrorButton
};

inline constexpr size_t kErrorTableRows = 129;
extern const ErrorEntry kErrorTable[kErrorTableRows];

// The first row with the code, or null.
const ErrorEntry* FindErrorEntry(int32_t code);

// What a code shows: its row, or for a code missing from the table the generic
// error (title item 6, text item 7, no help, Cancel). Nothing for 0 (success)
// and 105 (the user cancelled).
std::optional<ErrorEntry> ErrorMessageOf(int32_t code);

inline constexpr uint16_t kGenericErrorTitle = 4150 - kErrorMessageFirstId;
inline constexpr uint16_t kGenericErrorText = 4151 - kErrorMessageFirstId;

}  // namespace vgp
