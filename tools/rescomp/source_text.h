#pragma once
// Reading the resource sources: where a line comes from, strict UTF-8, escapes and
// numbers. Every refusal is a ResourceError that names the file and line, so a
// malformed source ends the build with a message instead of an abort.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rescomp {

struct ResourceError : std::runtime_error {
  ResourceError(const std::string& where, const std::string& what) : std::runtime_error(where + ": error: " + what) {}
};

// One line of a source file with its place, for messages.
struct SourceLine {
  std::string where;  // "<file>:<line>"
  std::string text;   // without the line end
};

// The lines of a file that carry content: blank lines and lines starting with '#'
// are left out, a trailing carriage return is dropped.
std::vector<SourceLine> ReadSourceLines(const std::string& path);

// Decodes one UTF-8 sequence at s[i] and advances i. Overlong forms, encoded
// surrogates, code points above U+10FFFF, stray continuation bytes and cut
// sequences are refused.
char32_t DecodeUtf8(const std::string& where, std::string_view s, size_t& i);

// The text of a resource line with its escapes resolved: \n \r \t \\ \s and
// \uXXXX (exactly four hexadecimal digits).
std::u16string Unescape(const std::string& where, std::string_view s);

// Refuses a text whose '&' (before any tab) is not followed by its access key, or
// that marks more than one access key; "&&" stands for a literal '&'.
void CheckAccessKey(const std::string& where, const std::u16string& text);

// A decimal number made only of digits, at most `max`; nothing when it is not one.
std::optional<long> ParseDecimal(std::string_view s, long max);

// Like ParseDecimal, but an optional leading '-' is allowed (for the id -1).
std::optional<long> ParseSignedDecimal(std::string_view s, long min, long max);

// Splits off the first word (up to a space) of `rest` and returns it.
std::string_view NextWord(std::string_view& rest);

std::string ToUtf8(std::u16string_view text);

}  // namespace rescomp
