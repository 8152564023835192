// Reading the resource sources: lines with their place, strict UTF-8, escapes, numbers.

#include "source_text.h"

#include <fstream>

namespace rescomp {

// Supplies the text primitives for the resource readers: it loads a source as lines that carry
// their place, splits words and numbers off them, and converts between UTF-8 and UTF-16. Text
// passes through Unescape, which decodes strictly with DecodeUtf8 and stores the result as UTF-16,
// and ToUtf8 brings it back for messages and comparisons. Encoding and escape errors throw
// ResourceError with the caller's place, whereas the number parsers return nothing and leave the
// message to the caller.
std::vector<SourceLine> ReadSourceLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ResourceError(path, "cannot open");
  std::vector<SourceLine> lines;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(' ');
    // Skipped lines have already been counted, so reported numbers match the file. Kept lines are
    // stored with their leading and trailing spaces.
    if (first == std::string::npos || line[first] == '#') continue;
    lines.push_back({path + ":" + std::to_string(number), line});
  }
  return lines;
}

// Needs i below s.size(), and moves i past the character only on success. The bytes C3 A9 give 3,
// then 3 * 64 + 0x29 = 0xE9.
char32_t DecodeUtf8(const std::string& where, std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  char32_t cp = 0;
  int more = 0;
  char32_t least = 0;  // the smallest code point that needs this many bytes
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    cp = c & 0x1F;
    more = 1;
    least = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    cp = c & 0x0F;
    more = 2;
    least = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    cp = c & 0x07;
    more = 3;
    least = 0x10000;
  } else {
    throw ResourceError(where, "invalid UTF-8: a byte that cannot start a character");
  }
  // The last continuation byte sits at i + more and must lie inside the text; this check keeps the
  // loop below from reading past the end.
  if (i + more >= s.size()) throw ResourceError(where, "invalid UTF-8: cut sequence");
  for (int k = 1; k <= more; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) throw ResourceError(where, "invalid UTF-8: cut sequence");
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // C0 80 would decode to 0, which fits in one byte, so it is refused: each character has one
  // accepted spelling.
  if (cp < least) throw ResourceError(where, "invalid UTF-8: overlong form");
  if (cp >= 0xD800 && cp <= 0xDFFF) throw ResourceError(where, "invalid UTF-8: encoded surrogate");
  if (cp > 0x10FFFF) throw ResourceError(where, "invalid UTF-8: beyond U+10FFFF");
  i += more + 1;
  return cp;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf16(char32_t cp, std::u16string& out) {
  if (cp >= 0x10000) {
    // U+1F600 leaves 0xF600 here; its upper ten bits give D83D and its lower ten DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

}  // namespace

std::u16string Unescape(const std::string& where, std::string_view s) {
  std::u16string out;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '\\') {
      AppendUtf16(DecodeUtf8(where, s, i), out);
      continue;
    }
    if (i + 1 >= s.size()) throw ResourceError(where, "backslash at the end of the line");
    char e = s[i + 1];
    // Steps over the backslash and the letter, so the 'u' case finds its first digit at i.
    i += 2;
    switch (e) {
      case 'n':
        out.push_back(u'\n');
        break;
      case 'r':
        out.push_back(u'\r');
        break;
      case 't':
        out.push_back(u'\t');
        break;
      case 's':
        out.push_back(u' ');
        break;
      case '\\':
        out.push_back(u'\\');
        break;
      case 'u': {
        unsigned value = 0;
        for (int k = 0; k < 4; ++k) {
          int d = i + k < s.size() ? HexDigit(s[i + k]) : -1;
          if (d < 0) throw ResourceError(where, "\\u must be followed by four hexadecimal digits");
          value = value * 16 + static_cast<unsigned>(d);
        }
        // Stores one UTF-16 unit as given, so a character above U+FFFF takes two escapes, one for
        // each surrogate.
        out.push_back(static_cast<char16_t>(value));
        i += 4;
        break;
      }
      default:
        throw ResourceError(where, std::string("unknown escape \\") + e);
    }
  }
  return out;
}

// A single '&' marks the access key and must be followed by it; "&&" is a literal '&'.
void CheckAccessKey(const std::string& where, const std::u16string& text) {
  int marks = 0;
  // Only the label counts; an '&' after the tab belongs to the shortcut text and is not examined.
  size_t end = text.find(u'\t');
  if (end == std::u16string::npos) end = text.size();
  for (size_t i = 0; i < end; ++i) {
    if (text[i] != u'&') continue;
    if (i + 1 < end && text[i + 1] == u'&') {
      // Skips the second '&' of a pair so that it cannot start a mark: "&&&Save" is a literal '&'
      // followed by one mark on S.
      ++i;
      continue;
    }
    if (i + 1 >= end || text[i + 1] == u' ') throw ResourceError(where, "'&' must be followed by its access key");
    ++marks;
  }
  if (marks > 1) throw ResourceError(where, "the text marks more than one access key");
}

std::optional<long> ParseDecimal(std::string_view s, long max) {
  // Nine digits at most keep value below 1,000,000,000, so the sum cannot overflow even a 32-bit
  // long. Leading zeros count towards the nine.
  if (s.empty() || s.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

// Checks a negative number by its magnitude: with min -10, "-5" is parsed as 5 against 10. Each
// bound applies to its own sign only, so the range is expected to include zero. A lone "-" gives
// nothing.
std::optional<long> ParseSignedDecimal(std::string_view s, long min, long max) {
  bool negative = !s.empty() && s[0] == '-';
  auto magnitude = ParseDecimal(negative ? s.substr(1) : s, negative ? -min : max);
  if (!magnitude) return std::nullopt;
  return negative ? -*magnitude : *magnitude;
}

// Drops the spaces before the word but just one after it: "item 5 = A" returns "item" and leaves
// "5 = A". The views point into the caller's text, which must outlive them.
std::string_view NextWord(std::string_view& rest) {
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  size_t end = rest.find(' ');
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The extra step of i keeps the second half from being written again.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // U+2192 becomes E2 86 92.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace rescomp
