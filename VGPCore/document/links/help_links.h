#pragma once
// Help links: the pages of the installed help by topic number, and the query
// pairs about the running program that a help link may ask for.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vgp {

// The codes a help link may start with, each after its own "?", in the order
// of their letter index.
inline constexpr char16_t kHelpQueryLetters[] = u"PSVOB";
inline constexpr size_t kHelpQueryCodeCount = 5;

inline constexpr size_t kHelpLinkCapacity = 2048;

// "key=value" with the value percent-encoded, or none when the index is
// outside the table or the pair would not stay below 510 characters.
std::optional<std::u16string> HelpQueryValue(size_t letterIndex);

// Consumes the "?"-letter codes at the front of text and appends their pairs
// to its end; a pair that would bring the text to capacity characters is
// dropped. Answers the number of pairs appended.
int AppendHelpQuery(std::u16string& text, size_t capacity, bool hasQuery);

// Opens a help link through the host, a link starting with "?" first expanded;
// a failure is shown. Answers the host's result.
int32_t OpenHelpTopicUrl(std::u16string_view link);
// Opens the help page of topic n (string list 21).
int32_t OpenHelpTopic(int32_t topic);

}  // namespace vgp
