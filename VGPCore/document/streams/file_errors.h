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
// error. A file too long for the 32-bit size field is refused with 27.
int32_t GetOpenFileLength(std::FILE* file, uint32_t& length);

// A UTF-16 path as the system takes it (UTF-8); false when the path holds a
// zero character or an unpaired surrogate and so names no file.
bool PathToSystem(std::u16string_view path, std::string& out);

}  // namespace vgp
