#pragma once
// The two online commands: a text the user types (a class code, an exchange
// key) is put into a link template of the resources and the link is opened.
// The service's host is a setting: by default it is the host the template
// names, and a setting given before the command replaces it.

#include <cstdint>
#include <string>
#include <string_view>

namespace vgp {

inline constexpr int32_t kCoursewireRow = 17;
inline constexpr int32_t kSwapyardRow = 18;

// Execute 8 (argument: the command's row).
void Command_OpenOnlineLink(int32_t row);

// The host that replaces the templates' own; empty goes back to them. The
// setting comes from outside the program, so only a plain host name (letters,
// digits, '.', '-', with an optional ":port") is taken: anything else could
// move the link to another path or scheme. False, and the templates' own host
// kept, when the host is not plain.
bool SetOnlineServiceHost(std::u16string_view host);

// The link for a text: the command's template with the text (encoded when the
// command encodes) in place of "^A". False when the row is not one of the two
// commands, the text is longer than the command takes, or the link would not
// fit the command's link buffer: such a link is refused, never cut.
bool BuildOnlineLink(int32_t row, std::u16string_view text, std::u16string& link);

// The text remembered for a row after its link opened (tests).
std::u16string RememberedOnlineText(int32_t row);
void ResetOnlineTexts();

}  // namespace vgp
