#pragma once
// Conversion between stored bytes and UTF-16. Documents and the preferences
// file name their text encoding by a row number of the CodePageTable; each row
// holds a code page (0 for an empty row) and whether the preferences may offer
// it. An empty row, or a number past the table, means the document default.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vgp {

inline constexpr int kCodePageRowCount = 135;
inline constexpr int kFallbackTextEncoding = 3;  // code page 1252
inline constexpr int kUtf16TextEncoding = 8;     // callers copy such text as it is
inline constexpr int kUtf8TextEncoding = 9;

struct CodePageRow {
  uint32_t codePage;  // 0 for an empty row
  uint32_t offered;   // 1 when the preferences may offer the encoding
};

extern const CodePageRow kCodePageTable[kCodePageRowCount];

// The row for an encoding number; an empty row for numbers outside the table.
CodePageRow CodePageTableRow(int encoding);
// The row that holds a code page, or -1.
int CodePageRowOf(uint32_t codePage);
// The code page an encoding number converts with: its row's, or the document
// default's when the row is empty or the number lies outside the table.
uint32_t CodePageOfEncoding(int encoding);

// The encoding used for empty rows. Start-up sets it from the system's narrow
// code page; until then it is the fallback encoding 3.
void SetDocumentDefaultEncoding(int encoding);
int GetDocumentDefaultEncoding();
// The row of a system narrow code page, or the fallback row 3 when none holds it.
int EncodingOfSystemCodePage(uint32_t codePage);

// False for the code pages whose conversions take no flags (the stateful and
// UTF encodings); conversions of those neither detect invalid input nor report
// default characters.
bool CodePageAcceptsFlags(uint32_t codePage);
// Whether this machine can convert the code page.
bool IsCodePageConvertible(uint32_t codePage);
// The character-set name a code page goes by (its converter's name, "UTF-8"
// for 65001), or null for a code page this machine does not know.
const char* CodePageCharsetName(uint32_t codePage);
// False for a number past the table or an empty row; else whether the row's
// code page can be converted here.
bool IsCodePageAvailable(int encoding);

// Bytes in a code page to UTF-16. Without a buffer the answer is the length the
// text needs. With one, the text is written only when it fits in capacity
// characters (else the answer is 0). The lossy flag, when given and not already
// 1, is set when bytes were invalid in the code page; invalid bytes come out as
// replacement characters. A zero character that did not come from a zero byte
// becomes "?" and counts as lossy.
size_t MultiByteToWideChecked(char16_t* buffer, uint32_t codePage, const uint8_t* bytes, size_t count, size_t capacity,
                              int* lossy);

// Stored bytes in encoding n to UTF-16, with the rules above; the lossy flag,
// when given, starts at 0.
size_t DecodeText(int encoding, const uint8_t* bytes, size_t count, char16_t* buffer, size_t capacity, int* lossy);
// The same into a new text; empty when nothing came out.
std::u16string DecodeText(int encoding, const uint8_t* bytes, size_t count, int* lossy);

// UTF-16 to bytes in encoding n. Characters the code page cannot hold become
// "?" (never a look-alike); the used-default flag, when given, starts at 0 and is
// set for them, but only for code pages that accept flags. Without a buffer the
// answer is the length needed; with one, the bytes are written only when they
// fit in capacity bytes (else the answer is 0).
size_t EncodeText(int encoding, const char16_t* text, size_t count, uint8_t* buffer, size_t capacity, int* usedDefault);
std::string EncodeText(int encoding, const char16_t* text, size_t count, int* usedDefault);

namespace detail {
// The clean-up applied to a conversion into a buffer (exposed for tests).
void TidyDecodedText(const uint8_t* bytes, size_t count, char16_t* text, size_t length, int* lossy);
}  // namespace detail

}  // namespace vgp
