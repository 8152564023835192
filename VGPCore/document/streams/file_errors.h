#pragma once
// Result codes for the C runtime's file failures, and the file layer's path services.
//
// The file layer of the core sits on the C runtime; these turn its failures into
// result codes and give it the few path services it needs.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vgp {

// The core file error of a C-runtime error number: no such file 24, bad file 26,
// access denied 22, file exists 29, invalid argument 30, too many open files 28,
// no space left 27, anything else 31; 0 when there is none.
int32_t MapErrnoToFileError(int errorNumber);
// The same for the calling thread's current errno.
int32_t MapErrnoToFileError();

// The length of an open file, found by seeking to its end and back: 0 or a file
// error. A file too long for the 32-bit size field is refused with 48.
int32_t GetOpenFileLength(std::FILE* file, uint32_t& length);

// File names are bytes, and not every name is UTF-8 (names made on systems
// of other code pages keep theirs). A path travels through the program as
// UTF-16 in which each byte that is not part of valid UTF-8 is the lone low
// surrogate U+DC00 + byte, so that such a file can still be opened and saved
// by its own name.

// A UTF-16 path as the system takes it: UTF-8, with the escaped bytes put
// back; false when the path holds a zero character or any other unpaired
// surrogate and so names no file.
bool PathToSystem(std::u16string_view path, std::string& out);
// The system's bytes of a path as UTF-16, its odd bytes escaped as above;
// PathToSystem gives the same bytes back.
std::u16string PathFromSystem(std::string_view bytes);
// Whether the path holds escaped bytes (its name is not UTF-8).
bool HoldsEscapedBytes(std::u16string_view path);
// The path as a person reads it: the same text for a UTF-8 name; a name that
// reads whole as GBK shown so; otherwise each odd byte shown as its Latin-1
// letter, or as U+FFFD where it has none. For messages and titles only: it
// names no file.
std::u16string ReadablePathText(std::u16string_view path);

}  // namespace vgp
