#pragma once
// Showing a result code to the user through the host's message boxes. While a
// message is up, idle work (animations and the like) waits, unless the caller
// asks to keep it running.

#include <cstdint>
#include <string>
#include <string_view>

namespace vgp {

inline constexpr size_t kErrorTextCapacity = 256;  // UTF-16 units with the terminator

// Shows the code's message with its single button (OK for a notice, Cancel for
// a refusal) and a Help button when it has a help topic; answers the host's
// result. 0 and 105 show nothing and answer 0.
int32_t Error_Show(int32_t code, bool keepIdle);

// Asks the code's question: kind 0 with Yes and No, any other kind with OK and
// Cancel; true for Yes or OK. 0 answers true and 105 false without asking.
bool Error_Confirm(int32_t kind, int32_t code, bool keepIdle);
// The same question in other words, under the code's title.
bool Error_ConfirmText(int32_t kind, int32_t code, std::u16string_view text, bool keepIdle);

// Shows text in place of the code's own, under the code's title and with its
// button and help (a code missing from the table: the generic error's title).
// The shell uses it to name the file and the reason of a read failure.
int32_t Error_ShowText(int32_t code, std::u16string_view text, bool keepIdle);

// The text Error_Show shows for the code: its own, or the generic error's
// for a code missing from the table; empty for 0 and 105.
std::u16string Error_MessageText(int32_t code);

// The code's text, cut to the capacity; false (text untouched) for a code that
// is not in the table.
bool Error_GetText(int32_t code, std::u16string& text);

}  // namespace vgp
