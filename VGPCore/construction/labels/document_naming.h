#pragma once
// Window titles that no open document has: "未命名1", "未命名2" ... for new
// documents, the file name of a document opened from a web link, and "... 的
// 副本" titles when a name is taken already. The templates are resource
// strings; the host says which titles are in use.

#include <cstddef>
#include <cstdint>

namespace vgp {

inline constexpr size_t kUntitledNameCapacity = 127;
inline constexpr size_t kUniqueNameCapacity = 256;

// The next free untitled title into the buffer (kUntitledNameCapacity units).
// The program-wide counter rises before every attempt and is never reset.
void MakeUntitledName(char16_t* title);
// The counter's present value (0 before the first untitled title).
uint32_t UntitledCounter();
// Makes the title in the buffer (kUniqueNameCapacity units) unique by calling
// it a copy, keeping its four-character extension.
void MakeUniqueDocumentName(char16_t* title);
// A title from the last segment of a path or URL: the name before ".vgp" (at
// most 126 characters), made unique; an untitled title when there is none.
// The buffer holds kUniqueNameCapacity units, since a copy title may be
// longer than the name it is made from.
void DocumentNameFromUrl(char16_t* title, const char16_t* url);
// Whether the text at the position starts with ".vgp" in lower case; the
// position after it, or null.
const char16_t* MatchDocumentExtension(const char16_t* at);

}  // namespace vgp
