#pragma once
// The text pieces of the web page: numbers that read the same in every locale,
// texts quoted for the construction parameter, and the page's title.

#include <cstdint>
#include <string>
#include <string_view>

namespace vgp {

// "%g" (six significant digits) with "." whatever the locale says.
void AppendWebReal(std::string& out, double value);
void AppendWebInteger(std::string& out, int64_t value);

// A text of the construction between apostrophes: an apostrophe doubled, a
// double quote as four apostrophes, a semicolon as a colon, and an ampersand as
// "&amp;" so that no text can end the attribute that holds the construction.
void AppendWebQuoted(std::string& out, std::string_view utf8);
// The text as page text: "&", "<" and ">" written as character references.
void AppendHtmlEscaped(std::string& out, std::string_view utf8);

// At most `limit` UTF-16 units of a text, never half a character.
std::u16string_view CutAtCharacter(std::u16string_view text, size_t limit);

// The title of the page: the sketch's own title when it has one, else the
// page's file name up to its last "." (empty for a name that starts with its
// only "."); in UTF-8, cut at a character boundary within 320 bytes, with the
// characters that would end a tag or start an entity left out.
std::string WebPageTitle(std::u16string_view sketchTitle, std::u16string_view fileName);

inline constexpr size_t kWebTitleBytes = 320;

}  // namespace vgp
