#pragma once
// Shared pieces of the document-file tests: a known font list for the length
// of a test, and records assembled byte by byte.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/drawing/system_font_list.h"

namespace vgp::testing {

// Puts the given families in the program's font list and empties it again at
// the end; entry 0 follows the list's own rule (Tahoma when present).
class ScopedFontList {
 public:
  explicit ScopedFontList(std::initializer_list<const char16_t*> families) {
    SystemFonts().Reset(0);
    for (const char16_t* name : families) {
      FontRecord record;
      record.name = name;
      record.flags = static_cast<uint16_t>(name[0]);  // distinct flags show up in the entries
      SystemFonts().AddEnumerated(record);
    }
    SystemFonts().FindDefaultFonts();
  }
  ~ScopedFontList() { SystemFonts().Reset(0); }
  ScopedFontList(const ScopedFontList&) = delete;
  ScopedFontList& operator=(const ScopedFontList&) = delete;

  // The style font field of a family.
  static int16_t Field(const char16_t* name) { return static_cast<int16_t>(SystemFonts().FindByName(name) + 1); }
};

// Little-endian bytes of integers, for payloads written out by hand.
inline std::vector<uint8_t> U16s(std::initializer_list<uint16_t> values) {
  std::vector<uint8_t> out;
  for (uint16_t v : values) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  return out;
}
inline std::vector<uint8_t> U32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}
inline std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }
inline std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }
inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace vgp::testing
