#pragma once
// Symbol codes as characters and as plain text. Codes below 0x100 are those of
// the Symbol font encoding; 0x100 to 0x104 are the engine's own (circle,
// parallel, triangle, drawn minus, less-than).

#include <cstddef>
#include <string>
#include <string_view>

namespace vgp {

// The character of a symbol code, or 0 when the code has none.
char16_t SymbolUnicode(int code);

// The string lists that pair symbol codes (in decimal) with their names: the
// long forms, spelled out, and the short forms.
inline constexpr int kSymbolLongNameList = 20;
inline constexpr int kSymbolShortNameList = 26;

// Reads item `item` of string list `list`; the resident string table by default.
using SymbolListReader = std::u16string (*)(int list, int item);
// Installs another reader (tests); null restores the resident table. Answers the
// previous one.
SymbolListReader SetSymbolListReader(SymbolListReader reader);

// The plain-text name of a symbol from its list (at most 256 characters); false
// when the list has no pair for the code.
bool SymbolPlainText(int code, std::u16string* out, bool longForm);
// That name, or else the symbol's character, appended as UTF-8; answers the
// number of bytes appended.
size_t SymbolPlainTextUtf8(int code, std::string* out, bool longForm);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
void AppendUtf8(std::string* out, std::u16string_view text);

}  // namespace vgp
